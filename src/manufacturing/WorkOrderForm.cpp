/*
 * Builds the entry window for one work order and binds its header, jobs, materials and conversion
 * costs to the datasets of TdmWorkOrder. The constructor makes the data sources, then the module
 * and the controls, and joins them before the document is opened. Buttons, menus and grid keys run
 * a search or a method of the module, and the module answers through events that move the focus,
 * ask a question, refresh the job counter or apply the templates. Template layouts set captions
 * and columns, after which the user's rights hide the costs again. Item searches and the person
 * and department cards report back as window messages, taken in WndProc. The end of the code
 * registers the production windows under the names their pages ask for.
 */
#include "manufacturing/WorkOrderForm.h"
#include "manufacturing/ProdMatStatForm.h"
#include "manufacturing/ProductRequestForm.h"
#include "manufacturing/ProductStatusReport.h"
#include "manufacturing/ProductResultCost.h"
#include "posting/ProductionPEUnit.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "core/UtilityDialog.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "manufacturing/MaterialReleaseForm.h"
#include "manufacturing/ProdMatResultForm.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionFormParts.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/BOMSearchForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "vcl/IconTheme.h"
#include "ui/SICMHistoryForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace PRS = ProjectResourceString;
namespace PT = ProductionText;
namespace PF = ProductionFields;

namespace {

// Hands out a reference to one function-local object, so SetPrintHook can assign it and ShowReport
// can call it. It is created at the first call and shared by the work order windows of the
// process, not kept per window.
std::function<void(TfrxReport&, const QString&, bool)>& WorkOrderPrintHook()
{
    static std::function<void(TfrxReport&, const QString&, bool)> hook;
    return hook;
}

// The new item the item search made is written here by the search.
constexpr unsigned WM_WO_NEWITEM = 1030;
// The page hands over the memorized work order to copy.
constexpr unsigned WM_WO_COPYMEMORIZED = 2248;

} // namespace

// Takes effect from the next ShowReport on. An empty function switches the hook off, because
// ShowReport tests it before calling.
void TfrmWorkOrder::SetPrintHook(std::function<void(TfrxReport&, const QString&, bool)> hook)
{
    WorkOrderPrintHook() = std::move(hook);
}

// The order of the steps matters. The controls are given the data sources while they are built,
// and BuildControls already uses the module's tblWO for the number box, so both must exist first.
// BindModule then needs the finished controls, because its handlers use the number box, the date
// box and the grids. OpenEntry comes after the binding, so the handlers are in place when the
// document loads.
TfrmWorkOrder::TfrmWorkOrder(QWidget* owner, TIBDatabase* database, int workOrderID, int userID, int memorizedDetailID)
    : TfrmProductionEntry(owner), FDatabase(database), FUserID(userID)
{
    MakeSources({&FHeaderSource, &FJobSource, &FMaterialSource, &FExpenseSource, &FTemplateSource, &FFormulaSource, &FPersonSource,
                 &FDepartmentSource});
    // The window's own name, which its language file bears.
    constexpr const char* WindowName = "frmWorkOrder";
    NameEntry(WindowName, PT::CAP_WORKORDER.Text(), 1000, 680);
    FModule = std::make_unique<TdmWorkOrder>(EntryPrerequisite(database, userID, workOrderID));
    // These functions look up FModule when they run and do not hold the module themselves. 145 is
    // the document type that the module also uses for its transaction history.
    SetMemorized({database, 145, userID, [this](const QStringList& numbers) { FModule->CopyFromMemorized(numbers); },
                  [this](const QString& number, const QString& description, bool administrator) {
                      return FModule->Memorize(number, description, administrator);
                  }});
    BuildControls();
    BindModule();
    LoadEntryLanguage({grdJob, grdMaterial, grdExpense});
    OpenEntry(workOrderID);
    // The searches are kept as replaceable functions, and the Pick methods test them before
    // calling. Products must be in inventory groups 2 or 3, while materials may be in any group
    // except 3 and 4, so an item of group 2 can serve as both. The condition rgt - Lft = 1 keeps
    // items without children: 4 and 5 pass, 4 and 9 do not.
    SearchItem = [this](const QString& typed, bool product) {
        return SearchItemDialog(FDatabase, FModule->WorkTransaction(),
                                product ? QStringLiteral("Where i.ItemNo<>'0' and i.Suspended <> 1 And ItemType=0 and InventoryGroup "
                                                         "in (2,3) and (i.rgt-i.Lft)=1 ")
                                        : QStringLiteral("Where i.ItemNo<>'0' and i.Suspended <> 1 And ItemType=0 and InventoryGroup "
                                                         "not in (3,4) and (i.rgt-i.Lft)=1 "),
                                Handle(), &FNewItemBuffer, typed);
    };
    SearchExpense = [this](const QString& typed) { return SearchExpenseDialog(FDatabase, FModule->WorkTransaction(), typed); };
    // Gives -1 when the dialog is left without OK; PickBOM takes zero or less as nothing chosen.
    // Text already typed in the grid moves the search to the bill with that description. Suspended
    // bills are left out by the filter.
    SearchBOM = [this](const QString& typed) {
        TfrmSearchBOM search(nullptr, QStringLiteral("where b.SUSPENDED=0"), FModule->WorkTransaction(), FDatabase);
        search.AfterConstruction();
        if (!typed.isEmpty())
            search.FindByDescription(typed);
        return search.ShowModal() == mrOk ? search.GetSelectedBOMID() : -1;
    };
    // Also called at the end of ApplyTemplates. The call here hides the cost columns even when
    // opening the document applied no template.
    ApplyRights();
    ShowCostsInHomeCurrency();
    ShowJobCounter();
    // Posted instead of copied here, so the copy runs from the message loop once the window is
    // fully constructed. The LParam carries the ID of the memorized detail row, which WndProc
    // turns into the memorize number.
    if (memorizedDetailID > 0)
        PostMessage(Handle(), WM_WO_COPYMEMORIZED, WPARAM(0), LPARAM(memorizedDetailID));
    // Queued, because the window is not shown yet while its constructor runs; the focus is set
    // when the event loop gets control.
    QMetaObject::invokeMethod(this, [this] { edtWONo->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// Member objects are destroyed right after this body, but the child controls live on until the
// QWidget base class deletes them. The sources therefore have to be detached here, while the
// controls and the datasets both still exist.
TfrmWorkOrder::~TfrmWorkOrder()
{
    // The controls let go of the datasets before the module frees them.
    ReleaseSources({&FHeaderSource, &FJobSource, &FMaterialSource, &FExpenseSource, &FTemplateSource, &FFormulaSource, &FPersonSource,
                    &FDepartmentSource});
}

// Needs FModule and the data sources. The sources have no dataset yet, so nothing here may read a
// field; BindModule attaches the datasets later. The tab pages get their layouts before BuildGrids
// puts the grids in them.
void TfrmWorkOrder::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NewLabel(name, text); };
    const auto lookup = [this](const char* name, TDataSource* list, const char* field, const char* key, const char* shown) {
        return NewHeaderLookup(FHeaderSource.get(), name, list, field, key, shown);
    };
    const auto date = [this](const char* name, const char* field) {
        auto* d = new TDBDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->SetDataSource(FHeaderSource.get());
        d->SetDataField(QLatin1String(field));
        return d;
    };
    auto* main = new QVBoxLayout(this);

    // The tool bar: moves, memorized orders, sales orders, releases and results, printing.
    QHBoxLayout* tools = NewToolRow();
    const TMemorizeCommands memorize = NewMemorizeButton("Get from Memorize", "mnuGetMemorize", "mnuSaveMemorize");
    MemorizeButton = memorize.Button;
    btnSelectSO = new QPushButton(QStringLiteral("Select SO"), this);
    btnSelectSO->setObjectName(QStringLiteral("btnSelectSO"));
    ReleaseButton = NewEntryToolButton(this, "ReleaseButton", "Release", "go-next", QStyle::SP_ArrowForward);
    auto* popRelease = new QMenu(this);
    popRelease->setObjectName(QStringLiteral("popRelease"));
    QAction* release = popRelease->addAction(QStringLiteral("Release"));
    release->setObjectName(QStringLiteral("mnuRelease"));
    QAction* result = popRelease->addAction(QStringLiteral("Result"));
    result->setObjectName(QStringLiteral("mnuResult"));
    ReleaseButton->setMenu(popRelease);
    // The button's face repeats the command used last, kept in FLastWasRelease, while its arrow
    // opens the menu with both commands.
    ReleaseButton->setPopupMode(QToolButton::MenuButtonPopup);
    for (QWidget* w : std::initializer_list<QWidget*>{MemorizeButton, btnSelectSO, ReleaseButton})
        tools->addWidget(w);
    tools->addStretch(1);
    lblTitle = NewTitle("lblTitle", "Work Order");
    tools->addWidget(lblTitle);
    btnPreview = new QToolButton(this);
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    btnPreview->setText(QStringLiteral("Pre&view"));
    btnPreview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    popPreview = new QMenu(this);
    popPreview->setObjectName(QStringLiteral("popPreview"));
    // The row's position is cast to PrintKind in the loop below, so these rows must stay in the
    // order of that enumeration's values. Inserting a row in the middle would make the later items
    // print another document.
    const std::pair<const char*, const char*> printItems[] = {
        {"mnuWorkOrder", "&Work Order"}, {"mnuFormula", "WO Formula"}, {"mnuMaterialSlip", "Material Slip"}, {"mnuPrintWO", "Print WO"}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = popPreview->addAction(QString::fromLatin1(printItems[i].second));
        a->setObjectName(QLatin1String(printItems[i].first));
        connect(a, &QAction::triggered, this, [this, i] { Print(PrintKind(i)); });
    }
    btnPreview->setMenu(popPreview);
    // This button has no command of its own: a click opens the menu at once, unlike the release
    // button, whose face runs a command.
    btnPreview->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(btnPreview);
    main->addLayout(tools);

    // The header.
    auto* header = new QGridLayout;
    edtWONo = AddNumberBox(header, "lblWONo", "&WO No", "edtWONo");
    auto* lblStart = label("lblWODate", "&Start Date");
    header->addWidget(lblStart, 1, 0);
    edtWODate = date("edtWODate", "WODATE");
    lblStart->setBuddy(edtWODate);
    header->addWidget(edtWODate, 1, 1);
    auto* lblExpected = label("lblExpectedDate", "E&xpected Date");
    header->addWidget(lblExpected, 2, 0);
    edtExpectedDate = date("edtExpectedDate", "EXPECTEDDATE");
    lblExpected->setBuddy(edtExpectedDate);
    header->addWidget(edtExpectedDate, 2, 1);
    auto* lblPerson = label("lblPersonInCharge", "Person In C&harge");
    header->addWidget(lblPerson, 0, 2);
    // The lookup stores the key INCHARGEID in the header's PERSONINCHARGEID and shows INCHARGENAME
    // to the user. The other lookups follow the same pattern of header field, key and shown field.
    cboPersonInCharge = lookup("cboPersonInCharge", FPersonSource.get(), "PERSONINCHARGEID", "INCHARGEID", "INCHARGENAME");
    lblPerson->setBuddy(cboPersonInCharge);
    header->addWidget(cboPersonInCharge, 0, 3);
    auto* lblDepartment = label("lblProdDepartment", "Production &Department");
    header->addWidget(lblDepartment, 1, 2);
    cboProdDepartment =
        lookup("cboProdDepartment", FDepartmentSource.get(), "PRODDEPARTMENTID", "PRODDEPARTMENTID", "PRODDEPARTMENTNAME");
    lblDepartment->setBuddy(cboProdDepartment);
    header->addWidget(cboProdDepartment, 1, 3);
    auto* lblDescription = label("lblDescription", "Descr&iption");
    header->addWidget(lblDescription, 2, 2);
    edtDescription = new TDBMemo(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->SetDataSource(FHeaderSource.get());
    edtDescription->SetDataField(QStringLiteral("DESCRIPTION"));
    edtDescription->setMaximumHeight(48);
    // Without this the Tab key would put a tab character into the description and the user could
    // not leave the memo by keyboard.
    edtDescription->setTabChangesFocus(true);
    lblDescription->setBuddy(edtDescription);
    header->addWidget(edtDescription, 2, 3, 2, 1);
    header->addWidget(label("lblTemplate", "Template"), 0, 4);
    cboTemplate = lookup("cboTemplate", FTemplateSource.get(), "TEMPLATEID", "TemplateID", "TemplateName");
    header->addWidget(cboTemplate, 0, 5);
    header->addWidget(label("lblFormulaTemplate", "Formula Template"), 1, 4);
    cboFormulaTemplate = lookup("cboFormulaTemplate", FFormulaSource.get(), "FORMULATEMPLATEID", "TemplateID", "TemplateName");
    header->addWidget(cboFormulaTemplate, 1, 5);
    chkUpdateMR = new TDBCheckBox(this);
    chkUpdateMR->setObjectName(QStringLiteral("chkUpdateMR"));
    chkUpdateMR->setText(QStringLiteral("Auto &Update from Release"));
    chkUpdateMR->setToolTip(QStringLiteral("Check here to prevent further transactions from being entered"));
    chkUpdateMR->SetDataSource(FHeaderSource.get());
    chkUpdateMR->SetDataField(QStringLiteral("UPDATEMR"));
    // The checked and unchecked values are compared as text with UPDATEMR, so the field has to
    // hold 1 or 0 for the box to show its state.
    chkUpdateMR->SetValueChecked(QStringLiteral("1"));
    chkUpdateMR->SetValueUnchecked(QStringLiteral("0"));
    header->addWidget(chkUpdateMR, 2, 5);
    for (int i = 0; i < 5; ++i) {
        // Counting starts at 0 here but at 1 in the names and fields, so i = 0 makes lblReserved1
        // bound to RESERVED1. ApplyTemplates finds these controls again through the arrays, by the
        // zero-based number.
        const QByteArray name = "lblReserved" + QByteArray::number(i + 1);
        const QByteArray text = "Reserved " + QByteArray::number(i + 1) + ":";
        lblReserved[i] = label(name.constData(), text.constData());
        header->addWidget(lblReserved[i], 3 + i / 3, (i % 3) * 2 == 4 ? 4 : (i % 3) * 2);
        edtReserved[i] = new TDBEdit(this);
        edtReserved[i]->setObjectName(QStringLiteral("edtReserved%1").arg(i + 1));
        edtReserved[i]->SetDataSource(FHeaderSource.get());
        edtReserved[i]->SetDataField(QStringLiteral("RESERVED%1").arg(i + 1));
        edtReserved[i]->setMaxLength(80);
        header->addWidget(edtReserved[i], 3 + i / 3, (i % 3) * 2 + 1);
        // Reserved 3 to 5 show only when a template names them.
        lblReserved[i]->setVisible(i < 2);
        edtReserved[i]->setVisible(i < 2);
    }
    header->setColumnStretch(3, 1);
    main->addLayout(header);

    // The jobs, then the current job's lines.
    JobPages = new QTabWidget(this);
    JobPages->setObjectName(QStringLiteral("JobPages"));
    auto* jobs = new QWidget(JobPages);
    jobs->setObjectName(QStringLiteral("tsJob"));
    JobPages->addTab(jobs, PT::JOB_TAB.Text());
    Pages = NewLinePages("tsMaterial", "tsCost");
    // Each page needs a layout before BuildGrids runs, because a grid is added through
    // page->layout(), which would otherwise be null.
    for (QWidget* page : {jobs, Pages->widget(0), Pages->widget(1)})
        new QVBoxLayout(page);
    BuildGrids();
    main->addWidget(JobPages, 3);
    main->addWidget(Pages, 2);

    auto* buttons = new QHBoxLayout;
    btnGetFromBOM = new QPushButton(QStringLiteral("Get from BOM"), this);
    btnGetFromBOM->setObjectName(QStringLiteral("btnGetFromBOM"));
    buttons->addWidget(btnGetFromBOM);
    AddSaveButtons(buttons);
    main->addLayout(buttons);
    // The number box gets no data source or field here, unlike the other header controls.
    // FollowNumberEdit ties it to tblWO, and the module writes a changed number back through
    // OnNumberChanged.
    FollowNumberEdit(edtWONo, FModule->tblWO);
    // A person or department made on the spot: its card tells the saved ID back (2051, 2050).
    const auto newEntry = [this](TDBLookupComboBox* lookup, const QString& text, const QString& page, unsigned message) {
        lookup->SetEmptyEntry(QStringLiteral("<") + text + QStringLiteral(">"), [this, page, message] {
            TRegisterShowPage* pages = GetRegisterShowPage();
            if (!pages)
                return;
            // The parameters belong to the shared registry, so values left from a page opened
            // earlier are cleared before the caller's handle and message are set.
            pages->ClearParams();
            pages->Params().CallerHandle = Handle();
            pages->Params().CallerMessage = int(message);
            pages->ShowPage(page);
        });
    };
    newEntry(cboPersonInCharge, PT::NEW_PERSON_IN_CHARGE.Text(), QStringLiteral("TShowPage_PersonInCharge"), WM_WO_NEWPERSON);
    newEntry(cboProdDepartment, PRS::STR_NEWPRODDEPARTMENT.Text(), QStringLiteral("TShowPage_ProdDepartment"), WM_WO_NEWDEPARTMENT);
    // The person list is wide enough for number, name and title.
    cboPersonInCharge->view()->setMinimumWidth(430);
    connect(memorize.Get, &QAction::triggered, this, [this] {
        FLastWasGetMemorize = true;
        GetFromMemorize();
    });
    connect(memorize.Save, &QAction::triggered, this, [this] {
        FLastWasGetMemorize = false;
        SaveMemorize();
    });
    // The button's face repeats the menu command chosen last, as remembered by the two handlers
    // above.
    connect(MemorizeButton, &QToolButton::clicked, this, [this] { FLastWasGetMemorize ? GetFromMemorize() : SaveMemorize(); });
    connect(btnSelectSO, &QPushButton::clicked, this, [this] { SelectSalesOrders(); });
    connect(release, &QAction::triggered, this, [this] {
        FLastWasRelease = true;
        OpenReleaseOrResult(true);
    });
    connect(result, &QAction::triggered, this, [this] {
        FLastWasRelease = false;
        OpenReleaseOrResult(false);
    });
    connect(ReleaseButton, &QToolButton::clicked, this, [this] { OpenReleaseOrResult(FLastWasRelease); });
    // Adds the bill to the current job and leaves the job's own description and product alone,
    // since PickBOM gets false. It needs a job to work on, so an empty list makes the button do
    // nothing.
    connect(btnGetFromBOM, &QPushButton::clicked, this, [this] {
        if (!FModule->tblWODet.IsEmpty())
            RunGuarded([this] { PickBOM(false); });
    });
    // Comes last because the list copies the button pointers, so each button must have been made
    // by then.
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview, btnSelectSO, ReleaseButton});
}

// Creates the three grids, their hidden free columns, the drawing of special cells, the menus and
// the key handling. The jc, mc and ec constants used across the window number the columns as they
// are built here, so a column added in the middle means adjusting them. Free columns are therefore
// appended after the fixed ones.
void TfrmWorkOrder::BuildGrids()
{
    const auto build = [this](QWidget* page, const char* name, TDataSource* source, std::initializer_list<TLineColumn> columns) {
        TNvDBGrid* grid = NewColumnGrid(page, name, source, columns);
        // The first column of each grid carries the button that opens its search: the bill for a
        // job, the item for a material, the conversion cost for an expense.
        grid->ExColumn(0)->SetButtonStyle(cbsEllipsis);
        page->layout()->addWidget(grid);
        // Lets eventFilter see the grid's focus changes and put the selection on the first column
        // when Tab is used.
        grid->installEventFilter(this);
        return grid;
    };
    std::initializer_list<TLineColumn> jobColumns{{"JOBDESCRIPTION", "Job Description", 200, false},
                                                 {"ITEMNO", "Ref Product", 110, false},
                                                 {"QUANTITY", "Vol", 80, false},
                                                 {"UNIT", "Unit", 55, false},
                                                 {"TOTALCOST", "Total Cost", 120, true},
                                                 {"SONO", "SO No.", 90, true},
                                                 {"FINISHED", "Finished", 140, true},
                                                 {"CLOSE", "Close", 50, true}};
    grdJob = build(JobPages->widget(0), "grdJob", FJobSource.get(), jobColumns);
    grdJob->ExColumn(jcProduct)->SetButtonStyle(cbsEllipsis);
    grdMaterial = build(Pages->widget(0), "grdMaterial", FMaterialSource.get(),
                        {{"ITEMNO", "Item No", 110, false},
                         {"ITEMDESCRIPTION", "Item Description", 220, true},
                         {"QUANTITY", "Quantity", 90, false},
                         {"UNIT", "Unit", 55, false},
                         {"COST", "Std Cost/Unit", 110, true},
                         {"TOTALCOST", "Total Cost", 120, true},
                         {"QTYTAKEN", "Taken", 90, true}});
    grdExpense = build(Pages->widget(1), "grdExpense", FExpenseSource.get(),
                       {{"EXPENSENO", "Cost No", 110, false},
                        {"EXPENSENAME", "Cost Description", 220, true},
                        {"QUANTITY", "Hour", 90, false},
                        {"STANDARDCOST", "Standard Cost", 120, true},
                        {"TotalCost", "Total Cost", 120, true}});
    // The ten free fields of jobs, materials and costs, hidden until a template names them.
    static const char* const jobFree[] = {"ITEMRESERVED1", "ITEMRESERVED2", "ITEMRESERVED3", "ITEMRESERVED4", "ITEMRESERVED5",
                                          "ITEMRESERVED6", "ITEMRESERVED7", "ITEMRESERVED8", "ITEMRESERVED9", "ITEMRESERVED10"};
    static const char* const lineFree[] = {"RESERVED1", "RESERVED2", "RESERVED3", "RESERVED4", "RESERVED5",
                                           "RESERVED6", "RESERVED7", "RESERVED8", "RESERVED9", "RESERVED10"};
    static const char* const freeTitles[] = {"Reserved 1", "Reserved 2", "Reserved 3", "Reserved 4", "Reserved 5",
                                             "Reserved 6", "Reserved 7", "Reserved 8", "Reserved 9", "Reserved 10"};
    for (TNvDBGrid* grid : {grdJob, grdMaterial, grdExpense})
        for (int i = 0; i < 10; ++i) {
            AddColumns(grid, {{grid == grdJob ? jobFree[i] : lineFree[i], freeTitles[i], 90, false}});
            // The column just added is the last one, hence Count() - 1. ApplyLayoutToGrid makes it
            // visible when the template lists it as visible.
            grid->Columns()[grid->Columns().Count() - 1]->SetVisible(false);
        }
    // The picture column of the materials, last: the material's picture opens from it.
    AddColumns(grdMaterial, {{"ItemImage", "Image", 50, true}});
    grdMaterial->OnDrawColumnCell = [this](TDBGrid*, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (column && column->FieldName() == QLatin1String("ItemImage")) {
            // Static, so the icon is rendered once at the first painted cell and reused for later
            // cells and windows.
            static const QPixmap picture =
                ThemeIcon(QStringLiteral("image-x-generic"), QStyle::SP_FileDialogContentsView).pixmap(16, 16);
            DrawItemImageCell(column, rect, picture);
        }
    };
    grdMaterial->OnCellClick = [this](TColumn* column) {
        if (column && column->FieldName() == QLatin1String("ItemImage") && FModule->tblWODetMat.Active() &&
            !FModule->tblWODetMat.IsEmpty())
            ShowItemImageFromGrid(column, FModule->tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString());
        // A click may land on the unit of another line: its own units are offered.
        FillUnitPickList(grdMaterial);
    };
    // The closed mark of a job drawn as a box, ticked when the job is not open.
    grdJob->OnDrawColumnCell = [this](TDBGrid*, const QRect& rect, int, TColumn* column, TGridDrawState state) {
        (void)state;
        if (column->FieldName() != QLatin1String("CLOSE"))
            return;
        // There is no painter outside a paint pass; the cell is then left alone.
        QPainter* p = grdJob->Canvas().Painter();
        if (!p)
            return;
        // The box leaves three pixels above and below and stops growing at 14. A row 16 pixels
        // high gives a box of 10, a row of 30 gives 14.
        const int side = std::min(rect.height() - 6, 14);
        const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        p->save();
        // Covers whatever is in the cell before the box is drawn, in the highlight colour on a
        // selected row. The one-pixel inset leaves the grid lines visible.
        p->fillRect(rect.adjusted(1, 1, -1, -1), (state & gdSelected) ? grdJob->palette().highlight() : grdJob->palette().base());
        p->setPen(grdJob->palette().text().color());
        p->drawRect(box);
        // STATUS is read from the dataset's current record, not from a row passed in, so the tick
        // relies on the grid having the dataset on the row it paints. Both a finished job (1) and
        // a closed one (2) get the tick.
        if (FModule->tblWODet.Active() && !FModule->tblWODet.IsEmpty() &&
            FModule->tblWODet.FieldByName(QStringLiteral("STATUS"))->AsInteger() != 0) {
            p->drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
            p->drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 2, box.top() + 3);
        }
        p->restore();
    };
    // The CLOSE column is read-only, so a click on it switches the job's status through the module
    // and opens no editor.
    grdJob->OnCellClick = [this](TColumn* column) {
        if (column && column->FieldName() == QLatin1String("CLOSE"))
            ToggleClosed();
    };

    // Builds a grid's context menu with New and Delete plus the extra entries. The name is the
    // prefix of the standard actions, so popJob gets popJobNew and popJobDelete. The extra list is
    // captured by value, because the callback has to keep its own copy.
    const auto menu = [this](TNvDBGrid* grid, const char* name, QList<std::pair<const char*, const char*>> extra) {
        return NewLineMenu(
            grid, name, QLatin1String(name) + QStringLiteral("New"), QLatin1String(name) + QStringLiteral("Delete"),
            [this, grid] { NewLine(grid); }, [this, grid] { DeleteLine(grid); },
            [extra](QMenu* pop) {
                QList<QAction*> actions;
                for (const auto& [object, text] : extra) {
                    QAction* a = pop->addAction(QString::fromLatin1(text));
                    a->setObjectName(QLatin1String(object));
                    actions << a;
                }
                return actions;
            });
    };
    // The doubled ampersand in a menu text shows as a single one; one alone would underline the
    // next character as a shortcut.
    popJob = menu(grdJob, "popJob",
                  {{"mnuDeleteEmpty", "Delete - Empty Mat/Cost"},
                   {"mnuDeleteDetails", "Delete Material && Cost"},
                   {"mnuUpdateStdCost", "Update Standard Cost"},
                   {"mnuMaterialRelease", "Material Release"},
                   {"mnuProductResult", "Product Result"}});
    popMaterial = menu(grdMaterial, "popMaterial", {{"mnuMaterialStdCost", "Get Standard Cost"}});
    popExpense = menu(grdExpense, "popExpense", {{"mnuExpenseStdCost", "Get Standard Cost"}});
    // Finds an entry by the object name given in the lists above. The names must match exactly:
    // findChild gives null for an unknown one, and connecting to null attaches nothing.
    const auto action = [](QMenu* pop, const char* name) { return pop->findChild<QAction*>(QLatin1String(name)); };
    connect(action(popJob, "mnuDeleteEmpty"), &QAction::triggered, this, [this] { RunGuarded([this] { FModule->DeleteEmptyLines(); }); });
    connect(action(popJob, "mnuDeleteDetails"), &QAction::triggered, this,
            [this] { RunGuarded([this] { FModule->DeleteLineDetails(); }); });
    connect(action(popJob, "mnuUpdateStdCost"), &QAction::triggered, this,
            [this] { RunGuarded([this] { FModule->UpdateLineStandardCosts(); }); });
    connect(action(popMaterial, "mnuMaterialStdCost"), &QAction::triggered, this,
            [this] { RunGuarded([this] { FModule->GetMaterialStandardCost(); }); });
    connect(action(popExpense, "mnuExpenseStdCost"), &QAction::triggered, this,
            [this] { RunGuarded([this] { FModule->GetExpenseStandardCost(); }); });
    connect(action(popJob, "mnuMaterialRelease"), &QAction::triggered, this, [this] { ShowJobHistory(true); });
    connect(action(popJob, "mnuProductResult"), &QAction::triggered, this, [this] { ShowJobHistory(false); });

    // The product column opens the item search; a button in another column, which as built is the
    // job description, opens the bill search and lets the bill replace the job's header.
    grdJob->OnEditButtonClick = [this](TDBGrid*) {
        RunGuarded([this] { grdJob->SelectedIndex() == jcProduct ? PickProduct() : PickBOM(true); });
    };
    // A double click can land on a column without a button, so both columns are tested by name
    // here and other cells do nothing.
    grdJob->OnDblClick = [this](TDBGrid*) {
        if (grdJob->SelectedIndex() == jcJobDescription)
            RunGuarded([this] { PickBOM(true); });
        else if (grdJob->SelectedIndex() == jcProduct)
            RunGuarded([this] { PickProduct(); });
    };
    grdMaterial->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickMaterial(); }); };
    grdMaterial->OnDblClick = [this](TDBGrid*) {
        if (grdMaterial->SelectedIndex() == mcItemNo)
            RunGuarded([this] { PickMaterial(); });
    };
    grdExpense->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickExpense(); }); };
    grdJob->OnColEnter = [this](TDBGrid*) { FillUnitPickList(grdJob); };
    grdMaterial->OnColEnter = [this](TDBGrid*) { FillUnitPickList(grdMaterial); };
    for (TNvDBGrid* grid : {grdJob, grdMaterial, grdExpense})
        HookLineKeys(
            grid,
            [this, grid](QChar& key) {
                // In the close column a space switches the status. Every other key is swallowed
                // too, by clearing it and returning true, so no text can be typed there. Elsewhere
                // false lets the grid handle the key normally.
                if (grid != grdJob || grdJob->SelectedIndex() != jcClose)
                    return false;
                if (key == QLatin1Char(' '))
                    ToggleClosed();
                key = QChar();
                return true;
            },
            true, [this, grid] { FillUnitPickList(grid); });
}

// Connects the finished controls to the module: datasets to the sources first, then the events
// through which the module reaches the window. The handlers capture this and use its controls, so
// it has to run after BuildControls.
void TfrmWorkOrder::BindModule()
{
    TdmWorkOrder& m = *FModule;
    BindSources({{&FHeaderSource, &m.tblWO}, {&FJobSource, &m.tblWODet}, {&FMaterialSource, &m.tblWODetMat},
                 {&FExpenseSource, &m.tblWODetExpense}, {&FTemplateSource, &m.qryTemplate}, {&FFormulaSource, &m.qryFormulaTemplate},
                 {&FPersonSource, &m.qryPersonInCharge}, {&FDepartmentSource, &m.qryProdDepartment}});
    m.OnWONoFocus = [this](QObject*) { FocusOn(edtWONo); };
    m.OnNumberFocus = [this](void*) { FocusOn(edtWONo); };
    m.OnExpectedDateFocus = [this](QObject*) { FocusOn(edtExpectedDate); };
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnDoTemplate = [this](QObject*) { ApplyTemplates(); };
    m.OnDoFormulaTemplate = [this](QObject*) { ApplyTemplates(); };
    // Anything other than the Yes button counts as no. For a question about suspended materials or
    // costs, no stops the fill.
    m.OnConfirmFromSO = [this](QObject*, const QString& question, bool& answer) {
        answer = MessageDlg(question, TMsgDlgType::mtInformation, mbYes | mbNo) == mrYes;
    };
    m.OnNumberChanged = [this](QObject*, const QString& number) {
        // FFilling marks that the text comes from the module and not from the user's typing. The
        // earlier value is put back afterwards, not plain false, so a nested call does not lower
        // the flag too early.
        const bool filling = std::exchange(FFilling, true);
        edtWONo->setText(number);
        FFilling = filling;
    };
    const auto counter = [this](TDataSet*) { ShowJobCounter(); };
    // The counter is added behind handlers that may already be set on these events. The old
    // handler is moved out, runs first and is kept inside the new one; a plain assignment would
    // drop it. The test for an empty handler is needed because calling an empty std::function
    // throws.
    for (TDataSetNotifyEvent* e : {&m.tblWODet.AfterScroll, &m.tblWODet.AfterPost, &m.tblWODet.AfterDelete, &m.tblWODet.AfterOpen}) {
        TDataSetNotifyEvent kept = std::move(*e);
        *e = [kept = std::move(kept), counter](TDataSet* ds) {
            if (kept)
                kept(ds);
            counter(ds);
        };
    }
}

// Puts the company's default currency into the display format of the cost fields; the stored
// values are untouched. When no symbol is found the fields keep the format they have.
void TfrmWorkOrder::ShowCostsInHomeCurrency()
{
    RunGuarded([this] {
        TdmWorkOrder& m = *FModule;
        const QString symbol = GetCurrencySymbol(SelectInteger(m.GetMiscSQL(), QStringLiteral("select DefaultCurrencyID from Company")));
        if (symbol.isEmpty())
            return;
        const QString format = GetCurrencyDisplayFormat(symbol);
        const std::pair<TDataSet*, const char*> costs[] = {{&m.tblWODet, "TOTALCOST"},
                                                           {&m.tblWODetMat, "COST"},
                                                           {&m.tblWODetMat, "TOTALCOST"},
                                                           {&m.tblWODetExpense, "STANDARDCOST"},
                                                           {&m.tblWODetExpense, "TotalCost"}};
        for (const auto& [ds, field] : costs)
            ds->FieldByName(QLatin1String(field))->SetDisplayFormat(format);
    });
}

void TfrmWorkOrder::ShowJobCounter()
{
    TDataSet& jobs = FModule->tblWODet;
    // A closed dataset counts as no jobs. The record number is asked for only when there are jobs,
    // so an empty list shows 0 of 0, and standing on the third of five passes 3 and 5.
    const int count = jobs.Active() ? jobs.RecordCount() : 0;
    ShowLineCounter(JobPages, 0, count > 0 ? jobs.RecNo() : 0, count, PT::JOB_TAB.Text(), false);
}

// Hides columns and sets the state of the previous button from the user's rights. It must run
// after each template change, since a template may have made a cost column visible. The right to
// create or to edit standard costs is enough to see them.
void TfrmWorkOrder::ApplyRights()
{
    const bool material = FModule->UserHasRight(QStringLiteral("STDCOSTC")) || FModule->UserHasRight(QStringLiteral("STDCOSTE"));
    const bool conversion =
        FModule->UserHasRight(QStringLiteral("CONVSTDCOSTC")) || FModule->UserHasRight(QStringLiteral("CONVSTDCOSTE"));
    // It can hide a column but never shows one. A column that the template has hidden therefore
    // stays hidden even for a user who has the right.
    const auto show = [](TNvDBGrid* grid, const char* field, bool visible) {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String(field) && !visible)
                grid->Columns()[i]->SetVisible(false);
    };
    // The job's total adds up materials and conversion costs, so showing it takes the rights to
    // both; otherwise the hidden part could be worked out from the total.
    show(grdJob, "TOTALCOST", material && conversion);
    show(grdMaterial, "COST", material);
    show(grdMaterial, "TOTALCOST", material);
    show(grdExpense, "STANDARDCOST", conversion);
    show(grdExpense, "TotalCost", conversion);
    // A unit is chosen only in a company that keeps more than one unit per item.
    const TPreferenceData* preferences = GetPreferenceData();
    // Without loaded preferences the unit columns are hidden as well.
    const bool units = preferences && preferences->MultiUnit;
    show(grdJob, "UNIT", units);
    show(grdMaterial, "UNIT", units);
    btnPrevious->setEnabled(FModule->UserHasRight(QStringLiteral("PORDERV")) || FModule->UserHasRight(QStringLiteral("PORDERE")));
}

namespace {
// The grid's columns as the template's section lists them: caption, visibility and place; a
// column the template does not list keeps its own.
void ApplyLayoutToGrid(TNvDBGrid* grid, const TTemplateLayout& layout, int section, const QStringList& fieldsBySeq,
                       int placeholderSeq = -1)
{
    // An entry that names no column still holds its place in the template's order: the entries
    // from its order number on stand one place further left in the grid.
    const TTemplateLayoutRow* placeholder = placeholderSeq > 0 ? FindTemplateRow(layout, section, placeholderSeq) : nullptr;
    // Stays at -1 when there is no such entry or it has no order number; the test for a positive
    // value below then leaves the places unshifted.
    const int placeholderOrder = placeholder && placeholder->HasOrder ? placeholder->Order : -1;
    // The moves are collected first and made afterwards. Moving a column inside the loop would
    // shift the others under the running index, so one could be skipped or met twice.
    std::vector<std::pair<TColumn*, int>> moves;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* column = grid->Columns()[i];
        // The position in the list plus one is the template's sequence number. A column that is
        // not in the list, such as ItemImage, gives -1 and keeps its caption, visibility and
        // place.
        const int seq = fieldsBySeq.indexOf(column->FieldName());
        const TTemplateLayoutRow* row = seq < 0 ? nullptr : FindTemplateRow(layout, section, seq + 1);
        if (!row)
            continue;
        if (!row->Caption.isEmpty())
            column->Title().SetCaption(row->Caption);
        column->SetVisible(row->Visible);
        // Orders count from 1 and grid places from 0. With the nameless entry at order 3,
        // JOBDESCRIPTION (sequence 1, order 1) goes to place 0, and QUANTITY (sequence 4, order 4)
        // goes to 4 - 2 = 2, right after ITEMNO at place 1.
        if (row->HasOrder)
            moves.emplace_back(column, placeholderOrder > 0 && seq + 1 >= placeholderOrder ? row->Order - 2 : row->Order - 1);
    }
    // Placing the columns from left to right keeps those already placed where they are, because a
    // later move inserts to their right.
    std::sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The clamp keeps odd order numbers inside the grid: order 0 would give place -1 and becomes
    // 0, and a number beyond the last column puts it at the end.
    for (const auto& [column, place] : moves)
        column->SetIndex(std::clamp(place, 0, grid->Columns().Count() - 1));
}
} // namespace

// Applies the work order's template to the header and the jobs, and the formula template to the
// materials and costs. Each is skipped when its ID is empty or zero, which leaves the present
// layout. Both template events of the module lead here, so a change of one applies the other again
// as well.
void TfrmWorkOrder::ApplyTemplates()
{
    if (!FModule->tblWO.Active())
        return;
    RunGuarded([&] {
        const int templateID = FModule->tblWO.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger();
        if (templateID > 0) {
            const TTemplateLayout layout = ReadTemplateLayout(FModule->GetMiscSQL(), templateID);
            // Section 0: the title and the header's labels; section 1: the free fields.
            const char* labels[] = {"lblTitle", "lblWONo", "lblWODate", "lblExpectedDate", "lblPersonInCharge",
                                    "lblProdDepartment", "lblDescription"};
            // Header rows count from 0, unlike the grid rows, which count from 1. The labels are
            // found by the object names given in BuildControls, so renaming one there detaches it
            // from the template without an error.
            for (int seq = 0; seq < 7; ++seq) {
                const TTemplateLayoutRow* row = FindTemplateRow(layout, 0, seq);
                auto* l = findChild<QLabel*>(QLatin1String(labels[seq]));
                if (!row || !l)
                    continue;
                if (!row->Caption.isEmpty())
                    l->setText(row->Caption);
                // Only the title can be hidden by a template; the other header labels take a new
                // caption but stay visible beside their fields.
                if (seq == 0)
                    l->setVisible(row->Visible);
            }
            for (int seq = 0; seq < 5; ++seq) {
                const TTemplateLayoutRow* row = FindTemplateRow(layout, 1, seq);
                if (!row)
                    continue;
                if (!row->Caption.isEmpty())
                    lblReserved[seq]->setText(row->Caption);
                lblReserved[seq]->setVisible(row->Visible);
                edtReserved[seq]->setVisible(row->Visible);
            }
            // The list follows the template's numbering, not the grid's. Its third entry names no
            // column, and the closing 3 passes it as the placeholder, so the columns after it move
            // one place left. The free fields continue from sequence 10.
            ApplyLayoutToGrid(grdJob, layout, 2,
                              QStringList{QStringLiteral("JOBDESCRIPTION"), QStringLiteral("ITEMNO"), QString(),
                                          QStringLiteral("QUANTITY"), QStringLiteral("UNIT"), QStringLiteral("TOTALCOST"),
                                          QStringLiteral("SONO"), QStringLiteral("FINISHED"), QStringLiteral("CLOSE")} +
                                  PF::Numbered("ITEMRESERVED", 10),
                              3);
        }
        const int formulaID = FModule->tblWO.FieldByName(QStringLiteral("FORMULATEMPLATEID"))->AsInteger();
        if (formulaID > 0) {
            const TTemplateLayout layout = ReadTemplateLayout(FModule->GetMiscSQL(), formulaID);
            // The formula template decides every material column: what it does not list stays hidden
            // (a template with no material rows at all leaves the grid as it is).
            const bool listsMaterials = std::any_of(layout.begin(), layout.end(), [](const auto& row) { return row.first.first == 2; });
            // Hiding everything first means that a material column stays visible only when the
            // template lists it as visible. The cost grid below is not cleared this way, so
            // columns its section does not list stay as they are.
            if (listsMaterials)
                for (int i = 0; i < grdMaterial->Columns().Count(); ++i)
                    grdMaterial->Columns()[i]->SetVisible(false);
            // The taken quantity is fifth in the template's numbering although the grid is built
            // with it last, so this list must not be copied from the column order in BuildGrids.
            ApplyLayoutToGrid(grdMaterial, layout, 2,
                              QStringList{QStringLiteral("ITEMNO"), QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("QUANTITY"),
                                          QStringLiteral("UNIT"), QStringLiteral("QTYTAKEN"), QStringLiteral("COST"),
                                          QStringLiteral("TOTALCOST")} +
                                  PF::Numbered("RESERVED", 10));
            ApplyLayoutToGrid(grdExpense, layout, 6,
                              QStringList{QStringLiteral("EXPENSENO"), QStringLiteral("EXPENSENAME"), QStringLiteral("QUANTITY"),
                                          QStringLiteral("STANDARDCOST"), QStringLiteral("TotalCost")} +
                                  PF::Numbered("RESERVED", 10));
        }
    });
    // The costs show only to those who may see them, whatever a template says.
    if (grdJob)
        ApplyRights();
}

// Used by the module's checks to lead the user to the field at fault. A null or disabled widget is
// ignored. The widget is made visible first, because a hidden one cannot take the focus.
void TfrmWorkOrder::FocusOn(QWidget* w)
{
    if (!w || !w->isEnabled())
        return;
    w->setVisible(true);
    w->setFocus(Qt::OtherFocusReason);
}

// Offers the units of the current line's item when the selected cell is the unit. The list is
// rebuilt on entering the column, on a click and from the key hook, since neighbouring lines can
// have items with different units. The expense grid has no unit and leaves at the first test.
void TfrmWorkOrder::FillUnitPickList(TNvDBGrid* grid)
{
    const int unitColumn = grid == grdJob ? int(jcUnit) : int(mcUnit);
    if ((grid != grdJob && grid != grdMaterial) || grid->SelectedIndex() != unitColumn)
        return;
    RunGuarded([&] {
        TIBItemUnitQuery& units = grid == grdJob ? FModule->qryProductUnit : FModule->qryMaterialUnit;
        TDataSet& lines = grid == grdJob ? static_cast<TDataSet&>(FModule->tblWODet) : static_cast<TDataSet&>(FModule->tblWODetMat);
        QStringList list;
        units.OpenForItem(lines.FieldByName(QStringLiteral("ITEMNO"))->AsString());
        units.GetUnits(list);
        grid->Columns()[unitColumn]->SetPickList(list);
    });
}

// Writes the text still open in a grid editor to its dataset. The result is false when that fails,
// and the callers then stop, so a sales order fill or a release does not start from half-entered
// data.
bool TfrmWorkOrder::CommitOpenEditor()
{
    return RunGuarded([this] { ProductionFormParts::CommitEditors(this, {grdJob, grdMaterial, grdExpense}); });
}

bool TfrmWorkOrder::HasUnsavedWork()
{
    TdmWorkOrder& m = *FModule;
    if (!PF::Editing(m.tblWO) && !PF::Editing(m.tblWODet) && !PF::Editing(m.tblWODetMat) && !PF::Editing(m.tblWODetExpense))
        return false;
    // A work order with neither person, department nor description is let go without a question.
    const TDataSet& h = m.tblWO;
    // A description made of blanks counts as empty because it is trimmed first.
    return !h.FieldByName(QStringLiteral("PERSONINCHARGEID"))->IsNull() || !h.FieldByName(QStringLiteral("PRODDEPARTMENTID"))->IsNull() ||
           !h.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed().isEmpty();
}

TManufactureDM& TfrmWorkOrder::EntryModule() { return *FModule; }

// With replaceHeader the search starts from the text being typed in the cell, otherwise from the
// stored job description. The choice goes to FillFromBOM, which does the actual work on the job.
void TfrmWorkOrder::PickBOM(bool replaceHeader)
{
    // A search is already open; a second key or click arriving meanwhile must not start another
    // one on top of it.
    if (FSearching)
        return;
    TDataSet& jobs = FModule->tblWODet;
    const QString typed = replaceHeader ? TypedInGrid(grdJob, jobs.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString())
                                        : jobs.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString();
    int bom = -1;
    {
        // The flag covers the search alone and gets its earlier value back before the bill is
        // filled in.
        const bool searching = std::exchange(FSearching, true);
        bom = SearchBOM ? SearchBOM(typed) : -1;
        FSearching = searching;
    }
    if (bom <= 0)
        return;
    // The cell editor is closed before the fill changes the job's fields beneath it.
    if (grdJob->EditorMode())
        grdJob->SetEditorMode(false);
    FModule->FillFromBOM(bom, replaceHeader);
}

// Asks with the product filter, while PickMaterial passes false for the material filter. A search
// that gives an empty item number means nothing was chosen. Nothing happens while an item search
// window is still open.
void TfrmWorkOrder::PickProduct()
{
    if (IsItemSearchOpen())
        return;
    PickGridLine(grdJob, FModule->tblWODet, QStringLiteral("ITEMNO"), jcQuantity, FSearching,
             [this](const QString& typed) { return SearchItem ? SearchItem(typed, true) : QString(); });
}

void TfrmWorkOrder::PickMaterial()
{
    if (IsItemSearchOpen())
        return;
    PickGridLine(grdMaterial, FModule->tblWODetMat, QStringLiteral("ITEMNO"), mcQuantity, FSearching,
             [this](const QString& typed) { return SearchItem ? SearchItem(typed, false) : QString(); });
}

void TfrmWorkOrder::PickExpense()
{
    PickGridLine(grdExpense, FModule->tblWODetExpense, QStringLiteral("EXPENSENO"), ecHour, FSearching,
             [this](const QString& typed) { return SearchExpense ? SearchExpense(typed) : QString(); });
}

// The right tab is brought to the front before focusing, since a grid on a hidden tab cannot hold
// the focus. After the line is appended, the selection goes to the first column and its search
// opens at once, so the user can begin by choosing.
void TfrmWorkOrder::NewLine(TNvDBGrid* grid)
{
    TDataSet& d = *grid->DataSource()->DataSet();
    if (grid != grdJob)
        Pages->setCurrentIndex(grid == grdMaterial ? 0 : 1);
    FocusOn(grid);
    AppendLine(d);
    grid->SetSelectedIndex(0);
    if (grid == grdJob)
        PickBOM(true);
    else if (grid == grdMaterial)
        PickMaterial();
    else
        PickExpense();
}

void TfrmWorkOrder::DeleteLine(TNvDBGrid* grid)
{
    DeleteCurrentLine(*grid->DataSource()->DataSet());
}

void TfrmWorkOrder::ToggleClosed()
{
    RunGuarded([this] { FModule->ToggleLineClosed(); });
    // The tick is painted from STATUS by the grid's own draw handler, so a repaint is requested to
    // make the new state visible.
    grdJob->viewport()->update();
}

// Runs in two steps: choosing the orders, then filling the jobs from them. A choice that is
// cancelled leaves the list empty, and nothing is changed. ChooseSalesOrders, when set, replaces
// the dialog.
void TfrmWorkOrder::SelectSalesOrders()
{
    if (!CommitOpenEditor())
        return;
    QList<int> chosen;
    RunGuarded([&] {
        if (ChooseSalesOrders) {
            chosen = ChooseSalesOrders();
            return;
        }
        // The sales orders with lines neither in work orders nor shipped in full, in the work
        // order's own transaction.
        TIBSQL& q = FModule->GetMiscSQL();
        for (const QString& id : ChooseSourceDocuments(this, q.Database(), q.Transaction(), TfrmChooseInvoice::skWorkOrderSO,
                                                       PRS::TypeSalesOrder.Text(), 0, 0, FUserID))
            chosen << id.toInt();
    });
    if (chosen.isEmpty())
        return;
    RunGuarded([&] { FModule->FillFromSalesOrders(chosen); });
    // The outcome of the fill is not tested: whether it completed or stopped at a sales order held
    // by another user, the list goes to its last job and the counter is refreshed.
    if (!FModule->tblWODet.IsEmpty())
        FModule->tblWODet.Last();
    ShowJobCounter();
}

// Saves the work order and opens the page for a new material release or product result on it.
// Saving comes first because those documents refer to stored jobs.
void TfrmWorkOrder::OpenReleaseOrResult(bool release)
{
    if (!CommitOpenEditor())
        return;
    RunMove([&] {
        FModule->SaveAndReload(true);
        // Read after the save, so a new work order is passed on with the key under which it was
        // stored.
        const int id = FModule->CurrentDocumentKey();
        FModule->LockLine(id);
        FModule->DiscardChanges();
        // Checked on the reloaded record: a finished work order takes no further release or
        // result, and the message names it by its number.
        if (FModule->tblWO.FieldByName(QStringLiteral("FINISHED"))->AsInteger() != 0)
            throw Exception(Format(PRS::MSG_CANNOTUSED.Text(),
                                   {PRS::strWorkOrder.Text() + u' ' + FModule->tblWO.FieldByName(QStringLiteral("WONO"))->AsString()}));
        if (TRegisterShowPage* registry = NewRecordPage()) {
            // The work order travels in Int1, which the registrations at the end hand to the
            // release or result window as the last constructor argument.
            registry->Params().Int1 = id;
            registry->ShowPage(release ? QStringLiteral("TShowPage_MaterialRelease") : QStringLiteral("TShowPage_ProductResult"));
        }
    });
}

// Lists the releases or results that belong to the current job. A job without an ID has nothing
// referring to it yet, so the method returns. The queries give their columns the names of the
// history window, with 0 as the amount, and sort by date and then number.
void TfrmWorkOrder::ShowJobHistory(bool releases)
{
    TDataSet& jobs = FModule->tblWODet;
    if (!jobs.Active() || jobs.IsEmpty() || jobs.FieldByName(QStringLiteral("ID"))->IsNull())
        return;
    // A release keeps its date as text: read and ordered as the date it is. A document names the
    // job in one of its lines, or in its header when it serves one job.
    const QString sql =
        releases ? QStringLiteral("SELECT A.Id ARRefundID, cast(A.RELEASEDATE as date) INVOICEDATE, A.RELEASENO INVOICENO, "
                                  "cast(0 as numeric(18,4)) InvoiceAmount FROM MatRls a where a.WOID = ? and (a.WODETID = ? or "
                                  "exists(select Id from MatRlsDet where WODETID = ? and Id = a.Id)) order by 2, 3")
                 : QStringLiteral("SELECT A.Id ARRefundID, A.RESULTDATE INVOICEDATE, A.RESULTNO INVOICENO, "
                                  "cast(0 as numeric(18,4)) InvoiceAmount FROM ProdResult a where a.WOID = ? and (a.WODETID = ? "
                                  "or exists(select Id from ProdResultDet where WODETID = ? and Id = a.Id)) order by 2, 3");
    const int job = jobs.FieldByName(QStringLiteral("ID"))->AsInteger();
    RunGuarded([&] {
        // The values fill the question marks in order: the work order, the job for the document
        // header, and the job again for its lines. Changing the conditions in either query means
        // changing this list as well.
        TfrmSICMHistory::ShowHistory(releases ? 5 : 6, jobs.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString(), FUserID,
                                     FDatabase, FModule->WorkTransaction(), sql, {FModule->CurrentDocumentKey(), job, job});
    });
}

void TfrmWorkOrder::ShowReport(std::unique_ptr<TfrxReport> report, const QString& title, bool preview)
{
    // The hook must see the report before the next call, because moving it away leaves the pointer
    // empty.
    if (WorkOrderPrintHook())
        WorkOrderPrintHook()(*report, title, preview);
    ShowInventoryReport(std::move(report), title, preview);
}

// The work order itself gives one report, shown as a preview or sent to print. The formula and the
// slip go job by job: one report for each job, or one for each warehouse of each job, all as
// previews.
void TfrmWorkOrder::Print(PrintKind kind)
{
    PrintEntry([this](const QString& right) { return FModule->UserHasRight(right); }, "PORDERC", "PORDERE", [&] {
        TdmWorkOrder& m = *FModule;
        if (kind == pkWorkOrder || kind == pkPrint) {
            auto report = std::make_unique<TfrxReport>();
            m.PrepareWorkOrderReport(*report);
            ShowReport(std::move(report), windowTitle(), kind == pkWorkOrder);
            return;
        }
        // Saves first, so that each job has an ID to ask its warehouses by and the prints show
        // stored data.
        m.SaveAndReload(true);
        if (kind == pkMaterialSlip && !m.LocateDefaultSlipTemplate())
            return;
        // Moves the module's own job dataset, as the report methods work on the current job. The
        // cursor is at the end afterwards, so the list is put back on the first job below.
        for (m.tblWODet.First(); !m.tblWODet.Eof(); m.tblWODet.Next()) {
            const QString job = m.tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"))->AsString();
            if (kind == pkFormula) {
                auto report = std::make_unique<TfrxReport>();
                m.PrepareFormulaReport(*report);
                ShowReport(std::move(report), job, true);
                continue;
            }
            // The warehouses are read into a list and the query is closed before the reports are
            // made, because GetMiscSQL hands out a shared query object that other code may use in
            // between. A job without warehouses gives no slip.
            QList<std::pair<int, QString>> warehouses;
            TIBSQL& q = m.GetMiscSQL();
            q.SetSQLText(QStringLiteral("select d.WarehouseId, w.Name from ListWarehouseWODetMat(:ID) d inner join WareHs w on "
                                        "d.WarehouseId = w.WarehouseId"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(m.tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger());
            for (q.ExecQuery(); !q.Eof(); q.Next())
                warehouses << std::pair{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
            q.Close();
            for (const auto& [warehouse, name] : warehouses) {
                auto report = std::make_unique<TfrxReport>();
                m.PrepareMaterialSlipReport(*report, warehouse);
                // Job Mixing in warehouse Main gives the title Mixing-Main. Both texts are passed
                // in one arg call, so a percent sign with a number in the job's description is not
                // taken for a place to fill.
                ShowReport(std::move(report), QStringLiteral("%1-%2").arg(job, name), true);
            }
        }
        m.tblWODet.First();
    });
}

void TfrmWorkOrder::WndProc(const TMessageEvent& message)
{
    // Requests for a search are served first and end here; other messages go on to the switch.
    if (RunAskedSearch(message, {{2, [this] { PickProduct(); }}, {3, [this] { PickMaterial(); }}, {5, [this] { PickExpense(); }}}))
        return;
    switch (message.Msg) {
    case WM_WO_COPYMEMORIZED:
        RunGuarded([&] {
            TIBSQL& q = FModule->GetMiscSQL();
            q.SetSQLText(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(int(message.LParam));
            q.ExecQuery();
            // CopyFromMemorized wants the number, not the ID, so it is looked up first. When the
            // row no longer exists the number stays empty and nothing is copied.
            const QString number = q.Eof() ? QString() : q.Fields(0).AsString();
            q.Close();
            if (!number.isEmpty())
                FModule->CopyFromMemorized({number});
        });
        ShowJobCounter();
        return;
    case WM_WO_NEWITEM:
        TakeNewItem(FNewItemBuffer, [this](const QString& item) {
            // The new item goes to the material line when that grid has the focus, and to the
            // current job in all other cases.
            TNvDBGrid* grid = grdMaterial->hasFocus() ? grdMaterial : grdJob;
            PutNewItem(grid, *grid->DataSource()->DataSet(), QStringLiteral("ITEMNO"), item);
        });
        return;
    case WM_WO_NEWPERSON:
    case WM_WO_NEWDEPARTMENT:
        // An ID of zero or less means no record came back, and the header stays as it is.
        if (message.LParam > 0)
            RunGuarded([&] {
                // The header is put into edit mode before its field is set. The list is closed and
                // opened in between so that it contains the new record; otherwise the lookup would
                // have no name to show for the ID.
                FModule->EditMaster();
                TIBCustomDataSet& list = message.Msg == WM_WO_NEWPERSON ? static_cast<TIBCustomDataSet&>(FModule->qryPersonInCharge)
                                                                        : static_cast<TIBCustomDataSet&>(FModule->qryProdDepartment);
                list.Close();
                list.Open();
                FModule->tblWO.FieldByName(message.Msg == WM_WO_NEWPERSON ? QStringLiteral("PERSONINCHARGEID")
                                                                          : QStringLiteral("PRODDEPARTMENTID"))
                    ->SetAsInteger(int(message.LParam));
            });
        return;
    default:
        break;
    }
    TfrmActivity::WndProc(message);
}

// Watches the number box and the three grids. A result of true ends the event here; the rest goes
// to the base class.
bool TfrmWorkOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtWONo) {
        // Keeps the number as it was when the user entered the box, for later comparison with what
        // was typed.
        if (event->type() == QEvent::FocusIn)
            FNumberOnEntry = edtWONo->text();
        if (ProductionFormParts::FilterNumberEdit(edtWONo, event, FModule->NumberText))
            return true;
    }
    // Entering or leaving a grid starts at its first column.
    if ((watched == grdJob || watched == grdMaterial || watched == grdExpense) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab and Shift+Tab reset the column. With the mouse the clicked cell must stay
        // selected, so that reason is left out.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            static_cast<TNvDBGrid*>(watched)->SetSelectedIndex(0);
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- registration

void RegisterProductionForms()
{
    // Runs once at start-up, before a page asks for one of these windows. The functions registered
    // below run only when a page opens, so the database and the current user are read at that
    // moment and not now.
    RegisterProductStatusReport();
    // The production period end's expenses are part of a job's cost: what changes them re-costs the job's results.
    SetProductionResultRecost([](TIBSQL& q, const QList<int>& jobIDs, int userID) { ProductResultCost::RecostJobs(q, jobIDs, -1, userID); });
    RegisterPageForm(QStringLiteral("TfrmProdMatStat"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProdMatStat>(nullptr, GetIBDatabase());
    });
    RegisterPageForm(QStringLiteral("TfrmProductRequest"), [](TShowPage&, int32_t mode) -> TAnchestorForm* {
        return CreateForm<TfrmProductRequest>(nullptr, GetIBDatabase(), int(mode));
    });
    // RecordID is the work order to open, and Int1 is here the memorized detail to copy. The
    // constructor copies nothing when it is zero.
    RegisterPageForm(QStringLiteral("TfrmWorkOrder"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmWorkOrder>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(), page.Params().Int1);
    });
    // For this window and the product result below, Int1 carries the work order set by
    // OpenReleaseOrResult, so the same parameter has another meaning than for the work order
    // window.
    RegisterPageForm(QStringLiteral("TfrmMaterialRelease"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMaterialRelease>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(), page.Params().Int1);
    });
    RegisterPageForm(QStringLiteral("TfrmProdMatResult"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProdMatResult>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(), page.Params().Int1);
    });
}
