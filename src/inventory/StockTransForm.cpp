/*
 * Runs the entry window of one item transfer: it lays out the header boxes and the line grid and
 * passes what the clerk enters to a TdmStockTrans, which holds the data. A changed cell goes
 * through CellChanged to a module setter, the touched line is remembered in FDirtyRow, and PostRow
 * posts it when the clerk leaves the row or saves. The module answers through callbacks, and the
 * window then redraws itself from the module's header and lines. FFilling is up while the code
 * fills the widgets, so that such changes are not taken for typing. Module calls that may be
 * refused mostly run inside RunGuarded, whose false result makes the caller put back what the
 * module holds.
 */
#include "inventory/StockTransForm.h"
#include "ui/BarcodeMark.h"
#include "inventory/InventoryWindowParts.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/SaveKey.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNDM.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/StockText.h"
#include "inventory/StockTransDM.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/PreviewButton.h"
#include "vcl/Messages.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/TypedAmount.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

namespace StockTransFormText {
// Caption of the last entry of the destination list. That entry is recognised by its data,
// NewWarehouseEntry, and not by this text, so a translation may change the words freely.
constinit TResString NEW_WAREHOUSE{"ITEMTRANSFER_NEW_WAREHOUSE", "<New Warehouse>"};
// Caption of the template list's first entry, whose data is 0, the module's value for no template.
constinit TResString NO_TEMPLATE{"ITEMTRANSFER_NO_TEMPLATE", "<None>"};

// The message tables translate these texts.
const TResStringGroup StockTransFormTexts{&NEW_WAREHOUSE, &NO_TEMPLATE};
} // namespace StockTransFormText

namespace {


// The unit column picks one of the line's item units.
class TUnitDelegate : public QStyledItemDelegate {
public:
    // The units are asked for through a function at the moment an editor opens, so a line whose
    // item has changed offers the units of its new item without the delegate being told.
    TUnitDelegate(QObject* parent, std::function<QStringList(int row)> units) : QStyledItemDelegate(parent), FUnits(std::move(units)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList units = FUnits(index.row());
        // Without units, as on the empty row at the end of the grid, the cell gets the ordinary
        // text editor. The two methods below therefore test which kind of editor they were given.
        if (units.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbUnitPick"));
        box->addItems(units);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // MatchFixedString ignores case, so a cell holding "pcs" finds the unit "PCS". A text
            // that matches none gives -1, which the next line turns into the first unit of the
            // list.
            const int i = box->findText(index.data().toString(), Qt::MatchFixedString);
            box->setCurrentIndex(std::max(0, i));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Writing to the model raises the grid's cellChanged signal, and that is how the
            // picked unit reaches CellChanged and then the module.
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QStringList(int row)> FUnits;
};

} // namespace

// The module gets no transaction, so it works in one of its own. It is created with ID 0, and the
// transfer asked for is opened at the end of this constructor, once the widgets, callbacks and
// lists that show it exist. Steps that read LanguageForm1, the titles or the default captions have
// to stay below the lines that set them.
TfrmStockTrans::TfrmStockTrans(QWidget* owner, TIBDatabase* database, int userID, int transferID)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmStockTrans>(nullptr, userID, 0, nullptr, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmStockTrans"));
    setWindowTitle(QStringLiteral("Item Transfer"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    resize(760, 460);

    const auto label = [this](const char* name, const char* text) { return NewNamedLabel(this, name, text); };
    lblTitle = NewEntryTitle(this, "lblTitle", "ITEM TRANSFER");
    auto* header = new QGridLayout;
    header->addWidget(label("lblTransferNo", "Transfer N&o"), 0, 0);
    edtTransferNo = new QLineEdit(this);
    edtTransferNo->setObjectName(QStringLiteral("edtTransferNo"));
    header->addWidget(edtTransferNo, 0, 1);
    header->addWidget(label("lblDate", "&Date"), 0, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    header->addWidget(edtDate, 0, 3);
    header->addWidget(label("lblFrom", "Transfer &From"), 1, 0);
    cbFrom = new QComboBox(this);
    cbFrom->setObjectName(QStringLiteral("cbFrom"));
    header->addWidget(cbFrom, 1, 1);
    header->addWidget(label("lblTo", "Transfer &To"), 1, 2);
    auto* destination = new TNewEntryCombo(this);
    // The combo is told which data value marks its extra entry. FillWarehouses adds an entry with
    // the same value and WarehouseChosen tests for it.
    destination->NewEntryData = NewWarehouseEntry;
    cbTo = destination;
    cbTo->setObjectName(QStringLiteral("cbTo"));
    header->addWidget(cbTo, 1, 3);
    header->addWidget(label("lblTemplate", "Template"), 0, 4);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(170);
    header->addWidget(cboTemplate, 0, 5);
    // The warehouses' addresses, taken from the warehouse chosen and editable on the transfer.
    header->addWidget(label("lblFromAdd", "From Address"), 2, 0);
    MemoFrom = new QLineEdit(this);
    MemoFrom->setObjectName(QStringLiteral("MemoFrom"));
    MemoFrom->setMaxLength(125);
    header->addWidget(MemoFrom, 2, 1);
    header->addWidget(label("lblToAdd", "To Address"), 2, 2);
    MemoTo = new QLineEdit(this);
    MemoTo->setObjectName(QStringLiteral("MemoTo"));
    MemoTo->setMaxLength(125);
    header->addWidget(MemoTo, 2, 3);
    header->addWidget(label("lblDescription", "D&escription"), 3, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    header->addWidget(edtDescription, 3, 1, 1, 5);
    // Column 6 holds no control and takes the spare width, so the boxes stay together at the left
    // when the window grows.
    header->setColumnStretch(6, 1);
    // Captions with an accelerator (the template's carry them) take the focus to their box.
    const std::pair<const char*, QWidget*> buddies[] = {{"lblTransferNo", edtTransferNo}, {"lblDate", edtDate},
                                                         {"lblFrom", cbFrom}, {"lblTo", cbTo},
                                                         {"lblDescription", edtDescription}};
    // The labels are found by object name, so renaming one in its label call without changing this
    // table silently loses its accelerator.
    for (const auto& [name, box] : buddies)
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setBuddy(box);
    edtTransferNo->setMinimumWidth(150);
    cbFrom->setMinimumWidth(150);
    cbTo->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);

    DBGrid1 = NewLineGrid(this, "DBGrid1", 1, ColCount);
    // the description takes what the other columns leave, never less than its title needs
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(ColDescription, 180);
    DBGrid1->setColumnWidth(ColItem, 110);
    DBGrid1->setColumnWidth(ColUnit, 60);
    DBGrid1->setColumnWidth(ColQuantity, 100);
    DBGrid1->setColumnWidth(ColUnitPrice, 100);
    DBGrid1->setColumnWidth(ColQtyControl, 100);
    DBGrid1->setColumnWidth(ColSN, 44);
    for (int c = ColResv1; c <= ColResv10; ++c)
        DBGrid1->setColumnWidth(c, 60);
    auto* reserved = new TReservedValueDelegate(DBGrid1);
    // One delegate serves all ten columns. The grid does not take ownership through this call; the
    // delegate lives as long as the grid because the grid is its parent.
    for (int c = ColResv1; c <= ColResv10; ++c)
        DBGrid1->setItemDelegateForColumn(c, reserved);
    DBGrid1->setIconSize(QSize(18, 14));
    // The Ctrl keys and Enter of the grid are handled in eventFilter, which sees them before the
    // grid does.
    DBGrid1->installEventFilter(this);
    DBGrid1->setItemDelegateForColumn(ColUnit, new TUnitDelegate(DBGrid1, [this](int row) {
        QStringList units;
        // The grid has one more row than the module has lines, the empty row for a new line, so
        // the row is checked before Line is called. That row, and a line without an item, yield no
        // units.
        if (row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty())
            RunGuarded([&] { units = FModule->GetItemUnits(FModule->Line(row).ItemNo); });
        return units;
    }));

    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintTransfer(onScreen); });
    btnPreview = preview.Button;
    popPreview = preview.Preview;
    popPrinter = preview.Printer;
    popDetail = new QMenu(this);
    popDetail->setObjectName(QStringLiteral("popDetail"));
    actNewLine = popDetail->addAction(QStringLiteral("New"));
    actNewLine->setObjectName(QStringLiteral("popNew"));
    actNewLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    actDeleteLine = popDetail->addAction(QStringLiteral("Delete"));
    actDeleteLine->setObjectName(QStringLiteral("popDelete"));
    actDeleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actNewItem = popDetail->addAction(QStringLiteral("New Item"));
    actNewItem->setObjectName(QStringLiteral("popNewItem"));
    actNewItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    popDetail->addSeparator();
    actSerialNo = popDetail->addAction(QStringLiteral("Serial No."));
    actSerialNo->setObjectName(QStringLiteral("popSerialNo"));
    actSerialNo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // With this context the shortcuts belong to the menu and do not fire while the grid has the
    // focus. There eventFilter answers the same four combinations, so a changed key has to be
    // changed in both places.
    for (QAction* a : {actNewLine, actDeleteLine, actNewItem, actSerialNo})
        a->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblTitle);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // The cards for a new warehouse and a new item are opened through this function member, so
    // another opener can be put in its place.
    OpenPage = &OpenRegisteredPage;

    TdmStockTrans& dm = *FModule;
    // The text the module passes is ignored. The title is built from the module's state in the
    // window's language, for instance "Item Transfer 1001" for a stored transfer numbered 1001.
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNew()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Item Transfer"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Item Transfer")) +
                                 QLatin1Char(' ') + FModule->Header().TransferNo);
    };
    dm.OnSetTransferNo = [this](const QString& number) { edtTransferNo->setText(number); };
    // Just the header boxes are handled. Other field names, such as "QUANTITY", move nothing here;
    // for a line that could not be posted, CurrentCellChanged brings the clerk back.
    dm.OnFocusField = [this](const QString& field) {
        if (field == QLatin1String("FROMWHID"))
            cbFrom->setFocus();
        else if (field == QLatin1String("TOWHID"))
            cbTo->setFocus();
        else if (field == QLatin1String("TRANSFERNO"))
            edtTransferNo->setFocus();
        else if (field == QLatin1String("DESCRIPTION"))
            edtDescription->setFocus();
    };
    // Closing the question without an answer counts as No, because anything but Yes gives false.
    dm.OnConfirmQty = [this](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // A transfer another clerk changed, read again by the first change, shows as it now is.
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    // The reload happens inside a module setter that a handler of this window has called, perhaps
    // CellChanged with a row in hand. Queuing lets that handler finish before ShowHeader removes
    // and rebuilds the grid's rows.
    dm.OnReloaded = [this] { QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection); };
    // The clerk is told before a transfer another user changed is shown again.
    dm.InformRefreshToUser = true;
    // Warehouses and templates another user changes are offered at once, each box keeping what
    // it shows.
    dm.OnSetNewWareHouse = [this] {
        // Queued so that the box is not refilled in the middle of whatever the module was doing
        // when it sent the notice. By the time the call runs the window may be closing, hence the
        // test inside it; a destroyed window drops the call altogether.
        QMetaObject::invokeMethod(this, [this] {
            if (!Closing())
                RunGuarded([this] { FillWarehouses(); });
        }, Qt::QueuedConnection);
    };
    dm.OnTemplatesChanged = [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (!Closing())
                RunGuarded([this] {
                    // Refilling clears the box and leaves it on the first entry, so the transfer's
                    // own template has to be selected again. One that is no longer in the list
                    // gives -1 and shows as none.
                    FillTemplates();
                    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(FModule->Header().TemplateID)));
                });
        }, Qt::QueuedConnection);
    };

    // The number box holds at most 30 characters; a full box takes a typed character by
    // replacing the one after the caret. A quote cannot be typed; Esc gives back the number the
    // box held when it was entered.
    edtTransferNo->setMaxLength(30);
    // The description holds what the transfer keeps: a longer text pasted in is cut there.
    edtDescription->setMaxLength(2000);
    edtTransferNo->installEventFilter(this);
    // Returns false when the box already shows the number it held on entry, which tells the caller
    // that there was nothing to give back. FNumberAtEnter is set by eventFilter when the box
    // receives the focus.
    RestoreOnEscape(edtTransferNo, [this] {
        if (edtTransferNo->text() == FNumberAtEnter)
            return false;
        edtTransferNo->setText(FNumberAtEnter);
        edtTransferNo->selectAll();
        return true;
    });
    connect(edtTransferNo, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([&] { FModule->SetTransferNo(edtTransferNo->text().trimmed()); }); });
    connect(MemoFrom, &QLineEdit::editingFinished, this, [this] {
        // The comparison keeps an unchanged address from reaching the module as an edit. A refused
        // address is replaced by the one the module still holds.
        if (MemoFrom->text() != FModule->Header().FromWHAddress && !RunGuarded([&] { FModule->SetFromWHAddress(MemoFrom->text()); }))
            MemoFrom->setText(FModule->Header().FromWHAddress);
    });
    connect(MemoTo, &QLineEdit::editingFinished, this, [this] {
        if (MemoTo->text() != FModule->Header().ToWHAddress && !RunGuarded([&] { FModule->SetToWHAddress(MemoTo->text()); }))
            MemoTo->setText(FModule->Header().ToWHAddress);
    });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([&] {
            // A date that cannot be read does not reach the module, so the transfer keeps its last
            // valid one. An unchanged date is not passed on either.
            if (edtDate->IsValidDate() && edtDate->Date() != FModule->Header().TransferDate)
                FModule->SetTransferDate(edtDate->Date());
        });
    });
    // The activated signal comes from the clerk's choice and not from setCurrentIndex, so filling
    // the boxes or putting back a refused choice does not lead into WarehouseChosen again.
    connect(cbFrom, &QComboBox::activated, this, [this](int) { WarehouseChosen(cbFrom, true); });
    connect(cbTo, &QComboBox::activated, this, [this](int) { WarehouseChosen(cbTo, false); });
    // This signal comes for cells set by code as well as for typed ones. CellChanged tells them
    // apart by FFilling, so code that fills cells without meaning to enter data must raise that
    // flag first.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItem)
            SearchItem();
        else if (column == ColSN)
            EnterLineSerialNumbers(row);
        else if (column >= ColResv1 && column <= ColResv10)
            SearchReservedValue(row, column - ColResv1 + 1);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { CurrentCellChanged(row, previousRow); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        // A save that went through leaves the transfer neither new nor modified. In any other case
        // the transfer stays open for the clerk to put right, and no new one is started.
        if (!FModule->IsNew() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenTransfer(-1);
                ShowHeader();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        const int id = cboTemplate->currentData().toInt();
        if (!RunGuarded([&] { FModule->SetTemplateID(id); }))
            cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(FModule->Header().TemplateID)));
        // The layout is taken from the template in the module's header and not from the box, so a
        // refused choice simply applies the old layout again.
        ApplyTemplateLayout();
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateDetailActions();
        popDetail->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(actNewLine, &QAction::triggered, this, [this] {
        CommitOpenEditor();
        // The line being edited is posted before the cursor moves to the entry row.
        // CommitOpenEditor has to come first, since the text it hands over may be what makes a
        // line dirty.
        PostRow(FDirtyRow);
        EnsureEmptyRow();
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, ColItem);
        // The search is modal, so it is queued and opens after the menu action has returned.
        QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
    });
    connect(actDeleteLine, &QAction::triggered, this, [this] { DeleteRow(); });
    connect(actNewItem, &QAction::triggered, this, [this] { NewItem(); });
    connect(actSerialNo, &QAction::triggered, this, [this] { EnterLineSerialNumbers(DBGrid1->currentRow()); });
    // The language is loaded before the titles and captions below are read, so the defaults kept
    // for ApplyTemplateLayout are already the translated ones.
    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {{"ITEMNO", "Item No."},
                                             {"ITEMDESCRIPTION", "Item Description"},
                                             {"QUANTITY", "Quantity"},
                                             {"ITEMUNIT", "Unit"},
                                             {"UNITPRICE", "Unit Price"},
                                             {"ITEMRESERVED1", "Resv 1"},
                                             {"ITEMRESERVED2", "Resv 2"},
                                             {"ITEMRESERVED3", "Resv 3"},
                                             {"ITEMRESERVED4", "Resv 4"},
                                             {"ITEMRESERVED5", "Resv 5"},
                                             {"ITEMRESERVED6", "Resv 6"},
                                             {"ITEMRESERVED7", "Resv 7"},
                                             {"ITEMRESERVED8", "Resv 8"},
                                             {"ITEMRESERVED9", "Resv 9"},
                                             {"ITEMRESERVED10", "Resv 10"},
                                             {"QTYCONTROL", "Control Qty"},
                                             {"SN", " SN "}};
    // Titles are assigned by position, so the rows of the table above must stand in the order of
    // the grid's Col constants. FDefaultTitles is read by the same index later.
    const QStringList headers = GridTitles("DBGrid1", titles);
    DBGrid1->setHorizontalHeaderLabels(headers);
    FDefaultTitles = headers;
    destination->NewEntryText = StockTransFormText::NEW_WAREHOUSE.Text();
    for (const char* name : {"lblTitle", "lblTransferNo", "lblDate", "lblFrom", "lblTo", "lblDescription"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            FDefaultCaptions[l] = l->text();
    {
        // The serial-number title shows whole.
        QFont titleFont = DBGrid1->horizontalHeader()->font();
        titleFont.setBold(true);
        // The width is the bold title plus 16 pixels, but at least 44. A title 20 pixels wide
        // gives 36 and so 44, while one of 40 pixels gives 56.
        DBGrid1->setColumnWidth(ColSN, std::max(44, QFontMetrics(titleFont).horizontalAdvance(headers[ColSN]) + 16));
    }
    // The callbacks are set by now, so what the module reports while it connects and opens reaches
    // the window. The lists are filled before ShowHeader, which looks up the transfer's warehouses
    // and template in them. These calls are not guarded: an exception leaves the constructor and
    // no window is made.
    dm.ConnectDatabase();
    FillWarehouses();
    FillTemplates();
    dm.OpenTransfer(transferID);
    ShowHeader();
    AfterConstruction();
}

TfrmStockTrans::~TfrmStockTrans()
{
    // The child widgets are destroyed by the base class, after this class's members and so after
    // the module. A signal sent that late, such as the end of an edit or a change of the current
    // cell, would call a handler that uses the destroyed module.
    for (QWidget* w : std::initializer_list<QWidget*>{edtTransferNo, edtDate, cbFrom, cbTo, edtDescription, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

Currency TfrmStockTrans::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}

// Passes the warehouse picked in either box to the module. The held ID is read before the setter
// runs, so a refused choice can be put back from it. The entry for a new warehouse exists in the
// destination box alone and is handled apart, without changing the transfer.
void TfrmStockTrans::WarehouseChosen(QComboBox* box, bool source)
{
    const int id = box->currentData().toInt();
    const int held = source ? FModule->Header().FromWHID : FModule->Header().ToWHID;
    if (!source && id == NewWarehouseEntry) {
        // The entry itself is never the destination: the box shows what the transfer holds
        // until the new card answers. It counts only when picked from the dropped list.
        box->setCurrentIndex(box->findData(held));
        // The cast relies on the constructor having created cbTo as a TNewEntryCombo. The guard is
        // needed because NewWarehouse reports a missing source warehouse or right by throwing.
        if (static_cast<TNewEntryCombo*>(cbTo)->PickedFromList)
            RunGuarded([this] { NewWarehouse(); });
        return;
    }
    const bool ok = RunGuarded([&] { source ? FModule->SetFromWHID(id) : FModule->SetToWHID(id); });
    if (!ok) // The choice was refused: the box shows what the transfer holds.
        box->setCurrentIndex(box->findData(held));
    // The chosen warehouse's address goes with it.
    MemoFrom->setText(FModule->Header().FromWHAddress);
    // Both addresses are shown again whatever the outcome. After a refusal the module still has
    // the old ones, so the texts do not change.
    MemoTo->setText(FModule->Header().ToWHAddress);
}

void TfrmStockTrans::FillWarehouses()
{
    // The flag is saved and put back rather than simply cleared, so that a caller which is itself
    // filling the window stays in that state.
    const bool filling = FFilling;
    FFilling = true;
    cbFrom->clear();
    cbTo->clear();
    for (const auto& [id, name] : FModule->Warehouses()) {
        cbFrom->addItem(name, id);
        cbTo->addItem(name, id);
    }
    // Added after the stored warehouses, so the entry stays last however many there are. The
    // source box does not get it.
    cbTo->addItem(QString(), NewWarehouseEntry);
    // A warehouse that the transfer names but the list no longer offers, such as a suspended one,
    // gives -1 and leaves the box without a choice. The module's header keeps its ID.
    cbFrom->setCurrentIndex(cbFrom->findData(FModule->Header().FromWHID));
    cbTo->setCurrentIndex(cbTo->findData(FModule->Header().ToWHID));
    FFilling = filling;
}

void TfrmStockTrans::FillTemplates()
{
    cboTemplate->clear();
    // The entry for no template comes first, at index 0. The places that select a template count
    // on this when they turn a failed search (-1) into 0.
    cboTemplate->addItem(StockTransFormText::NO_TEMPLATE.Text(), 0);
    for (const auto& [id, name] : FModule->Templates())
        cboTemplate->addItem(name, id);
    FitComboToItems(cboTemplate);
}

// Brings columns and header back to their default titles, captions and visibility and then lays
// the chosen template over them. Without the first half, a column hidden by one template would
// stay hidden after a change to another that does not mention it.
void TfrmStockTrans::ApplyTemplateLayout()
{
    for (int c = 0; c < ColCount; ++c) {
        DBGrid1->setColumnHidden(c, false);
        if (c < FDefaultTitles.size() && DBGrid1->horizontalHeaderItem(c))
            DBGrid1->horizontalHeaderItem(c)->setText(FDefaultTitles[c]);
    }
    // The header parts the template names by section and sequence: a label with its controls.
    const auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    // The table serves twice: to restore the defaults here and to apply the template at the end.
    // The address boxes and their labels go with their warehouse, so a template that hides
    // "Transfer From" hides its address too.
    const struct {
        int Section, Seq;
        QLabel* Label;
        std::initializer_list<QWidget*> Controls;
    } parts[] = {{0, 0, label("lblTitle"), {}},
                 {0, 1, label("lblTransferNo"), {edtTransferNo}},
                 {0, 2, label("lblDate"), {edtDate}},
                 {0, 3, label("lblFrom"), {cbFrom, label("lblFromAdd"), MemoFrom}},
                 {0, 4, label("lblTo"), {cbTo, label("lblToAdd"), MemoTo}},
                 {3, 0, label("lblDescription"), {edtDescription}}};
    for (const auto& part : parts) {
        if (!part.Label)
            continue;
        part.Label->setText(FDefaultCaptions.value(part.Label, part.Label->text()));
        part.Label->setVisible(true);
        for (QWidget* w : part.Controls)
            w->setVisible(true);
    }
    // The control quantity shows only where the company keeps one.
    bool controlQuantity = false;
    // The answer starts as false, so a preference that cannot be read leaves the control quantity
    // hidden.
    RunGuarded([&] { controlQuantity = FModule->ControlQuantityPreference(); });
    DBGrid1->setColumnHidden(ColQtyControl, !controlQuantity);
    const int templateID = FModule->Header().TemplateID;
    if (templateID <= 0)
        return;
    std::map<std::pair<int, int>, std::pair<QString, bool>> layout;
    bool multiUnit = false;
    // Both answers are fetched before anything is changed. If either fails, the default layout set
    // above stands whole instead of being half replaced.
    if (!RunGuarded([&] {
            layout = FModule->TemplateLayout(templateID);
            multiUnit = FModule->MultiUnitPreference();
        }))
        return;
    // The template's line columns by their sequence; the serial numbers' column is shown or
    // hidden only (they stay reachable through "Serial No." either way).
    const std::pair<int, int> columns[] = {{ColItem, 0},    {ColDescription, 1}, {ColQuantity, 2},    {ColUnit, 3},
                                           {ColUnitPrice, 4}, {ColResv1, 5},       {ColResv1 + 1, 6}, {ColResv1 + 2, 7},
                                           {ColResv1 + 3, 8}, {ColResv1 + 4, 9},   {ColResv1 + 5, 10}, {ColResv1 + 6, 11},
                                           {ColResv1 + 7, 12}, {ColResv1 + 8, 13}, {ColResv10, 14},   {ColSN, 20}};
    // Line columns are section 2 of the layout. Sequence 5 is the first custom value and 14 the
    // tenth, so the key (2, 7) addresses ColResv1 + 2. The control quantity is not in the table,
    // so no template can show it against the company's preference.
    for (const auto& [column, seq] : columns) {
        const auto found = layout.find({2, seq});
        // A column the template does not mention keeps its default title and stays visible.
        if (found == layout.end())
            continue;
        DBGrid1->setColumnHidden(column, !found->second.second);
        // An empty caption leaves the default title in place.
        if (column != ColSN && !found->second.first.isEmpty())
            DBGrid1->horizontalHeaderItem(column)->setText(found->second.first);
    }
    // Comes after the template's columns on purpose: where items may have several units, the unit
    // stays visible even if the template hides it.
    if (multiUnit)
        DBGrid1->setColumnHidden(ColUnit, false);
    // The header follows the template too: each part's caption and whether it shows.
    for (const auto& part : parts)
        if (const auto found = layout.find({part.Section, part.Seq}); part.Label && found != layout.end())
            ApplyTemplatePart({part.Section, part.Seq, part.Label, part.Controls}, found->second.first, found->second.second);
}

// Opens a warehouse card whose saved warehouse becomes the destination. It needs a source
// warehouse and the right to create warehouses, and reports a failure of the former by an
// exception for the caller's guard. It returns without waiting for the card; the answer arrives in
// WndProc.
void TfrmStockTrans::NewWarehouse()
{
    if (FModule->Header().FromWHID < 0) {
        cbFrom->setFocus();
        const QLabel* source = findChild<QLabel*>(QStringLiteral("lblFrom"));
        // The field is named by its caption on the screen, which a template or a translation may
        // have changed. The accelerator mark is removed, so "Transfer &From" reads "Transfer
        // From".
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(),
                               {source ? QString(source->text()).remove(QLatin1Char('&')) : QString()}));
    }
    CheckMenuAccessRight(FModule->UserHasRight(QStringLiteral("WAREHOUSEC")));
    // Set after the checks, so a refused attempt leaves no expectation behind. WndProc takes a
    // reported warehouse as the destination while this flag is up and then lowers it.
    FAwaitWarehouse = true;
    TParamData params;
    params.CallerHandle = Handle();
    // Must be the number WndProc handles for a reported warehouse.
    params.CallerMessage = 2054;
    OpenPage(QStringLiteral("TShowPage_Warehouse"), QString(), params);
}

void TfrmStockTrans::UpdateDetailActions()
{
    const int row = DBGrid1->currentRow();
    const bool hasItem = row >= 0 && row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty();
    // A new item may fill an empty line or replace the item of the line being edited, but not that
    // of a line already posted.
    actNewItem->setEnabled(!hasItem || FDirtyRow == row);
    actSerialNo->setEnabled(hasItem && FModule->Line(row).ManageSN == 1);
    // Also enabled on the empty entry row; DeleteRow tells the clerk there that nothing can be
    // deleted.
    actDeleteLine->setEnabled(row >= 0);
}

void TfrmStockTrans::NewItem()
{
    // Ctrl+E comes here without the menu having been opened, so the action's state may belong to
    // another row and is worked out afresh before it is tested.
    UpdateDetailActions();
    if (!actNewItem->isEnabled())
        return;
    RunGuarded([this] {
        FModule->CheckHeaderFields();
        CheckCreateRight(FModule->UserHasRight(QStringLiteral("ITEMC")));
        // The buffer is emptied first, so that an earlier answer cannot be taken for this one. The
        // card receives its address, and WndProc reads the item number from it when message 1030
        // arrives.
        FItemBuffer.clear();
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), AnsweringParams(Handle(), 1030, &FItemBuffer));
    });
}

// Posts the line through LineSerialNumberData and opens the serial-number entry on it. It is
// reached by a double click, the menu and Ctrl+O, so the row is checked here and not by the
// callers.
void TfrmStockTrans::EnterLineSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // Tested after the open editor has handed over its text, because that text may have given the
    // line another item, with or without serial numbers.
    if (FModule->Line(row).ManageSN != 1)
        return;
    TInsertSNForm_Data data;
    if (!RunGuarded([&] { data = FModule->LineSerialNumberData(row); })) {
        ShowLine(row);
        return;
    }
    // Fetching the data has posted the line, so it no longer waits for PostRow. On the failure
    // path above the mark stays and the line remains to be posted.
    if (FDirtyRow == row)
        FDirtyRow = -1;
    ShowLine(row);
    RunGuarded([&] { ShowSerialNumberEntry(data); });
}

void TfrmStockTrans::PrintTransfer(bool preview)
{
    // Either of the two rights is enough to print.
    if (!FModule->UserHasRight(QStringLiteral("ITEMTRANSFERC")) && !FModule->UserHasRight(QStringLiteral("ITEMTRANSFERE"))) {
        MessageDlg(ProjectResourceString::strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    const int maxDetail = InventoryLinesPerPage();
    // What is on the screen is saved and committed first; a save that fails (a refused number
    // included) prints nothing. The window is disabled only after the save, so that the number
    // box losing the focus does not try the refused number a second time.
    if (!Save() || FModule->IsModified() || FDirtyRow >= 0 || FModule->Header().TransferID <= 0)
        return;
    setEnabled(false);
    // Enables the window again when the function is left by any route, an exception included.
    struct Enable {
        TfrmStockTrans* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    TDocumentPrint print;
    // Read after the save, so the print uses the ID and template of the transfer as it was
    // committed.
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("TRANSFERID");
    print.KeyValue = FModule->Header().TransferID;
    print.MaxDetail = maxDetail;
    print.Caption = windowTitle();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

// Receives the answers of the cards opened by NewWarehouse and NewItem. The message numbers are
// those the two methods passed along; other messages go to the base class.
void TfrmStockTrans::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    case 2054:
        // A warehouse card opened from the destination list reports the warehouse it saved.
        if (FAwaitWarehouse && message.LParam > 0) {
            FAwaitWarehouse = false;
            const int id = int(message.LParam);
            RunGuarded([&] {
                // The list is read again first, so that it contains the new warehouse when the box
                // looks for it.
                FillWarehouses();
                FModule->SetToWHID(id);
            });
            // The box follows the module's header and not the reported ID, so a refused warehouse
            // leaves the old destination showing.
            cbTo->setCurrentIndex(cbTo->findData(FModule->Header().ToWHID));
            MemoTo->setText(FModule->Header().ToWHAddress);
        }
        return;
    case 1030:
        // An item card opened by "New Item" reports the item it saved.
        if (!FItemBuffer.trimmed().isEmpty()) {
            const QString itemNo = FItemBuffer.trimmed();
            FItemBuffer.clear();
            int row = DBGrid1->currentRow();
            // The current row is used if it is the entry row, has no item or is being edited. A
            // posted line is left alone and the item goes to the end: with three lines and the
            // cursor on row 1, it lands in row 3.
            if (row < 0 || (row < FModule->LineCount() && FDirtyRow != row && !FModule->Line(row).ItemNo.isEmpty())) {
                EnsureEmptyRow();
                row = DBGrid1->rowCount() - 1;
            }
            DBGrid1->setCurrentCell(row, ColItem);
            // The item number is entered as if typed: the cell change runs CellChanged, which adds
            // the line if needed. The comparison below then tells whether the module accepted it.
            SetCellText(row, ColItem, itemNo);
            if (row < FModule->LineCount() && FModule->Line(row).ItemNo == itemNo)
                DBGrid1->setCurrentCell(row, ColQuantity);
        }
        return;
    default: break;
    }
    TfrmActivity::WndProc(message);
}

// Redraws the whole window from the module, which makes it the way to show any newly opened, saved
// or reloaded transfer. The grid is emptied and rebuilt with FFilling up, so neither the cells nor
// the moving cursor writes to the module or posts a line.
void TfrmStockTrans::ShowHeader()
{
    FFilling = true;
    const TStockTransHeader& h = FModule->Header();
    // The number comes from TransferNoText, the one the transfer is to get, because a new transfer
    // has no final number in its header yet.
    edtTransferNo->setText(FModule->TransferNoText());
    edtDate->SetDate(h.TransferDate);
    cbFrom->setCurrentIndex(cbFrom->findData(h.FromWHID));
    cbTo->setCurrentIndex(cbTo->findData(h.ToWHID));
    edtDescription->setText(h.Description);
    MemoFrom->setText(h.FromWHAddress);
    MemoTo->setText(h.ToWHAddress);
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(h.TemplateID)));
    ApplyTemplateLayout();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    // The entry row is added last, when the rows and the module's lines agree in number.
    EnsureEmptyRow();
}

// Writes one module line into its grid row, replacing whatever the cells held. Callers also use it
// after a refusal to wipe out the rejected text. The row must be a line of the module, not the
// entry row.
void TfrmStockTrans::ShowLine(int row)
{
    // Saved and restored because the method runs both on its own and inside ShowHeader, which must
    // still be filling afterwards.
    const bool filling = FFilling;
    FFilling = true;
    const TStockTransLine& l = FModule->Line(row);
    const auto amount = [](Currency c) { return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble()); };
    const bool empty = l.ItemNo.isEmpty();
    QString texts[ColCount];
    texts[ColItem] = l.ItemNo;
    texts[ColDescription] = l.ItemDescription;
    texts[ColUnit] = l.ItemUnit;
    // The quantity shows up to two decimals, prices and control quantities up to four: 2.5 reads
    // "2.5" and 3 reads "3". A line without an item shows a quantity but no price or control
    // quantity.
    texts[ColQuantity] = FormatFloat(QStringLiteral("#,##0.##"), l.Quantity.ToDouble());
    texts[ColUnitPrice] = empty ? QString() : amount(l.UnitPrice);
    for (int r = 0; r < 10; ++r)
        texts[ColResv1 + r] = l.Reserved[size_t(r)];
    texts[ColQtyControl] = empty ? QString() : amount(l.QtyControl);
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // The description and the serial-number cell are not typed into: LineCellFields has no
        // setter for them, and the second opens its own window on a double click.
        if (c == ColDescription || c == ColSN)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColSN && !l.ItemNo.isEmpty()) {
            item->setIcon(SerialNumberBarcodeIcon());
            item->setBackground(Qt::white);
        }
        if (c == ColQuantity || c == ColUnitPrice || c == ColQtyControl)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the new item and deletes the one it replaces, so no pointer
        // to a cell item may be kept across this call.
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

// Keeps an extra row below the lines, where a new line begins. Three lines in three rows gain a
// row 3; if that row is already there, the counts differ and nothing happens, so it can be called
// freely.
void TfrmStockTrans::EnsureEmptyRow()
{
    if (DBGrid1->rowCount() == FModule->LineCount())
        DBGrid1->insertRow(DBGrid1->rowCount());
}

// Ties each editable column to its module setter and to the way its text is read. A new editable
// column needs an entry here, or its text will not reach the module. The custom values count from
// 1, so ColResv1 sets value 1 and ColResv10 value 10.
TfrmActivity::TCellFields TfrmStockTrans::LineCellFields()
{
    auto* m = FModule.get();
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Text(ColItem, [m](int l, const QString& t) { m->SetLineItemNo(l, t); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Amount(ColUnitPrice, [m](int l, Currency v) { m->SetLineUnitPrice(l, v); })
        .Amount(ColQtyControl, [m](int l, Currency v) { m->SetLineQtyControl(l, v); })
        .Fields(ColResv1, ColResv10, 1, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

// Carries an edited cell into the module. Posting is a separate, later step: the line is just
// marked in FDirtyRow here, so several cells can be filled in before the line is checked as a
// whole.
void TfrmStockTrans::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    // The line the cell stands for: a new one is the one the transfer adds (the transfer read
    // again as another clerk left it may hold more or fewer lines than the grid shows).
    int line = row;
    RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            // A new line starts with its item. Text in another column of the entry row, or a blank
            // item number, adds nothing.
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            line = FModule->AppendLine();
        }
        if (!LineCellFields().Take(line, column, text))
            return;
        // Reached when the setter has accepted the value. An exception skips it, so a refused text
        // does not mark the line.
        FDirtyRow = line;
    });
    if (line == row && row < FModule->LineCount())
        ShowLine(row);
    EnsureEmptyRow();
}

void TfrmStockTrans::SetCellText(int row, int column, const QString& text) { SetGridCellText(DBGrid1, row, column, text); }

void TfrmStockTrans::SearchItem()
{
    // The search can be asked for by menu, key and double click, and by queued calls, so a second
    // one is ignored while one is open.
    if (IsItemSearchOpen() || Closing())
        return;
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = DBGrid1->rowCount() - 1;
    // What the clerk has typed into the open editor, else what the line holds.
    const QString held = row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString();
    const QString typed = TakeGridEditorText(DBGrid1, held, held);
    QString chosen;
    RunGuarded([&] {
        // Checked before the search opens, so the clerk puts the header right first. The exception
        // goes to the guard, chosen stays empty and the line is not touched.
        FModule->CheckHeaderFields();
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        // The list's own rule, limited to inventory parts.
        search.SetWhereLine(TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" AND ITEMTYPE = 0"));
        search.ShowQuantityField = true;
        search.OpenItems();
        search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, ColItem);
    // Goes through CellChanged like typed text, so the module may still refuse the item. The
    // cursor moves on to the quantity only if the line now holds it.
    SetCellText(row, ColItem, chosen);
    if (row < FModule->LineCount() && FModule->Line(row).ItemNo == chosen)
        DBGrid1->setCurrentCell(row, ColQuantity);
}

void TfrmStockTrans::SearchReservedValue(int row, int index)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // The index counts from 1 and the array from 0: value 3 is Reserved[2] and column ColResv1 +
    // 2. It is read after the open editor is closed, so the list starts from what was just typed.
    QString value = FModule->Line(row).Reserved[size_t(index - 1)];
    bool chosen = false;
    RunGuarded([&] {
        FModule->CheckHeaderFields();
        chosen = SelectItemReservedValue(FDatabase, nullptr, index, value);
    });
    if (!chosen)
        return;
    DBGrid1->setCurrentCell(row, ColResv1 + index - 1);
    SetCellText(row, ColResv1 + index - 1, value);
}

// Posts the line if it is the one being edited and does nothing for any other row, -1 included.
// FDirtyRow is cleared on success alone, so callers learn of a refusal by testing it afterwards.
void TfrmStockTrans::PostRow(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FDirtyRow != row)
        return;
    if (RunGuarded([&] { FModule->PostLine(row); }))
        FDirtyRow = -1;
    // Either way the row is drawn again from the module's line, which is the state that counts.
    ShowLine(row);
}

void TfrmStockTrans::CurrentCellChanged(int row, int previousRow)
{
    // Moving between the cells of one row does not post it, so a line may be incomplete while the
    // clerk is still in it.
    if (FFilling || row == previousRow)
        return;
    PostRow(previousRow);
    // A refused line gets the cursor back on its quantity. The move is queued because the grid is
    // still changing its current cell. It raises this signal again, but the row then being left is
    // not the dirty one, so nothing is posted.
    if (FDirtyRow == previousRow && previousRow >= 0)
        QMetaObject::invokeMethod(this, [this, previousRow] { DBGrid1->setCurrentCell(previousRow, ColQuantity); },
                                  Qt::QueuedConnection);
}

// A cell editor still open hands its text to the grid before the transfer is saved or left.
bool TfrmStockTrans::CommitOpenEditor()
{
    // The handed-over text runs through CellChanged and may set FDirtyRow, so callers must call
    // this before they look at that field.
    HandOverCellEditors({DBGrid1});
    return true;
}

// Takes over what is still being typed, posts the open line and commits, in that order, since each
// step may change what the next one stores. It stops at the first refusal with false and leaves
// the entry on the screen.
bool TfrmStockTrans::Save()
{
    CommitOpenEditor();
    // Saving may start while the number box still has the focus and has not reported its text, so
    // the number is passed on here if it differs.
    if (edtTransferNo->text().trimmed() != FModule->TransferNoText() &&
        !RunGuarded([&] { FModule->SetTransferNo(edtTransferNo->text().trimmed()); }))
        return false;
    PostRow(FDirtyRow);
    // PostRow returns nothing; a mark still set means that the line was refused.
    if (FDirtyRow >= 0)
        return false;
    if (!RunGuarded([&] { FModule->SaveAndCommit(); }))
        return false;
    // The window is drawn anew from the saved transfer, so the number and lines shown are those
    // the module now holds.
    ShowHeader();
    return true;
}

// Enter moves one column right from the item and its description, and from any later column to
// the item of the next line, which is added at the end.
void TfrmStockTrans::EnterPressed()
{
    MoveOnEnter(DBGrid1, ColQuantity, ColItem, [this] { EnsureEmptyRow(); });
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmStockTrans::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    // The entry row at the end is no line of the transfer, so there is nothing to delete.
    if (row < 0 || row >= FModule->LineCount()) {
        MessageDlg(ProjectResourceString::MSG_NO_RECORD_DELETE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {FModule->Line(row).ItemNo}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The module deletes first, and the grid follows only if that succeeded, so rows and lines
    // keep matching.
    if (!RunGuarded([&] { FModule->DeleteLine(row); }))
        return;
    if (FDirtyRow == row)
        FDirtyRow = -1;
    else if (FDirtyRow > row)
        --FDirtyRow;
    // Removing a row can move the current cell. With the flag up, CurrentCellChanged does not post
    // a line while the grid is being rearranged.
    FFilling = true;
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmStockTrans::HasUnsavedWork()
{
    // A line that is entered but not yet posted counts as unsaved work as well.
    return FModule->IsModified() || FDirtyRow >= 0;
}

bool TfrmStockTrans::SaveEntry()
{
    Save();
    // Judged by what remains and not by the result of Save: the entry counts as saved when the
    // module has no changes and no line waits to be posted.
    return !FModule->IsModified() && FDirtyRow < 0;
}

void TfrmStockTrans::DropChanges()
{
    // Cleared before the module opens the transfer again, because the mark would otherwise point
    // at a line of the dropped entry.
    FDirtyRow = -1;
    FModule->CancelChanges();
}

// Handles keys of the number box and the grid before the widgets see them; true means that the key
// is used up. Commands that open a window are queued, so the key event has ended before the window
// appears.
bool TfrmStockTrans::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtTransferNo) {
        // The number is remembered on entry, as the text that Esc gives back through the handler
        // set in the constructor.
        if (event->type() == QEvent::FocusIn)
            FNumberAtEnter = edtTransferNo->text();
        if (EscapeRestored(watched, event) ||
            (event->type() == QEvent::KeyPress && NumberBoxRefusesKey(edtTransferNo, static_cast<QKeyEvent*>(event))))
            return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(
                key, [this] { QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection); });
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsCtrlKey(key, Qt::Key_O))
            return RunOncePerPress(key, [this] {
                QMetaObject::invokeMethod(this, [this] { EnterLineSerialNumbers(DBGrid1->currentRow()); },
                                          Qt::QueuedConnection);
            });
        if (IsCtrlKey(key, Qt::Key_E))
            return RunOncePerPress(
                key, [this] { QMetaObject::invokeMethod(this, [this] { NewItem(); }, Qt::QueuedConnection); });
        if (IsPlainEnter(key)) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

