/*
 * Lets a clerk enter or import the counted items of one stock count, save them, and browse stored
 * counts with the adjustments made from them. The form holds no count data of its own: user input
 * goes through a guarded call to the module, and ShowCount then draws the module's state back into
 * the widgets. FFilling marks the times when code, not the user, is changing the widgets, so that
 * their handlers keep quiet. The last grid row is a typing row that the module knows nothing of
 * until PostTypedRow hands it over, which is why saving and moving between counts begin there. The
 * end of the code registers this form and the list of counts as pages.
 */
#include "inventory/StockOpnameForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockOpnamesForm.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

namespace {

// Rows the count cannot take as they stand are shown light blue.
const QColor FaultyRowColor(0xBF, 0xDE, 0xFF);

QString SoQtyText(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

} // namespace

// Builds the widgets first, then the module callbacks and signal handlers, and only then connects
// the module and shows the count. That order matters because the callbacks and ShowCount use the
// widgets without checking that they exist.
TfrmStockOpname::TfrmStockOpname(QWidget* owner, TIBDatabase* database, int userID, int countID)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmStockOpname>(nullptr, nullptr, userID, countID, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmStockOpname"));
    SetCaption(QStringLiteral("Stock Opname"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    setMinimumSize(580, 373);
    resize(720, 480);

    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* header = new QGridLayout;
    header->addWidget(label("LblInvoiceDate", "&Stock Opname Date"), 0, 0);
    edtUsageDate = new TDateEdit(this);
    edtUsageDate->setObjectName(QStringLiteral("edtUsageDate"));
    header->addWidget(edtUsageDate, 0, 1);
    header->addWidget(label("lblDescription", "Co&llector"), 1, 0);
    edtStockOpname = new QLineEdit(this);
    edtStockOpname->setObjectName(QStringLiteral("edtStockOpname"));
    edtStockOpname->setMaxLength(100);
    header->addWidget(edtStockOpname, 1, 1, 1, 3);
    lblDefWH = label("lblDefWH", "&Warehouse");
    header->addWidget(lblDefWH, 2, 0);
    cboDefWarehouse = new QComboBox(this);
    cboDefWarehouse->setObjectName(QStringLiteral("cboDefWarehouse"));
    cboDefWarehouse->setMaxVisibleItems(8);
    cboDefWarehouse->setMinimumWidth(270);
    header->addWidget(cboDefWarehouse, 2, 1, 1, 2);
    header->setColumnStretch(3, 1);
    edtUsageDate->setMinimumWidth(120);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* import = new QGridLayout(Panel1);
    import->setContentsMargins(0, 0, 0, 0);
    EdtFileName = new QLineEdit(Panel1);
    EdtFileName->setObjectName(QStringLiteral("EdtFileName"));
    btnOpenFile = new QPushButton(Panel1);
    btnOpenFile->setObjectName(QStringLiteral("btnOpenFile"));
    btnOpenFile->setIcon(ThemeIcon(QStringLiteral("document-open"), QStyle::SP_DirOpenIcon));
    btnOpenFile->setAutoDefault(false);
    import->addWidget(EdtFileName, 0, 0, 1, 5);
    import->addWidget(btnOpenFile, 0, 5);
    // Puts a label at the given column and its box in the next one, so calls step by two (0, 2, 4)
    // and the button takes column 6. The limit of one character is what lets BtnGetDataClick read
    // just the first character of the separator boxes.
    const auto separator = [&](const char* labelName, const char* text, const char* name, const QString& value, int column) {
        auto* l = new QLabel(QString::fromLatin1(text), Panel1);
        l->setObjectName(QString::fromLatin1(labelName));
        auto* e = new QLineEdit(value, Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(1);
        e->setFixedWidth(30);
        l->setBuddy(e);
        import->addWidget(l, 1, column);
        import->addWidget(e, 1, column + 1);
        return e;
    };
    const TFormatSettings& fs = FormatSettings();
    // The thousand and decimal boxes start with the separators in force when the form opens; the
    // clerk changes them only when the file uses others.
    edtDelimiter = separator("lblDelimiter", "Separator (*.csv)", "edtDelimiter", QStringLiteral(";"), 0);
    edtThousandSep = separator("lblThousandSep", "Thousand Separator", "edtThousandSep", QString(fs.ThousandSeparator), 2);
    edtDecimalSep = separator("lblDecimalSep", "Decimal Separator", "edtDecimalSep", QString(fs.DecimalSeparator), 4);
    BtnGetData = new QPushButton(QStringLiteral("&Extract Data"), Panel1);
    BtnGetData->setObjectName(QStringLiteral("BtnGetData"));
    BtnGetData->setAutoDefault(false);
    import->addWidget(BtnGetData, 1, 6);
    import->setColumnStretch(7, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid1 = new QTableWidget(0, 3, TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnWidth(0, 200);
    DBGrid1->setColumnWidth(1, 100);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(TabSheet1))->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    actViewAdjustment = PopupMenu1->addAction(QStringLiteral("View Adjustment"));
    actViewAdjustment->setObjectName(QStringLiteral("ViewAdjustment1"));
    actViewAdjustment->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter receives the grid's key presses, so eventFilter can run the View Adjustment
    // command from the keyboard while this grid has the focus.
    DBGrid1->installEventFilter(this);
    // Starts with one row because the last row is always the typing row; code that takes
    // rowCount() - 1 relies on there being at least one.
    NvDBGrid1 = new QTableWidget(1, ItemColCount, TabSheet3);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    // These triggers apply to the whole grid, but ShowItems takes the editable flag off the
    // counted rows, so in effect only the typing row opens an editor.
    NvDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    NvDBGrid1->setColumnWidth(ColItemNo, 200);
    NvDBGrid1->setColumnWidth(ColQuantity, 130);
    NvDBGrid1->installEventFilter(this);
    (new QVBoxLayout(TabSheet3))->addWidget(NvDBGrid1);
    popItem = new QMenu(this);
    popItem->setObjectName(QStringLiteral("popItem"));
    actNewItem = popItem->addAction(QStringLiteral("New"));
    actNewItem->setObjectName(QStringLiteral("popNew"));
    actNewItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    actDeleteItem = popItem->addAction(QStringLiteral("Delete"));
    actDeleteItem->setObjectName(QStringLiteral("popDelete"));
    actDeleteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    NvDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBMemo = new QPlainTextEdit(TabSheet2);
    DBMemo->setObjectName(QStringLiteral("DBMemo"));
    DBMemo->setReadOnly(true);
    (new QVBoxLayout(TabSheet2))->addWidget(DBMemo);
    // Tab positions do not follow the numbers in the names: index 1 is TabSheet3 (the items) and
    // index 2 is TabSheet2 (the log). NewCountLayout and the translated captions address tabs by
    // these positions.
    PageControl1->addTab(TabSheet1, QStringLiteral("Item Adjustment"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Item"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Logs"));

    auto* buttons = new QHBoxLayout;
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    btnSaveClose = new QPushButton(QStringLiteral("Save && &Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    btnSaveNew = new QPushButton(QStringLiteral("Save && &New"), this);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    btnSaveNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    buttons->addStretch(1);
    for (QPushButton* b : {btnPrevious, btnNext, btnSaveClose, btnSaveNew}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(Panel1);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmStockOpname& dm = *FModule;
    // Set before ConnectDatabase, so whatever the module reports while it opens the count already
    // reaches the form.
    dm.OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    dm.OnShowWarehouse = [this](bool shown) {
        lblDefWH->setVisible(shown);
        cboDefWarehouse->setVisible(shown);
    };
    dm.OnNewCount = [this](bool isNew) { NewCountLayout(isNew); };
    // The clerk is told before a count another user saved is shown again; warehouses another
    // user changes are offered at once (a new count's warehouse that left the list goes with it).
    dm.InformRefreshToUser = true;
    // Queued, so the widgets are refilled after the module's own call has returned rather than in
    // the middle of it. With the form as context, a call still waiting is dropped when the form is
    // destroyed.
    dm.OnReloaded = [this] { QMetaObject::invokeMethod(this, [this] { ShowCount(); }, Qt::QueuedConnection); };
    dm.OnWarehousesChanged = [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (Closing())
                return;
            // Only the box: the counted items being typed stay as they are.
            RunGuarded([this] { FillWarehouses(); });
            // The earlier value is put back instead of false, so a fill already under way stays
            // marked. A warehouse missing from the new list gives findData -1, which leaves the
            // box without a selection.
            const bool filling = FFilling;
            FFilling = true;
            cboDefWarehouse->setCurrentIndex(cboDefWarehouse->findData(FModule->WarehouseID()));
            FFilling = filling;
        }, Qt::QueuedConnection);
    };

    // editingFinished also comes when the focus merely leaves the box, so the text is compared
    // first; otherwise tabbing through would call the setter for an unchanged collector.
    connect(edtStockOpname, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtStockOpname->text() != FModule->Collector())
            Run([&] { FModule->SetCollector(edtStockOpname->text()); });
    });
    // A date that is not valid is not passed on; the module keeps its earlier date until a valid,
    // different one is entered.
    connect(edtUsageDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtUsageDate->IsValidDate() && edtUsageDate->Date() != FModule->StockDate())
            Run([&] { FModule->SetStockDate(edtUsageDate->Date()); });
    });
    // activated is sent for a choice the user makes, not for setCurrentIndex, so showing a count
    // does not set its warehouse again.
    connect(cboDefWarehouse, &QComboBox::activated, this, [this](int index) {
        if (!FFilling)
            Run([&] { FModule->SetWarehouseID(cboDefWarehouse->itemData(index).toInt()); });
    });
    connect(btnOpenFile, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select Import File"), QString(),
                                                          QStringLiteral("CSV (*.csv);;Excel (*.xls)"));
        if (!file.isEmpty())
            EdtFileName->setText(file);
    });
    connect(BtnGetData, &QPushButton::clicked, this, [this] { BtnGetDataClick(); });
    // Parameters are cleared before the ID is set, so nothing left from an earlier page goes along
    // with this one. Without a page registry the call does nothing.
    OpenPage = [](const QString& page, const QString& idText) {
        TRegisterShowPage* pages = GetRegisterShowPage();
        if (!pages)
            return;
        pages->ClearParams();
        pages->SetIDText(idText);
        pages->ShowPage(page);
    };
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        actViewAdjustment->setEnabled(DBGrid1->currentRow() >= 0);
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { ViewAdjustment(); });
    connect(actViewAdjustment, &QAction::triggered, this, [this] { ViewAdjustment(); });
    connect(NvDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popItem->popup(NvDBGrid1->viewport()->mapToGlobal(at));
    });
    // Only the item cell of the typing row opens the search; counted rows are fixed and can only
    // be deleted.
    connect(NvDBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItemNo && row == NvDBGrid1->rowCount() - 1)
            SearchItem();
    });
    // A row already typed is posted first, and if it is refused the cursor stays on it and no
    // search opens. The search is queued so that the menu or key handling that triggered the
    // action has ended before a modal window appears.
    connect(actNewItem, &QAction::triggered, this, [this] {
        if (!PostTypedRow())
            return;
        NvDBGrid1->setFocus();
        NvDBGrid1->setCurrentCell(NvDBGrid1->rowCount() - 1, ColItemNo);
        QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
    });
    connect(actDeleteItem, &QAction::triggered, this, [this] { DeleteCurrentItem(); });
    // The window closes only after a successful save; after a refusal it stays open with the
    // entered items.
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    // A typed row that is refused stops here, before the module is asked to save. Next and
    // Previous below follow the same pattern, and ShowCount then draws whichever count the module
    // holds afterwards.
    connect(btnSaveNew, &QPushButton::clicked, this, [this] {
        if (!PostTypedRow())
            return;
        Run([&] { FModule->SaveAndNew(); });
        ShowCount();
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        if (!PostTypedRow())
            return;
        Run([&] { FModule->SaveAndNext(); });
        ShowCount();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        if (!PostTypedRow())
            return;
        Run([&] { FModule->SaveAndPrevious(); });
        ShowCount();
    });

    // Runs once the widgets exist and carry their object names. Tab and column captions are set by
    // hand below, from keys made of those names.
    LanguageForm1->LoadLanguage();
    PageControl1->setTabText(0, LanguageForm1->LanguageText(QStringLiteral("TabSheet1"), QStringLiteral("Item Adjustment")));
    PageControl1->setTabText(1, LanguageForm1->LanguageText(QStringLiteral("TabSheet3"), QStringLiteral("Item")));
    PageControl1->setTabText(2, LanguageForm1->LanguageText(QStringLiteral("TabSheet2"), QStringLiteral("Logs")));
    DBGrid1->setHorizontalHeaderLabels({LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ADJNO"), QStringLiteral("Adjustment No")),
                                        LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ADJDATE"), QStringLiteral("Date")),
                                        LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ADJTYPE"), QStringLiteral("Type"))});
    NvDBGrid1->setHorizontalHeaderLabels({LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.ITEMNO"), QStringLiteral("Item No")),
                                          LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.QUANTITY"), QStringLiteral("Quantity"))});
    // The header item exists only once the labels have been set; asked for earlier,
    // horizontalHeaderItem would return null.
    NvDBGrid1->horizontalHeaderItem(ColQuantity)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The order is fixed: FillWarehouses reads through the module's transaction, and ShowCount can
    // select the count's warehouse only when the list is already filled.
    dm.ConnectDatabase();
    FillWarehouses();
    ShowCount();
    AfterConstruction();
}

// The module is a member and is destroyed before the child widgets, which the base class deletes.
// A widget losing the focus during that time could still send editingFinished, and its handler
// would use a module that is gone, so signals are blocked first.
TfrmStockOpname::~TfrmStockOpname()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtUsageDate, edtStockOpname, cboDefWarehouse, NvDBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// The warehouses a count may be of: those not suspended, by name.
void TfrmStockOpname::FillWarehouses()
{
    // Reads in the module's own transaction, so the list shows the same state of the database as
    // the count. Adding to an emptied box selects its first entry, whatever the count holds, so
    // the caller must select the count's warehouse afterwards.
    TIBSQL q;
    q.SetDatabase(FModule->WorkTransaction()->DefaultDatabase());
    q.SetTransaction(FModule->WorkTransaction());
    const bool filling = FFilling;
    FFilling = true;
    cboDefWarehouse->clear();
    // A SUSPENDED that is null counts as 0, so such a warehouse is offered too.
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"));
    for (; !q.Eof(); q.Next())
        cboDefWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    FFilling = filling;
}

// Runs a change on the module; if it fails, the widgets are filled again from the module, so a
// refused value does not stay on screen as if it had been accepted.
void TfrmStockOpname::Run(const std::function<void()>& action)
{
    if (!RunGuarded(action))
        ShowCount();
}

// The date box is enabled only for a new count, so a stored count opens without moving the focus
// there.
void TfrmStockOpname::showEvent(QShowEvent* event)
{
    TfrmActivity::showEvent(event);
    if (edtUsageDate->isEnabled())
        edtUsageDate->setFocus();
}

// Switches between entering and viewing. A stored count has no item rows to show, as only its log
// and links are kept, so the item tab and the import panel are hidden and the log comes to the
// front if it has text, else the adjustments. The collector stays editable in both cases.
void TfrmStockOpname::NewCountLayout(bool isNew)
{
    PageControl1->setTabVisible(0, !isNew);
    PageControl1->setTabVisible(1, isNew);
    Panel1->setVisible(isNew);
    edtUsageDate->setEnabled(isNew);
    cboDefWarehouse->setEnabled(isNew);
    if (isNew)
        PageControl1->setCurrentWidget(TabSheet3);
    else
        PageControl1->setCurrentWidget(FModule->Summary().trimmed().isEmpty() ? TabSheet1 : TabSheet2);
}

// Redraws everything from the module and can be called at any time, but text in the typing row is
// lost because ShowItems rebuilds it.
void TfrmStockOpname::ShowCount()
{
    FFilling = true;
    TdmStockOpname& dm = *FModule;
    edtUsageDate->SetDate(dm.StockDate());
    // Setting the same text again would still move the cursor and clear the undo history, so an
    // unchanged collector is left alone.
    if (edtStockOpname->text() != dm.Collector())
        edtStockOpname->setText(dm.Collector());
    // A stored count may be of a warehouse since suspended and so not in the list; the box is then
    // blank while the module keeps the ID.
    cboDefWarehouse->setCurrentIndex(cboDefWarehouse->findData(dm.WarehouseID()));
    DBMemo->setPlainText(dm.Summary());
    FFilling = false;
    NewCountLayout(dm.IsNew());
    ShowItems();
    ShowLinks();
}

// Grid row i is item i of the module, and one blank typing row follows: three items make four
// rows, with row 3 for typing. DeleteCurrentItem depends on this match. The flag is cleared at the
// end, not restored, so a caller must not count on it staying set across this call.
void TfrmStockOpname::ShowItems()
{
    FFilling = true;
    const std::vector<TStockOpnameItem>& items = FModule->Items();
    NvDBGrid1->setRowCount(int(items.size()) + 1);
    for (int i = 0; i < int(items.size()); ++i) {
        const TStockOpnameItem& it = items[size_t(i)];
        auto* no = new QTableWidgetItem(it.ItemNo);
        // With status 5 the quantity does not fit a Currency, so the text as typed or imported is
        // shown in place of the number.
        auto* qty = new QTableWidgetItem(it.Status == 5 ? it.TypedQuantity : SoQtyText(it.Quantity));
        qty->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QTableWidgetItem* cell : {no, qty}) {
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            if (it.Status != 0)
                cell->setBackground(FaultyRowColor);
        }
        NvDBGrid1->setItem(i, ColItemNo, no);
        NvDBGrid1->setItem(i, ColQuantity, qty);
    }
    const int last = int(items.size());
    NvDBGrid1->setItem(last, ColItemNo, new QTableWidgetItem);
    NvDBGrid1->setItem(last, ColQuantity, new QTableWidgetItem);
    FFilling = false;
}

// Row i is link i of the module; ViewAdjustment uses the row number to find the adjustment's ID.
void TfrmStockOpname::ShowLinks()
{
    const std::vector<TStockOpnameLink>& links = FModule->Links();
    DBGrid1->setRowCount(int(links.size()));
    for (int i = 0; i < int(links.size()); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(links[size_t(i)].AdjNo));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(DateToStr(links[size_t(i)].AdjDate)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(links[size_t(i)].AdjType));
    }
}

// The last row of the grid is where the clerk types a new counted item.
bool TfrmStockOpname::PostTypedRow()
{
    // the cell being typed hands its text over first (focus leaving the editor commits it)
    if (QWidget* editor = NvDBGrid1->focusWidget(); editor && editor != NvDBGrid1 && NvDBGrid1->isAncestorOf(editor))
        NvDBGrid1->setFocus();
    // Read after the focus change above, so the cells already hold the text of an editor that was
    // open.
    const int last = NvDBGrid1->rowCount() - 1;
    QTableWidgetItem* no = NvDBGrid1->item(last, ColItemNo);
    QTableWidgetItem* qty = NvDBGrid1->item(last, ColQuantity);
    const QString itemNo = no ? no->text().trimmed() : QString();
    const QString typed = qty ? qty->text().trimmed() : QString();
    // A blank typing row is a success with nothing to add, so callers can go on to save. If either
    // cell is filled, the row goes to the module, which judges it.
    if (itemNo.isEmpty() && typed.isEmpty())
        return true;
    const bool ok = RunGuarded([&] {
        const TFormatSettings& fs = FormatSettings();
        QString t = typed;
        // Grouping marks go before the decimal mark is turned into a point. With point for
        // thousands and comma for decimals, 1.234,5 becomes 1234,5 and then 1234.5; in the other
        // order both marks would be removed, leaving 12345.
        t.remove(fs.ThousandSeparator);
        t.replace(fs.DecimalSeparator, QLatin1Char('.'));
        Currency v;
        // An empty quantity is not a parse error: v goes to AddItem as constructed, and the entry
        // rules decide.
        if (!t.isEmpty() && !Currency::TryFromString(t, v))
            throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + typed + QLatin1Char('\'')}));
        FModule->AddItem(itemNo, v);
    });
    if (!ok) {
        // The typed text stays, and the cursor goes to the item number if that is missing,
        // otherwise to the quantity.
        NvDBGrid1->setCurrentCell(last, itemNo.isEmpty() ? ColItemNo : ColQuantity);
        return false;
    }
    ShowItems();
    NvDBGrid1->setCurrentCell(NvDBGrid1->rowCount() - 1, ColItemNo);
    return true;
}

void TfrmStockOpname::DeleteCurrentItem()
{
    const int row = NvDBGrid1->currentRow();
    // The typing row's index equals the number of items, so this test excludes it along with the
    // case of no current row (-1).
    if (row < 0 || row >= int(FModule->Items().size()))
        return;
    FModule->DeleteItem(row);
    ShowItems();
}

// Adds the items of the chosen file to the count. The separators are lent to the shared format
// settings for the length of the import, so other code formatting or parsing numbers meanwhile
// would use them too.
void TfrmStockOpname::BtnGetDataClick()
{
    const QString file = EdtFileName->text().trimmed();
    if (file.isEmpty())
        return;
    TFormatSettings& fs = FormatSettings();
    const QChar thousand = fs.ThousandSeparator;
    const QChar decimal = fs.DecimalSeparator;
    // the file's separators hold while it is read (an empty box keeps the system's)
    if (!edtThousandSep->text().isEmpty())
        fs.ThousandSeparator = edtThousandSep->text().at(0);
    if (!edtDecimalSep->text().isEmpty())
        fs.DecimalSeparator = edtDecimalSep->text().at(0);
    int failed = 0;
    const bool ok = RunGuarded([&] { failed = FModule->ImportItems(file, edtDelimiter->text().trimmed()); });
    // Restored before the result is looked at, so a failed import also gives the separators back.
    fs.ThousandSeparator = thousand;
    fs.DecimalSeparator = decimal;
    // Done after a failure too, so that the grid matches whatever items the module then holds.
    ShowItems();
    if (!ok)
        return;
    // The name is cleared only after a successful read; after a failure it stays for another
    // attempt. Rows with a fault do not make the import fail: they are counted in the message and
    // coloured in the grid.
    EdtFileName->clear();
    if (failed > 0)
        MessageDlg(Format(StockText::COUNT_IMPORT_ERRORS.Text(), {failed}), TMsgDlgType::mtInformation, mbOK);
}

// Posts the typing row, then the collector, then checks and saves; the first refusal ends it with
// false. Save & Close depends on that result.
bool TfrmStockOpname::Save()
{
    if (!PostTypedRow())
        return false;
    // Covers a save started while the collector box still has the focus and has not yet sent
    // editingFinished.
    if (edtStockOpname->text() != FModule->Collector() &&
        !RunGuarded([&] { FModule->SetCollector(edtStockOpname->text()); }))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = RunGuarded([&] {
        // Check and save share one guard, so a failed check skips the save and reports like any
        // other failure. The cursor is restored after the guard, which both outcomes reach.
        FModule->CheckItemsEntered();
        FModule->SaveStockOpname(true);
    });
    QApplication::restoreOverrideCursor();
    ShowCount();
    return ok;
}

// A new count with no items and no item number typed is not worth asking about, even if its date
// or collector was changed. A quantity typed without an item number does not count as typing. A
// stored count is unsaved only when the module says it was modified, as its typing row is hidden.
bool TfrmStockOpname::HasUnsavedWork()
{
    const int last = NvDBGrid1->rowCount() - 1;
    const bool typing = NvDBGrid1->item(last, ColItemNo) && !NvDBGrid1->item(last, ColItemNo)->text().trimmed().isEmpty();
    const bool emptyNew = FModule->IsNew() && FModule->Items().empty() && !typing;
    return !emptyNew && (FModule->IsModified() || typing);
}

void TfrmStockOpname::SearchItem()
{
    // Only one search may be open, and requests arrive queued, so the form may have begun closing
    // or moved to a stored count by the time this runs.
    if (IsItemSearchOpen() || Closing() || !FModule->IsNew())
        return;
    const int last = NvDBGrid1->rowCount() - 1;
    if (last < 0)
        return;
    QTableWidgetItem* cell = NvDBGrid1->item(last, ColItemNo);
    // What the clerk has typed into the open editor, else what the row holds.
    QString typed = cell ? cell->text() : QString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && NvDBGrid1->isAncestorOf(editor)) {
        // The typed text becomes the search text, and the editor is set back to the cell's value,
        // so closing it does not write an unfinished fragment into the cell. Events are then
        // processed to let the editor finish closing before the modal window opens.
        typed = editor->text();
        editor->setText(cell ? cell->text() : QString());
        NvDBGrid1->setFocus();
        QApplication::processEvents();
    }
    QString chosen;
    RunGuarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        // Inventory parts that are neither suspended nor parents.
        search.SetWhereLine(QStringLiteral("Where i.ItemNo<>'0' and i.Suspended <> 1 And ItemType=%1 and (i.rgt-i.Lft)=1 ").arg(0));
        search.ShowQuantityField = true;
        search.OpenItems();
        QApplication::restoreOverrideCursor();
        if (!typed.trimmed().isEmpty())
            search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    // If opening the search fails, the restore inside the guard is skipped; this loop removes any
    // wait cursor left behind.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (chosen.isEmpty())
        return;
    if (!NvDBGrid1->item(last, ColItemNo))
        NvDBGrid1->setItem(last, ColItemNo, new QTableWidgetItem);
    // Choosing only fills the item cell; the row joins the count when the quantity has been typed
    // and PostTypedRow runs.
    NvDBGrid1->item(last, ColItemNo)->setText(chosen);
    NvDBGrid1->setFocus();
    NvDBGrid1->setCurrentCell(last, ColQuantity);
}

// Opens the adjustment behind the current row. The range check also covers an empty list, where
// there is no current row.
void TfrmStockOpname::ViewAdjustment()
{
    const int row = DBGrid1->currentRow();
    const std::vector<TStockOpnameLink>& links = FModule->Links();
    if (row < 0 || row >= int(links.size()))
        return;
    const int adjID = links[size_t(row)].AdjID;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_InventoryAdjustment"), QString::number(adjID)); });
}

// Returning true keeps the key from the grid itself, which would otherwise treat it as navigation
// or as the start of an edit.
bool TfrmStockOpname::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_V))
            return RunOncePerPress(key, [this] { ViewAdjustment(); });
    }
    if (watched == NvDBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteCurrentItem(); });
        if (key->key() == Qt::Key_I && key->modifiers() == Qt::ControlModifier) {
            // On the row being typed the search starts with what was typed; elsewhere a new row.
            if (!key->isAutoRepeat()) {
                // Queued, so the key event is finished before the modal search opens. A held key
                // is swallowed without opening anything more.
                if (NvDBGrid1->currentRow() == NvDBGrid1->rowCount() - 1)
                    QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
                else
                    actNewItem->trigger();
            }
            return true;
        }
        if (IsPlainEnter(key)) {
            // after the cell editor has handed over its text (queued before this)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Enter on the quantity of the typing row posts it; anywhere else it moves to
                    // the quantity of the same row. So item number, Enter, quantity, Enter adds
                    // one item and returns to a blank row.
                    if (NvDBGrid1->currentColumn() == ColQuantity && NvDBGrid1->currentRow() == NvDBGrid1->rowCount() - 1)
                        PostTypedRow();
                    else
                        NvDBGrid1->setCurrentCell(NvDBGrid1->currentRow(), ColQuantity);
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// Registers how the two pages are created. The database and the user are asked for when a page
// opens, not at registration.
void RegisterStockOpnameForms()
{
    RegisterPageForm(QStringLiteral("TfrmStockOpname"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        // Only a positive whole number opens a stored count: "15" gives 15, while an empty text,
        // "abc" or "0" gives -1.
        return CreateForm<TfrmStockOpname>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmStockOpnames"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmStockOpnames>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
