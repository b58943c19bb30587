/*
 * Runs the entry window of one inventory adjustment, whose data live in the TdmAdjustItem module
 * while the controls only show them. An edit goes from a control into a module setter inside
 * RunGuarded, and ShowLine, ShowHeader and ShowTotals then paint back what the module holds,
 * refused edits included. Two fields are shared by nearly every handler: FFilling is set while
 * code paints, so that change handlers stay quiet, and FDirtyRow is the line changed but not yet
 * posted, or -1. Save takes over open editors and header boxes, posts that line and commits;
 * moving to another adjustment, printing and memorizing go through it first.
 */
#include "inventory/AdjustForm.h"
#include "ui/BarcodeMark.h"
#include "inventory/InventoryWindowParts.h"
#include "ui/DocumentGridTemplate.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/xml/StoredDocumentFields.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNDM.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/SearchForms.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace AdjustFormText {
// constinit makes the compiler refuse an initializer that would have to run at start-up, so these
// texts are ready before any dynamic initialization, in whatever order the program's files are
// initialized.
constinit TResString NEW_VALUE_FROM_COST{"ADJFORM_NEW_VALUE_FROM_COST", "Item's new value will be calculated based on current cost"};
constinit TResString NEW_WAREHOUSE{"ADJFORM_NEW_WAREHOUSE", "<New Warehouse>"};
constinit TResString NO_TEMPLATE{"ADJFORM_NO_TEMPLATE", "<None>"};
constinit TResString MEMORIZE_CAPTION{"ADJFORM_MEMORIZE_CAPTION", "Memorize Transaction"};
constinit TResString DEPT_TITLE{"ADJFORM_DEPT_TITLE", "Dept."};
constinit TResString PROJECT_TITLE{"ADJFORM_PROJECT_TITLE", "Project "};

// The message tables translate these texts.
const TResStringGroup AdjustFormTexts{&NEW_VALUE_FROM_COST, &NEW_WAREHOUSE, &NO_TEMPLATE,
                                      &MEMORIZE_CAPTION,    &DEPT_TITLE,    &PROJECT_TITLE};
} // namespace AdjustFormText

namespace {

using C = TAdjustColumn;


// A column that picks one of a list (the line's units, the warehouses) instead of taking text.
class TPickDelegate : public QStyledItemDelegate {
public:
    // The choices come as a function, not as a list, because createEditor asks for them anew with
    // the row each time a cell opens. A line whose item has changed is therefore offered the units
    // of its present item. The name becomes the object name of the combo box.
    TPickDelegate(QObject* parent, QString name, std::function<QStringList(int row)> choices)
        : QStyledItemDelegate(parent), FName(std::move(name)), FChoices(std::move(choices))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList choices = FChoices(index.row());
        // With nothing to choose from, the cell opens as a plain text editor. That is why
        // setEditorData and setModelData test the editor's type before they treat it as a combo
        // box.
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(FName);
        box->addItems(choices);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // MatchFixedString ignores case, so a cell holding "pcs" finds the choice "PCS". A
            // text that is not in the list gives -1, which max turns into 0, the first choice.
            box->setCurrentIndex(std::max(0, box->findText(index.data().toString(), Qt::MatchFixedString)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Writing to the model raises cellChanged, so a picked unit or warehouse reaches the
            // module through CellChanged just as typed text does. Picking the text the cell
            // already holds raises nothing.
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QString FName;
    std::function<QStringList(int row)> FChoices;
};

} // namespace

// ------------------------------------------------------------------ grid layouts

bool TGridLayout::IsVisible(TAdjustColumn) const { return true; }

// The current figures are what the adjustment starts from and are shown for reading.
// IsReadOnlyColumn asks this for the columns up to ValueDifference and decides about the later
// ones itself.
bool TGridLayout::IsReadOnly(TAdjustColumn column) const
{
    return column == C::CurrentQtyRatio || column == C::CurrentValue;
}

// Starting widths in pixels. BuildControls uses them for the columns up to ValueDifference and
// gives 80 to those after it.
int TGridLayout::ColumnWidth(TAdjustColumn column) const
{
    switch (column) {
    case C::ItemNo: return 110;
    case C::ItemDescription: return 220;
    case C::ItemUnit: return 50;
    default: return 95;
    }
}

// A new value adjustment takes the target figures, new quantity and new value, so both difference
// columns are off. ApplyTemplateLayout asks only about columns up to ValueDifference, so the true
// returned for later ones decides nothing there.
bool TGridLayout_AV_Insert_MultiUnit::IsVisible(TAdjustColumn c) const
{
    return c != C::QtyDifferentRatio && c != C::ValueDifference;
}
// Each tdkMU layout is its MultiUnit counterpart without the unit column. A change to a MultiUnit
// layout therefore reaches the single-unit one as well.
bool TGridLayout_AV_Insert_tdkMU::IsVisible(TAdjustColumn c) const
{
    return c != C::ItemUnit && TGridLayout_AV_Insert_MultiUnit::IsVisible(c);
}
// A quantity adjustment shows no value column at all. The columns are listed one by one here, so a
// column added to TAdjustColumn stays hidden until it is named.
bool TGridLayout_AQ_Insert_MultiUnit::IsVisible(TAdjustColumn c) const
{
    return c == C::ItemNo || c == C::ItemDescription || c == C::ItemUnit || c == C::CurrentQtyRatio || c == C::NewQty;
}
bool TGridLayout_AQ_Insert_tdkMU::IsVisible(TAdjustColumn c) const
{
    return c != C::ItemUnit && TGridLayout_AQ_Insert_MultiUnit::IsVisible(c);
}
// A stored adjustment shows the differences in place of the current and new figures, the reverse
// of the Insert layouts. This is why the cursor goes to QtyDifferentRatio on a stored document and
// to NewQty on a new one.
bool TGridLayout_AV_Edit_MultiUnit::IsVisible(TAdjustColumn c) const
{
    return c == C::ItemNo || c == C::ItemDescription || c == C::ItemUnit || c == C::QtyDifferentRatio || c == C::ValueDifference;
}
bool TGridLayout_AV_Edit_tdkMU::IsVisible(TAdjustColumn c) const
{
    return c != C::ItemUnit && TGridLayout_AV_Edit_MultiUnit::IsVisible(c);
}
bool TGridLayout_AQ_Edit_MultiUnit::IsVisible(TAdjustColumn c) const
{
    return c == C::ItemNo || c == C::ItemDescription || c == C::ItemUnit || c == C::QtyDifferentRatio;
}
bool TGridLayout_AQ_Edit_tdkMU::IsVisible(TAdjustColumn c) const
{
    return c != C::ItemUnit && TGridLayout_AQ_Edit_MultiUnit::IsVisible(c);
}

// Picks one of eight layouts from three yes/no answers. A stored value adjustment without multiple
// units (false, true, false) gets TGridLayout_AV_Edit_tdkMU: item, description, quantity
// difference and value difference. The first arm of each conditional names unique_ptr<TGridLayout>
// because pointers to two different derived layouts have no common type of their own.
std::unique_ptr<TGridLayout> TGridLayout::For(bool isNew, bool valueAdjustment, bool multiUnit)
{
    if (isNew) {
        if (valueAdjustment)
            return multiUnit ? std::unique_ptr<TGridLayout>(std::make_unique<TGridLayout_AV_Insert_MultiUnit>())
                             : std::make_unique<TGridLayout_AV_Insert_tdkMU>();
        return multiUnit ? std::unique_ptr<TGridLayout>(std::make_unique<TGridLayout_AQ_Insert_MultiUnit>())
                         : std::make_unique<TGridLayout_AQ_Insert_tdkMU>();
    }
    if (valueAdjustment)
        return multiUnit ? std::unique_ptr<TGridLayout>(std::make_unique<TGridLayout_AV_Edit_MultiUnit>())
                         : std::make_unique<TGridLayout_AV_Edit_tdkMU>();
    return multiUnit ? std::unique_ptr<TGridLayout>(std::make_unique<TGridLayout_AQ_Edit_MultiUnit>())
                     : std::make_unique<TGridLayout_AQ_Edit_tdkMU>();
}

// ------------------------------------------------------------------ the window

TfrmAdjust::TfrmAdjust(QWidget* owner, TIBDatabase* database, int userID, int itemAdjID, const QString& itemNo)
    : TfrmActivity(owner, TOwnLayout{}), AutoInsertItemNo(itemNo),
      FModule(std::make_unique<TdmAdjustItem>(nullptr, userID, nullptr, database)), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmAdjust"));
    SetCaption(QStringLiteral("Inventory Adjustment"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    SetTabImageIndex(23);
    resize(900, 560);
    // The controls come before BindModule and before a document is opened, since both reach into
    // them. The handlers wired in BuildControls read the module when an event comes, not while
    // they are being connected.
    BuildControls();
    OpenPage = &OpenRegisteredPage;
    ChooseMemorized = [this](const QString& caption, const QList<QStringList>& rows) { return ChooseFromList(this, caption, rows); };
    BindModule();
    LanguageForm1->LoadLanguage();
    // Read after LoadLanguage, so that ApplyTemplateLayout later puts back the captions in the
    // clerk's language. Reading them earlier would bring back the built-in texts each time a
    // template is left.
    for (QWidget* w : std::initializer_list<QWidget*>{lbTitle, stAdjNo, lblAdjDate, lblAccNo, lblDesc, lblTotal, lblWarehouse,
                                                      ChkBoxAdjCheck})
        FDefaultCaptions[w] = w->property("text").toString();
    // The rows must stand in the order of TAdjustColumn, because the position in this table is the
    // column number. A row too many does not compile, but a missing one does and leaves null
    // pointers at the end.
    const char* const titles[int(C::Count)][2] = {
        {"ITEMNO", "Item No."},       {"ITEMDESCRIPTION", "Item Description"},
        {"ITEMUNIT", "Unit"},         {"CurrentQtyRatio", "Current Qty"},
        {"NEWQTY", "New Qty"},        {"QTYDIFFERENTRATIO", "Qty Diff."},
        {"CURRENTVALUE", "Current Value"}, {"NEWVALUE", "New Value"},
        {"VALUEDIFFERENCE", "Value Diff."}, {"DEPTNO", "Department"},
        {"PROJECTNO", "Project"},     {"ITEMRESERVED1", "Reserved"},
        {"ITEMRESERVED2", "Reserved"}, {"ITEMRESERVED3", "Reserved"},
        {"ITEMRESERVED4", "Reserved"}, {"ITEMRESERVED5", "Reserved"},
        {"ITEMRESERVED6", "Reserved"}, {"ITEMRESERVED7", "Reserved"},
        {"ITEMRESERVED8", "Reserved"}, {"ITEMRESERVED9", "Reserved"},
        {"ITEMRESERVED10", "Reserved"}, {"WHNAME", "Warehouse"},
        {"QTYCONTROL", "Qty Control Diff"}, {"SN", " SN "}};
    FDefaultTitles = GridTitles("DBGrid1", titles);
    DBGrid1->setHorizontalHeaderLabels(FDefaultTitles);
    // The cast holds because BuildControls creates both boxes as TNewEntryCombo, although the
    // members are plain combo boxes. The texts are set here and not there because they are wanted
    // in the language just loaded.
    static_cast<TNewEntryCombo*>(cboWarehouse)->NewEntryText = AdjustFormText::NEW_WAREHOUSE.Text();
    static_cast<TNewEntryCombo*>(ComboAcc)->NewEntryText = STR_NEWGLACCOUNT.Text();
    {
        QFont titleFont = DBGrid1->horizontalHeader()->font();
        titleFont.setBold(true);
        // The column is as wide as its title in bold plus 16 pixels, but at least 44. A title 20
        // pixels wide would need 36 and gets 44; one of 40 pixels gets 56.
        DBGrid1->setColumnWidth(col(C::SN),
                                std::max(44, QFontMetrics(titleFont).horizontalAdvance(FDefaultTitles[col(C::SN)]) + 16));
    }
    FModule->InformRefreshToUser = true;
    FModule->ConnectDatabase();
    // The templates must be in their box before ShowHeader looks for the document's template
    // there. ShowHeader fills the account and warehouse boxes again when an entry is missing, but
    // not this one, and would select the empty choice.
    FillTemplates();
    FModule->OpenAdjustment(itemAdjID);
    FillAccounts();
    FillWarehouses();
    ShowHeader();
    UpdateValueCheckEnabled();
    AfterConstruction();
}

TfrmAdjust::~TfrmAdjust()
{
    // An edit losing the focus while the window goes must not reach the module any more.
    for (QWidget* w : std::initializer_list<QWidget*>{edtAdjNo, EdtAdjDate, editAccntNo, ComboAcc, MemoDes, ChkBoxAdjCheck,
                                                      cboWarehouse, cboTemplate, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Creates the controls, lays them out and connects their signals; no document is open yet while it
// runs. Signals that only a user's action raises are preferred, so that painting the window does
// not come back as an edit.
void TfrmAdjust::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NewNamedLabel(this, name, text); };
    // The tool bar: previous and next adjustment, the journal, memorized transactions, printing.
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    btnJurnal = NewEntryToolButton(this, "btnJurnal", "Journal", "view-financial-list", QStyle::SP_FileDialogContentsView);
    const TMemorizeButton memorize = NewMemorizeButton(this, "GetfromMemorize1", "MemorizeTransaction1");
    MemorizeButton = memorize.Button;
    popMemorize = memorize.Menu;
    GetfromMemorize1 = memorize.Get;
    MemorizeTransaction1 = memorize.Memorize;
    // The group lets only one of the two actions be checked. The checked one is what a click on
    // the button itself runs, so the button repeats the clerk's last choice from its menu; getting
    // a memorized transaction is the choice at the start.
    auto* memorizeGroup = new QActionGroup(this);
    for (QAction* a : {GetfromMemorize1, MemorizeTransaction1}) {
        a->setCheckable(true);
        memorizeGroup->addAction(a);
    }
    GetfromMemorize1->setChecked(true);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintAdjustment(onScreen); });
    PriviewButton = preview.Button;
    PriviewButton->setObjectName(QStringLiteral("PriviewButton"));
    popPreview = preview.Preview;
    popPrinter = preview.Printer;
    QHBoxLayout* toolbar = NewToolBarRow({Previousbutton, NextButton, btnJurnal, MemorizeButton, PriviewButton});

    lbTitle = NewEntryTitle(this, "lbTitle", "Inventory Adjustment");
    auto* header = new QGridLayout;
    stAdjNo = label("stAdjNo", "Adj. No.");
    edtAdjNo = new QLineEdit(this);
    edtAdjNo->setObjectName(QStringLiteral("edtAdjNo"));
    edtAdjNo->setMaxLength(30);
    lblAdjDate = label("lblAdjDate", "Adj. Date");
    EdtAdjDate = new TDateEdit(this);
    EdtAdjDate->setObjectName(QStringLiteral("EdtAdjDate"));
    EdtAdjDate->SetYearDigits(TYearDigits::dyFour);
    EdtAdjDate->SetDefaultToday(true);
    LblTemplateActivity = label("LblTemplateActivity", "Template");
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(170);
    lblAccNo = label("lblAccNo", "Adj. Account");
    editAccntNo = new QLineEdit(this);
    editAccntNo->setObjectName(QStringLiteral("editAccntNo"));
    editAccntNo->setMaxLength(30);
    // NewEntryData marks the last entry of the list, the one that opens a page for a new record.
    // AccountChosen recognizes it by this data, not by its text, which changes with the language.
    auto* accounts = new TNewEntryCombo(this);
    accounts->NewEntryData = NewAccountEntry;
    ComboAcc = accounts;
    ComboAcc->setObjectName(QStringLiteral("ComboAcc"));
    ComboAcc->setMaxVisibleItems(8);
    ComboAcc->setMinimumWidth(220);
    lblWarehouse = label("lblWarehouse", "Wareho&use");
    auto* warehouses = new TNewEntryCombo(this);
    warehouses->NewEntryData = NewWarehouseEntry;
    cboWarehouse = warehouses;
    cboWarehouse->setObjectName(QStringLiteral("cboWarehouse"));
    cboWarehouse->setMaxVisibleItems(8);
    cboWarehouse->setMinimumWidth(150);
    cboWarehouse->view()->setMinimumWidth(150);
    ChkBoxAdjCheck = new QCheckBox(QStringLiteral("&Value adjustment"), this);
    ChkBoxAdjCheck->setObjectName(QStringLiteral("ChkBoxAdjCheck"));
    lblDesc = label("lblDesc", "Description");
    MemoDes = new QPlainTextEdit(this);
    MemoDes->setObjectName(QStringLiteral("MemoDes"));
    // Tab would otherwise put a tab character into the description and hold the focus in the box
    // instead of following the tab chain.
    MemoDes->setTabChangesFocus(true);
    MemoDes->setFixedHeight(54);
    header->addWidget(stAdjNo, 0, 0);
    header->addWidget(edtAdjNo, 0, 1);
    header->addWidget(lblAdjDate, 0, 2);
    header->addWidget(EdtAdjDate, 0, 3);
    header->addWidget(LblTemplateActivity, 0, 4);
    header->addWidget(cboTemplate, 0, 5);
    header->addWidget(lblAccNo, 1, 0);
    header->addWidget(editAccntNo, 1, 1);
    header->addWidget(ComboAcc, 1, 2, 1, 2);
    header->addWidget(lblWarehouse, 1, 4);
    header->addWidget(cboWarehouse, 1, 5);
    header->addWidget(ChkBoxAdjCheck, 2, 1);
    // Column 6 holds no control. It takes the spare width, so the boxes keep their size at the
    // left when the window grows.
    header->setColumnStretch(6, 1);
    edtAdjNo->setMinimumWidth(150);
    editAccntNo->setMinimumWidth(150);
    // A buddy gives a label's access key a target: the marked letter in "Wareho&use" moves the
    // focus to the warehouse box.
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {stAdjNo, edtAdjNo}, {lblAdjDate, EdtAdjDate}, {lblAccNo, editAccntNo}, {lblWarehouse, cboWarehouse},
             {lblDesc, MemoDes}, {LblTemplateActivity, cboTemplate}})
        l->setBuddy(w);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = NewLineGrid(TabSheet1, "DBGrid1", 1, int(C::Count));
    // The description takes the room the other columns leave.
    DBGrid1->horizontalHeader()->setSectionResizeMode(col(C::ItemDescription), QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->setIconSize(QSize(18, 14));
    const TGridLayout base;
    for (int c = 0; c < int(C::Count); ++c)
        DBGrid1->setColumnWidth(c, c <= col(C::ValueDifference) ? base.ColumnWidth(TAdjustColumn(c)) : 80);
    // One delegate serves all ten columns. The grid does not take ownership of a column's
    // delegate, so the grid is passed as its parent and deletes it in the end.
    auto* reserved = new TReservedValueDelegate(DBGrid1);
    for (int c = col(C::Reserved1); c <= col(C::Reserved10); ++c)
        DBGrid1->setItemDelegateForColumn(c, reserved);
    DBGrid1->setItemDelegateForColumn(col(C::ItemUnit), new TPickDelegate(DBGrid1, QStringLiteral("cbUnitPick"), [this](int row) {
        QStringList units;
        // The empty row at the end has no line in the module, so the row is checked before Line is
        // called. An empty row, a line without an item or a failed query returns no units, and the
        // cell opens as a plain text editor.
        if (row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty())
            RunGuarded([&] { units = FModule->GetItemUnits(FModule->Line(row).ItemNo); });
        return units;
    }));
    DBGrid1->setItemDelegateForColumn(col(C::WHName), new TPickDelegate(DBGrid1, QStringLiteral("cbWarehousePick"), [this](int) {
        QStringList names;
        RunGuarded([&] {
            for (const auto& [id, name] : FModule->Warehouses())
                names << name;
        });
        return names;
    }));
    // The filter sees keys before the grid does. Enter, Shift+Tab from the first cell and typing
    // into read-only columns are handled in eventFilter.
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->addWidget(DBGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Items"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NewRecord1 = PopupMenu1->addAction(QStringLiteral("New Record"));
    NewRecord1->setObjectName(QStringLiteral("NewRecord1"));
    NewRecord1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    DeleteRecord1 = PopupMenu1->addAction(QStringLiteral("Delete Record"));
    DeleteRecord1->setObjectName(QStringLiteral("DeleteRecord1"));
    DeleteRecord1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    SerialNo1 = PopupMenu1->addAction(QStringLiteral("Serial No."));
    SerialNo1->setObjectName(QStringLiteral("SerialNo1"));
    SerialNo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // The shortcuts work in the grid and in its open cell editor alike.
    for (QAction* a : {NewRecord1, DeleteRecord1, SerialNo1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }

    lblTotal = label("lblTotal", "Total :");
    LblTotalInv = label("LblTotalInv", "");
    LblTotalInv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotalInv->setMinimumWidth(130);
    lblDifferent = label("lblDifferent", "Different Amount : ");
    txtDifferent = label("txtDifferent", "");
    txtDifferent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* under = new QGridLayout;
    under->addWidget(lblDesc, 0, 0, Qt::AlignTop);
    under->addWidget(MemoDes, 0, 1, 2, 1);
    under->addWidget(lblTotal, 0, 2, Qt::AlignRight);
    under->addWidget(LblTotalInv, 0, 3);
    under->addWidget(lblDifferent, 1, 2, Qt::AlignRight);
    under->addWidget(txtDifferent, 1, 3);
    under->setColumnStretch(1, 1);

    const TEntryCloseButtons closing = NewEntryCloseButtons(this, btnSaveClose, btnSaveNew, buttonCancel);
    auto* buttons = closing.Row;
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addWidget(lbTitle);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(under);
    main->addLayout(buttons);
    SetTabChain({edtAdjNo, EdtAdjDate, editAccntNo, ComboAcc, cboWarehouse, ChkBoxAdjCheck, DBGrid1, MemoDes});
    // Esc puts back the number the adjustment had when the clerk came into the box (its stored
    // number once saved).
    RestoreOnEscape(edtAdjNo, [this] {
        const QString stored = FModule->IsNewDocument() ? FNumberAtEnter : FModule->Header().AdjNo;
        if (edtAdjNo->text() == stored)
            return false;
        edtAdjNo->setText(stored);
        // setText does not raise textEdited, so the restored number has to be handed to the module
        // here. Without this line the box would show the old number while the module still held
        // the typed one.
        FModule->EnteredAdjNo = stored;
        edtAdjNo->selectAll();
        return true;
    });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    edtAdjNo->installEventFilter(this);
    EdtAdjDate->installEventFilter(this);
    MemoDes->installEventFilter(this);
    connect(edtAdjNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!FFilling)
            FModule->EnteredAdjNo = text.trimmed();
    });
    connect(editAccntNo, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the box loses the focus. The handler stops
        // when the text is the document's account already, or the one just refused; otherwise the
        // message box of a refusal, by taking the focus, would start the same question again.
        const QString account = editAccntNo->text().trimmed();
        if (FFilling || account == FModule->Header().AdjAccount || account == FRefusedAccount)
            return;
        if (!TakeAccount()) {
            editAccntNo->setFocus();
            return;
        }
        ShowHeader();
    });
    connect(EdtAdjDate, &QLineEdit::editingFinished, this, [this] {
        // An unreadable, empty or unchanged date goes no further, so merely passing through the
        // box does not touch the document.
        if (FFilling || !EdtAdjDate->IsValidDate() || EdtAdjDate->IsEmpty() || EdtAdjDate->Date() == FModule->Header().AdjDate)
            return;
        RunGuarded([&] {
            // The period check stands before SetAdjDate inside the same guard. If it throws, the
            // document keeps its date, and the ShowHeader that follows writes that date back into
            // the box. The access-key mark is taken out of the label because the text is used as a
            // field name.
            CheckTransactionPeriod(FModule->Adjustment().Sql(), lblAdjDate->text().remove(QLatin1Char('&')), nullptr,
                                   EdtAdjDate->Date(), false);
            FModule->SetAdjDate(EdtAdjDate->Date());
        });
        ShowHeader();
    });
    // clicked, unlike toggled, comes only from the user, and so does activated on the combo boxes
    // below, in contrast to currentIndexChanged. ShowHeader can therefore set all of them without
    // starting these handlers.
    connect(ChkBoxAdjCheck, &QCheckBox::clicked, this, [this] { ValueCheckClicked(); });
    connect(ComboAcc, qOverload<int>(&QComboBox::activated), this, [this](int index) { AccountChosen(index); });
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int index) { WarehouseChosen(index); });
    connect(cboTemplate, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // The entry "<None>" carries 0, which ApplyTemplateLayout takes as the window's own
        // layout. A refused template puts the box back to the one the document holds before the
        // layout is applied.
        const int id = cboTemplate->currentData().toInt();
        if (!RunGuarded([&] { FModule->SetTemplateID(id); }))
            cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(FModule->Header().TemplateID)));
        ApplyTemplateLayout();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                CurrentCellChanged(row, column, previousRow, previousColumn);
            });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        switch (TAdjustColumn(column)) {
        case C::ItemNo: SearchItem(); break;
        case C::DeptNo: SearchDepartment(row); break;
        case C::ProjectNo: SearchProject(row); break;
        case C::WHName: SearchWarehouse(row); break;
        case C::SN: EnterLineSerialNumbers(row); break;
        // The ten custom columns share one search, which counts from 1: a double click in
        // Reserved1 passes 1, in Reserved10 it passes 10.
        default:
            if (column >= col(C::Reserved1) && column <= col(C::Reserved10))
                SearchReservedValue(row, column - col(C::Reserved1) + 1);
            break;
        }
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateActions();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(NewRecord1, &QAction::triggered, this, [this] { NewRecord(); });
    connect(DeleteRecord1, &QAction::triggered, this, [this] { DeleteRow(); });
    // Queued, as every dialog a key opens: the key has done its work first.
    connect(SerialNo1, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { EnterLineSerialNumbers(DBGrid1->currentRow()); }, Qt::QueuedConnection);
    });
    connect(MemorizeButton, &QToolButton::clicked, this, [this] {
        if (GetfromMemorize1->isChecked())
            GetFromMemorize();
        else
            MemorizeAdjustment();
    });
    // Choosing from the menu checks the action, names the button after it and runs it at once.
    // Later clicks on the button then repeat it through the handler above.
    connect(GetfromMemorize1, &QAction::triggered, this, [this] {
        MemorizeButton->setText(GetfromMemorize1->text());
        GetFromMemorize();
    });
    connect(MemorizeTransaction1, &QAction::triggered, this, [this] {
        MemorizeButton->setText(MemorizeTransaction1->text());
        MemorizeAdjustment();
    });
    connect(btnJurnal, &QToolButton::clicked, this, [this] { ShowJournal(); });
    ConnectEntryMoves(this, Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel,
                      {[this] { SaveAndPrevious(); }, [this] { SaveAndNext(); }, [this] { SaveAndNew(); },
                       [this] { return Save(); }});
}

// Gives the module the callbacks through which it asks the clerk, moves the focus or reports a
// change. The constructor calls this before ConnectDatabase and OpenAdjustment, so a question
// raised while the document opens already has someone to answer it.
void TfrmAdjust::BindModule()
{
    TdmAdjustItem& dm = *FModule;
    dm.OnUpdateTotalValue = [this](Currency) { ShowTotals(); };
    // The text the module passes is not used. The caption is built from the module's state
    // instead: a new document has no number in it, and a stored one numbered 15 reads "Inventory
    // Adjustment 15".
    dm.OnSetCaptionForm = [this](const QString&) {
        SetCaption(FModule->IsNewDocument()
                       ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Inventory Adjustment"))
                       : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Inventory Adjustment")) +
                             QLatin1Char(' ') + FModule->Header().AdjNo);
    };
    // The module names a field and the window finds its control. The account goes to the list when
    // that can take the focus, else to the number box; a column the grid table below does not know
    // moves nothing.
    dm.OnFocusColumn = [this](const QString& column) {
        if (column == QLatin1String("ADJACCOUNT")) {
            if (ComboAcc->isVisible() && ComboAcc->isEnabled())
                ComboAcc->setFocus();
            else
                editAccntNo->setFocus();
        } else if (column == QLatin1String("WAREHOUSEID")) {
            if (cboWarehouse->isVisible() && cboWarehouse->isEnabled())
                cboWarehouse->setFocus();
        } else if (column == QLatin1String("ADJNO")) {
            // A template can hide the number box, and a hidden control cannot take the focus, so
            // it is shown first.
            edtAdjNo->show();
            edtAdjNo->setFocus();
        } else {
            // QTYDIFFERENCE and QTYDIFFERENTRATIO lead to the same cell, since the grid shows only
            // the difference in the line's unit. A new editable column needs an entry here before
            // the module can send the cursor to it.
            static const QHash<QString, TAdjustColumn> columns{
                {QStringLiteral("ITEMNO"), C::ItemNo},           {QStringLiteral("NEWQTY"), C::NewQty},
                {QStringLiteral("QTYDIFFERENCE"), C::QtyDifferentRatio},
                {QStringLiteral("QTYDIFFERENTRATIO"), C::QtyDifferentRatio},
                {QStringLiteral("NEWVALUE"), C::NewValue},       {QStringLiteral("VALUEDIFFERENCE"), C::ValueDifference},
                {QStringLiteral("DEPTNO"), C::DeptNo},           {QStringLiteral("PROJECTNO"), C::ProjectNo},
                {QStringLiteral("WHNAME"), C::WHName},           {QStringLiteral("SN"), C::SN}};
            if (const auto found = columns.find(column); found != columns.end()) {
                DBGrid1->setFocus();
                SelectColumn(col(*found));
            }
        }
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnGetContinueSuspend = [](const QString& message) {
        return MessageDlg(message, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    dm.OnShowMsgSuficientSN = DialogsSNMessageCallback();
    // The department warning of a line: yes goes on, no stays on the line's department.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    // An adjustment another clerk changed, read again by the first change, shows as it now is.
    dm.OnReloaded = [this] { QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection); };
    // Another user's accounts, templates and warehouses are offered as soon as they are committed;
    // the document keeps what it shows.
    dm.OnLookupsChanged = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const TItemAdjHeader& h = FModule->Header();
                FillTemplates();
                FillAccounts();
                FillWarehouses();
                // The boxes were just emptied and filled again, which loses their selection. The
                // document's own account, warehouse and template are selected once more, with the
                // first entry standing in for one no longer listed. Nothing is written to the
                // module.
                const bool filling = FFilling;
                FFilling = true;
                ComboAcc->setCurrentIndex(std::max(0, ComboAcc->findData(h.AdjAccount)));
                cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(h.WarehouseID)));
                cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(h.TemplateID)));
                FFilling = filling;
            },
            Qt::QueuedConnection);
    };
    dm.OnShowupInsertSNForm = [this] {
        // A negative result means that no line is waiting for serial numbers, and nothing opens.
        const int row = FModule->SerialNumberLine();
        if (row >= 0)
            EnterLineSerialNumbers(row);
    };
}

Currency TfrmAdjust::ParseAmount(const QString& text) const
{
    return ParseEnteredAmount(text, true);
}

// At most two decimals are shown, and negative amounts stand in parentheses: 1234.5 shows as
// 1,234.5 and -1234.5 as (1,234.5), given those separators. An opened cell starts from this text,
// so a change of the pattern also changes what ParseAmount is given to read.
QString TfrmAdjust::Amount(Currency v) const { return FormatFloat(QStringLiteral("#,##0.##;(#,##0.##)"), v.ToDouble()); }

// ------------------------------------------------------------------ lists

void TfrmAdjust::FillTemplates()
{
    const bool filling = FFilling;
    FFilling = true;
    cboTemplate->clear();
    cboTemplate->addItem(AdjustFormText::NO_TEMPLATE.Text(), 0);
    for (const auto& [id, name] : FModule->Templates())
        cboTemplate->addItem(name, id);
    FitComboToItems(cboTemplate);
    FFilling = filling;
}

void TfrmAdjust::FillAccounts()
{
    // The former value is kept and put back at the end instead of a plain false. ShowHeader calls
    // this and FillWarehouses in the middle of its own filling, and a false here would let the
    // rest of its painting run the change handlers.
    const bool filling = FFilling;
    FFilling = true;
    ComboAcc->clear();
    // The blank first entry stands for no account, and a failed findData falls back to it as index
    // 0. An account 5100 named Stock Loss becomes "Stock Loss (5100)" with the data "5100";
    // searches go by the data.
    ComboAcc->addItem(QString(), QString());
    for (const auto& [account, name] : FModule->AccountList())
        ComboAcc->addItem(name + QStringLiteral(" (") + account + QLatin1Char(')'), account);
    ComboAcc->addItem(QString(), NewAccountEntry);
    FFilling = filling;
}

// The warehouses a document may take (the unsuspended ones), shown only when the company keeps
// stock in several.
void TfrmAdjust::FillWarehouses()
{
    const bool filling = FFilling;
    FFilling = true;
    cboWarehouse->clear();
    // The blank entry carries 0 until a warehouse with the id 0 stands first in the list. With the
    // ids 0 and 3 the data become -1, 0 and 3, so findData(0) finds the warehouse and not the
    // blank. WarehouseChosen turns -1 back into 0 for the module.
    cboWarehouse->addItem(QString(), 0);
    for (const auto& [id, name] : FModule->Warehouses())
        cboWarehouse->addItem(name, id);
    // The empty choice stands for none; warehouse 0 is a warehouse like the others.
    if (cboWarehouse->count() > 1 && cboWarehouse->itemData(1).toInt() == 0)
        cboWarehouse->setItemData(0, -1);
    cboWarehouse->addItem(QString(), NewWarehouseEntry);
    FFilling = filling;
    ApplyWarehouseVisibility();
}

void TfrmAdjust::ApplyWarehouseVisibility()
{
    // The warehouse is chosen either once in the header or per line in the grid, so the box and
    // the column do not show together. With one warehouse, or before the preferences are loaded,
    // both stay hidden.
    const TPreferenceData* p = GetPreferenceData();
    const bool multi = p && p->MultiWarehouse;
    const bool perItem = multi && p->WarehousePerItem;
    cboWarehouse->setVisible(multi && !perItem);
    lblWarehouse->setVisible(multi && !perItem);
    DBGrid1->setColumnHidden(col(C::WHName), !perItem);
}

// ------------------------------------------------------------------ showing

void TfrmAdjust::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    if (!FModule->IsNewDocument())
        ApplyTemplateLayout();
    ApplyWarehouseVisibility();
    MemorizeButton->setText(GetfromMemorize1->text());
    edtAdjNo->setFocus();
}

// Paints the whole window from the module and is also the way a refused edit disappears. Whatever
// is typed but not yet in the module is overwritten, so callers that want to keep it hand it over
// first, as Save does.
void TfrmAdjust::ShowHeader()
{
    FFilling = true;
    const TItemAdjHeader& h = FModule->Header();
    // The entered number is shown, not the stored one, so a number typed but not saved yet
    // survives each repaint.
    edtAdjNo->setText(FModule->EnteredAdjNo);
    EdtAdjDate->SetDate(h.AdjDate);
    editAccntNo->setText(h.AdjAccount);
    // The account may be newer than the list, for instance one just created on its own page. The
    // list is read again before the box falls back to the blank entry.
    if (ComboAcc->findData(h.AdjAccount) < 0 && !h.AdjAccount.isEmpty())
        FillAccounts();
    ComboAcc->setCurrentIndex(std::max(0, ComboAcc->findData(h.AdjAccount)));
    ChkBoxAdjCheck->setChecked(h.AdjCheck == 1);
    // Setting the same text again would throw the cursor to the start of the box and clear its
    // undo history.
    if (MemoDes->toPlainText() != h.Description)
        MemoDes->setPlainText(h.Description);
    if (cboWarehouse->findData(h.WarehouseID) < 0)
        FillWarehouses();
    cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(h.WarehouseID)));
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(h.TemplateID)));
    // Removing all the rows loses the current cell. It is noted here and put back at the end,
    // provided the repainted grid still has that row.
    const int current = DBGrid1->currentRow(), currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
    ApplyTemplateLayout();
    ShowTotals();
    if (current >= 0 && current < DBGrid1->rowCount()) {
        // Without the mark, moving the cursor would run CurrentCellChanged, which posts lines and
        // can move the focus on its own.
        FFilling = true;
        DBGrid1->setCurrentCell(current, std::max(0, currentColumn));
        FFilling = false;
    }
    Previousbutton->setEnabled(FModule->UserHasRight(QStringLiteral("INVADJUSTMENTV")) ||
                               FModule->UserHasRight(QStringLiteral("INVADJUSTMENTE")));
    // The same two rights that PrintAdjustment tests again. Either of them is enough.
    PriviewButton->setEnabled(FModule->UserHasRight(QStringLiteral("INVADJUSTMENTC")) ||
                              FModule->UserHasRight(QStringLiteral("INVADJUSTMENTE")));
}

void TfrmAdjust::ShowTotals()
{
    // The difference and its caption appear only when it is not zero. The raw number is compared,
    // so an amount too small for the two shown decimals still counts.
    const Currency different = FModule->Header().DiffROAmount;
    ShowTotalFigures({{.Value = LblTotalInv, .Amount = FModule->Adjustment().TotalValue},
                      {.Value = txtDifferent, .Amount = different, .Shown = different.Raw() != 0, .Caption = lblDifferent}});
    // The row is counted from 1. With no current row, currentRow gives -1, and max keeps the
    // counter at 1.
    ShowLineCounter(PageControl1, 0, std::max(1, DBGrid1->currentRow() + 1), FModule->LineCount(),
                    LanguageForm1->LanguageText(QStringLiteral("TabSheet1"), QStringLiteral("Items")));
}

// Puts fresh items into every cell of the row, so it also drops a typed text that the module did
// not take. The row must exist both in the grid and in the module; the empty row at the end is
// made by EnsureEmptyRow.
void TfrmAdjust::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TItemAdjLine& l = FModule->Line(row);
    const bool empty = l.ItemNo.isEmpty();
    QString texts[int(C::Count)];
    texts[col(C::ItemNo)] = l.ItemNo;
    texts[col(C::ItemDescription)] = l.ItemDescription;
    texts[col(C::ItemUnit)] = l.ItemUnit;
    // A line without an item keeps its amounts blank; otherwise it would show a row of zeros.
    if (!empty) {
        texts[col(C::CurrentQtyRatio)] = Amount(l.CurrentQtyRatio());
        texts[col(C::NewQty)] = Amount(l.NewQty);
        texts[col(C::QtyDifferentRatio)] = Amount(l.QtyDiffRatio);
        texts[col(C::CurrentValue)] = Amount(l.CurrentValue);
        texts[col(C::NewValue)] = Amount(l.NewValue);
        texts[col(C::ValueDifference)] = Amount(l.ValueDifference);
        texts[col(C::QtyControl)] = Amount(l.QtyControl);
    }
    texts[col(C::DeptNo)] = l.DeptNo;
    texts[col(C::ProjectNo)] = l.ProjectNo;
    for (int r = 0; r < 10; ++r)
        texts[col(C::Reserved1) + r] = l.Reserved[size_t(r)];
    texts[col(C::WHName)] = l.WarehouseName;
    for (int c = 0; c < int(C::Count); ++c) {
        // setItem takes ownership of the new item and deletes the one it replaces. New items are
        // editable by default, so the flag has to be removed again at each repaint.
        auto* item = new QTableWidgetItem(texts[c]);
        if (IsReadOnlyColumn(c))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The comparison relies on the quantity and value columns standing side by side in
        // TAdjustColumn. A new amount column placed elsewhere needs its own test, as QtyControl
        // has.
        if ((c >= col(C::CurrentQtyRatio) && c <= col(C::ValueDifference)) || c == col(C::QtyControl))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The icon goes on every line that has an item. Whether the numbers really open is decided
        // by ManageSN in EnterLineSerialNumbers.
        if (c == col(C::SN) && !empty) {
            item->setIcon(SerialNumberBarcodeIcon());
            item->setBackground(Qt::white);
        }
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAdjust::EnsureEmptyRow()
{
    // Keeps the grid one row longer than the module: three lines make four rows. The row is added
    // only when the counts are equal, so repeated calls do not pile up rows. It becomes a line of
    // the adjustment when CellChanged receives an item number in it.
    if (DBGrid1->rowCount() == FModule->LineCount()) {
        const bool filling = FFilling;
        FFilling = true;
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        for (int c = 0; c < int(C::Count); ++c) {
            auto* item = new QTableWidgetItem;
            if (IsReadOnlyColumn(c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(row, c, item);
        }
        FFilling = filling;
    }
}

// Typing is refused in the description, in the columns the kind of adjustment shows for reading
// only (the current quantity and value) and in the serial-number column (it opens the numbers).
bool TfrmAdjust::IsReadOnlyColumn(int column) const
{
    if (column == col(C::ItemDescription) || column == col(C::SN))
        return true;
    // The later columns, such as department, project and the custom values, take typing under any
    // layout. Without a template there is no FGridLayout, and the base layout answers.
    if (column > col(C::ValueDifference))
        return false;
    return FGridLayout ? FGridLayout->IsReadOnly(TAdjustColumn(column)) : TGridLayout().IsReadOnly(TAdjustColumn(column));
}

// ------------------------------------------------------------------ layout

void TfrmAdjust::ApplyTemplateLayout()
{
    const TPreferenceData* p = GetPreferenceData();
    QHeaderView* titles = DBGrid1->horizontalHeader();
    // Back to the window's own layout first.
    for (int c = 0; c < int(C::Count); ++c) {
        // Each call starts again from the standard titles, order and visibility, so the result
        // depends on the current template alone and not on the one before. Going upwards, step c
        // moves column c to position c; later moves start to the right of it and leave it in
        // place.
        DBGrid1->setColumnHidden(c, false);
        if (DBGrid1->horizontalHeaderItem(c) && c < FDefaultTitles.size())
            DBGrid1->horizontalHeaderItem(c)->setText(FDefaultTitles[c]);
        titles->moveSection(titles->visualIndex(c), c);
    }
    for (auto it = FDefaultCaptions.cbegin(); it != FDefaultCaptions.cend(); ++it) {
        it.key()->setProperty("text", it.value());
        it.key()->setVisible(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{edtAdjNo, EdtAdjDate, editAccntNo, ComboAcc, MemoDes, LblTotalInv})
        w->setVisible(true);
    // The item's custom values show where a template names them.
    for (int c = col(C::Reserved1); c <= col(C::Reserved10); ++c)
        DBGrid1->setColumnHidden(c, true);
    // Without a template the pointer stays empty, and IsReadOnlyColumn falls back to the base
    // layout.
    FGridLayout.reset();
    const int templateID = FModule->Header().TemplateID;
    // If the template cannot be read, the map stays empty. The lookups below then find nothing,
    // and the leading columns follow the kind of adjustment alone.
    TTemplateLayout layout;
    if (templateID > 0)
        RunGuarded([&] { layout = ReadTemplateLayout(FDatabase, templateID); });
    if (templateID > 0) {
        ApplyTemplateParts(layout, {{0, 0, lbTitle},
                                    {0, 1, stAdjNo, {edtAdjNo}},
                                    {0, 2, lblAdjDate, {EdtAdjDate}},
                                    {0, 3, lblAccNo, {editAccntNo, ComboAcc}},
                                    {1, 0, ChkBoxAdjCheck},
                                    {3, 0, lblDesc, {MemoDes}},
                                    {3, 1, lblTotal, {LblTotalInv}}});
        // The kind of adjustment decides the leading columns.
        const bool isNew = FModule->IsNewDocument();
        const bool value = ChkBoxAdjCheck->isChecked();
        FGridLayout = TGridLayout::For(isNew, value, p && p->MultiUnit);
        // Sets the starting visibility by kind; the template's entries refine it below. The
        // description is left out here, so only the template can hide it.
        for (int c = 0; c <= col(C::ValueDifference); ++c)
            if (c != col(C::ItemDescription))
                DBGrid1->setColumnHidden(c, !FGridLayout->IsVisible(TAdjustColumn(c)));
        // The template's captions, positions and visibility of the columns it names.
        std::vector<std::pair<int, int>> ordered;
        const auto shown = [&](int seq) {
            const auto f = layout.find({2, seq});
            return f != layout.end() && f->second.Visible;
        };
        for (int seq = 0; seq <= 18; ++seq) {
            const auto found = layout.find({2, seq});
            if (found == layout.end())
                continue;
            // Template entries 0 to 8 are the first nine columns under the same number, and 9 to
            // 18 are the custom values: 9 gives Reserved1, 18 gives Reserved1 + 9, which is
            // Reserved10. The first nine members of TAdjustColumn must keep their order for this.
            const int c = seq <= 8 ? seq : col(C::Reserved1) + seq - 9;
            if (!found->second.Caption.isEmpty())
                DBGrid1->horizontalHeaderItem(c)->setText(found->second.Caption);
            ordered.emplace_back(found->second.Order, c);
            const bool v = found->second.Visible;
            bool hidden = DBGrid1->isColumnHidden(c);
            switch (TAdjustColumn(c)) {
            case C::ItemNo:
            // The item and unit columns take their caption and position from the template, but its
            // visibility flag is ignored. What the grid layout decided for them stands.
            case C::ItemUnit: break;
            case C::CurrentQtyRatio:
            case C::NewQty: hidden = !(v && isNew); break;
            case C::QtyDifferentRatio:
                // Entry 4 is the new quantity. While a new adjustment shows it, the difference
                // keeps the hidden state its layout gave it. If the template hides entry 4 and
                // shows 5, the clerk enters the difference instead, which is why other methods
                // fall back to QtyDifferentRatio when NewQty is hidden.
                if (!(isNew && shown(4)))
                    hidden = !v;
                break;
            case C::CurrentValue:
            case C::NewValue: hidden = !(v && value && isNew); break;
            case C::ValueDifference:
                // The same rule for values, with entry 7 as the new value. In addition, no value
                // column shows while the adjustment is one of quantity only.
                if (!(isNew && shown(7)))
                    hidden = !(v && value);
                break;
            default: hidden = !v; break;
            }
            DBGrid1->setColumnHidden(c, hidden);
        }
        // Pairs compare by the template's order first and then by column number, so equal orders
        // keep the lower column first. Entries (2, column 0) and (1, column 3) put column 3 at the
        // left and column 0 next to it; columns the template does not name are pushed to the
        // right.
        std::stable_sort(ordered.begin(), ordered.end());
        int visual = 0;
        for (const auto& [order, c] : ordered)
            titles->moveSection(titles->visualIndex(c), visual++);
        // Entry 23 belongs to the serial-number column. A template without it leaves the column
        // shown.
        if (const auto sn = layout.find({2, 23}); sn != layout.end())
            DBGrid1->setColumnHidden(col(C::SN), !sn->second.Visible);
    }
    // The analysis columns at the end: department, project, control quantity, serial numbers.
    DBGrid1->setColumnHidden(col(C::DeptNo), !(p && p->MultiDepartment));
    DBGrid1->setColumnHidden(col(C::ProjectNo), !(p && p->MultiProject));
    DBGrid1->setColumnHidden(col(C::QtyControl), !(p && p->ControlQtyMeasurement));
    if (templateID > 0) {
        DBGrid1->horizontalHeaderItem(col(C::DeptNo))->setText(AdjustFormText::DEPT_TITLE.Text());
        DBGrid1->horizontalHeaderItem(col(C::ProjectNo))->setText(AdjustFormText::PROJECT_TITLE.Text());
    }
    // The end is laid from the right inwards: with the 24 titled columns, SN goes to position 23,
    // QtyControl to 22, the project to 21 and the department to 20. Each move takes a column from
    // the left of the places already settled, so these stay as they are.
    const int last = int(C::Count) - 1;
    titles->moveSection(titles->visualIndex(col(C::SN)), last);
    titles->moveSection(titles->visualIndex(col(C::QtyControl)), last - 1);
    titles->moveSection(titles->visualIndex(col(C::ProjectNo)), last - 2);
    titles->moveSection(titles->visualIndex(col(C::DeptNo)), last - 3);
    // Has to come after the loops above, which made every column and the warehouse label visible
    // again.
    ApplyWarehouseVisibility();
    // Every line takes the read-only flags of the layout.
    const bool filling = FFilling;
    FFilling = true;
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < int(C::Count); ++c)
            if (QTableWidgetItem* item = DBGrid1->item(r, c))
                item->setFlags(IsReadOnlyColumn(c) ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    FFilling = filling;
}

// Whether value may be adjusted depends on the document, so this is asked again after an item
// changes, a line goes, a save or a move to another adjustment. A stored document asks the module;
// a new one decides by its Production field alone.
void TfrmAdjust::UpdateValueCheckEnabled()
{
    bool allowed = true;
    if (!FModule->IsNewDocument())
        RunGuarded([&] { allowed = FModule->ValueAdjustmentAllowed(); });
    else
        allowed = FModule->Header().Production == 0;
    ChkBoxAdjCheck->setEnabled(allowed);
}

void TfrmAdjust::ValueCheckClicked()
{
    if (FFilling)
        return;
    const bool value = ChkBoxAdjCheck->isChecked();
    const bool wasNew = FModule->IsNewDocument();
    if (!RunGuarded([&] { FModule->SetAdjustValue(value); })) {
        // The box already shows the new state when the click arrives. Painting from the module
        // sets it back to what the document still holds.
        ShowHeader();
        return;
    }
    focusNextChild();
    ApplyTemplateLayout();
    // Switching a new adjustment back to quantity only tells the clerk that new values now follow
    // the current cost, and the repaint brings the module's figures into the grid.
    if (!value && wasNew) {
        MessageDlg(AdjustFormText::NEW_VALUE_FROM_COST.Text(), TMsgDlgType::mtInformation, mbOK);
        ShowHeader();
    }
}

// ------------------------------------------------------------------ header lists

void TfrmAdjust::AccountChosen(int index)
{
    if (FFilling)
        return;
    const QVariant data = ComboAcc->itemData(index);
    if (data.toString() == NewAccountEntry) {
        // The entry for a new account is a command and not an account, so the box returns to the
        // document's account before anything opens. If the right is missing or the page is closed
        // without saving, the box is already correct.
        ComboAcc->setCurrentIndex(std::max(0, ComboAcc->findData(FModule->Header().AdjAccount)));
        if (!static_cast<TNewEntryCombo*>(ComboAcc)->PickedFromList)
            return;
        RunGuarded([&] {
            CheckCreateRight(FModule->UserHasRight(QStringLiteral("COAC")));
            // The page gets a pointer to this buffer and its answer is read later, in message
            // 2053. The buffer must therefore be a member that outlives this call, and it is
            // cleared so that an earlier answer is not taken for the new one.
            FAccountBuffer.clear();
            TParamData params;
            params.CallerHandle = Handle();
            params.CallerMessage = 2053;
            params.ResultBuffer = &FAccountBuffer;
            OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QString(), params);
        });
        return;
    }
    if (!RunGuarded([&] { FModule->SetAdjAccount(data.toString()); }))
        ComboAcc->setCurrentIndex(std::max(0, ComboAcc->findData(FModule->Header().AdjAccount)));
    // Runs after a refusal too, so the number box and the list both end on the account the module
    // holds.
    editAccntNo->setText(FModule->Header().AdjAccount);
}

bool TfrmAdjust::TakeAccount()
{
    const QString account = editAccntNo->text().trimmed();
    // Held as refused while the module is asked: the box losing the focus to a message box does
    // not ask a second time.
    FRefusedAccount = account;
    // On a refusal FRefusedAccount keeps the account. The leaving handler and Save compare with
    // it, so the same text is not refused with a second message; once an account is accepted it is
    // cleared.
    if (!RunGuarded([&] { FModule->SetAdjAccount(account); }))
        return false;
    FRefusedAccount.clear();
    ComboAcc->setCurrentIndex(std::max(0, ComboAcc->findData(FModule->Header().AdjAccount)));
    return true;
}

void TfrmAdjust::WarehouseChosen(int index)
{
    if (FFilling)
        return;
    const int id = cboWarehouse->itemData(index).toInt();
    if (id == NewWarehouseEntry) {
        cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(FModule->Header().WarehouseID)));
        if (!static_cast<TNewEntryCombo*>(cboWarehouse)->PickedFromList)
            return;
        RunGuarded([&] {
            CheckCreateRight(FModule->UserHasRight(QStringLiteral("WAREHOUSEC")));
            // Marks that message 2054 is an answer this window waits for. It is set after the
            // right has been checked, so a refused clerk leaves nothing pending. The new id comes
            // in the message itself, hence no buffer as for accounts.
            FAwaitWarehouse = true;
            TParamData params;
            params.CallerHandle = Handle();
            params.CallerMessage = 2054;
            OpenPage(QStringLiteral("TShowPage_Warehouse"), QString(), params);
        });
        return;
    }
    if (!RunGuarded([&] { FModule->SetWarehouseID(id < 0 ? 0 : id); }))
        cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(FModule->Header().WarehouseID)));
}

// ------------------------------------------------------------------ the lines

void TfrmAdjust::UpdateActions()
{
    const int row = DBGrid1->currentRow();
    // The checks run from left to right, so Line is not called for the empty row or without a
    // current row. The test of ManageSN below leans on the same result.
    const bool hasItem = row >= 0 && row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty();
    SerialNo1->setEnabled(hasItem && FModule->Line(row).ManageSN == 1);
    DeleteRecord1->setEnabled(row >= 0 && row < FModule->LineCount());
}

void TfrmAdjust::SetCellText(int row, int column, const QString& text) { SetGridCellText(DBGrid1, row, column, text); }

// Ties each editable column to the module setter that takes it. A column without an entry, such as
// the description, is not taken, and CellChanged then leaves the line unmarked. The lambdas hold
// the bare module pointer, so the table must not outlive the window; it is built for each use.
TfrmActivity::TCellFields TfrmAdjust::LineCellFields()
{
    auto* m = FModule.get();
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Text(col(C::ItemNo), [m](int l, const QString& t) { m->SetLineItemNo(l, t); })
        .Trimmed(col(C::ItemUnit), [m](int l, const QString& t) { m->SetLineUnit(l, t); })
        .Amount(col(C::NewQty), [m](int l, Currency v) { m->SetLineNewQty(l, v); })
        .Amount(col(C::QtyDifferentRatio), [m](int l, Currency v) { m->SetLineQtyDifference(l, v); })
        .Amount(col(C::NewValue), [m](int l, Currency v) { m->SetLineNewValue(l, v); })
        .Amount(col(C::ValueDifference), [m](int l, Currency v) { m->SetLineValueDifference(l, v); })
        .Text(col(C::WHName), [m](int l, const QString& t) { m->SetLineWarehouseName(l, t); })
        .Text(col(C::DeptNo), [m](int l, const QString& t) { m->SetLineDeptNo(l, t); })
        .Text(col(C::ProjectNo), [m](int l, const QString& t) { m->SetLineProjectNo(l, t); })
        .Fields(col(C::Reserved1), col(C::Reserved10), 1,
                [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

// The one way by which grid text reaches the module, whether it was typed, picked from a list or
// written by a search through SetCellText. The line is marked dirty here and posted later by
// PostRow.
void TfrmAdjust::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    bool searching = false;
    // The line the cell stands for: a new one is the one the adjustment adds (the adjustment
    // read again as another clerk left it may hold more or fewer lines than the grid shows).
    int line = row;
    const bool ok = RunGuarded([&] {
        // An item number that no item has opens the item search with what was typed, when the
        // workstation asks for it.
        if (column == col(C::ItemNo) && !text.trimmed().isEmpty() && TPreferenceData::GetAutoShowSearchForm() &&
            !FModule->ItemExists(text.trimmed())) {
            // The unknown number does not go to the module. The search is queued so that the cell
            // editor can finish closing before a dialog opens, and it receives a copy of the text
            // because the cell is reset below.
            searching = true;
            const QString typed = text.trimmed();
            QMetaObject::invokeMethod(this, [this, typed] { SearchItem(typed); }, Qt::QueuedConnection);
            return;
        }
        if (row >= FModule->LineCount()) {
            // Only an item number turns the empty row into a line; text in its other cells starts
            // nothing.
            if (column != col(C::ItemNo) || text.trimmed().isEmpty())
                return;
            // The account box as it was shown is no change: the line's first change may read the
            // adjustment again with another clerk's account, which the box must not undo.
            if (editAccntNo->text().trimmed() != FModule->Header().AdjAccount)
                FModule->SetAdjAccount(editAccntNo->text().trimmed());
            line = FModule->AppendLine();
        }
        if (!LineCellFields().Take(line, column, text))
            return;
        FDirtyRow = line;
    });
    if (line == row && row < FModule->LineCount())
        ShowLine(row);
    else if (searching)
        SetCellText(row, column, QString());
    if (!ok && column == col(C::ItemNo) && row < FModule->LineCount() && FModule->Line(row).ItemNo.isEmpty())
        DBGrid1->setCurrentCell(row, col(C::ItemNo));
    EnsureEmptyRow();
    ShowTotals();
    if (column == col(C::ItemNo))
        UpdateValueCheckEnabled();
}

// Posts the line only if it is the dirty one, so callers can pass FDirtyRow even when it is -1.
// After a refusal FDirtyRow stays set; Save and CurrentCellChanged read that as the sign of
// failure.
void TfrmAdjust::PostRow(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FDirtyRow != row)
        return;
    if (RunGuarded([&] { FModule->PostLine(row); }))
        FDirtyRow = -1;
    ShowLine(row);
    ShowTotals();
}

void TfrmAdjust::CurrentCellChanged(int row, int column, int previousRow, int previousColumn)
{
    if (FFilling)
        return;
    // Leaving the item of an empty line at the end goes on to Save & Close.
    if (previousColumn == col(C::ItemNo) && previousRow >= FModule->LineCount() && row == previousRow &&
        column != previousColumn && FModule->LineCount() > 0 && QApplication::focusWidget() == DBGrid1) {
        // Reached when the clerk moves sideways out of the blank item cell of the last row while
        // the adjustment has lines, which ends the entry. The focus change is queued because the
        // grid is still in the middle of its own move.
        const QTableWidgetItem* item = DBGrid1->item(previousRow, previousColumn);
        if (!item || item->text().trimmed().isEmpty()) {
            QMetaObject::invokeMethod(this, [this] { btnSaveClose->setFocus(); }, Qt::QueuedConnection);
            return;
        }
    }
    ShowTotals();
    // Moving within a line does not post it, so its figures can be filled in one after another
    // before the module checks the line as a whole.
    if (row == previousRow)
        return;
    PostRow(previousRow);
    if (FDirtyRow == previousRow && previousRow >= 0) {
        // The line was refused: the cursor stays on it.
        const int back = FModule->IsNewDocument() ? col(C::NewQty) : col(C::QtyDifferentRatio);
        QMetaObject::invokeMethod(this, [this, previousRow, back] { DBGrid1->setCurrentCell(previousRow, back); },
                                  Qt::QueuedConnection);
    }
}

// A cell editor still open hands its text to the grid before the adjustment is saved or left.
bool TfrmAdjust::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1});
    return true;
}

int TfrmAdjust::FirstVisibleColumn() const
{
    // Walks the positions on the screen, since templates move columns away from their numbers. The
    // item column is the answer if every column is hidden.
    const QHeaderView* titles = DBGrid1->horizontalHeader();
    for (int v = 0; v < titles->count(); ++v)
        if (const int c = titles->logicalIndex(v); !DBGrid1->isColumnHidden(c))
            return c;
    return col(C::ItemNo);
}

int TfrmAdjust::NextVisibleColumn(int column) const
{
    const QHeaderView* titles = DBGrid1->horizontalHeader();
    // Searches to the right of the column as displayed. The result is -1 when nothing visible
    // follows, and callers must test for that before using it.
    for (int v = titles->visualIndex(column) + 1; v < titles->count(); ++v)
        if (const int c = titles->logicalIndex(v); !DBGrid1->isColumnHidden(c))
            return c;
    return -1;
}

void TfrmAdjust::SelectColumn(int column)
{
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = 0;
    DBGrid1->setCurrentCell(row, column);
}

// Enter moves to the next shown column; from the new value (value adjustment) or the new
// quantity (quantity adjustment) on it goes to the item of the next line, added at the end.
void TfrmAdjust::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    // Columns are compared by number, not by position on the screen. For a quantity adjustment the
    // last is NewQty, 4: Enter in the item, 0, moves right, while Enter in column 4 or above goes
    // down a line. A value adjustment goes on to NewValue, 7.
    const int last = ChkBoxAdjCheck->isChecked() ? col(C::NewValue) : col(C::NewQty);
    const int next = NextVisibleColumn(column);
    if (column < last && next >= 0 && next <= col(C::ValueDifference)) {
        DBGrid1->setCurrentCell(row, next);
        return;
    }
    if (column < last && next >= 0) {
        DBGrid1->setCurrentCell(row, next);
        return;
    }
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, FirstVisibleColumn());
}

void TfrmAdjust::NewRecord()
{
    // The open cell comes first, as its text may be what makes a line dirty; only then is there
    // something to post. The empty row is ensured last, because the editor's text may just have
    // turned the old one into a line.
    CommitOpenEditor();
    PostRow(FDirtyRow);
    EnsureEmptyRow();
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, col(C::ItemNo));
    QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
}

// Ctrl+Del removes the current line.
void TfrmAdjust::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= FModule->LineCount())
        return;
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {FModule->Line(row).ItemNo}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The module deletes first. If it refuses, the grid keeps its row and both still agree.
    if (!RunGuarded([&] { FModule->DeleteLine(row); }))
        return;
    if (FDirtyRow == row)
        FDirtyRow = -1;
    else if (FDirtyRow > row)
        --FDirtyRow;
    // Removing a row moves the current cell. Without the mark, CurrentCellChanged would run with
    // row numbers from before the deletion and might post the wrong line.
    FFilling = true;
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
    ShowTotals();
    UpdateValueCheckEnabled();
}

// ------------------------------------------------------------------ searches behind the cells

void TfrmAdjust::SearchItem(const QString& typedText)
{
    // Queued calls can arrive after a search is already open or while the window closes, so both
    // cases are checked here and not by the callers.
    if (IsItemSearchOpen() || Closing())
        return;
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = DBGrid1->rowCount() - 1;
    // What the clerk has typed into the open editor, else what the line holds.
    const QString held = row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString();
    const QString typed = TakeGridEditorText(DBGrid1, held, !typedText.isEmpty() ? typedText : held);
    QString chosen;
    // Inventory parts that are no parent, not suspended, not the opening-balance item.
    RunGuarded([&] {
        // The tree columns pick out items without children: a node numbered Lft 4 and Rgt 5
        // differs by 1 and has nothing below it, while one with 3 and 8 encloses others and is
        // left out.
        chosen = SearchInventoryPart(FDatabase, FModule->WorkTransaction(), Handle(), typed.trimmed(),
                                     TfrmItemSearch::DefaultItemLines().value(2) +
                                         QStringLiteral(" AND i.ItemNo <> '0' AND i.ITEMTYPE = 0 AND (i.Rgt - i.Lft = 1)"),
                                     true);
    });
    if (chosen.isEmpty())
        return;
    EnsureEmptyRow();
    DBGrid1->setCurrentCell(row, col(C::ItemNo));
    // The choice is written into the cell and taken from there like typed text, so an item picked
    // here passes the same checks.
    SetCellText(row, col(C::ItemNo), chosen);
    // The cursor moves on only if the module accepted the item. It goes to the quantity the layout
    // offers for typing, which is the difference when NewQty is hidden.
    if (row < FModule->LineCount() && FModule->Line(row).ItemNo == chosen)
        DBGrid1->setCurrentCell(row, DBGrid1->isColumnHidden(col(C::NewQty)) ? col(C::QtyDifferentRatio) : col(C::NewQty));
}

void TfrmAdjust::SearchDepartment(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    // An open editor is taken first, so the search starts from the number the clerk sees and no
    // leftover editor writes over the choice afterwards. The project, warehouse and custom-value
    // searches keep the same order.
    CommitOpenEditor();
    QString number = FModule->Line(row).DeptNo;
    bool chosen = false;
    RunGuarded([&] { chosen = SelectDepartmentNo(FDatabase, FModule->WorkTransaction(), number); });
    if (!chosen)
        return;
    DBGrid1->setCurrentCell(row, col(C::DeptNo));
    SetCellText(row, col(C::DeptNo), number);
}

void TfrmAdjust::SearchProject(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    QString number = FModule->Line(row).ProjectNo;
    bool chosen = false;
    // The number goes in as the starting value and comes back as the choice. It is written to the
    // cell only when something was chosen, so closing the search leaves the line as it was.
    RunGuarded([&] { chosen = SelectProjectNo(FDatabase, FModule->WorkTransaction(), 0, number); });
    if (!chosen)
        return;
    DBGrid1->setCurrentCell(row, col(C::ProjectNo));
    SetCellText(row, col(C::ProjectNo), number);
}

// The warehouse search behind a line's warehouse cell (a warehouse per line): the one chosen
// becomes the line's.
void TfrmAdjust::SearchWarehouse(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    QString name = FModule->Line(row).WarehouseName;
    int id = -1;
    bool chosen = false;
    RunGuarded([&] { chosen = SelectWarehouse(FDatabase, FModule->WorkTransaction(), name, id); });
    // An empty name is not written, so this search cannot clear a line's warehouse.
    if (!chosen || name.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, col(C::WHName));
    SetCellText(row, col(C::WHName), name);
}

void TfrmAdjust::SearchReservedValue(int row, int index)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // The index counts from 1 but the array from 0: index 3 reads Reserved[2] and later writes the
    // column two to the right of Reserved1.
    QString value = FModule->Line(row).Reserved[size_t(index - 1)];
    bool chosen = false;
    RunGuarded([&] { chosen = SelectItemReservedValue(FDatabase, nullptr, index, value); });
    if (!chosen)
        return;
    DBGrid1->setCurrentCell(row, col(C::Reserved1) + index - 1);
    SetCellText(row, col(C::Reserved1) + index - 1, value);
}

void TfrmAdjust::EnterLineSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // Tested only after the open editor was taken, since its text may have changed the item and
    // with it the need for serial numbers.
    if (FModule->Line(row).ManageSN != 1)
        return;
    TInsertSNForm_Data data;
    if (!RunGuarded([&] { data = FModule->LineSerialNumberData(row); })) {
        ShowLine(row);
        return;
    }
    // Once the module has handed out the data, the line counts as posted, so leaving the row does
    // not post it again. If the call fails, the line keeps its mark and is only repainted.
    if (FDirtyRow == row)
        FDirtyRow = -1;
    ShowLine(row);
    ShowTotals();
    RunGuarded([&] { ShowSerialNumberEntry(data); });
}

// ------------------------------------------------------------------ memorized transactions

void TfrmAdjust::GetFromMemorize()
{
    if (Closing())
        return;
    CommitOpenEditor();
    RunGuarded([&] {
        if (FModule->Header().AdjAccount.isEmpty()) {
            editAccntNo->setFocus();
            // Thrown inside the guard, so it leaves the whole step: nothing is posted or copied
            // without an account. The focus is set first, to bring the clerk to the empty box.
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {T_ADJACCOUNT.Text()}));
        }
        // The line in hand is posted before the memorized ones are added behind it.
        PostRow(FDirtyRow);
        const QStringList chosen = ChooseMemorized(AdjustFormText::MEMORIZE_CAPTION.Text(),
                                                   MemorizedTransactionsForUser(FDatabase, FModule->MemorizeTypeCode(), FUserID));
        if (chosen.isEmpty())
            return;
        FModule->CopyMemorizedLines(chosen);
    });
    ShowHeader();
    DBGrid1->setFocus();
    SelectColumn(FirstVisibleColumn());
}

void TfrmAdjust::MemorizeAdjustment()
{
    // Only a stored adjustment can be memorized. If the document is still new after Save, there is
    // no stored record to copy, and nothing opens.
    if (Closing() || !Save() || FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        // Reads the stored document again, so that the dialog and the copy start from what was
        // committed.
        FModule->Reload();
        ShowHeader();
        TfrmMemorizeDetail dialog(this, FDatabase, FModule->Header().ItemAdjID, FModule->MemorizeTypeCode(), FUserID);
        dialog.MemorizeDocument = [this](TIBSQL& q, const QString& number, const QString& description, bool administrator) {
            return StoredDocumentFields::Memorize(q, [this] { return FModule->MemorizedDocument(); }, FModule->MemorizeTypeCode(),
                                                  number, description, FUserID, administrator);
        };
        dialog.AfterConstruction();
        dialog.ShowModal();
    });
}

// ------------------------------------------------------------------ saving and moving

bool TfrmAdjust::Save()
{
    // What the boxes showed before an open cell is taken: that cell may be the first change,
    // which reads the adjustment again as another clerk left it, and a box still showing what
    // it showed before is no change to lay over his.
    const QString accountShown = FModule->Header().AdjAccount;
    // A worked case: the box shows "A" and the open cell brings in another clerk's "B". The box
    // now differs from the document but equals what was shown before, so "A" is not written over
    // "B". Had this clerk typed "C", it would differ from both and be saved.
    const QString descriptionShown = FModule->Header().Description;
    CommitOpenEditor();
    // An account the module refuses is not saved under the one it held before; the clerk was
    // told once already when it was refused as he left the box.
    if (const QString account = editAccntNo->text().trimmed();
        account != FModule->Header().AdjAccount && account != accountShown) {
        // The same account was already refused with a message. The save stops quietly and leads
        // back to the box.
        if (account == FRefusedAccount) {
            editAccntNo->setFocus();
            return false;
        }
        if (!TakeAccount())
            return false;
    }
    if (MemoDes->toPlainText() != FModule->Header().Description && MemoDes->toPlainText() != descriptionShown &&
        !RunGuarded([&] { FModule->SetDescription(MemoDes->toPlainText().left(2000)); }))
        return false;
    FModule->EnteredAdjNo = edtAdjNo->text().trimmed();
    PostRow(FDirtyRow);
    // A mark still set after PostRow means that the line was refused. Saving now would leave out
    // what the clerk sees in that line.
    if (FDirtyRow >= 0)
        return false;
    setCursor(Qt::WaitCursor);
    const bool saved = RunGuarded([&] { FModule->SaveAndCommit(); });
    unsetCursor();
    // Painted after a failure as well, because the window should show what the module holds now,
    // the number it gave the document included.
    ShowHeader();
    UpdateValueCheckEnabled();
    return saved;
}

// The common course of New, Next and Previous: save, let the step change the module's document,
// then fill the window again. If the save fails, the step does not run and the clerk stays on the
// present adjustment.
void TfrmAdjust::Navigate(const std::function<void()>& step)
{
    if (!Save())
        return;
    // Disabled so that a second click cannot start another move while the step is at work.
    for (QWidget* b : std::initializer_list<QWidget*>{Previousbutton, NextButton, btnSaveNew, btnSaveClose, PriviewButton,
                                                      buttonCancel})
        b->setEnabled(false);
    setCursor(Qt::WaitCursor);
    RunGuarded(step);
    unsetCursor();
    // The Previous and print buttons are missing from this list because ShowHeader below enables
    // them by the clerk's rights.
    for (QWidget* b : std::initializer_list<QWidget*>{NextButton, btnSaveNew, btnSaveClose, buttonCancel})
        b->setEnabled(true);
    // The mark is a row number of the former document and would point at a foreign line in the new
    // one.
    FDirtyRow = -1;
    FillAccounts();
    FillWarehouses();
    ShowHeader();
    UpdateValueCheckEnabled();
    edtAdjNo->setFocus();
}

void TfrmAdjust::SaveAndNew()
{
    Navigate([this] { FModule->NewDocument(); });
}
void TfrmAdjust::SaveAndNext()
{
    Navigate([this] { FModule->NextDocument(); });
}
void TfrmAdjust::SaveAndPrevious()
{
    // A new adjustment without lines is dropped, not saved, on the way back.
    if (FModule->IsNewDocument() && FModule->LineCount() == 0) {
        // This way around Save also leaves out the checks it makes, so an untouched new window can
        // be left although its account is still empty.
        RunGuarded([&] { FModule->PreviousDocument(); });
        FillAccounts();
        FillWarehouses();
        ShowHeader();
        UpdateValueCheckEnabled();
        return;
    }
    Navigate([this] { FModule->PreviousDocument(); });
}

void TfrmAdjust::PrintAdjustment(bool preview)
{
    if (!FModule->UserHasRight(QStringLiteral("INVADJUSTMENTC")) && !FModule->UserHasRight(QStringLiteral("INVADJUSTMENTE"))) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // What is on the screen is saved and committed first; a save that fails prints nothing.
    if (!Save() || FModule->IsNewDocument() || FModule->Header().ItemAdjID <= 0)
        return;
    // Keeps the document from being changed while it prints. The small guard object enables the
    // window again on each way out, an exception included.
    setEnabled(false);
    struct Enable {
        TfrmAdjust* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("ItemAdjID");
    print.KeyValue = FModule->Header().ItemAdjID;
    print.Caption = windowTitle();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

void TfrmAdjust::ShowJournal()
{
    RunGuarded([&] {
        auto& services = ActivityFormServices();
        if (!services.PreviewReportPage)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::fromLatin1(TransactionJournalReportClass)}));
        TShowRptJournalProperty journal;
        journal.SourceTrans = QStringLiteral("ITADJ");
        // Start and end are the same day, and the number narrows the report to this adjustment.
        // Both come from the header the module holds, so a number typed but not yet saved is not
        // used.
        journal.StartDate = FModule->Header().AdjDate;
        journal.EndDate = FModule->Header().AdjDate;
        journal.SourceNo = FModule->Header().AdjNo;
        services.PreviewReportPage(QString::fromLatin1(TransactionJournalReportClass), JournalFilterLines(journal));
    });
}

// ------------------------------------------------------------------ messages and keys

void TfrmAdjust::WndProc(const TMessageEvent& message)
{
    // Other windows answer with numbered messages. The numbers 2053 and 2054 must match the
    // CallerMessage values set in AccountChosen and WarehouseChosen. A case that handles its
    // message returns; the rest goes to TfrmActivity.
    switch (message.Msg) {
    case 1030:
        // An item chosen in the item search or saved on a new item card.
        if (!FItemBuffer.trimmed().isEmpty()) {
            const QString itemNo = FItemBuffer.trimmed();
            // Emptied before the number is used, so a repeated message does not enter the same
            // item twice.
            FItemBuffer.clear();
            int row = DBGrid1->currentRow();
            // The item goes into the current row if that is the empty row, a line without an item
            // or the line being edited. A finished line with an item is not overwritten; the
            // number goes into the empty row at the end instead.
            if (row < 0 || (row < FModule->LineCount() && FDirtyRow != row && !FModule->Line(row).ItemNo.isEmpty())) {
                EnsureEmptyRow();
                row = DBGrid1->rowCount() - 1;
            }
            DBGrid1->setCurrentCell(row, col(C::ItemNo));
            SetCellText(row, col(C::ItemNo), itemNo);
            if (const int next = NextVisibleColumn(col(C::ItemNo)); next >= 0)
                DBGrid1->setCurrentCell(row, next);
        }
        return;
    case 2053:
        // An account saved on the chart-of-account card opened from the account list.
        if (!FAccountBuffer.trimmed().isEmpty()) {
            const QString account = FAccountBuffer.trimmed();
            FAccountBuffer.clear();
            RunGuarded([&] {
                // The list is read before the account is set, so the new account is already in the
                // box when ShowHeader looks for it.
                FillAccounts();
                FModule->SetAdjAccount(account);
            });
            ShowHeader();
        }
        return;
    case 2054:
        // An id of 0 or less, or an answer nobody waits for, is ignored. The mark is cleared at
        // once, so one request takes one answer.
        if (FAwaitWarehouse && message.LParam > 0) {
            FAwaitWarehouse = false;
            const int id = int(message.LParam);
            RunGuarded([&] {
                FillWarehouses();
                FModule->SetWarehouseID(id);
            });
            ShowHeader();
        }
        return;
    case 2058:
        RunGuarded([&] {
            // Both parameters must be positive. WParam then selects the search for the current
            // row: 1 department, 2 project, 3 warehouse, 4 item.
            if (message.WParam <= 0 || message.LParam <= 0)
                throw EAssertionFailed(QStringLiteral("Assertion failure"));
            const int row = DBGrid1->currentRow();
            switch (int(message.WParam)) {
            case 1: SearchDepartment(row); break;
            case 2: SearchProject(row); break;
            case 3: SearchWarehouse(row); break;
            case 4: SearchItem(); break;
            default: break;
            }
        });
        return;
    case 2248:
        // What the page handed over: an item for the first line, a memorized transaction to copy.
        RunGuarded([&] {
            // A first line needs a new document that already has its account. The inserted line is
            // only marked dirty and is posted when the clerk leaves it or saves. The handed-over
            // values are cleared afterwards, so they take effect once.
            if (FModule->IsNewDocument() && !AutoInsertItemNo.trimmed().isEmpty() && !FModule->Header().AdjAccount.isEmpty()) {
                const int i = FModule->AppendLine();
                FModule->SetLineItemNo(i, AutoInsertItemNo.trimmed());
                FDirtyRow = i;
            }
            AutoInsertItemNo.clear();
            if (MemorizedID > 0 && !FModule->Header().AdjAccount.isEmpty())
                FModule->CopyMemorizedLines({FModule->MemorizedNumber(MemorizedID)});
            MemorizedID = 0;
        });
        ShowHeader();
        if (FDirtyRow >= 0) {
            DBGrid1->setFocus();
            // Puts the cursor on the quantity of the prepared line, in whichever of the two
            // quantity columns the layout shows.
            DBGrid1->setCurrentCell(FDirtyRow, DBGrid1->isColumnHidden(col(C::NewQty)) ? col(C::QtyDifferentRatio) : col(C::NewQty));
        }
        return;
    default: break;
    }
    TfrmActivity::WndProc(message);
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmAdjust::HasUnsavedWork()
{
    // Three signs of work: a line not yet posted, changes the module knows of, or a new document
    // with both an account and a line. By the last test alone, a new window in which only the
    // account is filled does not count.
    return FDirtyRow >= 0 || FModule->IsModified() ||
           (FModule->IsNewDocument() && !FModule->Header().AdjAccount.isEmpty() && FModule->LineCount() > 0);
}

void TfrmAdjust::DropChanges()
{
    // With the mark gone, the line is no longer taken for unsaved work. The rollback is called
    // only on an open transaction, so this can be used when nothing was started.
    FDirtyRow = -1;
    if (FModule->WorkTransaction() && FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->Rollback();
}

// Handles what the controls' signals do not tell: the number box, leaving the description and the
// keys of the grid. Returning true swallows the event, so the control itself does not act on it.
bool TfrmAdjust::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtAdjNo) {
        // Remembered for Esc: a new adjustment has no stored number to go back to, so the number
        // found on entering the box takes its place.
        if (event->type() == QEvent::FocusIn)
            FNumberAtEnter = edtAdjNo->text();
        if (EscapeRestored(watched, event) ||
            (event->type() == QEvent::KeyPress && NumberBoxRefusesKey(edtAdjNo, static_cast<QKeyEvent*>(event))))
            return true;
        // An empty number brings the clerk back, except when the focus went to a popup or to
        // another window, since he has not moved on in this one. The return is queued, because
        // setting the focus in the middle of a focus change would be overridden.
        if (event->type() == QEvent::FocusOut && !Closing() && edtAdjNo->text().trimmed().isEmpty() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            QMetaObject::invokeMethod(this, [this] {
                // By the time the queued call runs, the window may be closing or the number may
                // have been filled in, so both are checked again.
                if (Closing() || !edtAdjNo->text().trimmed().isEmpty())
                    return;
                edtAdjNo->setFocus();
                // Thrown inside the guard only to show the message in the same way as any other
                // refusal.
                RunGuarded([] { throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {T_ADJNO.Text()})); });
            }, Qt::QueuedConnection);
        }
    }
    if (watched == MemoDes && event->type() == QEvent::FocusOut && !FFilling &&
        MemoDes->toPlainText() != FModule->Header().Description) {
        // The document takes 2000 characters: of 2300 typed, the last 300 are cut off, in the box
        // too, so that the box and the module agree. Save applies the same limit when the focus
        // has not left the description.
        if (MemoDes->toPlainText().size() > 2000)
            MemoDes->setPlainText(MemoDes->toPlainText().left(2000));
        RunGuarded([&] { FModule->SetDescription(MemoDes->toPlainText()); });
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPlainEnter(key)) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            // Taken from the grid, whose own handling of Enter would otherwise run besides
            // EnterPressed.
            return true;
        }
        // Shift+Tab in the first column of the first line goes back to the description.
        if (key->key() == Qt::Key_Backtab && DBGrid1->currentRow() == 0 && DBGrid1->currentColumn() == FirstVisibleColumn()) {
            MemoDes->setFocus();
            return true;
        }
        const QString text = key->text();
        // Typing into a column that takes none is refused; a key held with Ctrl or Alt (Ctrl+S,
        // an access key) is a command, whatever text the keyboard gives it, and goes on.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            IsReadOnlyColumn(DBGrid1->currentColumn()))
            return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}

