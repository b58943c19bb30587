/*
 * Shows one bill of materials and lets a clerk edit it: header boxes, a materials grid and a
 * conversion-cost grid, bound through data sources to the datasets of a TdmBOM that the window
 * owns. Edits go into dataset fields; the module answers through the callbacks set in BindModule,
 * which refresh the totals, the template layout, the product mark and the focus. The constructor's
 * order matters: sources and module come first, then the controls, the callbacks, and only then
 * the bill. Items and costs are picked through replaceable search functions, while records newly
 * made elsewhere come back as window messages to WndProc.
 */
#include "manufacturing/BOMForm.h"
#include "manufacturing/ProductionFormParts.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDialog.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/ManufactureText.h"
#include "model/xml/StoredDocumentFields.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/PreviewButton.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"
#include "vcl/IconTheme.h"
#include "core/PreferenceData.h"
#include "ui/DocumentGridTemplate.h"

#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <algorithm>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;
namespace MT = ManufactureText;

namespace {

// Being a function-local static, the hook is made on the first call and shared by every bill
// window in the program. Until one is set it is an empty std::function, which PrintBill tests
// before calling.
std::function<void(TfrxReport&, bool)>& BillPrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

// The signed form has a second section for negative amounts, so -1234.5 reads (1,234.5) there and
// -1,234.5 in the plain form. Trailing zeros are dropped, since # prints a digit only where there
// is one, and zero still shows as 0.
QString ShownTotal(Currency amount, bool signedForm)
{
    return FormatCurrUnits(signedForm ? QStringLiteral("#,##0.####;(#,##0.####)") : QStringLiteral("#,##0.####"), amount.Raw(),
                           FormatSettings());
}

// A record being inserted counts as well as one being changed: both hold values that have not been
// posted.
bool Editing(TDataSet& d)
{
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

// The grid's column of the field.
TColumn* GridColumnOf(TNvDBGrid* grid, const char* field)
{
    // Columns are looked up by field, not by a fixed number, because ApplyTemplate can move them.
    // The comparison is case-sensitive, so "CostUnit" has to be written just so. A field without a
    // column throws, which is why callers use the result without a null test.
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns()[i]->FieldName() == QLatin1String(field))
            return grid->Columns()[i];
    throw EAssertionFailed(QStringLiteral("The grid %1 has no column %2").arg(grid->objectName(), QLatin1String(field)));
}

// The picture the picture column shows in every line.
const QPixmap& ItemPicture()
{
    // Built at the first call and not at program start, because a QPixmap may be made only once
    // the GUI application object exists. Later cells reuse the same picture.
    static const QPixmap picture = ThemeIcon(QStringLiteral("image-x-generic"), QStyle::SP_FileDialogContentsView).pixmap(16, 16);
    return picture;
}

// The new item the item search made is written here by the search.
constexpr unsigned WM_BOM_NEWITEM = 1030;

// The items a bill's product and its materials are chosen from.
const QString ProductItems =
    QStringLiteral("Where (i.Suspended <> 1) and (i.ItemType = 0) and (i.InventoryGroup in (2,3)) and  (i.Rgt - i.lft = 1)");
// Group 2 is in both lists, so such an item can be the product of one bill and a material of
// another; group 3 is offered only as a product, groups 0 and 1 only as materials. The test on Rgt
// and lft keeps items without children: a node with bounds 7 and 8 passes, one with 7 and 12 has
// others inside it and does not.
const QString MaterialItems =
    QStringLiteral("Where (i.Suspended <> 1) and (i.ItemType = 0) and (i.InventoryGroup in (0,1, 2)) and  (i.Rgt - i.lft = 1)");

} // namespace

// Replaces the hook for all bill windows at once, open ones included, as they share the one
// function. Passing an empty function takes the hook away.
void TfrmBOM::SetPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    BillPrintHook() = std::move(hook);
}

TfrmBOM::TfrmBOM(QWidget* owner, TIBDatabase* database, int bomID, int userID)
    : TfrmProductionEntry(owner), FDatabase(database), FUserID(userID)
{
    // The sources must exist before BuildControls, which hands their pointers to the boxes and
    // grids. They are tied to the datasets only later, in BindModule.
    MakeSources({&FHeaderSource, &FMaterialSource, &FExpenseSource, &FUnitSource, &FTemplateSource});
    // The window's own name, which its language file bears.
    constexpr const char* WindowName = "frmBOM";
    NameEntry(WindowName, MT::CAP_BOM.Text(), 980, 640);
    // The module is made before the controls because BuildControls already passes its header
    // dataset to FollowNumberEdit. The bill itself is not open yet at this point.
    FModule = std::make_unique<TdmBOM>(EntryPrerequisite(database, userID, bomID));
    BuildControls();
    // The callbacks are set before OpenEntry so that whatever the module reports while the bill
    // opens (number, caption, template, totals) finds the controls ready. The language is loaded
    // ahead of the opening too, so a caption from the template is written over the translated one,
    // not the reverse.
    BindModule();
    LoadEntryLanguage({grdMaterial, grdExpense});
    OpenEntry(bomID, [this] {
        // These tags are the numbers WndProc hands to RunAskedSearch: 4 leads to PickMaterial, 3
        // to PickExpense. Changing one place without the other would open the wrong search or
        // none.
        FModule->tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->SetTag(4);
        FModule->tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->SetTag(3);
    });
    // The item and conversion-cost searches of a clerk.
    SearchItem = [this](const QString& typed, bool product) {
        // Noted before the dialog opens, because the WM_BOM_NEWITEM branch of WndProc reads it to
        // decide whether an item made in the search goes to the product or to the material line.
        // The buffer is a member for the same reason: the search fills it and the message handler
        // reads it.
        FNewItemForProduct = product;
        return SearchItemDialog(FDatabase, FModule->WorkTransaction(), product ? ProductItems : MaterialItems, Handle(), &FNewItemBuffer,
                                typed);
    };
    // The search runs in the module's own working transaction, so it sees the same state of the
    // data as the bill, including changes of that transaction not yet committed.
    SearchExpense = [this](const QString& typed) { return SearchExpenseDialog(FDatabase, FModule->WorkTransaction(), typed); };
    SetMemorized({database, 140, userID, [this](const QStringList& numbers) { FModule->CopyDetailFromMemorized(numbers); },
                  [this](const QString& number, const QString& description, bool administrator) {
                      return FModule->Memorize(number, description, administrator);
                  }});
    // These three calls set the first state of the window even when the module had no reason to
    // fire its callbacks during the opening. Each only copies current values to controls, so
    // repeating it does no harm.
    ApplyRights();
    ShowReferenceToProduct();
    ShowTotals(FModule->MaterialTotal(), FModule->ConversionTotal());
    // Queued, so the focus is set when the event loop next runs, after the constructor and the
    // code that called it have finished. With this window as the context, the call is dropped if
    // the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { edtBOMNo->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

TfrmBOM::~TfrmBOM()
{
    // The controls let go of the datasets before the module frees them.
    ReleaseSources({&FHeaderSource, &FMaterialSource, &FExpenseSource, &FUnitSource, &FTemplateSource});
}

void TfrmBOM::BuildControls()
{
    auto* main = new QVBoxLayout(this);
    const auto label = [this](QWidget* parent, const char* name, const char* text) { return NewLabel(name, text, parent); };
    const auto edit = [this](QWidget* parent, const char* name, const char* field, int maxLength) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->SetDataSource(FHeaderSource.get());
        e->SetDataField(QLatin1String(field));
        // A length of 0 means no limit is set here; the two quantity boxes pass it.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    const auto check = [this](const char* name, const char* text, const char* field) {
        auto* c = new TDBCheckBox(this);
        c->setObjectName(QLatin1String(name));
        c->setText(QString::fromLatin1(text));
        c->SetDataSource(FHeaderSource.get());
        c->SetDataField(QLatin1String(field));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };

    // The tool bar: the moves between bills, the memorized bills, the printed form.
    QHBoxLayout* tools = NewToolRow();
    const TMemorizeCommands memorize = NewMemorizeButton("Get From Memorize", "MenuItem3", "MenuItem4");
    MemorizeButton = memorize.Button;
    btnPreview = NewPreviewButton(this, [this](bool onScreen) { PrintBill(onScreen); }).Button;
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    tools->addWidget(MemorizeButton);
    tools->addStretch(1);
    lblTitle = NewTitle("lblTitle", "Bill Of Material");
    tools->addWidget(lblTitle);
    tools->addWidget(btnPreview);
    main->addLayout(tools);

    // The header: number, description, template, marks and the free fields.
    auto* header = new QGridLayout;
    edtBOMNo = AddNumberBox(header, "lblBOMNo", "&BOM No", "edtBOMNo", &lblBOMNo);
    lblDescription = label(this, "lblDescription", "Descript&ion");
    header->addWidget(lblDescription, 1, 0);
    edtDescription = edit(this, "edtDescription", "DESCRIPTION", 40);
    lblDescription->setBuddy(edtDescription);
    header->addWidget(edtDescription, 1, 1);
    header->addWidget(label(this, "LblTemplateActivity", "Template"), 2, 0);
    cboBOMTemplate = new TDBLookupComboBox(this);
    cboBOMTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboBOMTemplate->SetDataSource(FHeaderSource.get());
    cboBOMTemplate->SetDataField(QStringLiteral("TEMPLATEID"));
    cboBOMTemplate->SetListSource(FTemplateSource.get());
    cboBOMTemplate->SetKeyField(QStringLiteral("TemplateID"));
    cboBOMTemplate->SetListField(QStringLiteral("TemplateName"));
    header->addWidget(cboBOMTemplate, 2, 1);
    chkSuspended = check("chkSuspended", "Susp&ended", "SUSPENDED");
    chkDefault = check("chkDefault", "Default", "BOMISDEFAULT");
    auto* marks = new QHBoxLayout;
    marks->addWidget(chkSuspended);
    marks->addWidget(chkDefault);
    marks->addStretch(1);
    header->addLayout(marks, 3, 1);
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "lblReserved" + QByteArray::number(i + 1);
        const QByteArray text = "Reserved " + QByteArray::number(i + 1) + ":";
        lblReserved[i] = label(this, name.constData(), text.constData());
        // The five fields fill columns of three, label and box side by side. The first (i = 0) has
        // its label at row 0, column 2 and its box in column 3; the fifth (i = 4) gets row 4 % 3 =
        // 1 and column 2 + 4 / 3 * 2 = 4, with its box in column 5. The integer division must come
        // before the multiplication.
        header->addWidget(lblReserved[i], i % 3, 2 + i / 3 * 2);
        const QByteArray editName = "edtReserved" + QByteArray::number(i + 1);
        const QByteArray field = "RESERVED" + QByteArray::number(i + 1);
        edtReserved[i] = edit(this, editName.constData(), field.constData(), 80);
        header->addWidget(edtReserved[i], i % 3, 3 + i / 3 * 2);
    }
    main->addLayout(header);

    // The product on the left, the lines on the right.
    auto* body = new QHBoxLayout;
    auto* left = new QGridLayout;
    cbReferenceToProduct = new QCheckBox(QStringLiteral("Reference To Product"), this);
    cbReferenceToProduct->setObjectName(QStringLiteral("cbReferenceToProduct"));
    left->addWidget(cbReferenceToProduct, 0, 0, 1, 3);
    lblItemName = label(this, "lblItemName", "Item Name");
    left->addWidget(lblItemName, 1, 0);
    edtItemNo = edit(this, "edtItemNo", "ITEMNO", 30);
    left->addWidget(edtItemNo, 1, 1);
    btnSelectItemRef = new QToolButton(this);
    btnSelectItemRef->setObjectName(QStringLiteral("btnSelectItemRef"));
    btnSelectItemRef->setText(QStringLiteral("..."));
    left->addWidget(btnSelectItemRef, 1, 2);
    lblQtyBuild = label(this, "lblQtyBuild", "For Volume");
    left->addWidget(lblQtyBuild, 2, 0);
    edtQtyBuild = edit(this, "edtQtyBuild", "QTYBUILD", 0);
    edtQtyBuild->setAlignment(Qt::AlignRight);
    left->addWidget(edtQtyBuild, 2, 1);
    cboUnit = new TDBLookupComboBox(this);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    cboUnit->SetDataSource(FHeaderSource.get());
    cboUnit->SetDataField(QStringLiteral("UNIT"));
    cboUnit->SetListSource(FUnitSource.get());
    cboUnit->SetKeyField(QStringLiteral("Unit"));
    cboUnit->SetListField(QStringLiteral("Unit"));
    cboUnit->setMaxVisibleItems(4);
    left->addWidget(cboUnit, 2, 2);
    // The minimum quantity shows where the template asks for it.
    lblMinQty = label(this, "lblMinQty", "Minimum &Quantity");
    edtMinQty = edit(this, "edtMinQty", "MINQTY", 0);
    edtMinQty->setAlignment(Qt::AlignRight);
    lblMinQty->setBuddy(edtMinQty);
    lblMinQty->hide();
    edtMinQty->hide();
    left->addWidget(lblMinQty, 3, 0);
    left->addWidget(edtMinQty, 3, 1);
    lblItemImage = label(this, "lblItemImage", "Product Image");
    lblItemImage->setCursor(Qt::PointingHandCursor);
    QFont link = lblItemImage->font();
    link.setUnderline(true);
    lblItemImage->setFont(link);
    // A label has no click signal, so eventFilter catches the mouse release on it and opens the
    // picture.
    lblItemImage->installEventFilter(this);
    left->addWidget(lblItemImage, 4, 0, 1, 3);
    left->setRowStretch(5, 1);
    body->addLayout(left);

    // Page 0 holds the materials and page 1 the conversion costs. ShowTotals, DeleteLine,
    // NewMaterial, NewExpense and the handler of a page change all rely on these numbers.
    Pages = NewLinePages("TabSheet1", "TabSheet2");
    BuildGrids(Pages->widget(0), Pages->widget(1));
    auto* right = new QVBoxLayout;
    right->addWidget(Pages, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    lblTotalCaption = label(this, "lblTotalCaption", "Total Cost :");
    total->addWidget(lblTotalCaption);
    lblTotal = label(this, "lblTotal", "0");
    QFont bold = lblTotal->font();
    bold.setBold(true);
    lblTotal->setFont(bold);
    total->addWidget(lblTotal);
    right->addLayout(total);
    body->addLayout(right, 1);
    main->addLayout(body, 1);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    AddSaveButtons(buttons);
    main->addLayout(buttons);
    FollowNumberEdit(edtBOMNo, FModule->tblBOM);
    // Connected to clicked and not to toggled: ShowReferenceToProduct calls setChecked, which
    // emits toggled but not clicked, so showing the module's state never runs the command again.
    connect(cbReferenceToProduct, &QCheckBox::clicked, this, [this](bool on) { ReferenceToProductClicked(on); });
    connect(btnSelectItemRef, &QToolButton::clicked, this, [this] { RunGuarded([this] { PickProduct(); }); });
    connect(memorize.Get, &QAction::triggered, this, [this] { GetFromMemorize(); });
    connect(memorize.Save, &QAction::triggered, this, [this] { SaveMemorize(); });
    // The button runs the command last chosen from its menu, whose caption it then bears.
    for (QAction* a : {memorize.Get, memorize.Save}) {
        a->setCheckable(true);
        // This is a second connection to the same signal. Qt calls the slots in the order they
        // were connected, so the command runs first and the button takes the caption afterwards.
        connect(a, &QAction::triggered, this, [this, a] {
            a->setChecked(true);
            MemorizeButton->setText(a->text());
        });
    }
    // An action group is exclusive by default, so checking one action unchecks the other. That is
    // why the button's handler needs to test only the Save action.
    auto* memorizeChoice = new QActionGroup(this);
    memorizeChoice->addAction(memorize.Get);
    memorizeChoice->addAction(memorize.Save);
    // Checking an action in code emits toggled and not triggered, so this sets the button's first
    // command without running it.
    memorize.Get->setChecked(true);
    connect(MemorizeButton, &QToolButton::clicked, this, [this, memorize] {
        if (memorize.Save->isChecked())
            SaveMemorize();
        else
            GetFromMemorize();
    });
    // The focus is given with OtherFocusReason, which eventFilter does not count as entering the
    // grid by Tab or mouse, so the selected column stays where it was.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            grdExpense->setFocus(Qt::OtherFocusReason);
    });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview});
    // Leaving the conversion lines (or their cell editor) for another control of the window puts
    // them back at the first line and its first column; a line with typing in it stays where it
    // is, an untouched one is let go.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The cell editor is a child of the grid, so moving between the two is not leaving.
        // Nothing happens either when the new widget is null, as when another program comes to the
        // front, or when it belongs to another window, such as a search dialog.
        const auto inGrid = [this](QWidget* w) { return w && (w == grdExpense || grdExpense->isAncestorOf(w)); };
        if (!inGrid(old) || inGrid(now) || !now || !isAncestorOf(now))
            return;
        TDataSet& lines = FModule->tblBOMProdExpenseDet;
        if (!lines.Active() || (Editing(lines) && lines.Modified()))
            return;
        RunGuarded([&lines] {
            if (Editing(lines))
                lines.Cancel();
            lines.First();
        });
        // Worked out each time, because the template may have hidden or moved the columns.
        grdExpense->SetSelectedIndex(FirstShownGridColumn(grdExpense));
    });
}

void TfrmBOM::BuildGrids(QWidget* materials, QWidget* costs)
{
    const auto build = [this](QWidget* page, const char* name, TDataSource* source, std::initializer_list<TLineColumn> columns) {
        auto* layout = new QVBoxLayout(page);
        TNvDBGrid* grid = NewColumnGrid(page, name, source, columns);
        // Column 0 is the key column (MATERIALNO or EXPENSENO) only while the grid is as built
        // here. The button must therefore be set before ApplyTemplate can reorder the columns.
        grid->ExColumn(0)->SetButtonStyle(cbsEllipsis);
        layout->addWidget(grid);
        grid->installEventFilter(this);
        return grid;
    };
    grdMaterial = build(materials, "DBGrid1", FMaterialSource.get(),
                        {{"MATERIALNO", "Item No", 110, false},
                         {"ITEMDESCRIPTION", "Item Description", 220, true},
                         {"MATERIALQTY", "Quantity", 90, false},
                         {"UNIT", "Unit", 60, false},
                         {"CostUnit", "Cost/Unit", 110, true},
                         {"TOTALCOST", "Total Cost", 120, true}});
    // The fields added here must agree with the lists in ApplyTemplate, which asks for
    // ITEMRESERVED1 to 10, RESERVED1 to 10 and ItemImage by name. A column missing here would make
    // GridColumnOf throw there.
    AddReservedColumns(grdMaterial, "ITEMRESERVED", "Reserved %1", 10);
    AddColumns(grdMaterial, {{"ItemImage", "Image", 50, true}});
    grdExpense = build(costs, "grdExpense", FExpenseSource.get(),
                       {{"EXPENSENO", "Cost No", 110, false},
                        {"EXPENSENAME", "Cost Name", 220, true},
                        {"CONVHOUR", "Hour", 90, false},
                        {"STANDARDCOST", "Standard Cost", 120, true},
                        {"COST", "Cost", 120, true}});
    AddReservedColumns(grdExpense, "RESERVED", "Reserved%1", 10);
    // The free fields of the lines show where the template asks for them.
    for (TNvDBGrid* grid : {grdMaterial, grdExpense})
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName().contains(QLatin1String("RESERVED")))
                grid->Columns()[i]->SetVisible(false);
    // The picture column: the line item's picture opens from it.
    grdMaterial->OnDrawColumnCell = [this](TDBGrid*, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (column && column->FieldName() == QLatin1String("ItemImage"))
            DrawItemImageCell(column, rect, ItemPicture());
    };
    grdMaterial->OnCellClick = [this](TColumn* column) {
        if (column && column->FieldName() == QLatin1String("ItemImage"))
            ShowItemImageFromGrid(column, FModule->tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->AsString());
        // A click may land on the unit of another line: its own units are offered.
        FillUnitPickList();
    };
    const auto newExpense = [this](QMenu* pop) {
        pop->addSeparator();
        QAction* a = pop->addAction(QStringLiteral("New Expense"));
        a->setObjectName(QStringLiteral("NewExpense1"));
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        connect(a, &QAction::triggered, this, [this] {
            // The conversion-cost card of a new cost answers with its key.
            RunGuarded([this] {
                // Without a page registry nothing opens. Otherwise the card is told which message
                // to answer with, and the WM_BOM_NEWEXPENSE branch of WndProc appends the line
                // from the key in LParam.
                if (TRegisterShowPage* registry = NewRecordPage()) {
                    registry->Params().CallerMessage = int(WM_BOM_NEWEXPENSE);
                    registry->ShowPage(QStringLiteral("TShowPage_ConversionStandardCost"));
                }
            });
        });
        return QList<QAction*>{a};
    };
    popMaterial = NewLineMenu(grdMaterial, "popMaterial", QStringLiteral("mnuNew"), QStringLiteral("mnuDelete"), [this] { NewMaterial(); },
                              [this] { DeleteLine(); });
    popExpense = NewLineMenu(grdExpense, "popExpense", QStringLiteral("MenuItem1"), QStringLiteral("MenuItem2"), [this] { NewExpense(); },
                             [this] { DeleteLine(); }, newExpense);
    grdMaterial->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickMaterial(); }); };
    grdExpense->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickExpense(); }); };
    grdMaterial->OnDblClick = [this](TDBGrid*) {
        // Only a double click in the item column starts the search. The column's index is read at
        // the time of the click, since it may have moved.
        if (grdMaterial->SelectedIndex() == GridColumnOf(grdMaterial, "MATERIALNO")->Index())
            RunGuarded([this] { PickMaterial(); });
    };
    grdExpense->OnDblClick = [this](TDBGrid*) {
        if (grdExpense->SelectedIndex() == GridColumnOf(grdExpense, "EXPENSENO")->Index())
            RunGuarded([this] { PickExpense(); });
    };
    grdMaterial->OnColEnter = [this](TDBGrid*) { FillUnitPickList(); };
    for (TNvDBGrid* grid : {grdMaterial, grdExpense})
        HookLineKeys(grid, {}, false, {});
}

void TfrmBOM::BindModule()
{
    TdmBOM& m = *FModule;
    BindSources({{&FHeaderSource, &m.tblBOM}, {&FMaterialSource, &m.tblBOMMatDet}, {&FExpenseSource, &m.tblBOMProdExpenseDet},
                 {&FUnitSource, &m.qryProductUnit}, {&FTemplateSource, &m.qryTemplate}});
    // Makes a callback that remembers its control. The module can thus send the clerk to the box
    // it refuses without knowing the window.
    const auto focus = [this](QWidget* w) { return [this, w](QObject*) { FocusOn(w); }; };
    m.OnBOMNoFocus = focus(edtBOMNo);
    m.OnNumberFocus = [this](void*) { FocusOn(edtBOMNo); };
    m.OnDescriptionFocus = focus(edtDescription);
    m.OnProductItemFocus = focus(edtItemNo);
    m.OnSetRefToProduct = [this](QObject*) { ShowReferenceToProduct(); };
    m.OnDoTemplate = [this](QObject*) { ApplyTemplate(); };
    m.OnSetTotalBOM = [this](QObject*, Currency material, Currency conversion) { ShowTotals(material, conversion); };
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnNumberChanged = [this](QObject*, const QString& number) {
        // FFilling is true while code, not the clerk, writes the number box. The earlier value is
        // put back instead of plain false, so a call made inside another fill does not end that
        // one too early.
        const bool filling = std::exchange(FFilling, true);
        edtBOMNo->setText(number);
        FFilling = filling;
    };
}

// The window as the bill's template lays it out: the header's captions and parts, and the
// columns of both grids (a material column the template does not list is hidden, a conversion
// column keeps its own place); then the columns the rights and the preferences decide.
void TfrmBOM::ApplyTemplate()
{
    // With the header closed or no template chosen the layout step is skipped and the window keeps
    // its present captions and columns, but the rights and the selected columns are still applied
    // below.
    const int templateID = FModule->tblBOM.Active() ? FModule->tblBOM.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger() : 0;
    if (templateID > 0) {
        const TTemplateLayout rows = ReadTemplateLayout(FDatabase, templateID);
        // The first two numbers of an entry are the section and the row within it: 0 is the header
        // and 1 the free header fields here, while the grids below use section 2 for materials and
        // 6 for conversion costs.
        ApplyTemplateParts(rows, {{0, 0, lblTitle},
                                  {0, 1, lblBOMNo, {}, false},
                                  {0, 2, lblItemName, {}, false},
                                  {0, 3, lblQtyBuild, {edtQtyBuild}},
                                  {0, 4, nullptr, {cboUnit}},
                                  {0, 5, lblMinQty, {edtMinQty}},
                                  {0, 6, lblDescription, {}, false},
                                  {1, 0, lblReserved[0], {edtReserved[0]}},
                                  {1, 1, lblReserved[1], {edtReserved[1]}},
                                  {1, 2, lblReserved[2], {edtReserved[2]}},
                                  {1, 3, lblReserved[3], {edtReserved[3]}},
                                  {1, 4, lblReserved[4], {edtReserved[4]}}});
        const auto place = [&rows](TNvDBGrid* grid, int section, const QStringList& fields, bool hideUnlisted) {
            grid->BeginUpdateLayout();
            // Going from last to first lets the earlier field win a shared place. If fields A and
            // B both ask for order 1, B is moved to index 0 and then A is, which gives A, B;
            // walking forward would give B, A. The fields are found by name, so moves already made
            // do not disturb the search.
            for (int seq = int(fields.size()); seq >= 1; --seq) {
                TColumn* column = GridColumnOf(grid, fields[seq - 1].toLatin1().constData());
                if (hideUnlisted)
                    column->SetVisible(false);
                const TTemplateLayoutRow* row = FindTemplateRow(rows, section, seq);
                if (!row)
                    continue;
                column->SetVisible(row->Visible);
                if (!row->Caption.isEmpty())
                    column->Title().SetCaption(row->Caption);
                // The template counts places from 1 and the grid from 0: order 3 becomes index 2.
                // An order of 0 or less gives index 0, and one beyond the last column gives the
                // last index.
                if (row->HasOrder)
                    column->SetIndex(std::clamp(row->Order - 1, 0, grid->Columns().Count() - 1));
            }
            grid->EndUpdateLayout();
        };
        QStringList material{QStringLiteral("MATERIALNO"), QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("MATERIALQTY"),
                             QStringLiteral("UNIT"), QStringLiteral("CostUnit"), QStringLiteral("TOTALCOST")};
        QStringList expense{QStringLiteral("EXPENSENO"), QStringLiteral("EXPENSENAME"), QStringLiteral("CONVHOUR"),
                            QStringLiteral("STANDARDCOST"), QStringLiteral("COST")};
        for (int i = 1; i <= 10; ++i) {
            material << QStringLiteral("ITEMRESERVED%1").arg(i);
            expense << QStringLiteral("RESERVED%1").arg(i);
        }
        material << QStringLiteral("ItemImage");
        place(grdMaterial, 2, material, true);
        place(grdExpense, 6, expense, false);
    }
    // Has to follow the template step, since a template row may have made a cost or unit column
    // visible. For those columns the right or the preference has the last word.
    ApplyRights();
    // Hiding and moving columns can leave the selection on a hidden one, so both grids go back to
    // their first visible column.
    grdMaterial->SetSelectedIndex(FirstShownGridColumn(grdMaterial));
    grdExpense->SetSelectedIndex(FirstShownGridColumn(grdExpense));
}

void TfrmBOM::ApplyRights()
{
    const bool materialCosts = FModule->UserHasRight(QStringLiteral("STDCOSTR"));
    const bool conversionCosts = FModule->UserHasRight(QStringLiteral("CONVSTDCOSTR"));
    GridColumnOf(grdMaterial, "CostUnit")->SetVisible(materialCosts);
    GridColumnOf(grdMaterial, "TOTALCOST")->SetVisible(materialCosts);
    GridColumnOf(grdExpense, "STANDARDCOST")->SetVisible(conversionCosts);
    GridColumnOf(grdExpense, "COST")->SetVisible(conversionCosts);
    // A material's unit is chosen only in a company that keeps more than one unit per item.
    const TPreferenceData* preferences = GetPreferenceData();
    // If the preferences are not available the unit column is hidden, as in a company with one
    // unit per item.
    GridColumnOf(grdMaterial, "UNIT")->SetVisible(preferences && preferences->MultiUnit);
    lblTotalCaption->setVisible(materialCosts || conversionCosts);
    lblTotal->setVisible(materialCosts || conversionCosts);
    btnPrevious->setEnabled(FModule->UserHasRight(QStringLiteral("BOMV")) || FModule->UserHasRight(QStringLiteral("BOME")));
}

// Called by the constructor and by the module whenever it reports new totals. With materials of
// 1,500 and conversion costs of 250.5 the tabs show each amount and the label shows 1,750.5; only
// the tabs put a negative amount in parentheses.
void TfrmBOM::ShowTotals(Currency material, Currency conversion)
{
    Pages->setTabText(0, Format(MT::BOM_TOTAL.Text(), {PRS::STR_MATERIAL.Text(), ShownTotal(material, true)}));
    Pages->setTabText(1, Format(MT::BOM_TOTAL.Text(), {PRS::STR_COST.Text(), ShownTotal(conversion, true)}));
    lblTotal->setText(ShownTotal(material + conversion, false));
}

void TfrmBOM::ShowReferenceToProduct()
{
    // The state is taken from the module and not from the check box, so the box and the controls
    // that depend on it follow what the bill really holds.
    const bool on = FModule->ReferenceToProduct();
    cbReferenceToProduct->setChecked(on);
    for (QWidget* w : std::initializer_list<QWidget*>{lblItemName, edtItemNo, btnSelectItemRef, cboUnit, lblItemImage})
        w->setEnabled(on);
}

void TfrmBOM::ReferenceToProductClicked(bool on)
{
    RunGuarded([&] {
        // Only a header at rest is put into edit. One already being edited or inserted is left
        // alone, so its unposted values stay.
        if (FModule->tblBOM.State() == TDataSetState::dsBrowse)
            FModule->tblBOM.Edit();
        FModule->SetReferenceToProduct(on);
        FModule->ReferenceToProductItemName = edtItemNo->text();
    });
    // The click has already changed the check box. Reading the module again puts the box back if
    // the change did not take.
    ShowReferenceToProduct();
}

void TfrmBOM::FocusOn(QWidget* w)
{
    // A disabled control cannot take the focus; the product box is one while the bill has no
    // reference to a product. Such a request is dropped before the control would be made visible.
    if (!w || !w->isEnabled())
        return;
    // A control on a hidden page cannot receive the focus, so its page is brought forward first.
    // For a header box no page matches and the open one stays.
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->isAncestorOf(w))
            Pages->setCurrentIndex(i);
    // The template may have hidden the box; it is shown so that the clerk sees where the focus
    // went.
    w->setVisible(true);
    w->setFocus(Qt::OtherFocusReason);
}

void TfrmBOM::FillUnitPickList()
{
    // The pick list belongs to the whole column while the units belong to the item of the current
    // line, so it is filled again whenever the cell may have changed: on entering a column, on a
    // click and after Up or Down. In any other column no query is run.
    if (grdMaterial->SelectedIndex() != GridColumnOf(grdMaterial, "UNIT")->Index())
        return;
    RunGuarded([this] {
        QStringList units;
        FModule->qryMaterialUnit.OpenForItem(FModule->tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->AsString());
        FModule->qryMaterialUnit.GetUnits(units);
        GridColumnOf(grdMaterial, "UNIT")->SetPickList(units);
    });
}

bool TfrmBOM::CommitOpenEditor()
{
    return RunGuarded([this] {
        // What is typed into a bound box or an open line cell goes to the bill.
        QWidget* focused = QApplication::focusWidget();
        // The box with the focus may hold text its field has not received yet, for example when a
        // command comes from the keyboard and the focus never moves. The window is compared
        // because the focused box can belong to another form; the cast gives null for other kinds
        // of control.
        if (auto* e = dynamic_cast<TDBEdit*>(focused); e && e->window() == this && !e->ReadOnly())
            e->UpdateRecord();
        for (TNvDBGrid* grid : {grdMaterial, grdExpense})
            if (grid->EditorMode())
                grid->SetEditorMode(false);
    });
}

bool TfrmBOM::HasUnsavedWork()
{
    TDataSet& h = FModule->tblBOM;
    if (!Editing(h) && !Editing(FModule->tblBOMMatDet) && !Editing(FModule->tblBOMProdExpenseDet))
        return false;
    // A new bill nothing was typed into is let go without a question.
    const auto value = [&h](const char* f) { return h.FieldByName(QLatin1String(f)); };
    // One filled value is enough to count as work. A description of blanks alone does not count,
    // nor does a quantity of 0, but a single line in either grid does.
    return !value("DESCRIPTION")->AsString().trimmed().isEmpty() || !value("ITEMNO")->AsString().isEmpty() ||
           value("QTYBUILD")->AsCurrency() != Currency() || value("MINQTY")->AsCurrency() != Currency() ||
           !FModule->tblBOMMatDet.IsEmpty() || !FModule->tblBOMProdExpenseDet.IsEmpty();
}

TManufactureDM& TfrmBOM::EntryModule() { return *FModule; }

void TfrmBOM::PickProduct()
{
    // A second item search is not opened over one that is still open.
    if (IsItemSearchOpen())
        return;
    const QString chosen = SearchItem ? SearchItem(edtItemNo->text(), true) : QString();
    // An empty answer means nothing was chosen, or that no search function is set; the product
    // then stays as it is and the header is not put into edit.
    if (chosen.isEmpty())
        return;
    FModule->CheckProductIsInventoryPart(chosen);
    if (FModule->tblBOM.State() == TDataSetState::dsBrowse)
        FModule->tblBOM.Edit();
    FModule->tblBOM.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(chosen);
}

void TfrmBOM::PickMaterial()
{
    if (IsItemSearchOpen())
        return;
    // The quantity column is passed as a position, so it is looked up at each call and stays right
    // after the template has moved columns. The false in the search call selects the material
    // items instead of the product items.
    PickGridLine(grdMaterial, FModule->tblBOMMatDet, QStringLiteral("MATERIALNO"), GridColumnOf(grdMaterial, "MATERIALQTY")->Index(),
                 FSearching,
             [this](const QString& typed) { return SearchItem ? SearchItem(typed, false) : QString(); });
}

void TfrmBOM::PickExpense()
{
    PickGridLine(grdExpense, FModule->tblBOMProdExpenseDet, QStringLiteral("EXPENSENO"), GridColumnOf(grdExpense, "CONVHOUR")->Index(),
                 FSearching,
             [this](const QString& typed) { return SearchExpense ? SearchExpense(typed) : QString(); });
}

void TfrmBOM::NewMaterial()
{
    TDataSet& m = FModule->tblBOMMatDet;
    // The order counts: the page is brought forward so that the grid can take the focus, then the
    // line is appended, and the search comes last because its result belongs to that new line.
    Pages->setCurrentIndex(0);
    FocusOn(grdMaterial);
    AppendLine(m);
    grdMaterial->SetSelectedIndex(GridColumnOf(grdMaterial, "MATERIALNO")->Index());
    PickMaterial();
}

void TfrmBOM::NewExpense()
{
    TDataSet& e = FModule->tblBOMProdExpenseDet;
    Pages->setCurrentIndex(1);
    FocusOn(grdExpense);
    AppendLine(e);
    grdExpense->SetSelectedIndex(GridColumnOf(grdExpense, "EXPENSENO")->Index());
    // The line just appended is still untouched when the search takes the focus. The focus watch
    // in BuildControls lets such a line go only when the focus moves to another control of this
    // window, so a search in a window of its own leaves it in place.
    PickExpense();
}

void TfrmBOM::DeleteLine()
{
    // The open page decides which list loses its current line, not the focus; both grids' menus
    // share this method.
    DeleteCurrentLine(Pages->currentIndex() == 0 ? static_cast<TDataSet&>(FModule->tblBOMMatDet)
                                                 : static_cast<TDataSet&>(FModule->tblBOMProdExpenseDet));
}

void TfrmBOM::PrintBill(bool onScreen)
{
    PrintEntry([this](const QString& right) { return FModule->UserHasRight(right); }, "BOMC", "BOME", [&] {
        auto report = std::make_unique<TfrxReport>();
        FModule->PrepareReport(*report);
        // The hook gets the finished report before it is shown. It must run ahead of the next
        // call, which moves the report away and leaves this pointer empty.
        if (BillPrintHook())
            BillPrintHook()(*report, onScreen);
        ShowInventoryReport(std::move(report), windowTitle(), onScreen);
    });
}

void TfrmBOM::WndProc(const TMessageEvent& message)
{
    // The numbers are the field tags set in the constructor. When the message was such a request
    // it has been dealt with, and the rest is skipped.
    if (RunAskedSearch(message, {{3, [this] { PickExpense(); }}, {4, [this] { PickMaterial(); }}}))
        return;
    switch (message.Msg) {
    case WM_BOM_NEWITEM:
        // An item made in the item search: the product's, or the current material line's.
        TakeNewItem(FNewItemBuffer, [this](const QString& item) {
            // SearchItem set this mark when the search began. A product goes into the header,
            // which may first need to be put into edit; anything else goes to the current material
            // line.
            if (FNewItemForProduct) {
                if (FModule->tblBOM.State() == TDataSetState::dsBrowse)
                    FModule->tblBOM.Edit();
                FModule->tblBOM.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
                return;
            }
            PutNewItem(grdMaterial, FModule->tblBOMMatDet, QStringLiteral("MATERIALNO"), item);
        });
        return;
    case WM_NV_APPLYPAGEPARAMS: {
        // The page opened the window for a memorized bill: it is copied into the new one.
        const int memorizedID = property("MemorizedID").toInt();
        // A window without this property reads 0 and copies nothing.
        if (memorizedID > 0)
            RunGuarded([&] {
                TIBSQL& q = FModule->GetMiscSQL();
                q.SetSQLText(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = :ID"));
                q.ParamByName(QStringLiteral("ID")).SetAsInteger(memorizedID);
                q.ExecQuery();
                // CopyDetailFromMemorized works with numbers, so the ID is turned into one here.
                // An ID that no longer exists gives an empty number and no copy.
                const QString number = q.Eof() ? QString() : q.Fields(0).AsString();
                // The number has been taken out of the row by now. Closing the module's query
                // before the copy leaves it free for other use.
                q.Close();
                if (!number.isEmpty())
                    FModule->CopyDetailFromMemorized({number});
            });
        // A new bill also takes the header values of the memorized one, the product among them, so
        // the product mark and its controls are read again.
        ShowReferenceToProduct();
        return;
    }
    case WM_BOM_NEWEXPENSE:
        // LParam is the key of the new conversion cost; 0 or less means there is none to append.
        if (message.LParam > 0)
            RunGuarded([&] {
                Pages->setCurrentIndex(1);
                FModule->AppendExpenseByID(int(message.LParam));
            });
        return;
    default:
        break;
    }
    TfrmActivity::WndProc(message);
}

bool TfrmBOM::eventFilter(QObject* watched, QEvent* event)
{
    // "Product Image" opens the product's picture.
    if (watched == lblItemImage && event->type() == QEvent::MouseButtonRelease && lblItemImage->isEnabled()) {
        ShowItemImageFromGrid(nullptr, FModule->tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString());
        return true;
    }
    if (watched == edtBOMNo) {
        // Keeps the number as it was on entry, for Esc to put back.
        if (event->type() == QEvent::FocusIn)
            FNumberOnEntry = edtBOMNo->text();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A quote is never part of a number.
            if (key->text() == QLatin1String("'"))
                return true;
            // Esc puts back the number the box held when the clerk came into it.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && edtBOMNo->text() != FNumberOnEntry) {
                edtBOMNo->setText(FNumberOnEntry);
                // The module holds its own copy of the number, so it is set together with the box.
                // The event is then consumed, and Esc does not reach the window as well; with an
                // unchanged number it passes on.
                FModule->NumberText = FNumberOnEntry;
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            QString text = edtBOMNo->text();
            // Pasted text does not come through the key test above, so quotes are also removed on
            // leaving: B'01 becomes B01. A number of blanks only becomes empty, while blanks
            // around other text stay. Box and module are written only if something changed, and
            // the event goes on to the box.
            text.remove(QLatin1Char('\''));
            if (text.trimmed().isEmpty())
                text.clear();
            if (text != edtBOMNo->text()) {
                edtBOMNo->setText(text);
                FModule->NumberText = text;
            }
        }
    }
    // Up or Down on the unit of a material line offers that line's own units.
    if (watched == grdMaterial && event->type() == QEvent::KeyRelease) {
        // The key's release is used because the filter sees an event before the grid does: at the
        // press the grid would still be on the old line and would offer that line's units.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            FillUnitPickList();
    }
    // Entering the conversion lines from another control begins at their first column.
    if (watched == grdExpense && event->type() == QEvent::FocusIn) {
        // The reason tells a clerk's entry by Tab or mouse from a focus set by code. NewExpense
        // and FocusOn use OtherFocusReason, so the column they rely on is not changed here.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            grdExpense->SetSelectedIndex(GridColumnOf(grdExpense, "EXPENSENO")->Index());
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- registration

void RegisterBOMWindow()
{
    // Only the recipe for making the window is stored. The database and the signed-in user are
    // read when a page is opened, so a window gets those current at that moment, and the page's
    // record ID names the bill to open.
    RegisterPageForm(QStringLiteral("TfrmBOM"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmBOM>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
}
