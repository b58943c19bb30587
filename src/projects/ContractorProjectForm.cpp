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

namespace {

constexpr int MemorizedProjectType = 25;
const char* const AccountColumns[4] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};
// The account types the chart of accounts makes a new project account of, in the same order.
const int NewAccountTypes[4] = {10, 14, 17, 18};
// The answers of the cards of a new record.
constexpr unsigned WM_ACCOUNT_CREATED = 1044, WM_CUSTOMER_CREATED = 1045, WM_ITEM_CREATED = 1046, WM_SEARCH_ITEM_CREATED = 1030;
// The pages of the project control entries, in their order.
const char* const ControlPages[6] = {"TShowPage_MatInUsed",   "TShowPage_ProjectExpensePayment", "TShowPage_ProjectSurvey",
                                     "TShowPage_SalesInvoice", "TShowPage_ProjectControl",        "TShowPage_ProjectEnding"};

QString AmountText(Currency v)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
}

// The unit cell of a material line: a pick list of the item's units when the company keeps
// several units an item, else a plain cell.
class TUnitPickDelegate : public QStyledItemDelegate {
public:
    TUnitPickDelegate(QObject* parent, std::function<QStringList(int row)> units) : QStyledItemDelegate(parent), FUnits(std::move(units)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList units = FUnits(index.row());
        if (units.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboUnit"));
        box->setEditable(true);
        box->addItems(units);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QStringList(int row)> FUnits;
};

// The background of addendum RAB lines, budget lines entered by hand and down-payment terms.
const QColor ManualLineColour(251, 231, 227);

QTableWidgetItem* Cell(const QString& text, bool editable, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString DateText(const QDate& d)
{
    return d.isValid() ? DateToStr(TDateTime::FromQDate(d), FormatSettings()) : QString();
}

// A date typed into a cell: empty is none; what is no date is refused.
QDate TypedDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    TDateTime d;
    if (!TryStrToDate(text.trimmed(), d, FormatSettings()))
        throw Exception(ProjectResourceString::MSG_INVALID_DATE.Text());
    return d.ToQDate();
}

// A header as the "Total in Line" column shows and takes it: its number and description.
QString HeaderChoice(const TRabLine& header)
{
    return QString(header.JobNo + QStringLiteral(" -- ") + header.Description).left(240);
}

// The header a typed "Total in Line" names: by the text the column shows, its number or its
// description (case ignored); 0 when the text is empty.
int TypedHeader(const TProjectRab& rab, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const auto& same : std::initializer_list<std::function<QString(const TRabLine&)>>{
             [](const TRabLine& h) { return HeaderChoice(h); }, [](const TRabLine& h) { return h.JobNo; },
             [](const TRabLine& h) { return h.Description; }})
        for (const TRabLine& l : rab.Lines())
            if (l.IsHeader() && same(l).trimmed().compare(t, Qt::CaseInsensitive) == 0)
                return l.ID;
    throw Exception(Format(RabText::NOT_FOUND.Text(), {RabText::HEADER.Text()}));
}

QString CellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The entries of a drop-down button's menu as choices: the one at checked ticked; a click on the
// button runs the ticked one; choosing one ticks it and, but for the previews (whose button keeps
// its caption), puts its caption on the button.
void MakeChoices(QToolButton* button, QMenu* menu, int checked)
{
    const bool caption = menu->objectName() != QLatin1String("popPreviewMenu");
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    int i = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        a->setCheckable(true);
        group->addAction(a);
        if (i++ == checked) {
            a->setChecked(true);
            if (caption)
                button->setText(a->text());
        }
        if (caption)
            QObject::connect(a, &QAction::triggered, button, [button, a] { button->setText(a->text()); });
    }
    button->setPopupMode(QToolButton::MenuButtonPopup);
    QObject::connect(button, &QToolButton::clicked, button, [group] {
        if (QAction* a = group->checkedAction())
            a->trigger();
    });
}

// Opens a date box's calendar as a click on its arrow does.
void OpenCalendar(QDateEdit* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint at = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

} // namespace

const char* const TfrmContractorProject::PreviewReports[9] = {
    "TNvxReportRAB",        "TNvxReportAddendum",       "TNvxReportRABIntern",      "TNvxReportRABwithMaterial",  "TNvxReportRABSummary",
    "TNvxReportProjectPayment", "TNvxReportBudgetQuantity", "TNvxReportProjectProgress", "TNvxReportProjectOverview"};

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
    dm.OnGetToContinue = [](QObject*, const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    dm.OnMinusQty = [](QObject*) {
        MessageDlg(ProjectText::MINUS_QTY_JOBS.Text(), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
    };
    ChoosePlanFile = [this](bool save) {
        return save ? QFileDialog::getSaveFileName(this, popExport->actions().at(0)->text(), QString(), ProjectPlanExchange::FileFilter())
                    : QFileDialog::getOpenFileName(this, popExport->actions().at(1)->text(), QString(), ProjectPlanExchange::FileFilter());
    };
    ChooseAnalysis = [this] {
        // one search of its kind at a time
        if (IsJobSearchOpen())
            return 0;
        TfrmSearchJob search(nullptr);
        search.AfterConstruction();
        // chosen for a price-analysis line of the job
        if (FChoosingAnalysisLine)
            search.setWindowTitle(LanguageForm1->LanguageText(QStringLiteral("WorkPriceAnalysis"), QStringLiteral("Work Price Analysis")));
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.OpenQuery();
        return search.ShowModal() == mrOk ? search.GetSelectedId() : 0;
    };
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
            FPendingItemLine = tag == 1 ? CurrentLine() : -1;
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
        pbGenerate->setValue(0);
        pnlWait->setVisible(on);
        if (on)
            pnlWait->repaint();
    };
    FModule->Rab().OnProgressStepIt = [this] { pbGenerate->setValue((pbGenerate->value() + 1) % (pbGenerate->maximum() + 1)); };
    // the unit pick lists of the job's materials and of the budget lines entered by hand
    dbgItem->setItemDelegateForColumn(DcUnit, new TUnitPickDelegate(dbgItem, [this](int row) {
        const int line = CurrentLine();
        if (line < 0 || row >= int(FModule->Rab().Line(line).Materials.size()))
            return QStringList();
        return ItemUnits(FModule->Rab().Line(line).Materials[size_t(row)].ItemNo);
    }));
    dbgBudgetItem->setItemDelegateForColumn(DcUnit, new TUnitPickDelegate(dbgBudgetItem, [this](int row) {
        const auto& lines = FModule->Rab().BudgetMaterials();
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
    const char* const numberTitles[5] = {"Item No", "Cost No", "Analysis No", "Item No", "Cost No"};
    const char* const detailTitles[DcCount][2] = {{"Number", ""},   {"Description", "Description"}, {"Quantity", "Quantity"},
                                                  {"Unit", "Unit"}, {"Price", "Price"},             {"Total", "Total Price"}};
    // the budget grids show what the budget costs
    const char* const budgetTitles[2] = {"Budget Cost", "Total Cost"};
    int g = 0;
    for (QTableWidget* grid : {dbgItem, dbgCost, dbgWPA, dbgBudgetItem, dbgBudgetCost}) {
        headers.clear();
        for (int c = 0; c < DcCount; ++c) {
            const char* english = c == DcNumber ? numberTitles[g] : detailTitles[c][1];
            if (g >= 3 && (c == DcPrice || c == DcTotal))
                english = budgetTitles[c == DcPrice ? 0 : 1];
            headers << text(grid->objectName() + QLatin1Char('.') + QLatin1String(detailTitles[c][0]), english);
        }
        if (g < 3)
            headers << text(grid->objectName() + QStringLiteral(".QtyFactor"), "Qty Factor")
                    << text(grid->objectName() + QStringLiteral(".PriceFactor"), "Price Factor")
                    << text(grid->objectName() + QStringLiteral(".Multi"), "WPA");
        grid->setHorizontalHeaderLabels(headers);
        ++g;
    }
    dbgTerms->setHorizontalHeaderLabels({text(QStringLiteral("dbgTerms.Job"), "% Progress"), text(QStringLiteral("dbgTerms.Bill"), "% Bill")});
    const char* const pages[3][2] = {{"tabGeneral", "General"}, {"tabRAB", "RAB"}, {"tabBudget", "Budget && Quantity"}};
    for (int i = 0; i < 3; ++i)
        PageControl1->setTabText(i, text(QLatin1String(pages[i][0]), pages[i][1]));
    const char* const details[4][2] = {{"tabMaterial", "Materials"}, {"tabCost", "Labour Cost"}, {"tabWPA", "WPA"}, {"tabNotes", "Notes"}};
    for (int i = 0; i < 4; ++i)
        pgDetail->setTabText(i, text(QLatin1String(details[i][0]), details[i][1]));
    pgBudget->setTabText(0, text(QStringLiteral("tabMaterial"), "Materials"));
    pgBudget->setTabText(1, text(QStringLiteral("tabCost"), "Labour Cost"));
    QList<QAction*> captioned = popPreviewMenu->actions() + popControl->actions() + popRAB->actions() + popMemorize->actions() +
                                popExport->actions();
    for (QMenu* menu : popDetail)
        captioned += menu->actions();
    for (QMenu* menu : popBudget)
        captioned += menu->actions();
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
    for (int k = 0; k < 4; ++k)
        offerNew(cboAccount[k], newAccount, [this, k] { NewAccount(k); });
    dm.SetupDataSets();
    ShowHeader();
    AfterConstruction();
}

TfrmContractorProject::~TfrmContractorProject()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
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
    edtDescription->setTabChangesFocus(true);
    edtDescription->setFixedHeight(edtProjectName->sizeHint().height());
    edtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->addWidget(label("lblDescription", "D&escription", edtDescription), 0, 4);
    header->addWidget(edtDescription, 0, 5);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildGeneralPage(), QStringLiteral("General"));
    PageControl1->addTab(BuildRabPage(), QStringLiteral("RAB"));
    PageControl1->addTab(BuildBudgetPage(), QStringLiteral("Budget && Quantity"));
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

    for (QWidget* w : std::initializer_list<QWidget*>{edtDescription, editProjectType, edtState, edtLocation, edtManager, edtSPKNo, edtService,
                                                      edtStartDate, edtFinishDate})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cboMasterProject, cboOwner, cboItemBill, cboItemVendor, cboAccount[0], cboAccount[1],
                                                      cboAccount[2], cboAccount[3]})
        w->installEventFilter(this);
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
        if (MessageDlg(Format(LabourCostText::OVERWRITE_DEFAULT_ACCOUNTS.Text(), {ProjectResourceString::STR_PROJ.Text()}),
                       TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
            return;
        RunGuarded([this] { FModule->SaveAsDefaultAccounts(); });
    });
    connect(chkFixedRAB, &QCheckBox::clicked, this, [this](bool on) {
        ApplyShowingHeader([&] {
            FModule->EnsureProjectEdit();
            FModule->DataSet()->FieldByName(QStringLiteral("FIXEDRAB"))->SetAsInteger(on ? 1 : 0);
        });
    });
    connect(btnNewHeader, &QPushButton::clicked, this, [this] { RabCommand([this](int) { return FModule->Rab().AddHeaderLine(); }); });
    connect(btnNewJob, &QPushButton::clicked, this, [this] { RabCommand([this](int) { return FModule->Rab().AddJobLine(); }); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveRabLine(true); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveRabLine(false); });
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
    SetColumnWidths(dbgJob, {45, 257, 60, 50, 80, 100, 90, 110, 80, 85, 60, 160, 60});
    dbgJob->horizontalHeader()->setStretchLastSection(true);
    connect(dbgJob, &QTableWidget::cellChanged, this, [this](int r, int c) { JobCellChanged(r, c); });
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
        grid->horizontalHeader()->moveSection(DcPriceFactor, grid->horizontalHeader()->visualIndex(DcPrice) + 1);
        grid->setColumnHidden(DcQtyFactor, true);
        grid->setColumnHidden(DcPriceFactor, grid != dbgCost);
        grid->horizontalHeader()->setStretchLastSection(true);
        connect(grid, &QTableWidget::cellChanged, this, [this, grid](int r, int c) { DetailCellChanged(grid, r, c); });
        // the number cell opens its search: the item's, the labour cost's, the analysis'
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int column) {
            if (column != DcNumber)
                return;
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
        const QString text = edtJobNotes->toPlainText();
        if (text.size() > 240) {
            const QSignalBlocker quiet(edtJobNotes);
            edtJobNotes->setPlainText(text.left(240));
            edtJobNotes->moveCursor(QTextCursor::End);
        }
    });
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
    const std::pair<const char*, const char*> captions[] = {
        {"lblRabCaption", "Sub Total"},   {"lblServicePCCaption", "Contractor"}, {"lblServiceCaption", "% ="},
        {"lblTotalCaption", "Total"},     {"lblRoundedCaption", "Rounded"},      {"lblOtherCaption", "Other Service"},
        {"lblAddendumCaption", "Addendum"}, {"lblContractCaption", "Grand Total"}, {"lblPPNCaption", "PPN"}};
    QWidget* values[] = {lblRab, edtServicePC, edtService, lblTotal, edtRoundedTotal, edtOther, lblAddendum, lblContract, lblPPN};
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i].second), this);
        l->setObjectName(QString::fromLatin1(captions[i].first));
        if (i == 0 || i == 3 || i == 7)
            l->setFont(bold);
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
    PageControl1->setTabVisible(1, !rights || rights->SHOWRAB);
    PageControl1->setTabVisible(2, !rights || rights->SHOWBUDGET);
    ShowHeader();
    PageControl1->setCurrentIndex(0);
    edtProjectName->setFocus();
}

void TfrmContractorProject::ShowPickLists()
{
    TdmContractorProject& m = *FModule;
    const auto fill = [&m](QComboBox* box, const QList<TdmContractorProject::TPick>& picks, const QString& chosen) {
        box->clear();
        box->addItem(QString(), QString());
        for (const auto& p : picks)
            box->addItem(p.Number.isEmpty() ? p.Name : p.Number + QStringLiteral(" - ") + p.Name, p.Code);
        const int at = box->findData(chosen);
        box->setCurrentIndex(at < 0 ? 0 : at);
        (void)m;
    };
    TIBDataSet* ds = m.DataSet();
    fill(cboOwner, m.Owners(), ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsString());
    // the master project by its name
    QList<TdmContractorProject::TPick> masters = m.MasterProjects();
    for (auto& p : masters)
        p.Number.clear();
    fill(cboMasterProject, masters, ds->FieldByName(QStringLiteral("SUBPROJECTID"))->AsString());
    fill(cboItemBill, m.BillItems(), ds->FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed());
    fill(cboItemVendor, m.BillItems(), ds->FieldByName(QStringLiteral("ITEMVENDOR"))->AsString().trimmed());
    for (int k = 0; k < 4; ++k)
        fill(cboAccount[k], m.ProjectAccounts(k), ds->FieldByName(QString::fromLatin1(AccountColumns[k]))->AsString().trimmed());
}

void TfrmContractorProject::ShowHeader()
{
    const bool filling = FFilling;
    FFilling = true;
    TdmContractorProject& m = *FModule;
    TIBDataSet* ds = m.DataSet();
    edtProjectNo->setText(m.ProjectNo());
    edtProjectName->setText(ds->FieldByName(QStringLiteral("PROJECTNAME"))->AsString());
    edtContractNo->setText(ds->FieldByName(QStringLiteral("CONTRACTNO"))->AsString());
    if (edtDescription->toPlainText() != ds->FieldByName(QStringLiteral("DESCRIPTION"))->AsString())
        edtDescription->setPlainText(ds->FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
    editProjectType->setText(ds->FieldByName(QStringLiteral("PROJECTTYPE"))->AsString());
    edtState->setText(ds->FieldByName(QStringLiteral("PROJECTSTATE"))->AsString());
    edtLocation->setText(ds->FieldByName(QStringLiteral("LOCATION"))->AsString());
    edtManager->setText(ds->FieldByName(QStringLiteral("MANAGERNAME"))->AsString());
    edtSPKNo->setText(ds->FieldByName(QStringLiteral("SPKNO"))->AsString());
    for (const auto& [box, column] : {std::pair{edtStartDate, "START_DATE"}, std::pair{edtFinishDate, "FINSHED_DATE"}}) {
        TField* f = ds->FieldByName(QString::fromLatin1(column));
        box->setDate(f->IsNull() ? QDate::currentDate() : f->AsDateTime().ToQDate());
    }
    chkFixedRAB->setChecked(ds->FieldByName(QStringLiteral("FIXEDRAB"))->AsInteger() == 1);
    // a new project's RAB cannot be fixed yet
    chkFixedRAB->setVisible(!m.IsNew());
    if (!edtRate->hasFocus())
        edtRate->setText(AmountText(ds->FieldByName(QStringLiteral("RATE"))->AsCurrency()));
    // the owner's currency, the company's own when the owner names none
    const int owner = ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger();
    lblCurrency->setText(ReadCompany(FDatabase, [owner](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select first 1 c.CURRENCYNAME from CURRENCY c where c.CURRENCYID = coalesce((select p.CURRENCYID "
                                            "from PERSONDATA p where p.ID = ?), (select first 1 DEFAULTCURRENCYID from COMPANY))"),
                          {owner});
    }));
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
    if (!edtServicePC->hasFocus())
        edtServicePC->setText(ds->FieldByName(QStringLiteral("SERVICEPC"))->AsString());
    if (!edtOther->hasFocus())
        edtOther->setText(AmountText(amount("OTHERAMOUNT")));
    if (!edtRoundedTotal->hasFocus())
        edtRoundedTotal->setText(AmountText(FModule->Total() + amount("ROUNDEDAMOUNT")));
    FFilling = filling;
}

void TfrmContractorProject::ShowTerms()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& terms = FModule->Terms();
    dbgTerms->setRowCount(int(terms.size()) + 1);
    for (int r = 0; r <= int(terms.size()); ++r) {
        const bool line = r < int(terms.size());
        const bool progress = line && terms[size_t(r)].ProgressEntered;
        dbgTerms->setItem(r, 0, Cell(progress ? AmountText(terms[size_t(r)].JobPercentage) : QString(), true, true));
        dbgTerms->setItem(r, 1, Cell(line ? AmountText(terms[size_t(r)].BillPercentage) : QString(), true, true));
        // a down payment (progress 0) stands out; a term without progress does not
        if (progress && terms[size_t(r)].JobPercentage.Raw() == 0)
            for (int c = 0; c < 2; ++c)
                dbgTerms->item(r, c)->setBackground(ManualLineColour);
    }
    QStringList numbers;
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
    const int current = dbgJob->currentRow(), column = dbgJob->currentColumn();
    const int count = int(rab.Lines().size());
    dbgJob->setRowCount(count + 1);
    for (int r = 0; r <= count; ++r) {
        if (r == count) {
            for (int c = 0; c < JcCount; ++c)
                dbgJob->setItem(r, c, Cell(QString(), c == JcDescription));
            continue;
        }
        const TRabLine& l = rab.Line(r);
        QString indent;
        for (int up = l.TotalID, guard = 0; up > 0 && guard < count; ++guard) {
            indent += QStringLiteral("   ");
            const int at = rab.RowOfID(up);
            up = at < 0 ? 0 : rab.Line(at).TotalID;
        }
        QTableWidgetItem* no = Cell(l.JobNo, false);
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
        const int group = rab.RowOfID(l.TotalID);
        dbgJob->setItem(r, JcTotal, Cell(group < 0 ? QString() : HeaderChoice(rab.Line(group)), true));
        // the type is set by its first letter (the key filter), never typed into
        dbgJob->setItem(r, JcType, Cell(l.IsHeader() ? RabText::HEADER.Text() : RabText::JOB.Text(), false));
        // addendum lines stand out, headers are bold
        for (int c = 0; c < JcCount; ++c) {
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
    FFilling = filling;
    ShowTotals();
    ShowDetails();
}

void TfrmContractorProject::ShowDetails()
{
    const bool filling = FFilling;
    FFilling = true;
    const int row = CurrentLine();
    FShownJob = dbgJob->currentRow();
    const TProjectRab& rab = FModule->Rab();
    const TRabLine* l = row >= 0 ? &rab.Line(row) : nullptr;
    const bool job = l && !l->IsHeader();
    // What a line takes as typed: a material its item, quantity, unit and price; a labour cost its
    // cost, quantity, unit and price; a price-analysis line its quantity and unit (its analysis and
    // price follow what it holds). Totals and factored figures are worked, never typed.
    const auto fill = [job](QTableWidget* grid, int count, const std::function<void(int, QString*)>& texts, std::initializer_list<int> typed) {
        const int current = grid->currentRow(), column = grid->currentColumn();
        grid->setRowCount(job ? count + 1 : 0);
        if (!job)
            return;
        for (int r = 0; r <= count; ++r) {
            QString t[DcDetailCount];
            if (r < count)
                texts(r, t);
            for (int c = 0; c < DcDetailCount; ++c) {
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
        const auto factored = [](Currency a, Currency factor) {
            return AmountText(RawRatio({a.Raw(), factor.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount));
        };
        t[DcNumber] = number;
        t[DcDescription] = p.Description;
        t[DcQuantity] = AmountText(p.Quantity);
        t[DcUnit] = p.Unit;
        t[DcPrice] = AmountText(p.StandardPrice);
        t[DcTotal] = AmountText(RawRatio({p.Quantity.Raw(), l->FactorQty.Raw(), p.StandardPrice.Raw(), priceFactor.Raw()},
                                         {RawPow10(12)}, RoundingPolicy::ProjectRabAmount));
        t[DcQtyFactor] = factored(p.Quantity, l->FactorQty);
        t[DcPriceFactor] = factored(p.StandardPrice, priceFactor);
        for (const TRabAnalysisLine& a : l->Analyses)
            if (p.MultiSeq > 0 && a.Seq == p.MultiSeq)
                t[DcMulti] = a.Description;
    };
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
            return AmountText(RawRatio({total.Raw(), 10000}, {by.Raw() == 0 ? 10000 : by.Raw()}, RoundingPolicy::ProjectRabAmount));
        };
        const Currency qtyFactor = RawRatio({a.Quantity.Raw(), l->FactorQty.Raw()}, {10000}, RoundingPolicy::ProjectRabAmount);
        const Currency total = rab.AnalysisLineFactoredTotal(row, r);
        t[DcPrice] = per(rab.AnalysisLineStandardTotal(row, r), a.Quantity);
        t[DcTotal] = AmountText(total);
        t[DcQtyFactor] = AmountText(qtyFactor);
        t[DcPriceFactor] = per(total, qtyFactor);
    }, {DcQuantity, DcUnit});
    if (!edtJobNotes->hasFocus())
        edtJobNotes->setPlainText(l ? l->Notes : QString());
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
        const int current = grid->currentRow(), column = grid->currentColumn();
        grid->setRowCount(count + 1);
        for (int r = 0; r <= count; ++r) {
            QString t[DcCount];
            const bool entered = r < count && texts(r, t);
            for (int c = 0; c < DcCount; ++c) {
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
    if (FFilling)
        return;
    const QString text = CellText(grid, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const bool materials = grid == dbgBudgetItem;
    if (column == DcNumber && !text.isEmpty() && TPreferenceData::GetAutoShowSearchForm() && !NumberOnFile(materials ? 2 : 4, text)) {
        const int tag = materials ? 2 : 4;
        QMetaObject::invokeMethod(this, [this, tag, row, text] { SearchDetailNumber(tag, row, text); }, Qt::QueuedConnection);
        return;
    }
    const bool ok = RunGuarded([&] {
        const int count = materials ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
        if (row >= count) {
            if (column == DcNumber && !text.isEmpty())
                materials ? rab.AddBudgetMaterial(text) : rab.AddBudgetCost(text);
            return;
        }
        switch (column) {
        case DcNumber: materials ? rab.SetBudgetMaterialItem(row, text) : rab.SetBudgetCostItem(row, text); break;
        case DcQuantity:
            materials ? rab.SetBudgetMaterialQuantity(row, ParseEnteredAmount(text, true))
                      : rab.SetBudgetCostQuantity(row, ParseEnteredAmount(text, true));
            break;
        case DcDescription:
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
    FCellRefused = !ok;
    ShowAndReturnToCell(&TfrmContractorProject::ShowBudget, grid, row, column, ok);
}

int TfrmContractorProject::CurrentLine() const
{
    const int row = dbgJob->currentRow();
    return row >= 0 && row < int(FModule->Rab().Lines().size()) ? row : -1;
}

// ------------------------------------------------------------------ what the clerk types

void TfrmContractorProject::FocusJobCell(int row, int column)
{
    dbgJob->setFocus();
    dbgJob->setCurrentCell(std::clamp(row, 0, dbgJob->rowCount() - 1), column);
}

void TfrmContractorProject::RabCommand(const std::function<int(int row)>& command)
{
    CommitOpenEditor();
    const int row = CurrentLine();
    int next = row;
    RunGuarded([&] {
        const int r = command(row);
        if (r >= 0)
            next = r;
    });
    ShowLines();
    FocusJobCell(next < 0 ? 0 : next, JcDescription);
    ShowDetails();
}

// ------------------------------------------------------------------ the grids' pop-up menus

namespace {
// An entry of a grid's pop-up menu; its shortcut works while the grid or its cell editor has the
// focus, once a press.
QAction* MenuEntry(QMenu* menu, QTableWidget* grid, const QByteArray& name, const char* caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setAutoRepeat(false);
        grid->addAction(a);
    }
    return a;
}

QMenu* GridMenu(QWidget* owner, QTableWidget* grid, const QByteArray& name)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return menu;
}
} // namespace

void TfrmContractorProject::BuildGridMenus()
{
    const QKeySequence ctrlIns(Qt::CTRL | Qt::Key_Insert), ctrlDel(Qt::CTRL | Qt::Key_Delete);
    popRAB = GridMenu(this, dbgJob, "popRAB");
    RabNew = MenuEntry(popRAB, dbgJob, "RabNew", "New", ctrlIns);
    RabNewAbove = MenuEntry(popRAB, dbgJob, "RabNewAbove", "New Above", QKeySequence(Qt::CTRL | Qt::Key_N));
    RabDelete = MenuEntry(popRAB, dbgJob, "RabDelete", "Delete", ctrlDel);
    popRAB->addSeparator();
    RabMoveUp = MenuEntry(popRAB, dbgJob, "RabMoveUp", "Move Up", QKeySequence(Qt::CTRL | Qt::Key_U));
    RabMoveDown = MenuEntry(popRAB, dbgJob, "RabMoveDown", "Move Down", QKeySequence(Qt::CTRL | Qt::Key_D));
    popRAB->addSeparator();
    RabSetHeader = MenuEntry(popRAB, dbgJob, "RabSetHeader", "Set Header");
    popRAB->addSeparator();
    RabJobExchange = MenuEntry(popRAB, dbgJob, "RabJobExchange", "Job Exchange");
    popRAB->addSeparator();
    RabLastPrice = MenuEntry(popRAB, dbgJob, "RabLastPrice", "Get Last Price - RAB");
    connect(dbgJob, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowRabMenu(at); });
    connect(RabNew, &QAction::triggered, this, [this] { NewRabLine(false); });
    connect(RabNewAbove, &QAction::triggered, this, [this] { NewRabLine(true); });
    connect(RabDelete, &QAction::triggered, this, [this] { DeleteRabLine(); });
    connect(RabMoveUp, &QAction::triggered, this, [this] { MoveRabLine(true); });
    connect(RabMoveDown, &QAction::triggered, this, [this] { MoveRabLine(false); });
    connect(RabSetHeader, &QAction::triggered, this, [this] {
        if (CurrentLine() >= 0 && FModule->Rab().Line(CurrentLine()).IsHeader())
            RabCommand([this](int row) { return FModule->Rab().AssignFollowingJobsToHeader(row); });
    });
    connect(RabJobExchange, &QAction::triggered, this, [this] {
        if (CurrentLine() >= 0)
            RabCommand([this](int row) { return FModule->Rab().ExchangeJob(row); });
    });
    // every material and labour cost priced again as in force at the project's start
    connect(RabLastPrice, &QAction::triggered, this, [this] {
        RabCommand([this](int row) {
            FModule->Rab().RepriceDetails(false);
            return row;
        });
    });

    const char* const names[3] = {"Item", "Cost", "Wpa"};
    for (int kind = 0; kind < 3; ++kind) {
        QTableWidget* grid = DetailGrid(kind);
        const auto name = [&](const char* what) -> QByteArray { return QByteArray(names[kind]) + what; };
        QMenu* menu = popDetail[kind] = GridMenu(this, grid, name("Popup"));
        DetailQtyFactor[kind] = MenuEntry(menu, grid, name("QtyFactor"), "Quantity Factor");
        DetailPriceFactor[kind] = MenuEntry(menu, grid, name("PriceFactor"), kind == 1 ? "Std price Factor" : "Std Price Factor");
        menu->addSeparator();
        DetailNew[kind] = MenuEntry(menu, grid, name("New"), "New", ctrlIns);
        DetailDelete[kind] = MenuEntry(menu, grid, name("Delete"), "Delete", ctrlDel);
        if (kind < 2) {
            menu->addSeparator();
            DetailLastPrice[kind] = MenuEntry(menu, grid, name("LastPrice"), "Get Last Price");
            connect(DetailLastPrice[kind], &QAction::triggered, this, [this, kind] { GetLastDetailPrice(kind); });
        }
        // a factor column is shown while its entry is ticked
        for (auto [action, column] : {std::pair{DetailQtyFactor[kind], int(DcQtyFactor)}, std::pair{DetailPriceFactor[kind], int(DcPriceFactor)}}) {
            action->setCheckable(true);
            action->setChecked(!grid->isColumnHidden(column));
            connect(action, &QAction::toggled, this, [grid, column](bool on) {
                grid->setColumnHidden(column, !on);
                if (on && grid->rowCount() > 0)
                    grid->setCurrentCell(std::max(grid->currentRow(), 0), column);
            });
        }
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& at) {
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
        connect(DetailNew[kind], &QAction::triggered, this, [this, kind] { NewDetail(kind); });
        connect(DetailDelete[kind], &QAction::triggered, this, [this, kind] { DeleteDetail(kind); });
    }

    for (int kind = 0; kind < 2; ++kind) {
        QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
        const QByteArray prefix = kind == 0 ? "BudgetItem" : "BudgetCost";
        const auto name = [&](const char* what) -> QByteArray { return prefix + what; };
        QMenu* menu = popBudget[kind] = GridMenu(this, grid, name("Popup"));
        BudgetNew[kind] = MenuEntry(menu, grid, name("New"), "New", ctrlIns);
        BudgetDelete[kind] = MenuEntry(menu, grid, name("Delete"), "Delete", ctrlDel);
        menu->addSeparator();
        BudgetLastBudget[kind] = MenuEntry(menu, grid, name("LastBudget"), "Get Last Budget");
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& at) {
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
        connect(BudgetNew[kind], &QAction::triggered, this, [this, kind] { NewBudgetLine(kind); });
        connect(BudgetDelete[kind], &QAction::triggered, this, [this, kind] { DeleteBudgetLine(kind); });
        connect(BudgetLastBudget[kind], &QAction::triggered, this, [this, kind] { GetLastBudget(kind); });
    }

    // the billing terms: a term's bill opens from its row
    popPayment = GridMenu(this, dbgTerms, "popPayment");
    PaymentNew = MenuEntry(popPayment, dbgTerms, "PaymentNew", "New", ctrlIns);
    PaymentDelete = MenuEntry(popPayment, dbgTerms, "PaymentDelete", "Delete", ctrlDel);
    popPayment->addSeparator();
    PaymentShowBill = MenuEntry(popPayment, dbgTerms, "PaymentShowBill", "Show Bill");
    connect(dbgTerms, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popPayment->popup(dbgTerms->viewport()->mapToGlobal(at));
    });
    connect(PaymentNew, &QAction::triggered, this, [this] { NewTerm(); });
    connect(PaymentDelete, &QAction::triggered, this, [this] { DeleteTerm(); });
    connect(PaymentShowBill, &QAction::triggered, this, [this] { ShowBill(); });
    connect(dbgTerms, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ShowBill(); });
}

void TfrmContractorProject::NewTerm()
{
    CommitOpenEditor();
    dbgTerms->setFocus();
    dbgTerms->setCurrentCell(dbgTerms->rowCount() - 1, 0);
    dbgTerms->editItem(dbgTerms->item(dbgTerms->rowCount() - 1, 0));
}

void TfrmContractorProject::DeleteTerm()
{
    CommitOpenEditor();
    const int row = dbgTerms->currentRow();
    const int count = int(FModule->Terms().size());
    if (row >= 0 && row < count && ConfirmDeleteLine(row, count, [&] { return CellText(dbgTerms, row, 0); }))
        RunGuarded([&] { FModule->DeleteTerm(row); });
    ShowTerms();
    ShowTotals();
    dbgTerms->setFocus();
}

void TfrmContractorProject::ShowBill()
{
    CommitOpenEditor();
    const int row = dbgTerms->currentRow();
    if (row < 0 || row >= int(FModule->Terms().size()))
        return;
    RunGuarded([&] {
        const int invoice = FModule->GetTermInvoiceID(row);
        if (invoice <= 0)
            throw Exception(Format(ProjectResourceString::MSG_PI_NO_LONGER_EXISTS.Text(), {ProjectText::BILL.Text()}));
        TParamData params;
        params.CallerHandle = Handle();
        OpenPage(QStringLiteral("TShowPage_SalesInvoice"), QString::number(invoice), params);
    });
}

void TfrmContractorProject::ShowRabMenu(const QPoint& at)
{
    const int row = CurrentLine();
    const TRabLine* l = row >= 0 ? &FModule->Rab().Line(row) : nullptr;
    const bool fixed = FModule->DataSet()->FieldByName(QStringLiteral("FIXEDRAB"))->AsInteger() == 1;
    RabSetHeader->setVisible(l && l->IsHeader());
    RabJobExchange->setVisible(fixed && l && !l->IsHeader() && !l->IsAddendum);
    popRAB->popup(dbgJob->viewport()->mapToGlobal(at));
}

void TfrmContractorProject::NewRabLine(bool above)
{
    CommitOpenEditor();
    TProjectRab& rab = FModule->Rab();
    // the first lines are made with "New Header" and "New Job"
    if (rab.Lines().empty())
        return;
    const int row = CurrentLine();
    if (above && row < 0)
        return;
    RabCommand([&rab, above](int r) {
        if (!above)
            return rab.AppendLine();
        return rab.Line(r).IsHeader() ? rab.AddHeaderLine(r) : rab.AddJobLine(r);
    });
}

void TfrmContractorProject::DeleteRabLine()
{
    CommitOpenEditor();
    const int row = CurrentLine();
    if (row < 0)
        return;
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {FModule->Rab().Line(row).Description}), TMsgDlgType::mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    RabCommand([this](int r) {
        FModule->Rab().DeleteLine(r);
        return std::max(r - 1, 0);
    });
}

void TfrmContractorProject::MoveRabLine(bool up)
{
    RabCommand([this, up](int row) {
        if (row < 0)
            return row;
        if (up) {
            FModule->Rab().MoveLineUp(row);
            return std::max(row - 1, 0);
        }
        FModule->Rab().MoveLineDown(row);
        return std::min(row + 1, int(FModule->Rab().Lines().size()) - 1);
    });
}

QTableWidget* TfrmContractorProject::DetailGrid(int kind) const
{
    return kind == 0 ? dbgItem : kind == 1 ? dbgCost : dbgWPA;
}

int TfrmContractorProject::DetailCount(int kind) const
{
    const int line = CurrentLine();
    if (line < 0)
        return 0;
    const TRabLine& l = FModule->Rab().Line(line);
    return kind == 0 ? int(l.Materials.size()) : kind == 1 ? int(l.Costs.size()) : int(l.Analyses.size());
}

// The new line is typed on the empty last row: the cursor goes to its number, open for typing.
void TfrmContractorProject::NewDetail(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    if (line < 0)
        return;
    if (FModule->Rab().Line(line).IsHeader()) {
        RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return;
    }
    QTableWidget* grid = DetailGrid(kind);
    pgDetail->setCurrentWidget(grid);
    grid->setFocus();
    grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
    if (kind < 2) {
        // the new line is the item or labour cost chosen in its search; cancelled, the clerk may
        // type the number instead
        if (!SearchDetailNumber(kind == 0 ? 1 : 3, grid->rowCount() - 1, QString())) {
            grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
            grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
        }
        return;
    }
    if (!ChooseAnalysis) {
        grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
        return;
    }
    // a price-analysis line is made from the analysis chosen in the search
    int analysis = 0;
    FChoosingAnalysisLine = true;
    RunGuarded([&] { analysis = ChooseAnalysis(); });
    FChoosingAnalysisLine = false;
    if (analysis <= 0)
        return;
    int made = -1;
    RunGuarded([&] {
        const QString number = ReadCompany(FDatabase, [analysis](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select ANALYSISNO from PROJECTPRICEANALYSIS where ID = ?"), {analysis});
        });
        made = FModule->Rab().AddAnalysisLine(line, number, Currency(1));
    });
    ShowLines();
    grid->setFocus();
    if (made >= 0)
        grid->setCurrentCell(made, DcQuantity);
}

void TfrmContractorProject::DeleteDetail(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    QTableWidget* grid = DetailGrid(kind);
    const int row = grid->currentRow();
    if (line < 0 || row < 0 || row >= DetailCount(kind))
        return;
    RunGuarded([&] {
        TProjectRab& rab = FModule->Rab();
        if (kind == 0)
            rab.DeleteMaterial(line, row);
        else if (kind == 1)
            rab.DeleteCost(line, row);
        else
            rab.DeleteAnalysisLine(line, row);
    });
    ShowLines();
    grid->setFocus();
}

void TfrmContractorProject::GetLastDetailPrice(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    QTableWidget* grid = DetailGrid(kind);
    const int row = grid->currentRow();
    if (line < 0 || row < 0 || row >= DetailCount(kind))
        return;
    const TRabLine& l = FModule->Rab().Line(line);
    RunGuarded([&] {
        if (kind == 0 && !l.Materials[size_t(row)].ItemNo.trimmed().isEmpty())
            FModule->Rab().RefreshMaterialPrice(line, row, true);
        else if (kind == 1 && l.Costs[size_t(row)].CostID > 0)
            FModule->Rab().RefreshCostPrice(line, row, true);
    });
    ShowLines();
    grid->setFocus();
    grid->setCurrentCell(row, DcPrice);
}

void TfrmContractorProject::NewBudgetLine(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    pgBudget->setCurrentWidget(grid);
    grid->setFocus();
    grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
    if (!SearchDetailNumber(kind == 0 ? 2 : 4, grid->rowCount() - 1, QString())) {
        grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
        grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
    }
}

QStringList TfrmContractorProject::ItemUnits(const QString& itemNo)
{
    const TPreferenceData* p = GetPreferenceData();
    if (!(p && p->MultiUnit) || itemNo.trimmed().isEmpty())
        return {};
    QStringList units;
    RunGuarded([&] {
        units = ReadCompany(FDatabase, [&itemNo](TIBSQL& q) {
            QStringList found;
            if (ReadOneRow(q, QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = ?"), {itemNo.trimmed()}))
                for (int i = 0; i < 3; ++i)
                    if (const QString u = q.Fields(i).AsString().trimmed(); !u.isEmpty())
                        found << u;
            q.Close();
            return found;
        });
    });
    return units;
}

bool TfrmContractorProject::NumberOnFile(int tag, const QString& number)
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        if (tag == 1 || tag == 2)
            return SelectItemByNo(q, number);
        return SelectExists(q, QStringLiteral("select 1 from PROJECTCOST where PROJECTCOSTNO = ?"), {number});
    });
}

bool TfrmContractorProject::SearchDetailNumber(int tag, int row, const QString& typed)
{
    CommitOpenEditor();
    const bool budget = tag == 2 || tag == 4;
    QTableWidget* grid = tag == 1 ? dbgItem : tag == 3 ? dbgCost : tag == 2 ? dbgBudgetItem : dbgBudgetCost;
    if (budget)
        pgBudget->setCurrentWidget(grid);
    const int line = CurrentLine();
    TProjectRab& rab = FModule->Rab();
    if (!budget && (line < 0 || rab.Line(line).IsHeader())) {
        RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return false;
    }
    QString chosen;
    RunGuarded([&] { chosen = SearchNumber ? SearchNumber(tag, typed) : QString(); });
    bool ok = false;
    if (!chosen.isEmpty())
        ok = RunGuarded([&] {
            switch (tag) {
            case 1:
                row < int(rab.Line(line).Materials.size()) ? rab.SetMaterialItem(line, row, chosen) : (void)rab.AddMaterial(line, chosen);
                break;
            case 3: row < int(rab.Line(line).Costs.size()) ? rab.SetCostItem(line, row, chosen) : (void)rab.AddCost(line, chosen); break;
            case 2:
                row < int(rab.BudgetMaterials().size()) ? rab.SetBudgetMaterialItem(row, chosen) : (void)rab.AddBudgetMaterial(chosen);
                break;
            default: row < int(rab.BudgetCosts().size()) ? rab.SetBudgetCostItem(row, chosen) : (void)rab.AddBudgetCost(chosen); break;
            }
        });
    budget ? ShowBudget() : ShowLines();
    grid->setFocus();
    // taken, the cursor goes on to the description; else it stays on the number
    grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ok ? DcDescription : DcNumber);
    return ok;
}

void TfrmContractorProject::ChooseLineAnalysis(int row)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    if (line < 0)
        return;
    TProjectRab& rab = FModule->Rab();
    if (rab.Line(line).IsHeader() || row >= int(rab.Line(line).Analyses.size())) {
        NewDetail(2);
        return;
    }
    if (!ChooseAnalysis)
        return;
    int analysis = 0;
    FChoosingAnalysisLine = true;
    RunGuarded([&] { analysis = ChooseAnalysis(); });
    FChoosingAnalysisLine = false;
    if (analysis <= 0)
        return;
    RunGuarded([&] { rab.SetAnalysisLineAnalysis(line, row, analysis); });
    ShowLines();
    dbgWPA->setFocus();
    dbgWPA->setCurrentCell(row, DcQuantity);
}

void TfrmContractorProject::ShowBudgetCaption()
{
    // the material budget's tab counts its lines as the job's materials tab does
    const QString word = LanguageForm1->LanguageText(QStringLiteral("tabMaterial"), QStringLiteral("Materials"));
    const int count = int(FModule->Rab().BudgetMaterials().size());
    const int at = std::clamp(dbgBudgetItem->currentRow() + 1, 1, std::max(count, 1));
    pgBudget->setTabText(0, count > 0 ? QStringLiteral("#%1 | %2 %3").arg(at).arg(count).arg(word) : word);
}

void TfrmContractorProject::ShowMaterialsCaption()
{
    // "#3 | 5 Materials" while the job has materials, "Materials" alone without
    const QString word = LanguageForm1->LanguageText(QStringLiteral("tabMaterial"), QStringLiteral("Materials"));
    const int line = CurrentLine();
    const int count = line >= 0 ? int(FModule->Rab().Line(line).Materials.size()) : 0;
    const int at = std::clamp(dbgItem->currentRow() + 1, 1, std::max(count, 1));
    pgDetail->setTabText(0, count > 0 ? QStringLiteral("#%1 | %2 %3").arg(at).arg(count).arg(word) : word);
}

void TfrmContractorProject::DeleteBudgetLine(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    TProjectRab& rab = FModule->Rab();
    const int row = grid->currentRow();
    const int count = kind == 0 ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
    if (row >= 0 && row < count && ConfirmDeleteLine(row, count, [&] { return CellText(grid, row, DcNumber); }))
        RunGuarded([&] { kind == 0 ? rab.DeleteBudgetMaterial(row) : rab.DeleteBudgetCost(row); });
    ShowBudget();
    grid->setFocus();
}

void TfrmContractorProject::GetLastBudget(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    TProjectRab& rab = FModule->Rab();
    const int row = grid->currentRow();
    const int count = kind == 0 ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
    if (row < 0 || row >= count)
        return;
    RunGuarded([&] { kind == 0 ? rab.RefreshBudgetMaterialCost(row, true) : rab.RefreshBudgetCostCost(row, true); });
    ShowBudget();
    grid->setFocus();
    grid->setCurrentCell(row, DcPrice);
}

void TfrmContractorProject::JobCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = CellText(dbgJob, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const bool ok = RunGuarded([&] {
        int line = row;
        if (line >= int(rab.Lines().size())) {
            if (column != JcDescription || text.isEmpty())
                return;
            // a line typed on the empty row: made and described at once, or not at all
            rab.RunCommand([&] {
                line = rab.AppendLine();
                rab.SetDescription(line, text);
            });
            return;
        }
        switch (column) {
        case JcDescription: rab.SetDescription(line, text); break;
        case JcQuantity: rab.SetQuantity(line, ParseEnteredAmount(text, true)); break;
        case JcUnit: rab.SetJobUnit(line, text); break;
        case JcFactorQty:
        case JcFactorItem:
        case JcFactorCost: {
            const TRabLine& l = rab.Line(line);
            const Currency typed = ParseEnteredAmount(text, true);
            rab.SetFactors(line, column == JcFactorQty ? typed : l.FactorQty, column == JcFactorItem ? typed : l.FactorItem,
                           column == JcFactorCost ? typed : l.FactorCost);
            break;
        }
        case JcStartDate: rab.SetDates(line, TypedDate(text), rab.Line(line).FinishDate); break;
        case JcFinishDate: rab.SetDates(line, rab.Line(line).StartDate, TypedDate(text)); break;
        case JcTotal: rab.SetTotalID(line, TypedHeader(rab, text)); break;
        default: break;
        }
    });
    FCellRefused = !ok;
    QMetaObject::invokeMethod(
        this,
        [this, row, column, ok] {
            ShowLines();
            // Enter goes on along the line; a refused cell keeps the cursor
            FocusJobCell(row, ok && column == JcDescription ? JcQuantity : column);
        },
        Qt::QueuedConnection);
}

void TfrmContractorProject::DetailCellChanged(QTableWidget* grid, int row, int column)
{
    if (FFilling)
        return;
    const int line = CurrentLine();
    if (line < 0)
        return;
    const QString text = CellText(grid, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const TRabLine& l = rab.Line(line);
    // an item or labour cost number that nothing has opens its search with what was typed, when
    // the workstation asks for it; the line takes what the clerk then chooses
    if ((grid == dbgItem || grid == dbgCost) && column == DcNumber && !text.isEmpty() && TPreferenceData::GetAutoShowSearchForm() &&
        !NumberOnFile(grid == dbgItem ? 1 : 3, text)) {
        const int tag = grid == dbgItem ? 1 : 3;
        QMetaObject::invokeMethod(this, [this, tag, row, text] { SearchDetailNumber(tag, row, text); }, Qt::QueuedConnection);
        return;
    }
    const bool ok = RunGuarded([&] {
        if (grid == dbgItem || grid == dbgCost) {
            // a material and a cost line take the same cells, each through its own setters
            struct TSetters {
                int (TProjectRab::*Add)(int, const QString&);
                void (TProjectRab::*Number)(int, int, const QString&);
                void (TProjectRab::*Quantity)(int, int, Currency);
                void (TProjectRab::*Unit)(int, int, const QString&);
                void (TProjectRab::*Price)(int, int, Currency);
            };
            const bool material = grid == dbgItem;
            const TSetters set = material ? TSetters{&TProjectRab::AddMaterial, &TProjectRab::SetMaterialItem,
                                                     &TProjectRab::SetMaterialQuantity, &TProjectRab::SetMaterialUnit,
                                                     &TProjectRab::SetMaterialPrice}
                                          : TSetters{&TProjectRab::AddCost, &TProjectRab::SetCostItem, &TProjectRab::SetCostQuantity,
                                                     &TProjectRab::SetCostUnit, &TProjectRab::SetCostPrice};
            if (row >= int(material ? l.Materials.size() : l.Costs.size())) {
                if (column == DcNumber && !text.isEmpty())
                    (rab.*set.Add)(line, text);
                return;
            }
            switch (column) {
            case DcNumber: (rab.*set.Number)(line, row, text); break;
            case DcDescription:
                material ? rab.SetMaterialDescription(line, row, CellText(grid, row, column)) : rab.SetCostDescription(line, row, CellText(grid, row, column));
                break;
            case DcQuantity: (rab.*set.Quantity)(line, row, ParseEnteredAmount(text, true)); break;
            case DcUnit: (rab.*set.Unit)(line, row, text); break;
            case DcPrice: (rab.*set.Price)(line, row, ParseEnteredAmount(text, true)); break;
            default: break;
            }
        } else {
            if (row >= int(l.Analyses.size())) {
                if (column == DcNumber && !text.isEmpty())
                    rab.AddAnalysisLine(line, text, Currency(1));
                return;
            }
            if (column == DcNumber && !text.isEmpty() && text != l.Analyses[size_t(row)].AnalysisNo) {
                const int analysis = ReadCompany(FDatabase, [&text](TIBSQL& q) {
                    return SelectInteger(q, QStringLiteral("select ID from PROJECTPRICEANALYSIS where ANALYSISNO = ?"), {text});
                });
                if (analysis <= 0)
                    throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {text}));
                rab.SetAnalysisLineAnalysis(line, row, analysis);
            } else if (column == DcQuantity)
                rab.SetAnalysisLineQuantity(line, row, ParseEnteredAmount(text, true));
            else if (column == DcUnit)
                rab.SetAnalysisLineUnit(line, row, text);
        }
    });
    FCellRefused = !ok;
    ShowAndReturnToCell(&TfrmContractorProject::ShowLines, grid, row, column, ok);
}

// Once the cell's change is handled: the grids shown again by show and the cursor back in the
// grid, on the quantity after a number taken (Enter goes on along the line), else on the cell.
void TfrmContractorProject::ShowAndReturnToCell(void (TfrmContractorProject::*show)(), QTableWidget* grid, int row, int column,
                                                bool ok)
{
    QMetaObject::invokeMethod(
        this,
        [this, show, grid, row, column, ok] {
            (this->*show)();
            grid->setFocus();
            grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ok && column == DcNumber ? DcQuantity : column);
        },
        Qt::QueuedConnection);
}

void TfrmContractorProject::TermCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const auto& terms = FModule->Terms();
    // The progress typed on the new row waits there for its bill percentage: the grid is shown
    // again only once a term was added or changed.
    bool waiting = false;
    FCellRefused = !RunGuarded([&] {
        const Currency job = ParseEnteredAmount(CellText(dbgTerms, row, 0), false);
        const Currency bill = ParseEnteredAmount(CellText(dbgTerms, row, 1), false);
        if (row >= int(terms.size())) {
            // a new term at 100% progress is billed what the stored terms leave of 100%
            const bool complete = job == Currency(100);
            if (column == 1 || bill.Raw() != 0 || complete)
                FModule->AddTerm(job, bill.Raw() == 0 && complete ? FModule->DefaultBillPercentage() : bill);
            else
                waiting = true;
        } else {
            FModule->ChangeTerm(row, job, bill, !CellText(dbgTerms, row, 0).trimmed().isEmpty());
        }
    });
    if (waiting)
        return;
    QMetaObject::invokeMethod(this, [this] { ShowTerms(); ShowTotals(); }, Qt::QueuedConnection);
}

bool TfrmContractorProject::CommitOpenEditor()
{
    HandOverCellEditors({dbgJob, dbgItem, dbgCost, dbgWPA, dbgTerms, dbgBudgetItem, dbgBudgetCost});
    QApplication::processEvents();
    return !FCellRefused;
}

void TfrmContractorProject::TakeHeader()
{
    TdmContractorProject& m = *FModule;
    TIBDataSet* ds = m.DataSet();
    const auto put = [&m, ds](const char* column, const QString& value) {
        TField* f = ds->FieldByName(QString::fromLatin1(column));
        if (f->AsString() != value) {
            m.EnsureProjectEdit();
            f->SetAsString(value);
        }
    };
    if (edtProjectNo->text().trimmed() != m.ProjectNo())
        m.SetProjectNo(edtProjectNo->text().trimmed());
    put("PROJECTNAME", edtProjectName->text());
    put("CONTRACTNO", edtContractNo->text());
    put("DESCRIPTION", edtDescription->toPlainText().left(240));
    put("PROJECTTYPE", editProjectType->text());
    put("PROJECTSTATE", edtState->text());
    put("LOCATION", edtLocation->text());
    put("MANAGERNAME", edtManager->text());
    put("SPKNO", edtSPKNo->text());
    // the contractor's service: a changed percentage or formula sets the amount from the RAB (empty:
    // none; not a formula: the amount stays); an amount typed instead replaces the formula
    const QString service = edtServicePC->text().trimmed();
    TField* servicePC = ds->FieldByName(QStringLiteral("SERVICEPC"));
    TField* serviceAmount = ds->FieldByName(QStringLiteral("SERVICEAMOUNT"));
    if (service != servicePC->AsString().trimmed()) {
        m.EnsureProjectEdit();
        servicePC->SetAsString(service);
        if (service.isEmpty())
            serviceAmount->SetAsCurrency(Currency());
        else if (IsValidDiscountFormula(service))
            serviceAmount->SetAsCurrency(
                ExactToCurrency(CalcDiscountFormula(service, 4, ds->FieldByName(QStringLiteral("RABAMOUNT"))->AsCurrency())));
    } else if (edtService->isModified()) {
        edtService->setModified(false);
        if (const Currency typed = ParseEnteredAmount(edtService->text(), true); typed != serviceAmount->AsCurrency()) {
            m.EnsureProjectEdit();
            servicePC->SetAsString(QString());
            edtServicePC->clear();
            serviceAmount->SetAsCurrency(typed);
        }
    }
    // a rounded total typed and saved with the box still open
    TakeRoundedTotal();
    const Currency other = ParseEnteredAmount(edtOther->text(), true);
    if (ds->FieldByName(QStringLiteral("OTHERAMOUNT"))->AsCurrency() != other) {
        m.EnsureProjectEdit();
        ds->FieldByName(QStringLiteral("OTHERAMOUNT"))->SetAsCurrency(other);
    }
    const Currency rate = ParseEnteredAmount(edtRate->text(), false);
    if (ds->FieldByName(QStringLiteral("RATE"))->AsCurrency() != rate) {
        m.EnsureProjectEdit();
        ds->FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
    }
    const int row = CurrentLine();
    if (row >= 0 && edtJobNotes->toPlainText() != m.Rab().Line(row).Notes)
        m.Rab().SetNotes(row, edtJobNotes->toPlainText());
}

void TfrmContractorProject::TakeRoundedTotal()
{
    // the box shows the RAB plus service plus the rounding; only a different total changes the
    // rounding, a refused one puts the sum back into the box
    TIBDataSet* ds = FModule->DataSet();
    const Currency shown = FModule->Total() + ds->FieldByName(QStringLiteral("ROUNDEDAMOUNT"))->AsCurrency();
    const QString text = edtRoundedTotal->text();
    try {
        const Currency typed = ParseEnteredAmount(text, true);
        if (typed != shown)
            FModule->ApplyRoundedTotal(typed);
    } catch (...) {
        edtRoundedTotal->setText(AmountText(shown));
        throw;
    }
}

bool TfrmContractorProject::eventFilter(QObject* watched, QEvent* event)
{
    if (SaveKeyPressed(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn && !FFilling) {
        if (watched == edtProjectNo)
            FNumberOnEnter = edtProjectNo->text();
        // a service of "0" is typed over from an empty box
        if (watched == edtServicePC && FModule->DataSet()->FieldByName(QStringLiteral("SERVICEPC"))->AsString().trimmed() == QLatin1String("0")) {
            ApplyShowingHeader([this] { FModule->EnsureProjectEdit(); });
            edtServicePC->clear();
        }
    }
    if (event->type() == QEvent::FocusOut && watched == edtProjectNo && !FFilling) {
        // the number left changed while the project was only browsed: on to the page's grid
        QString number = edtProjectNo->text();
        number.remove(QLatin1Char('\''));
        if (number.trimmed().isEmpty())
            number.clear();
        if (number != edtProjectNo->text())
            edtProjectNo->setText(number);
        const bool browsing = !FModule->Editing();
        if (number != FNumberOnEnter && browsing) {
            ApplyShowingHeader([this] { TakeHeader(); });
            QWidget* grid = PageControl1->currentIndex() == 0 ? static_cast<QWidget*>(dbgTerms)
                            : PageControl1->currentIndex() == 1 ? static_cast<QWidget*>(dbgJob)
                                                                : static_cast<QWidget*>(dbgBudgetItem);
            if (grid->isEnabled() && grid->isVisible())
                QMetaObject::invokeMethod(grid, [grid] { grid->setFocus(); }, Qt::QueuedConnection);
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && !FFilling) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter in a date box opens its calendar
        if ((watched == edtStartDate || watched == edtFinishDate) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::ControlModifier) {
            OpenCalendar(static_cast<QDateEdit*>(watched));
            return true;
        }
        // the service takes percentages, "+", "-", "#" and "%" only
        if (watched == edtServicePC && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            const QChar c = key->text().at(0);
            if (!c.isDigit() && !QStringLiteral("#%+-").contains(c) && c != FormatSettings().DecimalSeparator)
                return true;
        }
        // a quote never reaches the project number; Esc puts the number back
        if (watched == edtProjectNo && key->text() == QLatin1String("'"))
            return true;
        if (watched == edtProjectNo && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            edtProjectNo->setText(FModule->ProjectNo());
            return true;
        }
        // Delete in a look-up of "General" clears its field
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const char* column = nullptr;
            if (watched == cboMasterProject)
                column = "SUBPROJECTID";
            else if (watched == cboOwner)
                column = "LINKEDCUSTOMER";
            else if (watched == cboItemBill)
                column = "ITEMNO";
            else if (watched == cboItemVendor)
                column = "ITEMVENDOR";
            for (int k = 0; k < 4; ++k)
                if (watched == cboAccount[k])
                    column = AccountColumns[k];
            if (column) {
                ApplyShowingHeader([&] {
                    FModule->EnsureProjectEdit();
                    FModule->DataSet()->FieldByName(QString::fromLatin1(column))->Clear();
                });
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut && !FFilling) {
        if (watched == edtRoundedTotal) {
            if (ApplyShowingHeader([this] { TakeRoundedTotal(); }))
                ShowTotals();
        } else if (watched == edtProjectName || watched == edtContractNo || watched == edtServicePC || watched == edtOther ||
                   watched == edtProjectNo || watched == edtJobNotes || watched == edtRate || watched == edtDescription ||
                   watched == editProjectType || watched == edtState || watched == edtLocation || watched == edtManager ||
                   watched == edtSPKNo || watched == edtService) {
            if (ApplyShowingHeader([this] { TakeHeader(); }))
                ShowTotals();
        } else if (watched == dbgJob || watched == dbgItem || watched == dbgCost || watched == dbgWPA || watched == dbgBudgetItem ||
                   watched == dbgBudgetCost || watched == dbgTerms) {
            // a grid the clerk leaves (Tab, a click elsewhere) goes back to its first column, the
            // RAB on its line, the others to their first row
            auto* grid = static_cast<QTableWidget*>(watched);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* to = QApplication::focusWidget();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
                !(to && grid->isAncestorOf(to)) && grid->rowCount() > 0)
                grid->setCurrentCell(grid == dbgJob ? std::max(grid->currentRow(), 0) : 0, 0);
        }
    }
    if (watched == dbgJob && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Space in the sub-contract cell sets or clears the mark
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && dbgJob->currentColumn() == JcSubcon && CurrentLine() >= 0) {
            RabCommand([this](int r) {
                FModule->Rab().ToggleSubcontract(r);
                return r;
            });
            dbgJob->setCurrentCell(dbgJob->currentRow(), JcTotal);
            return true;
        }
        // Delete in "Total in Line" takes the line out of its group
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && dbgJob->currentColumn() == JcTotal && CurrentLine() >= 0) {
            RabCommand([this](int r) {
                FModule->Rab().SetTotalID(r, 0);
                return r;
            });
            dbgJob->setCurrentCell(dbgJob->currentRow(), JcTotal);
            return true;
        }
        // the first letter of "Header" or "Job" in the type column turns the line into one; every
        // other key there, Enter and Esc included, changes nothing
        if (dbgJob->currentColumn() == JcType && CurrentLine() >= 0 && !(key->modifiers() & Qt::ControlModifier)) {
            const QString typed = key->text().trimmed().toUpper();
            const auto first = [](const QString& word) { return word.trimmed().left(1).toUpper(); };
            if (!typed.isEmpty() && (typed == first(RabText::HEADER.Text()) || typed == first(RabText::JOB.Text()))) {
                const int type = typed == first(RabText::HEADER.Text()) ? 0 : 1;
                RabCommand([this, type](int r) {
                    FModule->Rab().SetLineType(r, type);
                    return r;
                });
                dbgJob->setCurrentCell(dbgJob->currentRow(), JcType);
            }
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Left && key->key() != Qt::Key_Right &&
                key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
                return true;
        }
    }
    if ((watched == dbgBudgetItem || watched == dbgBudgetCost) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == dbgBudgetItem && IsCtrlKey(key, Qt::Key_E)) {
            CommitOpenEditor();
            NewItem(2);
            return true;
        }
        auto* grid = static_cast<QTableWidget*>(watched);
        // F3 (or Ctrl+Enter) on the number opens its search, as the cell's button would
        if (grid->currentColumn() == DcNumber && grid->currentRow() >= 0 &&
            (key->key() == Qt::Key_F3 || (key->key() == Qt::Key_Return && key->modifiers() == Qt::ControlModifier))) {
            SearchDetailNumber(grid == dbgBudgetItem ? 2 : 4, grid->currentRow(), CellText(grid, grid->currentRow(), DcNumber).trimmed());
            return true;
        }
    }
    if ((watched == dbgItem || watched == dbgCost || watched == dbgWPA) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = static_cast<QTableWidget*>(watched);
        const int line = CurrentLine();
        // "New Item": the item card makes an item, which the job's materials take
        if (grid == dbgItem && IsCtrlKey(key, Qt::Key_E) && line >= 0 && !FModule->Rab().Line(line).IsHeader()) {
            CommitOpenEditor();
            NewItem(1);
            return true;
        }
        if (grid->currentColumn() == DcNumber && grid->currentRow() >= 0 &&
            (key->key() == Qt::Key_F3 || (key->key() == Qt::Key_Return && key->modifiers() == Qt::ControlModifier))) {
            if (grid == dbgWPA)
                ChooseLineAnalysis(grid->currentRow());
            else
                SearchDetailNumber(grid == dbgItem ? 1 : 3, grid->currentRow(), CellText(grid, grid->currentRow(), DcNumber).trimmed());
            return true;
        }
        // the worked columns take no key, Enter and Esc included
        const int column = grid->currentColumn();
        if (column == DcTotal || column == DcQtyFactor || column == DcPriceFactor || (grid == dbgWPA && column == DcPrice)) {
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Left && key->key() != Qt::Key_Right &&
                key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && !(key->modifiers() & Qt::ControlModifier))
                return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

void TfrmContractorProject::WndProc(const TMessageEvent& message)
{
    // a new customer saved from the owner's card: it becomes the owner
    if (message.Msg == WM_CUSTOMER_CREATED) {
        if (message.LParam > 0)
            ApplyShowingHeader([&] {
                FModule->EnsureProjectEdit();
                FModule->SetLinkedCustomer(int(message.LParam));
            });
        return;
    }
    if (message.Msg == WM_ACCOUNT_CREATED) {
        AccountCreated();
        return;
    }
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        LoadMemorizedOnOpen();
        return;
    }
    if (message.Msg == WM_ITEM_CREATED || message.Msg == WM_SEARCH_ITEM_CREATED) {
        ItemCreated();
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmContractorProject::LoadMemorizedOnOpen()
{
    const int memorizedID = property("MemorizedID").toInt();
    setProperty("MemorizedID", 0);
    if (memorizedID <= 0)
        return;
    QString number;
    RunGuarded([&] {
        number = ReadCompany(FDatabase, [memorizedID](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizedID});
        });
    });
    if (number.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized({number}); });
    ShowHeader();
}

void TfrmContractorProject::NewAccount(int kind)
{
    FPendingAccount = kind;
    FAccountReply.clear();
    TParamData params;
    params.Int1 = NewAccountTypes[std::clamp(kind, 0, 3)];
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(WM_ACCOUNT_CREATED);
    params.ResultBuffer = &FAccountReply;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), params); });
}

void TfrmContractorProject::NewCustomer()
{
    RunGuarded([this] {
        const TUserPrivilage* rights = GetUserPrivilage();
        CheckMenuAccessRight(rights && rights->CUSTOMERC);
        TParamData params;
        params.CallerHandle = Handle();
        params.CallerMessage = int32_t(WM_CUSTOMER_CREATED);
        OpenPage(QStringLiteral("TShowPage_Customer"), QString(), params);
    });
}

void TfrmContractorProject::NewItem(int target)
{
    FPendingItem = target;
    FPendingItemLine = target == 1 ? CurrentLine() : -1;
    FItemReply.clear();
    TParamData params;
    params.Int2 = 1;
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(target <= 2 ? WM_SEARCH_ITEM_CREATED : WM_ITEM_CREATED);
    params.ResultBuffer = &FItemReply;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), params); });
}

void TfrmContractorProject::AccountCreated()
{
    const QString account = FAccountReply.trimmed();
    const int kind = std::exchange(FPendingAccount, -1);
    FAccountReply.clear();
    if (account.isEmpty() || kind < 0)
        return;
    ApplyShowingHeader([&] {
        FModule->EnsureProjectEdit();
        FModule->DataSet()->FieldByName(QString::fromLatin1(AccountColumns[kind]))->SetAsString(account);
    });
}

void TfrmContractorProject::ItemCreated()
{
    const QString item = FItemReply.trimmed();
    const int target = std::exchange(FPendingItem, 0);
    const int line = std::exchange(FPendingItemLine, -1);
    FItemReply.clear();
    if (item.isEmpty() || target == 0)
        return;
    if (target >= 3) {
        ApplyShowingHeader([&] {
            FModule->EnsureProjectEdit();
            FModule->DataSet()->FieldByName(QLatin1String(target == 3 ? "ITEMNO" : "ITEMVENDOR"))->SetAsString(item);
        });
        return;
    }
    TProjectRab& rab = FModule->Rab();
    int row = -1;
    RunGuarded([&] {
        if (target == 1) {
            if (line >= 0 && line < int(rab.Lines().size()))
                row = rab.AddMaterial(line, item);
        } else {
            row = rab.AddBudgetMaterial(item);
        }
    });
    ShowLines();
    if (target == 2)
        ShowBudget();
    QTableWidget* grid = target == 1 ? dbgItem : dbgBudgetItem;
    if (row >= 0) {
        grid->setFocus();
        grid->setCurrentCell(row, DcDescription);
    }
}

// ------------------------------------------------------------------ commands

bool TfrmContractorProject::Save()
{
    const bool saved = SaveEntryWith([this] { FModule->SaveData(true); }, [this] { return FModule->Editing(); });
    if (!saved)
        ShowLines();
    return saved;
}

void TfrmContractorProject::DropChanges()
{
    if (FModule->Editing())
        FModule->DataSet()->Cancel();
}

bool TfrmContractorProject::HasUnsavedWork()
{
    if (!FModule->Editing())
        return false;
    if (!FModule->IsNew())
        return true;
    // a new project asks only when the clerk entered something of its own (the number and dates
    // it was given do not count)
    for (QLineEdit* e : {edtProjectName, editProjectType, edtState, edtLocation, edtManager, edtContractNo, edtSPKNo})
        if (!e->text().trimmed().isEmpty())
            return true;
    TIBDataSet* ds = FModule->DataSet();
    return !edtDescription->toPlainText().trimmed().isEmpty() || !ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->IsNull() ||
           !ds->FieldByName(QStringLiteral("SUBPROJECTID"))->IsNull() || FModule->Rab().Modified() || !FModule->Terms().isEmpty();
}

void TfrmContractorProject::PreviewReport(int index)
{
    // a value the open cell refused stops here: nothing is saved and nothing is printed
    if (!CommitOpenEditor())
        return;
    RunGuarded([&] {
        const TUserPrivilage* rights = GetUserPrivilage();
        if (!(rights && (rights->PROJC || rights->PROJE)))
            throw Exception(strMsg.Text());
        TakeHeader();
        FModule->SaveAndReload(true);
        ShowHeader();
        const QString report = QString::fromLatin1(PreviewReports[std::clamp(index, 0, 8)]);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry || !ReportClassRegistry().FindReportClass(report))
            throw Exception(Format(RabText::REPORT_MISSING.Text(), {report}));
        registry->ClearParams();
        registry->SetIDText(FModule->ProjectNo());
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(report);
    });
}

void TfrmContractorProject::ProjectControl(int entry)
{
    SaveReloadedThen([&] {
        TdmContractorProject& m = *FModule;
        TIBDataSet* ds = m.DataSet();
        const QString subject = ProjectText::PROJECT_WORD.Text() + QLatin1Char(' ') + m.ProjectNo();
        if (entry != 4)
            CheckUnlocked();
        if (entry == 0 || entry == 1 || entry == 3) {
            if (ds->FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1)
                throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {subject}));
            if (ds->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1)
                throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {subject}));
            if (entry != 3 && ds->FieldByName(QStringLiteral("PDPACCOUNT"))->AsString().trimmed().isEmpty())
                throw Exception(Format(RabText::DEFAULT_NOT_DEFINED.Text(),
                                       {RabText::PDP_ACCOUNT.Text(), ProjectText::PROJECT_NO.Text() + QLatin1Char(' ') + m.ProjectNo()}));
        }
        if (entry == 5 &&
            ReadCompany(FDatabase, [&](TIBSQL& q) {
                return SelectExists(q, QStringLiteral("select PROJECTID from PROJECTENDING where PROJECTID = ?"), {m.CurrentKey()});
            }))
            throw Exception(Format(RabText::ALREADY_EXIST.Text(), {RabText::PROJECT_ENDING.Text()}));
        const QString page = QString::fromLatin1(ControlPages[std::clamp(entry, 0, 5)]);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry || registry->IndexOf(page) < 0)
            throw Exception(Format(RabText::PAGE_MISSING.Text(), {popControl->actions().at(entry)->text()}));
        registry->ClearParams();
        registry->Params().CallerHandle = Handle();
        if (entry == 4)
            registry->SetIDText(QString::number(m.CurrentKey()));
        else if (entry == 3) {
            // a new sales invoice for the owner, on this project (the invoice page's fifth number)
            registry->Params().Int1 = ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger();
            registry->Params().Int5 = m.CurrentKey();
        } else
            registry->Params().Int1 = m.CurrentKey();
        registry->ShowPage(page);
    });
}

void TfrmContractorProject::CheckUnlocked()
{
    // another clerk holding the project stops here; the row lock taken to find out is let go at
    // once (the project was just saved, so the rollback throws nothing away)
    TdmContractorProject& m = *FModule;
    m.EnsureProjectEdit();
    m.DataSet()->Cancel();
    m.WorkTransaction()->RollbackRetaining();
    m.OpenProject(m.CurrentKey());
}

void TfrmContractorProject::ExportPlan()
{
    CommitOpenEditor();
    const QString file = ChoosePlanFile ? ChoosePlanFile(true) : QString();
    if (file.isEmpty())
        return;
    // the project is saved first: the plan is the RAB as stored
    SaveReloadedThen([&] { ProjectPlanExchange::WritePlanFile(file, ProjectPlanExchange::ExportPlan(*FModule)); });
}

void TfrmContractorProject::ImportPlan()
{
    CommitOpenEditor();
    const QString file = ChoosePlanFile ? ChoosePlanFile(false) : QString();
    if (file.isEmpty())
        return;
    RunGuarded([&] { ProjectPlanExchange::ImportPlan(*FModule, ProjectPlanExchange::ReadPlanFile(file)); });
    ShowHeader();
}

void TfrmContractorProject::GetFromMemorize()
{
    CommitOpenEditor();
    QStringList chosen;
    RunGuarded([&] { chosen = ChooseMemorized ? ChooseMemorized() : QStringList(); });
    if (chosen.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized(chosen); });
    ShowHeader();
}

void TfrmContractorProject::SaveMemorize()
{
    // a project another clerk holds is not memorized
    SaveMemorizeOf(*FModule, FDatabase, MemorizedProjectType, [this] { return FModule->CurrentKey(); }, [this] { CheckUnlocked(); });
}

void TfrmContractorProject::TakePriceAnalysis(bool addToJob)
{
    CommitOpenEditor();
    const int row = CurrentLine();
    if (row < 0)
        return;
    // an analysis is taken into a job, never into a header
    if (FModule->Rab().Line(row).IsHeader()) {
        if (addToJob)
            RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return;
    }
    int analysis = 0;
    RunGuarded([&] { analysis = ChooseAnalysis ? ChooseAnalysis() : 0; });
    if (analysis <= 0)
        return;
    RabCommand([this, analysis, addToJob](int r) {
        FModule->Rab().TakePriceAnalysis(r, analysis, addToJob);
        return r;
    });
}
