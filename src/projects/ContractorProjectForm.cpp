/*
 * Builds the entry window of one contractor project in code and keeps its widgets in step with the
 * data module, which holds the project row, the RAB lines, the budget and the billing terms. The
 * constructor builds the controls, hangs its callbacks on the module, translates the captions and
 * then opens the project. An edit goes from a widget's signal to the module, and the Show methods
 * rewrite the widgets from what the module holds. FFilling marks such rewriting, so that change
 * handlers can tell it from typing. Grid rows are indexes into the module's lists, with one empty
 * row after the last.
 */
#include "projects/ContractorProjectForm.h"

#include "core/CommonText.h"
#include "core/ExactAmount.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"

#include <QtGui/QActionGroup>
#include "ui/ChooseForm.h"
#include "ui/ExchangeRateForm.h"
#include "projects/ContractorProjectDM.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectPlanExchange.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "reports/framework/NvxReport.h"
#include "rtl/FormatLocale.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "sales/SalesEntryForm.h"
#include "rtl/SysUtils.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/JobFormulaSearchForm.h"
#include "ui/NvLanguage.h"
#include "ui/ProjectCostSearchForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

#include <functional>
#include <utility>

using namespace ProjectResourceString;

#include "projects/ContractorProjectWindowParts.h"

using namespace contractorwindow;

// Listed in the order of the previews table in BuildControls, whose entry i calls
// PreviewReport(i): entry 5 there is PreviewPayment and entry 5 here is TNvxReportProjectPayment.
// A report added to one table needs the same place in the other, and the size 9 in both.
const char* const TfrmContractorProject::PreviewReports[9] = {
    "TNvxReportRAB",        "TNvxReportAddendum",       "TNvxReportRABIntern",      "TNvxReportRABwithMaterial",  "TNvxReportRABSummary",
    "TNvxReportProjectPayment", "TNvxReportBudgetQuantity", "TNvxReportProjectProgress", "TNvxReportProjectOverview"};

// The module is made for kind 1 and handed no transaction of the caller. The order in the body
// matters: the controls exist before the callbacks that touch them are set, and the callbacks are
// set before SetupDataSets, because opening the project already reports through them, for example
// the caption.
TfrmContractorProject::TfrmContractorProject(QWidget* owner, TIBDatabase* database, int projectID, int userID)
    : TfrmLabourCostEntry(owner), FModule(std::make_unique<TdmContractorProject>(nullptr, database, nullptr, projectID, userID, 1)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmContractorProject"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-calendar-tasks"), QStyle::SP_FileDialogDetailedView));
    resize(1180, 720);
    SavesOf(*FModule);
    BuildControls();
    TdmContractorProject& dm = *FModule;
    // another user's save of the open project is told when the next edit reads it again
    dm.SetShowReloadNotice(true);
    dm.OnReloaded = [this](QObject*) { ShowTransactionChangedMsg(this); };
    // a refused header check puts the clerk on the field it names
    const auto focusOn = [this](QWidget* w, bool general) {
        // The returned function copies w and general, since the module keeps it long after this
        // call is over. With general true the first page is brought to the front before the focus
        // moves: the bill and sub-contract item boxes sit on that page and would stay hidden
        // behind the RAB or the budget. The number and name fields stand above the pages and need
        // no switch.
        return [this, w, general](QObject*) {
            if (general)
                PageControl1->setCurrentIndex(0);
            w->setVisible(true);
            w->setFocus();
        };
    };
    AskRate = [this](const QString& currencyName, Currency& rate) { return AskDocumentRate(this, currencyName, rate); };
    // a foreign owner's rate is confirmed or typed by the clerk
    dm.OnGetRate = [this](QObject*) {
        // The question is put with the looked-up rate already in rate, and the answer comes back
        // in the same variable. An empty AskRate or a refused question leaves the field as it was,
        // and so does confirming the same figure, so that the row is written for a real change
        // only.
        TField* field = FModule->DataSet()->FieldByName(QStringLiteral("RATE"));
        Currency rate = field->AsCurrency();
        if (AskRate && AskRate(FModule->CurrencyName(), rate) && rate != field->AsCurrency())
            field->SetAsCurrency(rate);
    };
    dm.OnProjectNoSetFocus = focusOn(edtProjectNo, false);
    dm.OnProjectNameSetFocus = focusOn(edtProjectName, false);
    dm.OnCustomerSetFocus = focusOn(cboOwner, true);
    dm.OnItemBillSetFocus = focusOn(cboItemBill, true);
    dm.OnItemVendorSetFocus = focusOn(cboItemVendor, true);
    dm.OnSetCaptionForm = [this](QObject*, const QString& caption) { KeepCaption(caption); };
    // Only the Yes button lets the module go on; leaving the question in any other way gives
    // false. The handler has to be set for the clerk to be asked at all, because the module takes
    // yes for the budget months outside the project's dates when nobody is there to ask.
    dm.OnGetToContinue = [](QObject*, const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    dm.OnMinusQty = [](QObject*) {
        MessageDlg(ProjectText::MINUS_QTY_JOBS.Text(), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
    };
    // The dialog titles are read from the export menu when the file is asked for, so they appear
    // in the language loaded later in the constructor. Position 0 must stay the export entry and
    // position 1 the import entry. A cancelled dialog gives an empty name.
    ChoosePlanFile = [this](bool save) {
        return save ? QFileDialog::getSaveFileName(this, popExport->actions().at(0)->text(), QString(), ProjectPlanExchange::FileFilter())
                    : QFileDialog::getOpenFileName(this, popExport->actions().at(1)->text(), QString(), ProjectPlanExchange::FileFilter());
    };
    // Gives the ID of the price analysis chosen, and 0 both when the search was cancelled and when
    // one is already open, so a caller needs a single test for nothing chosen.
    ChooseAnalysis = [this] {
        // one search of its kind at a time
        if (IsJobSearchOpen())
            return 0;
        TfrmSearchJob search(nullptr);
        search.AfterConstruction();
        // chosen for a price-analysis line of the job
        if (FChoosingAnalysisLine)
            search.setWindowTitle(LanguageForm1->LanguageText(QStringLiteral("WorkPriceAnalysis"), QStringLiteral("Work Price Analysis")));
        // The search reads through the module's own work transaction, so it has to be bound before
        // its query is opened.
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.OpenQuery();
        return search.ShowModal() == mrOk ? search.GetSelectedId() : 0;
    };
    // The tag says which grid asks: 1 the job's materials, 2 the budget's materials, 3 the job's
    // labour costs, 4 the budget's labour costs. Tags 1 and 2 search items and the others search
    // project costs. The result is empty when the search was cancelled or one of its kind is open
    // already.
    SearchNumber = [this](int tag, const QString& typed) {
        QString chosen;
        const bool item = tag == 1 || tag == 2;
        // a search of that kind already open is left alone
        if (item ? IsItemSearchOpen() : IsProjectCostSearchOpen())
            return chosen;
        if (item) {
            TfrmItemSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase, FModule->WorkTransaction());
            // an item made from the search comes back into the grid it was asked for
            FPendingItem = tag;
            // A material of the RAB belongs to the job line that is current now, so the line is
            // noted before the search runs. A budget material belongs to no job line, hence -1 for
            // tag 2.
            FPendingItemLine = tag == 1 ? CurrentLine() : -1;
            // The reply buffer is emptied before its address goes to the search, so that a reply
            // left from an earlier search cannot be taken for the answer to this one.
            FItemReply.clear();
            search.CallerHandle = Handle();
            search.AllowNewItem(&FItemReply);
            search.OpenItems();
            if (!typed.isEmpty())
                search.StartSearch(typed);
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedItemNo().trimmed();
        } else {
            TfrmSearchProjectCost search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase, FModule->WorkTransaction());
            search.OpenQuery();
            if (!typed.isEmpty())
                search.StartSearch(typed);
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedCostNo().trimmed();
        }
        return chosen;
    };
    // the budget's generation shows its progress
    FModule->Rab().OnShowProgress = [this](bool on) {
        // Each generation starts from an empty bar, as the bar may still stand where the last one
        // stopped.
        pbGenerate->setValue(0);
        pnlWait->setVisible(on);
        // The budget is generated inside a signal handler, so the event loop does not get round to
        // painting meanwhile. repaint draws the panel at once; an ordinary update would wait until
        // the work is over and the panel is hidden again.
        if (on)
            pnlWait->repaint();
    };
    // The number of steps is not known beforehand, so the bar runs round instead of showing a
    // share of the work. With a maximum of 100 the value is taken modulo 101: 99 goes to 100, and
    // 100 goes back to 0.
    FModule->Rab().OnProgressStepIt = [this] { pbGenerate->setValue((pbGenerate->value() + 1) % (pbGenerate->maximum() + 1)); };
    // the unit pick lists of the job's materials and of the budget lines entered by hand
    dbgItem->setItemDelegateForColumn(DcUnit, new TUnitPickDelegate(dbgItem, [this](int row) {
        // The delegate asks at the moment a cell is edited, so the units follow the job line
        // current then. No job line, or the empty row after the last material, gives an empty
        // list. The test of line comes first because it is used as an index in the second half of
        // the condition.
        const int line = CurrentLine();
        if (line < 0 || row >= int(FModule->Rab().Line(line).Materials.size()))
            return QStringList();
        return ItemUnits(FModule->Rab().Line(line).Materials[size_t(row)].ItemNo);
    }));
    dbgBudgetItem->setItemDelegateForColumn(DcUnit, new TUnitPickDelegate(dbgBudgetItem, [this](int row) {
        const auto& lines = FModule->Rab().BudgetMaterials();
        // Only lines entered by hand, with a BudgetType other than 0, offer units. A line
        // generated from the RAB keeps the unit it got there, and the empty last row has no item
        // to ask about.
        if (row >= int(lines.size()) || lines[size_t(row)].BudgetType == 0)
            return QStringList();
        return ItemUnits(lines[size_t(row)].ItemNo);
    }));
    ChooseMemorized = [this] {
        return ChooseSourceDocuments(this, FDatabase, FModule->WorkTransaction(), TfrmChooseInvoice::skMemorized,
                                     QStringLiteral("Memorize Transaction"), 0, MemorizedProjectType, FModule->UserID());
    };
    LanguageForm1->LoadLanguage();
    const auto text = [this](const QString& key, const char* english) { return LanguageForm1->LanguageText(key, QString::fromLatin1(english)); };
    // Row n of this table titles column n of the job grid, so its order must follow the Jc column
    // constants. The size guards only against too many rows: with one too few the code still
    // compiles and leaves null names at the end.
    const char* const jobTitles[JcCount][2] = {{"No", "No"},
                                               {"Description", "Description"},
                                               {"Quantity", "Volume"},
                                               {"Unit", "Unit"},
                                               {"FactorQty", "Vol Factor"},
                                               {"FactorItem", "Item Factor"},
                                               {"FactorCost", "Lab. Factor"},
                                               {"UnitPrice", "Price"},
                                               {"StartDate", "Start Date"},
                                               {"FinishDate", "Finish Date"},
                                               {"Subcon", "Subcon."},
                                               {"Total", "Total in Line"},
                                               {"Type", "Type"}};
    QStringList headers;
    for (const auto& t : jobTitles)
        headers << text(QStringLiteral("dbgJob.") + QLatin1String(t[0]), t[1]);
    dbgJob->setHorizontalHeaderLabels(headers);
    // The number column is the only one whose English title differs between the grids, so it is
    // picked by g and its entry in detailTitles stays empty.
    const char* const numberTitles[5] = {"Item No", "Cost No", "Analysis No", "Item No", "Cost No"};
    const char* const detailTitles[DcCount][2] = {{"Number", ""},   {"Description", "Description"}, {"Quantity", "Quantity"},
                                                  {"Unit", "Unit"}, {"Price", "Price"},             {"Total", "Total Price"}};
    // the budget grids show what the budget costs
    const char* const budgetTitles[2] = {"Budget Cost", "Total Cost"};
    // g counts the grids in the order of the loop below: 0 to 2 are the detail grids of a job, 3
    // and 4 the budget grids. It selects the number title, the budget's cost titles and the extra
    // columns, so a grid added or moved in the loop changes what these tests mean.
    int g = 0;
    for (QTableWidget* grid : {dbgItem, dbgCost, dbgWPA, dbgBudgetItem, dbgBudgetCost}) {
        headers.clear();
        for (int c = 0; c < DcCount; ++c) {
            const char* english = c == DcNumber ? numberTitles[g] : detailTitles[c][1];
            if (g >= 3 && (c == DcPrice || c == DcTotal))
                english = budgetTitles[c == DcPrice ? 0 : 1];
            // The language key is made of the grid's object name and the column's name, for
            // example dbgItem.Number, so renaming a grid cuts its titles off from their
            // translations.
            headers << text(grid->objectName() + QLatin1Char('.') + QLatin1String(detailTitles[c][0]), english);
        }
        // Only the three detail grids have these columns. Labels are set by logical column, so the
        // two factor titles stay with their columns although BuildRabPage moves them to other
        // places on the screen.
        if (g < 3)
            headers << text(grid->objectName() + QStringLiteral(".QtyFactor"), "Qty Factor")
                    << text(grid->objectName() + QStringLiteral(".PriceFactor"), "Price Factor")
                    << text(grid->objectName() + QStringLiteral(".Multi"), "WPA");
        grid->setHorizontalHeaderLabels(headers);
        ++g;
    }
    dbgTerms->setHorizontalHeaderLabels({text(QStringLiteral("dbgTerms.Job"), "% Progress"), text(QStringLiteral("dbgTerms.Bill"), "% Bill")});
    // The doubled ampersand is shown as one in a tab; a single one would be taken as the mark of a
    // shortcut letter. The titles are set by position, so this order is the order in which
    // BuildControls adds the pages.
    const char* const pages[3][2] = {{"tabGeneral", "General"}, {"tabRAB", "RAB"}, {"tabBudget", "Budget && Quantity"}};
    for (int i = 0; i < 3; ++i)
        PageControl1->setTabText(i, text(QLatin1String(pages[i][0]), pages[i][1]));
    const char* const details[4][2] = {{"tabMaterial", "Materials"}, {"tabCost", "Labour Cost"}, {"tabWPA", "WPA"}, {"tabNotes", "Notes"}};
    for (int i = 0; i < 4; ++i)
        pgDetail->setTabText(i, text(QLatin1String(details[i][0]), details[i][1]));
    pgBudget->setTabText(0, text(QStringLiteral("tabMaterial"), "Materials"));
    pgBudget->setTabText(1, text(QStringLiteral("tabCost"), "Labour Cost"));
    // Every menu has to be filled by now, including those of the grids that BuildGridMenus makes,
    // since an action added later would keep its English text.
    QList<QAction*> captioned = popPreviewMenu->actions() + popControl->actions() + popRAB->actions() + popMemorize->actions() +
                                popExport->actions();
    for (QMenu* menu : popDetail)
        captioned += menu->actions();
    for (QMenu* menu : popBudget)
        captioned += menu->actions();
    // The object name of an action is its language key. Separators carry no name and are passed
    // over, as is any other action without one.
    for (QAction* a : captioned)
        if (!a->objectName().isEmpty())
            a->setText(text(a->objectName(), a->text().toLatin1().constData()));
    // the buttons that show their ticked entry show it in the language chosen
    for (QToolButton* b : {MemorizeButton, ControlButton, ExportButton})
        for (QAction* a : b->menu()->actions())
            if (a->isChecked())
                b->setText(a->text());
    // the empty entry of a dropped-down list makes a new record in its card
    OpenPage = [](const QString& page, const QString& idText, const TParamData& params) { OpenPageWith(page, idText, params); };
    // The cast is not checked, so a box passed here must have been made as a TSalesLookupCombo.
    // That holds for cboOwner and for the boxes made by the combo helper of BuildGeneralPage; a
    // plain QComboBox would lead to undefined behaviour.
    const auto offerNew = [](QComboBox* box, const QString& caption, std::function<void()> open) {
        auto* lookup = static_cast<TSalesLookupCombo*>(box);
        lookup->NewItemText = caption;
        lookup->OnEmptyPicked = std::move(open);
    };
    offerNew(cboOwner, text(QStringLiteral("NewCustomer"), "<New Customer> "), [this] { NewCustomer(); });
    const QString newItem = QLatin1Char('<') + text(QStringLiteral("NewItem"), "New Item") + QLatin1Char('>');
    offerNew(cboItemBill, newItem, [this] { NewItem(3); });
    offerNew(cboItemVendor, newItem, [this] { NewItem(4); });
    const QString newAccount = QLatin1Char('<') + text(QStringLiteral("NewAccount"), "New Account") + QLatin1Char('>');
    // The same k picks the box, its column in AccountColumns and the kind given to
    // ProjectAccounts: 0 in process, 1 advance revenue, 2 sales, 3 cost of goods sold. The four
    // lists must keep one order, or an account would be stored in the column of another.
    for (int k = 0; k < 4; ++k)
        offerNew(cboAccount[k], newAccount, [this, k] { NewAccount(k); });
    dm.SetupDataSets();
    ShowHeader();
    AfterConstruction();
}

TfrmContractorProject::~TfrmContractorProject()
{
    // The child widgets are deleted by the base class, after this class's own members, FModule
    // among them, are gone. Their handlers capture this, so a signal sent while a widget is being
    // taken down would reach a module that no longer exists.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    // LanguageForm1 is a child of the window and is still alive here, which it would no longer be
    // once the base class has run its destructor.
    LanguageForm1->ReleaseLanguage();
}

// ------------------------------------------------------------------ layout

void TfrmContractorProject::BuildControls()
{
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    MemorizeButton = NewEntryToolButton(this, "MemorizeButton", "Memorize", "bookmark-new", QStyle::SP_DialogSaveButton);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-preview", QStyle::SP_FileDialogContentsView);
    ControlButton = NewEntryToolButton(this, "ControlButton", "Project Control", "view-process-tree", QStyle::SP_FileDialogListView);
    ExportButton = NewEntryToolButton(this, "ExportButton", "Export To Ms Project", "document-export", QStyle::SP_DialogSaveButton);
    popExport = new QMenu(this);
    popExport->setObjectName(QStringLiteral("popExport"));
    QAction* exportPlan = popExport->addAction(QStringLiteral("Export To Ms Project"));
    exportPlan->setObjectName(QStringLiteral("ExporttoMsProject1"));
    QAction* importPlan = popExport->addAction(QStringLiteral("Import From Ms Project"));
    importPlan->setObjectName(QStringLiteral("ImportfromMsProject1"));
    ExportButton->setMenu(popExport);
    auto* popMemorize = new QMenu(this);
    popMemorize->setObjectName(QStringLiteral("popMemorize"));
    QAction* getMemorize = popMemorize->addAction(QStringLiteral("Get from Memorize"));
    getMemorize->setObjectName(QStringLiteral("GetfromMemorize1"));
    QAction* saveMemorize = popMemorize->addAction(QStringLiteral("Save Memorize"));
    saveMemorize->setObjectName(QStringLiteral("SaveMemorize1"));
    MemorizeButton->setMenu(popMemorize);
    // Until here the local variable hides the member of the same name. The constructor reads the
    // member when it translates the menus, so the menu has to be handed over.
    this->popMemorize = popMemorize;
    popPreviewMenu = new QMenu(this);
    popPreviewMenu->setObjectName(QStringLiteral("popPreviewMenu"));
    const char* const previews[9][2] = {{"PreviewRAB", "Preview RAB Detail"},
                                        {"PreviewAddendum", "Preview RAB Detail (Addendum)"},
                                        {"PreviewIntern", "Preview RAB Detail (Internal)"},
                                        {"PreviewMaterial", "Preview RAB Detail (Material)"},
                                        {"PreviewSummary", "Preview RAB Summary"},
                                        {"PreviewPayment", "Preview Project Payment"},
                                        {"PreviewBudget", "Preview Budget"},
                                        {"PreviewProgress", "Preview Progress"},
                                        {"PreviewOverview", "Preview Overview"}};
    for (int i = 0; i < 9; ++i) {
        // The separator takes a place in the menu but none in the numbering, because each action
        // carries its own i. PreviewPayment has i 5 although it is the menu's action at position
        // 6, so a report must be found by i and not by its place in actions().
        if (i == 5)
            popPreviewMenu->addSeparator();
        QAction* a = popPreviewMenu->addAction(QString::fromLatin1(previews[i][1]));
        a->setObjectName(QString::fromLatin1(previews[i][0]));
        connect(a, &QAction::triggered, this, [this, i] { PreviewReport(i); });
    }
    PriviewButton->setMenu(popPreviewMenu);
    popControl = new QMenu(this);
    popControl->setObjectName(QStringLiteral("popControl"));
    const char* const controls[6][2] = {{"ControlMaterial", "Material in Used"}, {"ControlExpense", "Expense Payment"},
                                        {"ControlSurvey", "Project Survey"},     {"ControlBill", "Project Bill"},
                                        {"ControlControl", "Project Control"},   {"ControlEnding", "Project Ending"}};
    // The position in the table is the only thing handed to ProjectControl, so reordering the
    // entries changes which one each number stands for.
    for (int i = 0; i < 6; ++i) {
        QAction* a = popControl->addAction(QString::fromLatin1(controls[i][1]));
        a->setObjectName(QString::fromLatin1(controls[i][0]));
        connect(a, &QAction::triggered, this, [this, i] { ProjectControl(i); });
    }
    ControlButton->setMenu(popControl);
    // each drop-down button runs the entry ticked in its menu; choosing an entry ticks it (and,
    // but for the previews, makes it the button's caption)
    MakeChoices(MemorizeButton, popMemorize, 0);
    MakeChoices(PriviewButton, popPreviewMenu, 0);
    MakeChoices(ControlButton, popControl, 4);
    MakeChoices(ExportButton, popExport, 0);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, MemorizeButton, PriviewButton, ControlButton, ExportButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    const auto label = [this](const char* name, const char* text, QWidget* buddy) { return NewBuddyLabel(this, name, text, buddy); };
    edtProjectNo = new QLineEdit(this);
    edtProjectNo->setObjectName(QStringLiteral("edtProjectNo"));
    edtProjectNo->setMaxLength(30);
    edtProjectName = new QLineEdit(this);
    edtProjectName->setObjectName(QStringLiteral("edtProjectName"));
    edtProjectName->setMaxLength(60);
    cboOwner = new TSalesLookupCombo(this, QStringLiteral("cboOwner"));
    cboOwner->setMinimumWidth(240);
    auto* header = new QGridLayout;
    header->addWidget(label("lblProjectNo", "Project No", edtProjectNo), 0, 0);
    header->addWidget(edtProjectNo, 0, 1);
    header->addWidget(label("lblProjectName", "Project Name", edtProjectName), 0, 2);
    header->addWidget(edtProjectName, 0, 3);
    header->addWidget(label("lblOwner", "Owner", cboOwner), 1, 0);
    header->addWidget(cboOwner, 1, 1, 1, 5);
    // the description after the name, one line high (it scrolls when longer)
    edtDescription = new QPlainTextEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    // Tab moves on to the next field, as in the single-line fields around it, instead of writing a
    // tab character into the description.
    edtDescription->setTabChangesFocus(true);
    edtDescription->setFixedHeight(edtProjectName->sizeHint().height());
    edtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->addWidget(label("lblDescription", "D&escription", edtDescription), 0, 4);
    header->addWidget(edtDescription, 0, 5);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The builders run in this order and fix the page numbers: 0 general, 1 RAB, 2 budget. The
    // handler below, FormShow and the captions in the constructor all use these numbers.
    PageControl1->addTab(BuildGeneralPage(), QStringLiteral("General"));
    PageControl1->addTab(BuildRabPage(), QStringLiteral("RAB"));
    PageControl1->addTab(BuildBudgetPage(), QStringLiteral("Budget && Quantity"));
    // The budget is worked out anew each time the clerk turns to its page, so it follows the RAB
    // as it stands then. ShowBudget runs whether or not the generation succeeded, so the grids
    // show what the module really holds.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 2 && !FFilling) {
            RunGuarded([this] { FModule->Rab().GenerateBudget(); });
            ShowBudget();
        }
    });
    auto* body = new QHBoxLayout;
    body->addWidget(PageControl1, 1);
    body->addLayout(BuildTotals());

    QHBoxLayout* closing = NewClosingButtons();
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addLayout(body, 1);
    main->addLayout(closing);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // The filters go in only now because most of these widgets are created by the page builders
    // and BuildTotals above; earlier, the pointers would not be set. The two budget grids get
    // theirs in BuildBudgetPage.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDescription, editProjectType, edtState, edtLocation, edtManager, edtSPKNo, edtService,
                                                      edtStartDate, edtFinishDate})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cboMasterProject, cboOwner, cboItemBill, cboItemVendor, cboAccount[0], cboAccount[1],
                                                      cboAccount[2], cboAccount[3]})
        w->installEventFilter(this);
    // activated comes only from a choice of the user, not from setCurrentIndex, so refilling the
    // lists does not write to the project. The blank first entry carries an empty code, which
    // toInt turns into 0, and SetParent gets that 0 for no master project.
    connect(cboMasterProject, &QComboBox::activated, this, [this](int index) {
        if (!FFilling)
            ApplyShowingHeader([&] { FModule->SetParent(cboMasterProject->itemData(index).toInt()); });
    });
    for (QWidget* w : std::initializer_list<QWidget*>{edtProjectNo, edtProjectName, edtContractNo, edtRate, edtServicePC, edtOther, edtRoundedTotal,
                                                      dbgJob, dbgItem, dbgCost, dbgWPA, dbgTerms, edtJobNotes})
        w->installEventFilter(this);
    connect(cboOwner, &QComboBox::activated, this, [this](int index) {
        if (!FFilling)
            ApplyShowingHeader([&] { FModule->SetLinkedCustomer(cboOwner->itemData(index).toInt()); });
    });
    // Connects a list to a text column of the project. What is stored is the entry's code and not
    // the text shown, and the blank entry stores an empty string. The row is put into edit before
    // the field is written. The column name is kept as a bare pointer, so it must be a literal or
    // something else that lives as long as the window.
    const auto pick = [this](QComboBox* box, const char* column) {
        connect(box, &QComboBox::activated, this, [this, box, column](int index) {
            if (FFilling)
                return;
            ApplyShowingHeader([&] {
                FModule->EnsureProjectEdit();
                FModule->DataSet()->FieldByName(QString::fromLatin1(column))->SetAsString(box->itemData(index).toString());
            });
        });
    };
    pick(cboItemBill, "ITEMNO");
    pick(cboItemVendor, "ITEMVENDOR");
    for (int k = 0; k < 4; ++k)
        pick(cboAccount[k], AccountColumns[k]);
    const auto date = [this](QDateEdit* box, const char* column) {
        // Unlike a list's activated, dateChanged is also sent when the program itself sets a date.
        // The test of FFilling is therefore what keeps ShowHeader from putting the row into edit
        // and writing dates nobody typed.
        connect(box, &QDateEdit::dateChanged, this, [this, column](const QDate& d) {
            if (!FFilling)
                ApplyShowingHeader([&] {
                    FModule->EnsureProjectEdit();
                    FModule->DataSet()->FieldByName(QString::fromLatin1(column))->SetAsDateTime(TDateTime::FromQDate(d));
                });
        });
    };
    date(edtStartDate, "START_DATE");
    date(edtFinishDate, "FINSHED_DATE");
    connect(btnSetDefault, &QPushButton::clicked, this, [this] {
        // Anything but OK leaves the defaults alone. Once confirmed, the accounts are stored in a
        // transaction of their own, so giving up the project afterwards does not take the new
        // defaults back.
        if (MessageDlg(Format(LabourCostText::OVERWRITE_DEFAULT_ACCOUNTS.Text(), {ProjectResourceString::STR_PROJ.Text()}),
                       TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
            return;
        RunGuarded([this] { FModule->SaveAsDefaultAccounts(); });
    });
    // clicked is sent for the user's click only, whereas toggled would also follow the setChecked
    // in ShowHeader. That is why this handler gets by without a test of FFilling.
    connect(chkFixedRAB, &QCheckBox::clicked, this, [this](bool on) {
        ApplyShowingHeader([&] {
            FModule->EnsureProjectEdit();
            FModule->DataSet()->FieldByName(QStringLiteral("FIXEDRAB"))->SetAsInteger(on ? 1 : 0);
        });
    });
    // A command gets a row and returns a number. The two that add a line ignore the row and pass
    // on what the RAB returns, while the sub-contract toggle in BuildRabPage gives its own row
    // back.
    connect(btnNewHeader, &QPushButton::clicked, this, [this] { RabCommand([this](int) { return FModule->Rab().AddHeaderLine(); }); });
    connect(btnNewJob, &QPushButton::clicked, this, [this] { RabCommand([this](int) { return FModule->Rab().AddJobLine(); }); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveRabLine(true); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveRabLine(false); });
    // Comes after the pages, whose grids the menus belong to, and before the constructor goes
    // through popDetail and popBudget to translate them.
    BuildGridMenus();
    connect(btnGetFormula, &QPushButton::clicked, this, [this] { TakePriceAnalysis(true); });
    connect(getMemorize, &QAction::triggered, this, [this] { GetFromMemorize(); });
    connect(saveMemorize, &QAction::triggered, this, [this] { SaveMemorize(); });
    connect(exportPlan, &QAction::triggered, this, [this] { ExportPlan(); });
    connect(importPlan, &QAction::triggered, this, [this] { ImportPlan(); });
}

QWidget* TfrmContractorProject::BuildGeneralPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabGeneral"));
    const auto label = [page](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), page);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    const auto combo = [page](const char* name) {
        auto* c = new TSalesLookupCombo(page, QString::fromLatin1(name));
        c->setMinimumWidth(220);
        return c;
    };
    cboMasterProject = combo("cboMasterProject");
    const auto text = [page](const char* name, int length) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    editProjectType = text("editProjectType", 60);
    edtState = text("edtState", 125);
    edtLocation = text("edtLocation", 240);
    edtManager = text("edtManager", 60);
    edtSPKNo = text("edtSPKNo", 30);
    cboItemBill = combo("cboItemBill");
    cboItemVendor = combo("cboItemVendor");
    // The names follow the account kinds 0 to 3, as does the table of labels further down that
    // pairs each box with its caption.
    const char* const accountNames[4] = {"cboPDPAccount", "cboPDDAccount", "cboSalesAccount", "cboCOGSAccount"};
    for (int k = 0; k < 4; ++k)
        cboAccount[k] = combo(accountNames[k]);
    btnSetDefault = new QPushButton(QStringLiteral("Set as default"), page);
    btnSetDefault->setObjectName(QStringLiteral("btnSetDefault"));
    lblCurrency = new QLabel(page);
    lblCurrency->setObjectName(QStringLiteral("lblCurrency"));
    edtRate = new QLineEdit(page);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setAlignment(Qt::AlignRight);
    edtRate->setMaximumWidth(160);
    edtContractNo = new QLineEdit(page);
    edtContractNo->setObjectName(QStringLiteral("edtContractNo"));
    edtContractNo->setMaxLength(30);
    edtStartDate = new QDateEdit(page);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtFinishDate = new QDateEdit(page);
    edtFinishDate->setObjectName(QStringLiteral("edtFinishDate"));
    for (QDateEdit* d : {edtStartDate, edtFinishDate}) {
        d->setCalendarPopup(true);
        // the program's short date (its own picture letters: "mm" is the month) in Qt's letters
        d->setDisplayFormat(FormatSettings().ShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QtShortDateFormat());
    }
    dbgTerms = NewLineGrid(page, "dbgTerms", 0, 2);
    SetColumnWidths(dbgTerms, {170, 130});
    connect(dbgTerms, &QTableWidget::cellChanged, this, [this](int r, int c) { TermCellChanged(r, c); });
    auto* grid = new QGridLayout(page);
    // row counts the rows of the left half only; left() uses the present row and then moves on.
    // The right half has fixed row numbers, apart from the payment schedule and its note, which
    // are fitted to the final count.
    int row = 0;
    const auto left = [&](const char* name, const char* caption, QWidget* w) {
        grid->addWidget(label(name, caption, w), row, 0);
        grid->addWidget(w, row++, 1);
    };
    left("lblMasterProject", "Master Project", cboMasterProject);
    left("lblProjectType", "Project Type", editProjectType);
    left("lblState", "State/Province", edtState);
    left("lblLocation", "Location", edtLocation);
    left("lblManager", "Manager Name", edtManager);
    left("lblItemBill", "Item for Bill", cboItemBill);
    left("lblItemVendor", "Item for Subcon", cboItemVendor);
    auto* accounts = new QLabel(QStringLiteral("Accounts"), page);
    accounts->setObjectName(QStringLiteral("lblAccounts"));
    QFont bold = accounts->font();
    bold.setBold(true);
    accounts->setFont(bold);
    grid->addWidget(accounts, row++, 0, 1, 2);
    const char* const accountLabels[4][2] = {{"lblPDP", "Project In Process"}, {"lblPDD", "Advance Revenue"}, {"lblSales", "Revenue"},
                                             {"lblCOGS", "Cost of Project Sold"}};
    for (int k = 0; k < 4; ++k)
        left(accountLabels[k][0], accountLabels[k][1], cboAccount[k]);
    grid->addWidget(btnSetDefault, row++, 1, Qt::AlignLeft);
    // the rate with the currency's name beside it
    auto* rate = new QHBoxLayout;
    rate->addWidget(edtRate);
    rate->addWidget(lblCurrency);
    rate->addStretch(1);
    grid->addWidget(label("lblRate", "Rate", edtRate), 0, 2);
    grid->addLayout(rate, 0, 3);
    grid->addWidget(label("lblContractNo", "Contract No", edtContractNo), 1, 2);
    grid->addWidget(edtContractNo, 1, 3);
    grid->addWidget(label("lblSPKNo", "SPK No", edtSPKNo), 2, 2);
    grid->addWidget(edtSPKNo, 2, 3);
    grid->addWidget(label("lblStartDate", "Start Date", edtStartDate), 3, 2);
    grid->addWidget(edtStartDate, 3, 3);
    grid->addWidget(label("lblFinishDate", "Est Finish Date", edtFinishDate), 4, 2);
    grid->addWidget(edtFinishDate, 4, 3);
    auto* schedule = label("lblTerms", "Payment Schedule", dbgTerms);
    schedule->setFont(bold);
    grid->addWidget(schedule, 5, 2, 1, 2);
    // The schedule is stretched to end just above the note. Seven fields, the accounts heading,
    // four accounts and the button make row 13 here, so the grid starts at row 6 and spans 13 - 7
    // = 6 rows, 6 to 11, and the note stands in row 12 beside the button. Another field on the
    // left lengthens the grid by itself.
    grid->addWidget(dbgTerms, 6, 2, row - 7, 2);
    auto* note = new QLabel(QStringLiteral("Note : Progress 0 % is a Down Payment"), page);
    note->setObjectName(QStringLiteral("lblTermsNote"));
    grid->addWidget(note, row - 1, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmContractorProject::BuildRabPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabRAB"));
    const auto button = [page](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), page);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter may press a button that is auto-default; switched off, Enter in a
        // field or grid cannot add or move a RAB line by accident.
        b->setAutoDefault(false);
        return b;
    };
    btnNewHeader = button("btnNewHeader", "New Header");
    btnNewJob = button("btnNewJob", "New Job");
    btnMoveUp = button("btnMoveUp", "Move Up");
    btnMoveDown = button("btnMoveDown", "Move Down");
    btnGetFormula = button("btnGetFormula", "Get from Formula");
    chkFixedRAB = new QCheckBox(QStringLiteral("RAB is Fixed"), page);
    chkFixedRAB->setObjectName(QStringLiteral("chkFixedRAB"));
    chkFixedRAB->setToolTip(QStringLiteral("Check here to prevent further transactions from being entered"));
    auto* commands = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnNewHeader, btnNewJob, btnMoveUp, btnMoveDown})
        commands->addWidget(w);
    commands->addStretch(1);
    commands->addWidget(chkFixedRAB);
    dbgJob = NewLineGrid(page, "dbgJob", 0, JcCount);
    // One width for each of the job columns, in the order of the Jc constants. The last column
    // then takes the remaining room, whatever its width here.
    SetColumnWidths(dbgJob, {45, 257, 60, 50, 80, 100, 90, 110, 80, 85, 60, 160, 60});
    dbgJob->horizontalHeader()->setStretchLastSection(true);
    connect(dbgJob, &QTableWidget::cellChanged, this, [this](int r, int c) { JobCellChanged(r, c); });
    // The detail grids are refilled only when the row differs from the one they show. Moving
    // between cells of the same job line would otherwise rebuild three grids and the notes at
    // every step.
    connect(dbgJob, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!FFilling && row != FShownJob)
            ShowDetails();
    });
    // a click on the sub-contract box ticks it or clears it, and the cursor goes on to the group
    connect(dbgJob, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != JcSubcon || row >= int(FModule->Rab().Lines().size()))
            return;
        RabCommand([this](int r) {
            FModule->Rab().ToggleSubcontract(r);
            return r;
        });
        dbgJob->setCurrentCell(dbgJob->currentRow(), JcTotal);
    });
    connect(dbgJob, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == JcDescription && row < int(FModule->Rab().Lines().size()))
            TakePriceAnalysis(false);
    });
    pgDetail = new QTabWidget(page);
    pgDetail->setObjectName(QStringLiteral("pgDetail"));
    dbgItem = NewLineGrid(page, "dbgItem", 0, DcDetailCount);
    dbgCost = NewLineGrid(page, "dbgCost", 0, DcDetailCount);
    dbgWPA = NewLineGrid(page, "dbgWPA", 0, DcDetailCount);
    for (QTableWidget* grid : {dbgItem, dbgCost, dbgWPA}) {
        SetColumnWidths(grid, {100, 180, 80, 50, 110, 110, 125, 115, 120});
        // a material's or cost's price analysis line; the analysis lines themselves have none
        grid->setColumnHidden(DcMulti, grid == dbgWPA);
        // the factored quantity after the quantity, the factored price after the price
        grid->horizontalHeader()->moveSection(DcQtyFactor, DcUnit);
        // moveSection takes places on the screen, not column numbers. The first move brought the
        // quantity factor from place 6 to 3 and pushed the price from 4 to 5, while the price
        // factor stayed at 7, so its constant still serves as its place. It now goes to 5 + 1 = 6,
        // right after the price. Cells are still addressed by the Dc constants, whatever the order
        // shown.
        grid->horizontalHeader()->moveSection(DcPriceFactor, grid->horizontalHeader()->visualIndex(DcPrice) + 1);
        // Hidden columns are filled by ShowDetails like the others, so bringing one into view
        // needs no refill. The price factor is in view for the labour costs only.
        grid->setColumnHidden(DcQtyFactor, true);
        grid->setColumnHidden(DcPriceFactor, grid != dbgCost);
        grid->horizontalHeader()->setStretchLastSection(true);
        connect(grid, &QTableWidget::cellChanged, this, [this, grid](int r, int c) { DetailCellChanged(grid, r, c); });
        // the number cell opens its search: the item's, the labour cost's, the analysis'
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int column) {
            if (column != DcNumber)
                return;
            // An analysis line is chosen through its own search by row. The other two grids go by
            // tag, with the number in the cell handed over as the text to start from.
            if (grid == dbgWPA)
                ChooseLineAnalysis(row);
            else
                SearchDetailNumber(grid == dbgItem ? 1 : 3, row, CellText(grid, row, DcNumber).trimmed());
        });
    }
    connect(dbgItem, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!FFilling)
            ShowMaterialsCaption();
    });
    edtJobNotes = new QPlainTextEdit(page);
    edtJobNotes->setObjectName(QStringLiteral("edtJobNotes"));
    edtJobNotes->setTabChangesFocus(true);
    // At most 240 characters, as the job line keeps them: the clerk sees where the note ends.
    connect(edtJobNotes, &QPlainTextEdit::textChanged, this, [this] {
        // The length is checked after each change, so a pasted text is caught as well: of 300
        // characters the first 240 stay. The blocker keeps the replacement from calling this
        // handler again, and the cursor is put at the end because setPlainText sends it back to
        // the start. Replacing the text also clears the undo history.
        const QString text = edtJobNotes->toPlainText();
        if (text.size() > 240) {
            const QSignalBlocker quiet(edtJobNotes);
            edtJobNotes->setPlainText(text.left(240));
            edtJobNotes->moveCursor(QTextCursor::End);
        }
    });
    // The constructor replaces these four titles by position, so the order of the tabs has to
    // match its table of captions.
    pgDetail->addTab(dbgItem, QStringLiteral("Materials"));
    pgDetail->addTab(dbgCost, QStringLiteral("Labour Costs"));
    pgDetail->addTab(dbgWPA, QStringLiteral("Price Analyses"));
    pgDetail->addTab(edtJobNotes, QStringLiteral("Notes"));
    auto* under = new QHBoxLayout;
    under->addWidget(pgDetail, 1);
    under->addWidget(btnGetFormula, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(page);
    v->addLayout(commands);
    v->addWidget(dbgJob, 3);
    v->addLayout(under, 2);
    return page;
}

QWidget* TfrmContractorProject::BuildBudgetPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabBudget"));
    dbgBudgetItem = NewLineGrid(page, "dbgBudgetItem", 0, DcCount);
    dbgBudgetCost = NewLineGrid(page, "dbgBudgetCost", 0, DcCount);
    for (QTableWidget* grid : {dbgBudgetItem, dbgBudgetCost}) {
        SetColumnWidths(grid, {110, 260, 90, 60, 120, 130});
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellChanged, this, [this, grid](int r, int c) { BudgetCellChanged(grid, r, c); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int column) {
            if (column == DcNumber)
                SearchDetailNumber(grid == dbgBudgetItem ? 2 : 4, row, CellText(grid, row, DcNumber).trimmed());
        });
    }
    lblBudget = new QLabel(page);
    lblBudget->setObjectName(QStringLiteral("lblBudget"));
    QFont bold = lblBudget->font();
    bold.setBold(true);
    lblBudget->setFont(bold);
    auto* caption = new QLabel(QStringLiteral("Total Budget && Quantity"), page);
    caption->setObjectName(QStringLiteral("lblBudgetCaption"));
    caption->setFont(bold);
    caption->setBuddy(dbgBudgetItem);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(caption);
    total->addWidget(lblBudget);
    pgBudget = new QTabWidget(page);
    pgBudget->setObjectName(QStringLiteral("pgBudget"));
    pgBudget->addTab(dbgBudgetItem, QStringLiteral("Materials"));
    pgBudget->addTab(dbgBudgetCost, QStringLiteral("Labour Cost"));
    connect(dbgBudgetItem, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!FFilling)
            ShowBudgetCaption();
    });
    // The panel stays hidden until the RAB reports through OnShowProgress that a generation has
    // begun.
    pnlWait = new QWidget(page);
    pnlWait->setObjectName(QStringLiteral("pnlWait"));
    auto* wait = new QHBoxLayout(pnlWait);
    auto* waitText = new QLabel(QStringLiteral("Please Wait...."), pnlWait);
    waitText->setObjectName(QStringLiteral("lblWait"));
    pbGenerate = new QProgressBar(pnlWait);
    pbGenerate->setObjectName(QStringLiteral("pbGenerate"));
    pbGenerate->setRange(0, 100);
    pbGenerate->setTextVisible(false);
    wait->addWidget(waitText);
    wait->addWidget(pbGenerate, 1);
    pnlWait->hide();
    auto* v = new QVBoxLayout(page);
    v->addWidget(pgBudget, 1);
    v->addWidget(pnlWait);
    v->addLayout(total);
    return page;
}

QLayout* TfrmContractorProject::BuildTotals()
{
    const auto figure = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(150);
        return l;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(170);
        return e;
    };
    lblRab = figure("lblRab");
    lblAddendum = figure("lblAddendum");
    edtServicePC = edit("edtServicePC");
    edtService = edit("edtService");
    edtOther = edit("edtOther");
    edtRoundedTotal = edit("edtRoundedTotal");
    lblContract = figure("lblContract");
    QFont bold = lblContract->font();
    bold.setBold(true);
    lblContract->setFont(bold);
    lblTotal = figure("lblTotal");
    lblPPN = figure("lblPPN");
    for (QLabel* l : {lblRab, lblTotal})
        l->setFont(bold);
    auto* grid = new QGridLayout;
    // Captions and values are two lists of nine paired by position. Pair i takes row 2 * i for the
    // caption and the row below it for the figure: the grand total, pair 7, stands in rows 14 and
    // 15. The pairs fill rows 0 to 17, which is why the stretch below is set on row 18.
    const std::pair<const char*, const char*> captions[] = {
        {"lblRabCaption", "Sub Total"},   {"lblServicePCCaption", "Contractor"}, {"lblServiceCaption", "% ="},
        {"lblTotalCaption", "Total"},     {"lblRoundedCaption", "Rounded"},      {"lblOtherCaption", "Other Service"},
        {"lblAddendumCaption", "Addendum"}, {"lblContractCaption", "Grand Total"}, {"lblPPNCaption", "PPN"}};
    QWidget* values[] = {lblRab, edtServicePC, edtService, lblTotal, edtRoundedTotal, edtOther, lblAddendum, lblContract, lblPPN};
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i].second), this);
        l->setObjectName(QString::fromLatin1(captions[i].first));
        // The sub total, the total and the grand total get bold captions, matching the bold
        // figures lblRab, lblTotal and lblContract.
        if (i == 0 || i == 3 || i == 7)
            l->setFont(bold);
        // This caption is the only one kept in a member, because ShowTotals hides it together with
        // the tax when the owner has none.
        if (i == 8)
            lblPPNCaption = l;
        grid->addWidget(l, 2 * i, 0);
        grid->addWidget(values[i], 2 * i + 1, 0);
    }
    grid->setRowStretch(18, 1);
    return grid;
}

// ------------------------------------------------------------------ what the window shows

void TfrmContractorProject::FormShow(QObject* sender)
{
    TfrmLabourCostEntry::FormShow(sender);
    const TUserPrivilage* rights = GetUserPrivilage();
    // Without a privilege record both pages are shown. A page the user may not see is hidden and
    // not removed, so the page numbers 0, 1 and 2 used elsewhere still hold.
    PageControl1->setTabVisible(1, !rights || rights->SHOWRAB);
    PageControl1->setTabVisible(2, !rights || rights->SHOWBUDGET);
    ShowHeader();
    PageControl1->setCurrentIndex(0);
    edtProjectName->setFocus();
}

void TfrmContractorProject::ShowPickLists()
{
    // Refills every list from the module and selects the value of the row. FFilling is not raised
    // here; ShowHeader, which calls this, has raised it already.
    TdmContractorProject& m = *FModule;
    const auto fill = [&m](QComboBox* box, const QList<TdmContractorProject::TPick>& picks, const QString& chosen) {
        box->clear();
        box->addItem(QString(), QString());
        // An entry with a number reads as number, dash and name; one without shows the name alone.
        // The code goes in as the entry's data and is what the handlers store.
        for (const auto& p : picks)
            box->addItem(p.Number.isEmpty() ? p.Name : p.Number + QStringLiteral(" - ") + p.Name, p.Code);
        // A code that is not in the list selects the blank entry, and so does an empty column. The
        // module keeps a value chosen earlier in its list even when it no longer qualifies, so an
        // old project does not appear to have lost its item or account.
        const int at = box->findData(chosen);
        box->setCurrentIndex(at < 0 ? 0 : at);
        (void)m;
    };
    TIBDataSet* ds = m.DataSet();
    fill(cboOwner, m.Owners(), ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsString());
    // the master project by its name
    QList<TdmContractorProject::TPick> masters = m.MasterProjects();
    // Emptying the number makes the fill above show the name alone; the code, by which the master
    // project is stored, stays as it is.
    for (auto& p : masters)
        p.Number.clear();
    fill(cboMasterProject, masters, ds->FieldByName(QStringLiteral("SUBPROJECTID"))->AsString());
    // findData needs the whole code to match, so blanks around the stored number could make it
    // miss its entry and show as nothing chosen.
    fill(cboItemBill, m.BillItems(), ds->FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed());
    fill(cboItemVendor, m.BillItems(), ds->FieldByName(QStringLiteral("ITEMVENDOR"))->AsString().trimmed());
    for (int k = 0; k < 4; ++k)
        fill(cboAccount[k], m.ProjectAccounts(k), ds->FieldByName(QString::fromLatin1(AccountColumns[k]))->AsString().trimmed());
}

void TfrmContractorProject::ShowHeader()
{
    // The earlier value is put back at the end instead of plain false, because this can run while
    // an outer method is filling, and that method must not lose its guard halfway through.
    const bool filling = FFilling;
    FFilling = true;
    TdmContractorProject& m = *FModule;
    TIBDataSet* ds = m.DataSet();
    edtProjectNo->setText(m.ProjectNo());
    edtProjectName->setText(ds->FieldByName(QStringLiteral("PROJECTNAME"))->AsString());
    edtContractNo->setText(ds->FieldByName(QStringLiteral("CONTRACTNO"))->AsString());
    // The text is set only when it differs, since setting it sends the cursor to the start and
    // clears the undo history, which would disturb a clerk at work in the field.
    if (edtDescription->toPlainText() != ds->FieldByName(QStringLiteral("DESCRIPTION"))->AsString())
        edtDescription->setPlainText(ds->FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
    editProjectType->setText(ds->FieldByName(QStringLiteral("PROJECTTYPE"))->AsString());
    edtState->setText(ds->FieldByName(QStringLiteral("PROJECTSTATE"))->AsString());
    edtLocation->setText(ds->FieldByName(QStringLiteral("LOCATION"))->AsString());
    edtManager->setText(ds->FieldByName(QStringLiteral("MANAGERNAME"))->AsString());
    edtSPKNo->setText(ds->FieldByName(QStringLiteral("SPKNO"))->AsString());
    for (const auto& [box, column] : {std::pair{edtStartDate, "START_DATE"}, std::pair{edtFinishDate, "FINSHED_DATE"}}) {
        TField* f = ds->FieldByName(QString::fromLatin1(column));
        // A date box cannot be empty, so a project without a date shows today's. The row itself
        // keeps its null until the clerk picks a date, because the handler passes over changes
        // made while FFilling is up.
        box->setDate(f->IsNull() ? QDate::currentDate() : f->AsDateTime().ToQDate());
    }
    chkFixedRAB->setChecked(ds->FieldByName(QStringLiteral("FIXEDRAB"))->AsInteger() == 1);
    // a new project's RAB cannot be fixed yet
    chkFixedRAB->setVisible(!m.IsNew());
    // A rate being typed is left alone, as a refresh in the middle of the entry would overwrite
    // it.
    if (!edtRate->hasFocus())
        edtRate->setText(AmountText(ds->FieldByName(QStringLiteral("RATE"))->AsCurrency()));
    // the owner's currency, the company's own when the owner names none
    const int owner = ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger();
    // The inner select gives null both for an owner without a currency and for an ID that finds no
    // row, such as the 0 of a project without an owner. In both cases coalesce falls back to the
    // company's currency.
    lblCurrency->setText(ReadCompany(FDatabase, [owner](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select first 1 c.CURRENCYNAME from CURRENCY c where c.CURRENCYID = coalesce((select p.CURRENCYID "
                                            "from PERSONDATA p where p.ID = ?), (select first 1 DEFAULTCURRENCYID from COMPANY))"),
                          {owner});
    }));
    // Run guarded so that a query that fails does not leave the method before FFilling is put back
    // on the next line, after which the window would take every entry for its own filling.
    RunGuarded([this] { ShowPickLists(); });
    FFilling = filling;
    ShowTotals();
    ShowTerms();
    ShowLines();
}

void TfrmContractorProject::ShowTotals()
{
    const bool filling = FFilling;
    FFilling = true;
    TIBDataSet* ds = FModule->DataSet();
    const auto amount = [ds](const char* column) { return ds->FieldByName(QString::fromLatin1(column))->AsCurrency(); };
    lblRab->setText(AmountText(amount("RABAMOUNT")));
    lblTotal->setText(AmountText(FModule->Total()));
    // the tax only while the owner has one
    const bool taxed = FModule->OwnerTaxed();
    lblPPN->setText(AmountText(FModule->PPNAmount()));
    lblPPN->setVisible(taxed);
    lblPPNCaption->setVisible(taxed);
    lblAddendum->setText(AmountText(amount("ADDENDUMAMOUNT")));
    // (not over an amount the clerk is typing)
    if (!(edtService->hasFocus() && edtService->isModified()))
        edtService->setText(AmountText(amount("SERVICEAMOUNT")));
    lblContract->setText(AmountText(amount("PROJECTAMOUNT")));
    // The fields in this block are skipped while they have the focus, so that working out the
    // totals does not replace a half-typed figure.
    if (!edtServicePC->hasFocus())
        edtServicePC->setText(ds->FieldByName(QStringLiteral("SERVICEPC"))->AsString());
    if (!edtOther->hasFocus())
        edtOther->setText(AmountText(amount("OTHERAMOUNT")));
    // The field shows the total after rounding, while the row stores only the difference. With a
    // RAB of 1000, a service amount of 103 and a rounded amount of -3, lblTotal shows 1103 and
    // this field 1100. ApplyRoundedTotal goes the other way, from the 1100 typed to the -3 stored.
    if (!edtRoundedTotal->hasFocus())
        edtRoundedTotal->setText(AmountText(FModule->Total() + amount("ROUNDEDAMOUNT")));
    FFilling = filling;
}

void TfrmContractorProject::ShowTerms()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& terms = FModule->Terms();
    // One row more than there are terms: the last, empty one takes a new term.
    dbgTerms->setRowCount(int(terms.size()) + 1);
    for (int r = 0; r <= int(terms.size()); ++r) {
        const bool line = r < int(terms.size());
        // An empty progress cell and a typed 0 mean different things: 0 is a down payment, while
        // empty is a term stored without progress. Both would read as 0 from JobPercentage alone,
        // so the flag decides whether a figure is shown.
        const bool progress = line && terms[size_t(r)].ProgressEntered;
        dbgTerms->setItem(r, 0, Cell(progress ? AmountText(terms[size_t(r)].JobPercentage) : QString(), true, true));
        dbgTerms->setItem(r, 1, Cell(line ? AmountText(terms[size_t(r)].BillPercentage) : QString(), true, true));
        // a down payment (progress 0) stands out; a term without progress does not
        if (progress && terms[size_t(r)].JobPercentage.Raw() == 0)
            for (int c = 0; c < 2; ++c)
                dbgTerms->item(r, c)->setBackground(ManualLineColour);
    }
    QStringList numbers;
    // A term without a line number of its own shows its place in the list: the third term with
    // LineNo 0 is headed 3. The star marks the row for a new term.
    for (int r = 0; r < int(terms.size()); ++r)
        numbers << QString::number(terms[size_t(r)].LineNo > 0 ? terms[size_t(r)].LineNo : r + 1);
    numbers << QStringLiteral("*");
    dbgTerms->setVerticalHeaderLabels(numbers);
    FFilling = filling;
}

void TfrmContractorProject::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    const TProjectRab& rab = FModule->Rab();
    // Filling replaces every cell, so the cursor's place is noted first and set again at the end.
    const int current = dbgJob->currentRow(), column = dbgJob->currentColumn();
    const int count = int(rab.Lines().size());
    dbgJob->setRowCount(count + 1);
    for (int r = 0; r <= count; ++r) {
        // The row after the last line is empty and only its description can be typed into, so that
        // is where a new line begins.
        if (r == count) {
            for (int c = 0; c < JcCount; ++c)
                dbgJob->setItem(r, c, Cell(QString(), c == JcDescription));
            continue;
        }
        const TRabLine& l = rab.Line(r);
        QString indent;
        // Follows TotalID from header to header and adds three blanks for each: a job under header
        // 5, which itself stands under header 2, goes 5, 2, 0 and is indented by six. A header
        // that is not found ends the walk. The guard allows at most count steps, so lines that
        // name each other as group cannot hang the window.
        for (int up = l.TotalID, guard = 0; up > 0 && guard < count; ++guard) {
            indent += QStringLiteral("   ");
            const int at = rab.RowOfID(up);
            up = at < 0 ? 0 : rab.Line(at).TotalID;
        }
        QTableWidgetItem* no = Cell(l.JobNo, false);
        // The indent is part of the cell's text and not a matter of layout, so code that reads
        // this cell gets the leading blanks too.
        QTableWidgetItem* description = Cell(indent + l.Description, true);
        if (l.IsHeader()) {
            QFont f = description->font();
            f.setBold(true);
            no->setFont(f);
            description->setFont(f);
        }
        dbgJob->setItem(r, JcNo, no);
        dbgJob->setItem(r, JcDescription, description);
        dbgJob->setItem(r, JcQuantity, Cell(AmountText(l.Quantity), true, true));
        dbgJob->setItem(r, JcUnit, Cell(l.JobUnit, true));
        dbgJob->setItem(r, JcFactorQty, Cell(AmountText(l.FactorQty), true, true));
        dbgJob->setItem(r, JcFactorItem, Cell(AmountText(l.FactorItem), true, true));
        dbgJob->setItem(r, JcFactorCost, Cell(AmountText(l.FactorCost), true, true));
        dbgJob->setItem(r, JcSubcon, Cell(l.IsToVendor ? QStringLiteral("\u2714") : QString(), false));
        dbgJob->item(r, JcSubcon)->setTextAlignment(Qt::AlignCenter);
        dbgJob->setItem(r, JcUnitPrice, Cell(AmountText(l.UnitPrice), false, true));
        dbgJob->setItem(r, JcStartDate, Cell(DateText(l.StartDate), true));
        dbgJob->setItem(r, JcFinishDate, Cell(DateText(l.FinishDate), true));
        // A line without a group, or whose group is not in the list, gives -1 and an empty cell;
        // the test keeps -1 from being used as an index.
        const int group = rab.RowOfID(l.TotalID);
        dbgJob->setItem(r, JcTotal, Cell(group < 0 ? QString() : HeaderChoice(rab.Line(group)), true));
        // the type is set by its first letter (the key filter), never typed into
        dbgJob->setItem(r, JcType, Cell(l.IsHeader() ? RabText::HEADER.Text() : RabText::JOB.Text(), false));
        // addendum lines stand out, headers are bold
        for (int c = 0; c < JcCount; ++c) {
            // The addendum colour is tested first, so the price cell of an addendum line takes it
            // instead of the grey. The sub-contract cell of such a line gets neither.
            QTableWidgetItem* cell = dbgJob->item(r, c);
            if (l.IsAddendum && c != JcSubcon)
                cell->setBackground(ManualLineColour);
            else if (c == JcUnitPrice)
                cell->setBackground(QColor(240, 240, 240)); // worked, never typed into
            if (l.IsHeader()) {
                QFont f = cell->font();
                f.setBold(true);
                cell->setFont(f);
            }
        }
    }
    if (current >= 0)
        dbgJob->setCurrentCell(std::min(current, count), column < 0 ? JcDescription : column);
    // Setting the cursor above happened with FFilling up, so the handler of the job grid did not
    // refresh the details. They are shown explicitly at the end, once the flag is back.
    FFilling = filling;
    ShowTotals();
    ShowDetails();
}

void TfrmContractorProject::ShowDetails()
{
    const bool filling = FFilling;
    FFilling = true;
    const int row = CurrentLine();
    // Takes the raw grid row and not CurrentLine, which is -1 on the empty last row. The handler
    // of the job grid compares grid rows, and a -1 kept here would make it refill the details at
    // each step along that row.
    FShownJob = dbgJob->currentRow();
    const TProjectRab& rab = FModule->Rab();
    // l points into the RAB's own list and is good for this call only; a line added or removed
    // there could leave it pointing nowhere. It is null on the empty row, and job is false both
    // then and for a header.
    const TRabLine* l = row >= 0 ? &rab.Line(row) : nullptr;
    const bool job = l && !l->IsHeader();
    // What a line takes as typed: a material its item, quantity, unit and price; a labour cost its
    // cost, quantity, unit and price; a price-analysis line its quantity and unit (its analysis and
    // price follow what it holds). Totals and factored figures are worked, never typed.
    const auto fill = [job](QTableWidget* grid, int count, const std::function<void(int, QString*)>& texts, std::initializer_list<int> typed) {
        const int current = grid->currentRow(), column = grid->currentColumn();
        // A header or no line at all leaves the grid with no rows, so there is not even an empty
        // one in which a material could be entered. A job gets its lines and one row more.
        grid->setRowCount(job ? count + 1 : 0);
        if (!job)
            return;
        for (int r = 0; r <= count; ++r) {
            QString t[DcDetailCount];
            if (r < count)
                texts(r, t);
            for (int c = 0; c < DcDetailCount; ++c) {
                // On the empty last row the number alone can be typed, as it decides what the new
                // line is. On the others just the columns named by the caller are open.
                const bool editable = r < count ? std::find(typed.begin(), typed.end(), c) != typed.end() : c == DcNumber;
                grid->setItem(r, c, Cell(t[c], editable, c != DcNumber && c != DcDescription && c != DcUnit && c != DcMulti));
            }
        }
        if (current >= 0)
            grid->setCurrentCell(std::min(current, count), column < 0 ? 0 : column);
    };
    // A material's or a cost's cells: its number, its total and its factored quantity and price
    // by the job's quantity factor and priceFactor (the items' or the costs' one).
    const auto priced = [l](const auto& p, const QString& number, Currency priceFactor, QString* t) {
        // Raw counts ten-thousandths, so the product of two raw values is too large by 10000 and
        // is divided by that once. A price of 2.5 with a factor of 1.2 is 25000 * 12000 / 10000 =
        // 30000, which is 3.
        const auto factored = [](Currency a, Currency factor) {
            return AmountText(RawRatio({a.Raw(), factor.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount));
        };
        t[DcNumber] = number;
        t[DcDescription] = p.Description;
        t[DcQuantity] = AmountText(p.Quantity);
        t[DcUnit] = p.Unit;
        t[DcPrice] = AmountText(p.StandardPrice);
        // Four raw values multiplied carry sixteen decimals, and dividing by 10^12 leaves the four
        // of a Currency. Quantity 2, factor 1.5, price 100 and factor 1.1 give 330. The rounding
        // is done once, at the end, so the figure can differ slightly from the product of the two
        // factored columns, which are each rounded on their own.
        t[DcTotal] = AmountText(RawRatio({p.Quantity.Raw(), l->FactorQty.Raw(), p.StandardPrice.Raw(), priceFactor.Raw()},
                                         {RawPow10(12)}, RoundingPolicy::ProjectRabAmount));
        t[DcQtyFactor] = factored(p.Quantity, l->FactorQty);
        t[DcPriceFactor] = factored(p.StandardPrice, priceFactor);
        // Shows the description of the analysis line this material or cost is tied to. MultiSeq 0
        // means no tie; without the test it would match an analysis line whose Seq is 0 as well.
        for (const TRabAnalysisLine& a : l->Analyses)
            if (p.MultiSeq > 0 && a.Seq == p.MultiSeq)
                t[DcMulti] = a.Description;
    };
    // Without a job the count is 0 and fill returns before it asks for any text, so l, which may
    // be null then, is not followed. Materials take the line's item factor, the labour costs below
    // its cost factor.
    fill(dbgItem, job ? int(l->Materials.size()) : 0, [l, &priced](int r, QString* t) {
        const TRabMaterial& m = l->Materials[size_t(r)];
        priced(m, m.ItemNo, l->FactorItem, t);
    }, {DcNumber, DcDescription, DcQuantity, DcUnit, DcPrice});
    fill(dbgCost, job ? int(l->Costs.size()) : 0, [l, &priced](int r, QString* t) {
        const TRabCost& c = l->Costs[size_t(r)];
        priced(c, c.CostNo, l->FactorCost, t);
    }, {DcNumber, DcDescription, DcQuantity, DcUnit, DcPrice});
    fill(dbgWPA, job ? int(l->Analyses.size()) : 0, [l, &rab, row](int r, QString* t) {
        const TRabAnalysisLine& a = l->Analyses[size_t(r)];
        t[DcNumber] = a.AnalysisNo;
        t[DcDescription] = a.Description;
        t[DcQuantity] = AmountText(a.Quantity);
        t[DcUnit] = a.Unit;
        // a unit's price at standard prices; the price with the job's factors per factored unit
        const auto per = [](Currency total, Currency by) {
            // Divides a total by a quantity, with 10000 keeping the four decimals: a total of 500
            // over 4 gives 125. A quantity of 0 is replaced by 10000, which is 1, so the price
            // then equals the total and there is no division by zero.
            return AmountText(RawRatio({total.Raw(), 10000}, {by.Raw() == 0 ? 10000 : by.Raw()}, RoundingPolicy::ProjectRabAmount));
        };
        // The factored quantity is also the divisor of the factored price: a quantity of 4 with a
        // factor of 1.5 gives 6, and a factored total of 660 then shows 110 per unit.
        const Currency qtyFactor = RawRatio({a.Quantity.Raw(), l->FactorQty.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount);
        const Currency total = rab.AnalysisLineFactoredTotal(row, r);
        t[DcPrice] = per(rab.AnalysisLineStandardTotal(row, r), a.Quantity);
        t[DcTotal] = AmountText(total);
        t[DcQtyFactor] = AmountText(qtyFactor);
        t[DcPriceFactor] = per(total, qtyFactor);
    }, {DcQuantity, DcUnit});
    // Notes being typed are not overwritten, as a refresh may come while the field has the focus.
    if (!edtJobNotes->hasFocus())
        edtJobNotes->setPlainText(l ? l->Notes : QString());
    // Notes and the formula button depend on there being a line at all and not on its being a job,
    // so they are open for headers too.
    edtJobNotes->setReadOnly(!l);
    btnGetFormula->setEnabled(l != nullptr);
    FFilling = filling;
    ShowMaterialsCaption();
}

void TfrmContractorProject::ShowBudget()
{
    const bool filling = FFilling;
    FFilling = true;
    const TProjectRab& rab = FModule->Rab();
    // Lines typed in take their quantity and unit (a material's) and cost; generated lines follow
    // the RAB and take only their cost. The last row makes a new line from the number typed in.
    const auto fill = [](QTableWidget* grid, int count, const std::function<bool(int, QString*)>& texts, bool unitEditable) {
        // The cursor is noted before the rows are replaced. When lines have gone meanwhile it is
        // set no lower than the empty last row: from row 7 with four lines left it goes to row 4.
        const int current = grid->currentRow(), column = grid->currentColumn();
        grid->setRowCount(count + 1);
        for (int r = 0; r <= count; ++r) {
            QString t[DcCount];
            // texts fills t and tells by its result whether the line was entered by hand. The row
            // count is tested first, so the lists are not read past their end for the empty row.
            const bool entered = r < count && texts(r, t);
            for (int c = 0; c < DcCount; ++c) {
                // The empty row takes a number only. On a generated line the cost and the
                // description are open; a line entered by hand also opens its number and quantity,
                // and its unit when unitEditable is set, as it is for both grids.
                const bool editable = r == count ? c == DcNumber
                                                 : c == DcPrice || c == DcDescription ||
                                                       (entered && (c == DcNumber || c == DcQuantity || (c == DcUnit && unitEditable)));
                QTableWidgetItem* cell = Cell(t[c], editable, c == DcQuantity || c == DcPrice || c == DcTotal);
                // the lines entered by hand stand out from those the RAB made
                if (entered)
                    cell->setBackground(ManualLineColour);
                grid->setItem(r, c, cell);
            }
        }
        if (current >= 0)
            grid->setCurrentCell(std::min(current, count), column < 0 ? 0 : column);
    };
    fill(dbgBudgetItem, int(rab.BudgetMaterials().size()), [&rab](int r, QString* t) {
        const TBudgetMaterial& b = rab.BudgetMaterials()[size_t(r)];
        // The order of the texts must be that of the Dc columns, because they are copied into t by
        // position. The total is quantity times unit cost, brought back to four decimals: 3 * 2.5
        // is 30000 * 25000 / 10000 = 75000, which is 7.5.
        const QString texts[DcCount] = {b.ItemNo, b.Description, AmountText(b.Quantity), b.Unit, AmountText(b.UnitCost),
                                        AmountText(RawRatio({b.Quantity.Raw(), b.UnitCost.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount))};
        std::copy(std::begin(texts), std::end(texts), t);
        return b.BudgetType != 0;
    }, true);
    fill(dbgBudgetCost, int(rab.BudgetCosts().size()), [&rab](int r, QString* t) {
        const TBudgetCost& b = rab.BudgetCosts()[size_t(r)];
        const QString texts[DcCount] = {b.CostNo, b.Description, AmountText(b.Quantity), b.Unit, AmountText(b.StandardCost),
                                        AmountText(RawRatio({b.Quantity.Raw(), b.StandardCost.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount))};
        std::copy(std::begin(texts), std::end(texts), t);
        return b.BudgetType != 0;
    }, true);
    lblBudget->setText(AmountText(rab.BudgetAmount()));
    FFilling = filling;
    ShowBudgetCaption();
    ShowTotals();
}

void TfrmContractorProject::BudgetCellChanged(QTableWidget* grid, int row, int column)
{
    // cellChanged also fires for each cell that ShowBudget puts in; without this test a redraw
    // would write every figure back and start another redraw.
    if (FFilling)
        return;
    const QString text = CellText(grid, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const bool materials = grid == dbgBudgetItem;
    // A number that is not on file opens the search instead of being refused, if the user's
    // preference says so. Nothing has been written to the budget at that point; the typed number
    // goes along as the text to search for.
    if (column == DcNumber && !text.isEmpty() && TPreferenceData::GetAutoShowSearchForm() && !NumberOnFile(materials ? 2 : 4, text)) {
        const int tag = materials ? 2 : 4;
        // The search is a modal window, so it is queued to open after the cell's editor has
        // finished closing and this signal has returned. The values are copied because the call
        // outlives this method, and with this as its context it is dropped if the window is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this, tag, row, text] { SearchDetailNumber(tag, row, text); }, Qt::QueuedConnection);
        return;
    }
    const bool ok = RunGuarded([&] {
        const int count = materials ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
        // In the empty row a number makes a new line and anything else is ignored. This has to
        // come before the switch, whose setters expect the row of an existing line.
        if (row >= count) {
            if (column == DcNumber && !text.isEmpty())
                materials ? rab.AddBudgetMaterial(text) : rab.AddBudgetCost(text);
            return;
        }
        switch (column) {
        case DcNumber: materials ? rab.SetBudgetMaterialItem(row, text) : rab.SetBudgetCostItem(row, text); break;
        case DcQuantity:
            // ParseEnteredAmount stands inside the guarded call, so that a text that is no amount
            // is handled like a value the budget refuses.
            materials ? rab.SetBudgetMaterialQuantity(row, ParseEnteredAmount(text, true))
                      : rab.SetBudgetCostQuantity(row, ParseEnteredAmount(text, true));
            break;
        case DcDescription:
            // The description is read from the cell again, because text has been trimmed and here
            // the blanks at the ends are kept as typed.
            materials ? rab.SetBudgetMaterialDescription(row, CellText(grid, row, column)) : rab.SetBudgetCostDescription(row, CellText(grid, row, column));
            break;
        case DcUnit: materials ? rab.SetBudgetMaterialUnit(row, text) : rab.SetBudgetCostUnit(row, text); break;
        case DcPrice:
            materials ? rab.SetBudgetMaterialUnitCost(row, ParseEnteredAmount(text, true))
                      : rab.SetBudgetCostStandardCost(row, ParseEnteredAmount(text, true));
            break;
        default: break;
        }
    });
    // Notes whether the entry was refused, for code that runs after this handler. The redraw on
    // the next line replaces a refused text with the value the budget still holds.
    FCellRefused = !ok;
    ShowAndReturnToCell(&TfrmContractorProject::ShowBudget, grid, row, column, ok);
}

int TfrmContractorProject::CurrentLine() const
{
    // The row of the job grid as an index into the RAB's lines. It is -1 when no cell is current
    // and also on the empty last row, so callers must test it before they ask for the line.
    const int row = dbgJob->currentRow();
    return row >= 0 && row < int(FModule->Rab().Lines().size()) ? row : -1;
}
