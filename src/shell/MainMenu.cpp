// The main window's menu: its structure, the shared action list, the rules that enable, show
// and hide the items by the open company, the user's rights and the company's switches, and the
// menu commands that are more than opening one page.
#include "shell/MainForm.h"

#include "shell/AboutForm.h"
#include "shell/MainCommands.h"
#include "shell/ShellText.h"
#include "shell/ShellWidgets.h"
#include "ui/ShowPage.h"
#include "shell/SocialNetwork.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProductFeatures.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <functional>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace MainMenuDetail {

// An action of the action list: its name, tag, caption and the page it opens (none for the
// actions whose command is set apart).
struct TActionDef {
    // The object name given to the action by NewAction, and the key by which Action(), the rule
    // tables and BuildMenu find it again. Action() compares case-sensitively and returns the first
    // match, so a name must occur once and be spelled the same everywhere, as with "ActionSQ"
    // beside "actionSO".
    const char* Name;
    // Stored on the action by NewAction through SetTag. Several entries share tag 0, so a tag does
    // not identify an action; the name does.
    int Tag;
    const char* Caption;
    // The page class handed to ShowMenuPage. With nullptr, BuildActions connects no command in its
    // table loop, and a command set apart is connected afterwards by name.
    const char* Page;
    // What happens around the opening of the page: CurrencyCheck first calls CheckDefaultCurrency,
    // which raises and so stops the page when the company has no default currency; Int1Minus1
    // passes Int1 = -1 to the page; Plain does neither.
    enum { Plain, CurrencyCheck, Int1Minus1 } Kind;
};

// The page a menu entry opens, kept on the entry.
constexpr const char* MenuPageProperty = "MenuPage";

// The entries shown only while their feature is switched on (the installation's switch and the
// company's own).
constexpr const char* FeatureMenuItems[] = {"mnuListManufactures", "mnuActManufacture", "mnuListProjects", "mnuActProject",
                                            "mnuListDepartment"};

// Several actions may open one page and still differ in their rights: actionItems,
// actionrawmaterial and actionMaterialCost lead to TShowPage_ListItem, but follow the rules
// "ITEM*", "ITEMR" and "PRICEADJC&pref:MultiProject". For that reason they are separate entries
// and must not be merged by page.
constexpr TActionDef Actions[] = {
    {"actionCOA", 1, "Chart of Account", "TShowPage_ListChartOfAccount", TActionDef::Plain},
    {"actionJV", 2, "Journal Voucher", "TShowPage_JournalVoucher", TActionDef::CurrencyCheck},
    {"actionFS", 3, "Financial Statement", nullptr, TActionDef::Plain},
    {"actionPeriodEnd", 4, "Period End", nullptr, TActionDef::Plain},
    {"actionCompanyInfo", 5, "Company Info", "TShowPage_Company", TActionDef::Plain},
    {"actionCurrency", 6, "Currency", "TShowPage_ListCurrency", TActionDef::Plain},
    {"actionBankBook", 7, "Bank Book", "TShowPage_BankBook", TActionDef::Plain},
    {"actionOD", 8, "Deposit", "TShowPage_OtherDeposit", TActionDef::CurrencyCheck},
    {"actionReconcile", 9, "Bank Reconcile", "TShowPage_BankReconciliation", TActionDef::Plain},
    {"actionOP", 10, "Payment", "TShowPage_OtherPayment", TActionDef::CurrencyCheck},
    {"actionJC", 11, "Job Costing", "TShowPage_JobCosting", TActionDef::Plain},
    {"actionItems", 12, "Items", "TShowPage_ListItem", TActionDef::Plain},
    {"actionIA", 13, "Inventory Adjustment", "TShowPage_InventoryAdjustment", TActionDef::Plain},
    {"actionIT", 14, "Item Transfer", "TShowPage_StockTransfer", TActionDef::Plain},
    {"actionSetPrice", 15, "Set Selling Price", "TShowPage_MaterialStdCost", TActionDef::Plain},
    {"actionGroup", 16, "Grouping", "TShowPage_ItemGroup", TActionDef::Plain},
    {"actionWHs", 17, "Warehouses", "TShowPage_ListWarehouse", TActionDef::Plain},
    {"actionSO", 18, "Sales Order", "TShowPage_SalesOrder", TActionDef::Plain},
    {"actionDO", 19, "Delivery Order", "TShowPage_DeliveryOrder", TActionDef::Plain},
    {"actionSI", 20, "Sales Invoice", "TShowPage_SalesInvoice", TActionDef::Plain},
    {"actionCR", 21, "Sales Receipt", "TShowPage_CustReceipt", TActionDef::Plain},
    {"actionSR", 22, "Sales Return", "TShowPage_SalesReturn", TActionDef::Plain},
    {"actionPO", 23, "Purchase Order", "TShowPage_PurchaseOrder", TActionDef::Plain},
    {"actionRI", 24, "Receive Item", "TShowPage_ReceiptItem", TActionDef::Plain},
    {"actionPI", 25, "Purchase Invoice", "TShowPage_PurchaseInvoice", TActionDef::Plain},
    {"actionVP", 26, "Purchase Payment", "TShowPage_VendorPayment", TActionDef::Plain},
    {"actionPR", 27, "Purchase Return", "TShowPage_PurchaseReturn", TActionDef::Plain},
    {"actionNewFA", 28, "New Fixed Asset", "TShowPage_FixedAsset", TActionDef::Plain},
    {"actionFiscalType", 29, "Fiscal Fixed Asset Type", "TShowPage_ListFiscalFixedAssetType", TActionDef::Plain},
    {"actionFAType", 30, "Fixed Asset Type", "TShowPage_ListFixedAssetType", TActionDef::Plain},
    {"actionFAList", 31, "Fixed Asset List", "TShowPage_ListFixedAsset", TActionDef::Plain},
    {"actionProject", 32, "Project", "TShowPage_ListProject", TActionDef::Plain},
    {"actionDepartment", 33, "Department", "TShowPage_ListDepartment", TActionDef::Plain},
    {"actionSalesmen", 34, "Salesmen", "TShowPage_ListSalesman", TActionDef::Plain},
    {"actionCustomers", 35, "Customers", "TShowPage_ListCustomer", TActionDef::Plain},
    {"actionVendors", 36, "Vendors", "TShowPage_ListVendor", TActionDef::Plain},
    {"actionConversionCost", 37, "Conversion Costs", "TShowPage_ListConversionStandardCost", TActionDef::Plain},
    {"actionrawmaterial", 38, "Raw Materials", "TShowPage_ListItem", TActionDef::Plain},
    {"actionRollOver", 39, "Roll Over", nullptr, TActionDef::Plain},
    {"actionWOE", 40, "Work Order Execution", nullptr, TActionDef::Plain},
    {"actionBOM", 41, "Bill of Material", "TShowPage_BOM", TActionDef::Plain},
    {"actionWO", 42, "Work Order", "TShowPage_WorkOrder", TActionDef::Plain},
    {"actionMatRelease", 80, "Material Release", "TShowPage_MaterialRelease", TActionDef::Plain},
    {"actionProdResult", 81, "Product & Material Result", "TShowPage_ProductResult", TActionDef::Plain},
    {"actionProjectCost", 91, "Labour Cost", "TShowPage_ListProjectCost", TActionDef::Plain},
    {"actionMaterialCost", 92, "Materials", "TShowPage_ListItem", TActionDef::Plain},
    {"actionWPA", 93, "Work Price Analysis", "TShowPage_PriceAnalysis", TActionDef::Plain},
    {"actionProjectMain", 94, "Project", "TShowPage_ContractorProject", TActionDef::Plain},
    {"actionMatinUsed", 95, "Material In Used", "TShowPage_MatInUsed", TActionDef::Plain},
    {"actionProjectSurvey", 96, "Project Survey", "TShowPage_ProjectSurvey", TActionDef::Plain},
    {"actionProjectBill", 97, "Project Bill", "TShowPage_SalesInvoice", TActionDef::Plain},
    {"actionProjectend", 98, "Project Ending", "TShowPage_ProjectEnding", TActionDef::Plain},
    {"actionProjectExpense", 99, "Expense Payment", "TShowPage_ProjectExpensePayment", TActionDef::Plain},
    {"actionCustomerClaim", 101, "RMA", "TShowPage_CustomerClaim", TActionDef::Plain},
    {"actionActActivity", 102, "RMA Action", "TShowPage_ActionActivity", TActionDef::Plain},
    {"ActionSQ", 105, "Sales Quotation", "TShowPage_Quotation", TActionDef::Plain},
    {"actionReq", 106, "Purchase Requisition", "TShowPage_Requisition", TActionDef::Plain},
    {"actionEfaktur", 107, "Spt Masa PPN (e-Spt, e-Faktur)", "TShowPage_CustomPPN", TActionDef::Int1Minus1},
    {"ActionRecurrings", 0, "Recurring", "TShowPage_ListRecurring", TActionDef::Plain},
    {"ActionMemorize", 0, "Memorize Detail", "TShowPage_ListMemorize", TActionDef::Plain},
    {"KestrovaToXML", 0, "Export Import Transaction", nullptr, TActionDef::Plain},
    {"XMLToKestrova", 0, "Import Data", nullptr, TActionDef::Plain},
    {"ActionSocialNetworking", 0, "ActionSocialNetworking", nullptr, TActionDef::Plain},
};

// The rules of the rights pass: an item (or the action behind it) and when it is enabled.
// A rule is alternatives joined by "|" inside conditions joined by "&"; a condition is a right
// column, "X*" for any of XC, XE and XD, "pref:MultiProject" or "pref:MultiWarehouse" for a
// preference switch, and "!accountant" for a user other than the accountant user.
struct TRule {
    // Looked up through MenuItem(), which tries a menu item, then a submenu, then an action.
    // Naming the action is the wider choice, because every menu item made from it by AddActionItem
    // follows its enabled state.
    const char* Name;
    const char* Rule;
};

// Entries made with page() in BuildMenu have no action behind them and are named directly, such as
// "mnuListSO". Entries made with act() are governed through their action: the rule for "actionCOA"
// reaches "mnuTableChartofAccount". A rule on that item itself would be overwritten the next time
// the action changes. The rules that contain "pref:" are applied again by ApplyCompanySwitches,
// apart from the one for actionWHs.
constexpr TRule ListRules[] = {
    {"actionCOA", "COA*"},
    {"actionDepartment", "DEPT*"},
    {"actionProject", "PROJ*"},
    {"actionProjectCost", "PROJECTCOST*"},
    {"ProjectStandardCost2", "PROJSTDCOST*"},
    {"MaterialStandardCost2", "PRICEADJ*&pref:MultiProject"},
    {"ProjectPriceAnalysis2", "PROJANALYSIS*"},
    {"MaterialsInUsed1", "MATINUSED*"},
    {"ProjectSurveys1", "PROJSURVEY*"},
    {"ProjectControl2", "PROJCONTROLR"},
    {"EndingProjects1", "PROJENDING*"},
    {"mnuTableJournals", "JVL"},
    {"mnuTableHistory", "FINANCIALREPORTR"},
    {"mnuTableAccountBalance", "FINANCIALREPORTR"},
    {"mnuTableBudget", "BUDGET*"},
    {"actionBankBook", "BANKBOOK"},
    {"mnuListOP", "OPL"},
    {"mnuListOD", "ODL"},
    {"actionCustomers", "CUSTOMER*"},
    {"mnSalesQuotations", "QUOTATIONL"},
    {"mnuListSO", "SOL"},
    {"mnuListDO", "DOL"},
    {"mnuTableSalesInvoices", "SALESL"},
    {"mnuTableCreditMemo", "CML"},
    {"mnuTableSalesPayments", "CASHRECEIVEL"},
    {"ClaimTrackHistory1", "RMA*"},
    {"ActionActivities1", "RMA*"},
    {"actionVendors", "VENDOR*"},
    {"MaterialRequisitions1", "REQUISITIONL"},
    {"mnuListPO", "POL"},
    {"mnuListRI", "RECEIVEITEML"},
    {"mnuTablePurchaseInvoices", "PURCHASEL"},
    {"mnuTableDebitMemo", "DML"},
    {"mnuTablePurchasePayments", "MAKEPAYMENTL"},
    {"actionItems", "ITEM*"},
    {"mnuListJC", "JOBCOSTINGL"},
    {"transactionsSerialNumberEntriy1", "ENTERSERIALNUMBER"},
    {"actionWHs", "WAREHOUSE*&pref:MultiWarehouse"},
    {"mnuListItembyWH", "WAREHOUSE*|PRICEADJR"},
    {"mnuListIT", "ITEMTRANSFER*"},
    {"mnuListIA", "INVADJUSTMENTL"},
    {"StockOpnames1", "INVADJUSTMENTL"},
    {"ItemsCategory1", "!accountant"},
    {"ItemPriceAdjustment1", "PRICEADJ*"},
    {"actionFiscalType", "FAL"},
    {"actionFAType", "FAL"},
    {"actionFAList", "FAL"},
    {"mnuTableCommissions", "COMMISSION"},
    {"actionSalesmen", "COMMISSION"},
};

// Right names are matched as written, including the underscore in "QUOTATION_C" and
// "REQUISITION_C". "SerialNumberTransactionEntry1", "StockOpname1" and
// "mnuActivitiesCreateWarehouse" are menu items with their own commands, so they need rules of
// their own; the rest name actions.
constexpr TRule ActivityRules[] = {
    {"actionJV", "JVC"},
    {"actionOP", "OPC"},
    {"actionOD", "ODC"},
    {"actionReconcile", "BRC"},
    {"ActionSQ", "QUOTATION_C"},
    {"actionSO", "SOC"},
    {"actionDO", "DOC"},
    {"actionSI", "SALESC"},
    {"actionSR", "CMC"},
    {"actionCR", "CASHRECEIVEC"},
    {"actionCustomerClaim", "RMAC"},
    {"actionActActivity", "RMAC"},
    {"actionReq", "REQUISITION_C"},
    {"actionPO", "POC"},
    {"actionRI", "RECEIVEITEMC"},
    {"actionPI", "PURCHASEC"},
    {"actionVP", "MAKEPAYMENTC"},
    {"actionPR", "DMC"},
    {"SerialNumberTransactionEntry1", "ENTERSERIALNUMBER"},
    {"actionIA", "INVADJUSTMENTC"},
    {"StockOpname1", "INVADJUSTMENTC"},
    {"actionIT", "ITEMTRANSFERC"},
    {"actionSetPrice", "PRICEADJC"},
    {"actionGroup", "GROUPINGC"},
    {"mnuActivitiesCreateWarehouse", "WAREHOUSEC"},
    {"actionJC", "JOBCOSTINGC"},
    {"actionRollOver", "JOBCOSTINGC"},
    {"actionNewFA", "FAC"},
};

// The Activities > Project items; the company-switch pass runs them again.
constexpr TRule ProjectActivityRules[] = {
    {"ProjectStandardCost1", "PROJSTDCOSTC&pref:MultiProject"},
    {"MaterialStandardCost1", "PRICEADJC&pref:MultiProject"},
    {"actionMaterialCost", "PRICEADJC&pref:MultiProject"},
    {"actionWPA", "PROJANALYSISC&pref:MultiProject"},
    {"actionProjectMain", "PROJC&pref:MultiProject"},
    {"actionMatinUsed", "MATINUSEDC&pref:MultiProject"},
    {"actionProjectSurvey", "PROJSURVEYC&pref:MultiProject"},
    {"actionProjectExpense", "PROJEXPENSEPAYMENT&!accountant"},
    {"actionProjectBill", "SALESC&pref:MultiProject&!accountant"},
    {"actionProjectend", "PROJENDINGC&pref:MultiProject"},
};

// Some commands appear twice, once as an action and once as a menu item. "MaterialRelease1" and
// "ProductAndMaterialResult1" are built with page() and do not follow actionMatRelease or
// actionProdResult, though they open the same pages. Both halves of such a pair need the same
// rule, or one way to the page would stay open while the other is closed.
constexpr TRule ManufacturingRules[] = {
    {"actionrawmaterial", "ITEMR"},
    {"actionConversionCost", "BOMC"},
    {"actionBOM", "BOMC"},
    {"BillofMaterial2", "BOML"},
    {"actionWO", "PORDERC"},
    {"ProductionOrder2", "PORDERL"},
    {"actionMatRelease", "MRC"},
    {"MaterialRelease1", "MRC"},
    {"MaterialRelease2", "MRL"},
    {"actionProdResult", "FGC"},
    {"ProductAndMaterialResult1", "FGC"},
    {"mnuProdMatResult", "FGL"},
    {"ProductMaterialStat", "PRODUCTSTATUS"},
    {"mnuProdRequest", "PRODUCTSTATUS"},
    {"mnuMaterialResource", "PRODUCTSTATUS"},
    {"ItemsStandardCost1", "STDCOST*"},
    {"ItemsStdCost1", "STDCOSTC"},
    {"ConversionsCostStandard1", "CONVSTDCOST*"},
    {"ConversionCostStandard1", "CONVSTDCOSTC"},
    {"FinancialStatement1", "FINANCIALREPORTR"},
};

// Items that only administrators and supervisors use.
constexpr const char* AdministratorItems[] = {
    "mnuFileNew",        "mnuFileQuickSetup", "mnuFileRestore",       "mnuFileIBO",         "mnuFileImportCompany",
    "mnuFileUndoImport", "actionCompanyInfo", "mnuEditUserProfile",   "actionCurrency",     "mnuListOthers",
    "actionPeriodEnd",   "Template1",         "mnuActivitiesYearEnd", "mnuListTax",         "mnuTableTerms",
    "mnuTableShipments", "mnuTableCustomerTypes", "mnuAudit",         "ActionMemorize",
};
// Of those, the ones a supervisor may not use either.
constexpr const char* AdministratorOnlyItems[] = {"mnuFileNew", "mnuFileQuickSetup", "mnuEditUserProfile", "mnuAudit"};

// The report categories of the hidden report items, in the order of their tags 1 to 16.
struct TReportItem {
    // Object name of the item; ApplyCompanySwitches finds "TaxationReport1" by it, so that name
    // has to stay in the table.
    const char* Name;
    const char* Caption;
};
// The position decides the category: BuildMenu gives entry i the tag i + 1 and opens the report
// index at i + 1. "Sales2" is at index 3 and opens category 4; "OtherReport1" at index 15 opens
// 16. Inserting or reordering entries shifts the categories of those behind them, and a
// seventeenth entry would collide with category 17, which the Memorized Report item uses.
constexpr TReportItem ReportCategoryItems[] = {
    {"GeneralLedger2", "General Ledger"},     {"CashBank1", "Cash & Bank"},
    {"AccountReceivable1", "Account Receivable"}, {"Sales2", "Sales"},
    {"AccountPayable1", "Account Payable"},   {"Purchase2", "Purchase"},
    {"JobCosting1", "Job Costing"},           {"FixedAsset1", "Fixed Asset"},
    {"Inventory1", "Inventory"},              {"Manufacturing1", "Manufacturing"},
    {"Warehouse1", "Warehouse"},              {"ProjectReport1", "Project Report"},
    {"DepartmentReport1", "Department Report"}, {"Audit1", "Audit"},
    {"TaxationReport1", "Taxation Report"},   {"OtherReport1", "Other Report"},
};

// A menu item that runs an action: it keeps its own name and caption and follows the action's
// enabled state.
QAction* AddActionItem(QMenu* menu, const char* name, const QString& caption, QAction* action)
{
    // The item triggers the action instead of holding a command of its own, so the command is
    // connected in one place (BuildActions) and runs the same way whether it comes from the menu
    // or from the action's shortcut.
    QAction* item = AddGuardedAction(menu, name, caption, [action] { action->trigger(); });
    // The changed signal reports later changes only, so the present state is copied once here.
    item->setEnabled(action->isEnabled());
    // Copied once when the item is made. A shortcut given to the action afterwards does not reach
    // the item, because the handler below passes on the enabled state alone.
    item->setShortcut(action->shortcut());
    // The item is the connection's context object, so the connection ends when the item is
    // destroyed and the captured pointer is not used after that. Visibility is not passed on,
    // which is why ApplyCompanySwitches hides the menu items by their own names but enables and
    // disables the actions behind them.
    QObject::connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
    return item;
}

// A named submenu.
QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    // The parent menu owns the new menu, which places it below the menu bar in the object tree;
    // findChild on FMenuBar searches that tree recursively and so reaches nested submenus.
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The entry that stands for the submenu gets the suffix "Item", so the plain name belongs to
    // the QMenu alone. MenuItem("mnuListSales") therefore finds no QAction of that name, goes on
    // to the QMenu and returns its menuAction().
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
    return menu;
}

// A right column with any of the three activity letters.
bool AnyOfCED(const TUserPrivilage& rights, const QString& prefix)
{
    // For the prefix "COA" this asks for COAC, COAE and COAD and stops at the first one held.
    // Columns with other endings, such as "R" or "L", do not satisfy an "X*" rule and have to be
    // named in full.
    return rights.HasRight(prefix + QLatin1Char('C')) || rights.HasRight(prefix + QLatin1Char('E')) ||
           rights.HasRight(prefix + QLatin1Char('D'));
}

// A caption without its access key ("&Laporan" -> "Laporan"; "&&" stays a shown ampersand).
QString WithoutAccessKey(const QString& caption)
{
    // Traced on "Cash && &Bank": the pair is copied whole, the single "&" before "Bank" is
    // dropped, and the result is "Cash && Bank". The pair stays doubled because the result is set
    // as a menu text again, where one "&" would mark an access key. A lone "&" at the end is
    // dropped as well.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&')
            shown += caption[i++];
        else if (caption[i] == u'&')
            continue;
        // After a pair, i already stands on the second "&", so this adds that one; otherwise it
        // adds the ordinary character.
        shown += caption[i];
    }
    return shown;
}

// A menu of the menu bar that is disabled gives up its access key: the menu bar would still
// claim Alt and the letter, and the same key of a button of the window below (the wizard's
// "Se&lanjutnya" under "&Laporan") would then only light the dead menu. Enabled again, the
// menu takes its key back unless its caption was changed meanwhile.
void SetMenuAccessKey(QAction* menu, bool enabled)
{
    // The full caption is parked in this dynamic property while the menu is disabled. An empty
    // property means that no key has been taken away.
    static const char* const Kept = "kestrovaAccessCaption";
    const QString kept = menu->property(Kept).toString();
    if (enabled) {
        // The kept caption is put back only if the text shown is still the one this function left.
        // If "&Laporan" became "Laporan" and was then replaced by another caption, such as after a
        // change of language, the new caption stays.
        if (!kept.isEmpty() && menu->text() == WithoutAccessKey(kept))
            menu->setText(kept);
        // Setting an invalid QVariant removes the property, so an old caption cannot be put back
        // in a later round.
        menu->setProperty(Kept, QVariant());
        return;
    }
    const QString shown = WithoutAccessKey(menu->text());
    // Nothing to take away: either the caption has no access key, or the menu was disabled before.
    // Returning here keeps a repeated disabling from overwriting the stored caption with the
    // stripped one, which would lose the key for good.
    if (shown == menu->text())
        return;
    menu->setProperty(Kept, menu->text());
    menu->setText(shown);
}

} // namespace MainMenuDetail

using namespace MainMenuDetail;

bool FormExists(const QString& name)
{
    // Looks at every widget of the application, hidden windows and nested child widgets included.
    // A form that was hidden but not destroyed therefore still counts as existing for the callers,
    // which use this to hold back the company-switch pass, the new warehouse and a second social
    // networking window.
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [&name](const QWidget* w) { return w->objectName().compare(name, Qt::CaseInsensitive) == 0; });
}

// The company row's switches that the menus follow.
struct TfrmMain::TCompanySwitches {
    // A string of '0' and '1' read by position through Switch(). The menu rules use position 1 for
    // warehouses, 9 for departments and 10 for projects. With "1000000011" all three are on; cut
    // to nine characters, projects would read as off.
    QString Reserved1;
    // The value 1 shows the commission ranges and the salesmen in the List menu; any other value
    // hides them.
    int UseCategory = 0;
    // True when ACCOUNTANTCOPYID holds a value, whatever that value is; it selects which of the
    // accountant's-copy items can be used.
    bool AccountantCopy = false;
    // True when DEFAULTCURRENCYID is filled; CheckDefaultCurrency refuses to go on without it.
    bool DefaultCurrency = false;
    // Becomes true only when a COMPANY row was fetched, which tells a row full of zeros and nulls
    // from no row at all, where the other fields keep their defaults.
    bool Read = false;
    // Character n (1-based) of RESERVED1 is '1'; a missing character counts as '0'.
    bool Switch(int n) const { return Reserved1.size() >= n && Reserved1.at(n - 1) == QLatin1Char('1'); }
};

// ------------------------------------------------------------------ structure

QAction* TfrmMain::NewAction(const char* name, int tag, const QString& caption, std::function<void()> command)
{
    // The main window is the parent and owns the action for as long as it lives.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    SetTag(action, tag);
    // An empty function is not connected, so the caller may attach a command later by name, as
    // BuildActions does. Commands run inside RunGuarded because they raise exceptions, for example
    // for a missing default currency, and these must not travel out of a Qt signal handler.
    if (command)
        connect(action, &QAction::triggered, this, [this, command] { RunGuarded(command); });
    // Adds the action to the window's own list, where Action() searches, and makes its shortcut
    // work in this window even when no menu shows the action, as with ActionSocialNetworking.
    addAction(action);
    return action;
}

void TfrmMain::BuildActions()
{
    // First pass: one action for each table entry, with a command when the entry names a page. The
    // second pass below attaches the commands that are methods of this class.
    for (const TActionDef& def : Actions) {
        std::function<void()> command;
        if (def.Page) {
            // The page and the kind are copied out of the table entry so that the command owns
            // what it needs when it runs later.
            const QString page = QString::fromLatin1(def.Page);
            const auto kind = def.Kind;
            command = [this, page, kind] {
                // The check comes before the page is opened: it raises when no default currency is
                // set, the exception ends the command, and neither the registry's parameters nor
                // the page are touched.
                if (kind == TActionDef::CurrencyCheck)
                    CheckDefaultCurrency();
                // The parameter is set in the setup function because ShowMenuPage clears the
                // registry's parameters first; an Int1 set before this call would be wiped.
                ShowMenuPage(page, [kind](TParamData& params) {
                    if (kind == TActionDef::Int1Minus1)
                        params.Int1 = -1;
                });
            };
        }
        NewAction(def.Name, def.Tag, QString::fromLatin1(def.Caption), command);
    }
    // Attaches a command to an action that the loop above has created. The name must be in the
    // Actions table, since the result of Action() is used without a test. Such an action should
    // have no page there, or both commands would run on one trigger.
    const auto on = [this](const char* name, std::function<void()> command) {
        QAction* action = Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, command] { RunGuarded(command); });
    };
    on("actionFS", [this] { ShowReportIndex(0); });
    on("actionPeriodEnd", [this] { actionPeriodEndExecute(); });
    on("actionRollOver", [this] { actionRollOverExecute(); });
    on("KestrovaToXML", [this] { KestrovaToXMLExecute(); });
    on("ActionSocialNetworking", [this] { ActionSocialNetworkingExecute(); });
    // No menu shows this action, so the shortcut is its way in from this window. It works because
    // NewAction has added the action to the window.
    Action(QStringLiteral("ActionSocialNetworking"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
}

void TfrmMain::BuildMenu()
{
    // The actions have to exist before the menus, because act() below looks them up and
    // AddActionItem uses the pointer at once.
    BuildActions();
    FMenuBar = new QMenuBar(this);
    FMenuBar->setObjectName(QStringLiteral("mnuMain"));
    // Keeps the bar inside the window on platforms that would otherwise move it to a global menu
    // bar; the skin engine is applied to this widget and would have nothing to paint there.
    FMenuBar->setNativeMenuBar(false);
    // Makes a top-level menu with the same naming as AddSubmenu: the plain name on the QMenu, the
    // name plus "Item" on its entry in the bar.
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = FMenuBar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        return m;
    };
    // An item that calls a method of this class. It has no action behind it and carries no page,
    // so its rights are set by its own name, and PageOfHiddenFeature does not connect it with any
    // page.
    const auto cmd = [this](QMenu* m, const char* name, const QString& caption, void (TfrmMain::*handler)()) {
        return AddGuardedAction(m, name, caption, [this, handler] { (this->*handler)(); });
    };
    // An item that opens a page without parameters. The page class is also kept on the item, so
    // that PageOfHiddenFeature can tell which menus offer a page.
    const auto page = [this](QMenu* m, const char* name, const QString& caption, const char* pageClass) {
        const QString cls = QString::fromLatin1(pageClass);
        QAction* item = AddGuardedAction(m, name, caption, [this, cls] { ShowMenuPage(cls); });
        item->setProperty(MenuPageProperty, cls);
        return item;
    };
    // An item that runs a shared action. The page is copied from the action's table entry to the
    // item, since PageOfHiddenFeature walks the menu items and does not look at the actions; for
    // an action without a page, such as actionPeriodEnd, the property stays unset.
    const auto act = [this](QMenu* m, const char* name, const QString& caption, const char* action) {
        QAction* item = AddActionItem(m, name, caption, Action(QString::fromLatin1(action)));
        for (const TActionDef& def : Actions)
            if (def.Page && qstrcmp(def.Name, action) == 0)
                item->setProperty(MenuPageProperty, QString::fromLatin1(def.Page));
        return item;
    };
    // A hidden item without a command. It still has to be created when a rule names it:
    // ApplyUserRights calls setEnabled on "mnuActivitiesYearEnd" without testing whether MenuItem
    // found it.
    const auto nothing = [](QMenu* m, const char* name, const QString& caption) {
        QAction* item = AddGuardedAction(m, name, caption);
        item->setVisible(false);
        return item;
    };

    // File
    FFileMenu = menu("mnuFile", QStringLiteral("&File"));
    cmd(FFileMenu, "mnuFileNew", QStringLiteral("&New Company"), &TfrmMain::mnuFileNewClick);
    cmd(FFileMenu, "mnuFileOpen", QStringLiteral("&Open/Login"), &TfrmMain::mnuFileOpenClick);
    cmd(FFileMenu, "mnuFileClose", QStringLiteral("&Close/LogOff"), &TfrmMain::mnuFileCloseClick);
    cmd(FFileMenu, "mnuSaveAsalias", QStringLiteral("&Save as alias"), &TfrmMain::mnuSaveAsaliasClick);
    FFileMenu->addSeparator();
    cmd(FFileMenu, "mnuFileBackup", QStringLiteral("&Back-up"), &TfrmMain::mnuFileBackupClick);
    cmd(FFileMenu, "mnuFileRestore", QStringLiteral("&Restore"), &TfrmMain::mnuFileRestoreClick);
    cmd(FFileMenu, "mnuFileRepair", QStringLiteral("Re&pair"), &TfrmMain::mnuFileRepairClick);
    FFileMenu->addSeparator();
    QMenu* review = AddSubmenu(FFileMenu, "mnuAccountantReview", QStringLiteral("Accountant's Re&view"));
    cmd(review, "MnuCreateAccountantsCopy", QStringLiteral("C&reate Accountant's Copy"), &TfrmMain::MnuCreateAccountantsCopyClick);
    cmd(review, "MnuCancelAccountantsChanges", QStringLiteral("&Cancel Accountant's Copy"), &TfrmMain::MnuCancelAccountantsChangesClick);
    cmd(review, "MnuImportAccountantsChanges", QStringLiteral("&Import Accountant's Changes"), &TfrmMain::MnuImportAccountantsChangesClick);
    cmd(review, "MnuExportChangesforClient", QStringLiteral("&Export Changes for Client"), &TfrmMain::MnuExportChangesforClientClick);
    FFileMenu->addSeparator();
    nothing(FFileMenu, "mnuFileUpgrade", QStringLiteral("&Upgrade From Version 1"));
    // Hidden, yet named in AdministratorItems, so the rights pass needs to find it here.
    cmd(FFileMenu, "mnuFileIBO", QStringLiteral("&Import Balance Only"), &TfrmMain::mnuFileIBOClick)->setVisible(false);
    cmd(FFileMenu, "mnuFileImportCompany", QStringLiteral("I&mport Journal"), &TfrmMain::mnuFileImportCompanyClick);
    cmd(FFileMenu, "mnuFileUndoImport", QStringLiteral("Un&do Import Journal"), &TfrmMain::mnuFileUndoImportClick);
    cmd(FFileMenu, "mnuFileCutOff", QStringLiteral("Cu&t Off Company"), &TfrmMain::mnuFileCutOffClick);
    // Follows the KestrovaToXML action. EnableCompanyMenus and ApplyUserRights therefore name the
    // action, and this item is switched along with it.
    act(FFileMenu, "mnEximTrans", QStringLiteral("&Export Import Transaction"), "KestrovaToXML");
    cmd(FFileMenu, "MnNewBranch", QStringLiteral("Cre&ate New Branch"), &TfrmMain::MnNewBranchClick);
    FFileMenu->addSeparator();
    cmd(FFileMenu, "mnuFileShutDown", QStringLiteral("E&xit"), &TfrmMain::mnuFileShutDownClick);

    // Setup
    QMenu* setup = menu("mnuSetup", QStringLiteral("&Setup"));
    act(setup, "mnuEditCompanyInfo", QStringLiteral("Company &Info"), "actionCompanyInfo");
    page(setup, "mnuEditPreferences", QStringLiteral("P&references"), "TShowPage_Preferences");
    cmd(setup, "mnuEditUserProfile", QStringLiteral("U&ser Profile"), &TfrmMain::mnuEditUserProfileClick);
    cmd(setup, "mnuEditPassword", QStringLiteral("Change &Password"), &TfrmMain::mnuEditPasswordClick);
    cmd(setup, "mnuFileQuickSetup", QStringLiteral("&Quick Setup"), &TfrmMain::mnuFileQuickSetupClick);
    page(setup, "Template1", QStringLiteral("Form &Templates"), "TShowPage_ListTemplate");

    // List
    QMenu* list = menu("mnuList", QStringLiteral("&List"));
    act(list, "mnuTableCurrencies", QStringLiteral("C&urrencies"), "actionCurrency");
    act(list, "mnuTableChartofAccount", QStringLiteral("Chart of &Accounts"), "actionCOA");
    // One of the FeatureMenuItems, though a plain item and no submenu: the company-switch pass
    // hides it by this name, and the page it carries is what PageOfHiddenFeature compares.
    act(list, "mnuListDepartment", QStringLiteral("&Departments"), "actionDepartment");
    QMenu* projects = AddSubmenu(list, "mnuListProjects", QStringLiteral("&Projects"));
    act(projects, "ProjectCosts1", QStringLiteral("&Labour Cost"), "actionProjectCost");
    page(projects, "ProjectStandardCost2", QStringLiteral("Labour Cost &Adjustment"), "TShowPage_ListProjectStdCost");
    // The doubled "&&" shows one ampersand, while the single "&" in front of "Material" marks the
    // access key.
    page(projects, "MaterialStandardCost2", QStringLiteral("&Material Budget && Price Adj."), "TShowPage_ListMatStdCost");
    page(projects, "WPACategories1", QStringLiteral("&WPA Categories"), "TShowPage_ListWpaCategory");
    page(projects, "ProjectPriceAnalysis2", QStringLiteral("Work &Price Analysis"), "TShowPage_ListPriceAnalysis");
    act(projects, "mnuProjects", QStringLiteral("P&roject"), "actionProject");
    page(projects, "MaterialsInUsed1", QStringLiteral("Material(s) &In Used"), "TShowPage_ListMatInUsed");
    page(projects, "ProjectSurveys1", QStringLiteral("Project &Surveys"), "TShowPage_ListProjectSurvey");
    page(projects, "ProjectControl2", QStringLiteral("&Quantity && Cost Control"), "TShowPage_ProjectControl");
    page(projects, "EndingProjects1", QStringLiteral("Project &Ending"), "TShowPage_ListProjectEnding");
    QMenu* manufactures = AddSubmenu(list, "mnuListManufactures", QStringLiteral("&Manufactures"));
    page(manufactures, "PersonsInCharge1", QStringLiteral("&Persons In Charge"), "TShowPage_ListPersonInCharge");
    page(manufactures, "ProductionDepartments1", QStringLiteral("Production &Departments"), "TShowPage_ListProdDepartment");
    page(manufactures, "ConvertionCost", QStringLiteral("&Conversion Costs"), "TShowPage_ListConversionStandardCost");
    page(manufactures, "ItemsStandardCost1", QStringLiteral("Standard &Items Costs"), "TShowPage_ListItemStandardCostAdj");
    page(manufactures, "ConversionsCostStandard1", QStringLiteral("Standard Co&nversions Costs"), "TShowPage_ListConversionStandardCostAdj");
    page(manufactures, "BillofMaterial2", QStringLiteral("&Bill of Materials"), "TShowPage_ListBOM");
    page(manufactures, "ProductionOrder2", QStringLiteral("&Work Orders"), "TShowPage_ListWorkOrder");
    page(manufactures, "MaterialRelease2", QStringLiteral("&Material Releases"), "TShowPage_ListMaterialRelease");
    page(manufactures, "mnuProdMatResult", QStringLiteral("Product And Material &Results"), "TShowPage_ListProductResult");
    page(manufactures, "ProductMaterialStat", QStringLiteral("Product And Material &Status"), "TShowPage_ListProductMaterialStatus");
    page(manufactures, "mnuProdRequest", QStringLiteral("Production Re&quest Schedule"), "TShowPage_ProductRequest");
    page(manufactures, "mnuMaterialResource", QStringLiteral("Material Res&ource Schedule"), "TShowPage_MaterialResource");
    QMenu* ledger = AddSubmenu(list, "mnuListGeneralLedger", QStringLiteral("&General Ledger"));
    page(ledger, "mnuTableJournals", QStringLiteral("&Journal Vouchers"), "TShowPage_ListJournalVoucher");
    // Built without page() because this page needs Int1 = -1, set after ShowMenuPage has cleared
    // the parameters.
    AddGuardedAction(ledger, "mnuTableHistory", QStringLiteral("Account &History"),
                     [this] { ShowMenuPage(QStringLiteral("TShowPage_GLHistory"), [](TParamData& p) { p.Int1 = -1; }); });
    page(ledger, "mnuTableAccountBalance", QStringLiteral("Account &Balance"), "TShowPage_GLBalance");
    page(ledger, "mnuTableBudget", QStringLiteral("Account B&udget"), "TShowPage_GLBudget");
    QMenu* cash = AddSubmenu(list, "mnuListCashBank", QStringLiteral("Cash && &Bank"));
    act(cash, "mnuTableBankBook", QStringLiteral("&Bank Book"), "actionBankBook");
    page(cash, "mnuListOP", QStringLiteral("&Payment"), "TShowPage_ListOtherPayment");
    page(cash, "mnuListOD", QStringLiteral("&Deposit"), "TShowPage_ListOtherDeposit");
    nothing(cash, "mnuListBT", QStringLiteral("Bank &Transfer"));
    act(list, "mnuTableCustomers", QStringLiteral("&Customers"), "actionCustomers");
    QMenu* sales = AddSubmenu(list, "mnuListSales", QStringLiteral("&Sales"));
    page(sales, "mnSalesQuotations", QStringLiteral("Sales &Quotations"), "TShowPage_ListQuotation");
    page(sales, "mnuListSO", QStringLiteral("Sales &Orders"), "TShowPage_ListSalesOrder");
    page(sales, "mnuListDO", QStringLiteral("&Delivery Orders"), "TShowPage_ListDeliveryOrder");
    page(sales, "mnuTableSalesInvoices", QStringLiteral("Sales &Invoices"), "TShowPage_ListSalesInvoice");
    page(sales, "mnuTableCreditMemo", QStringLiteral("Sales Re&turns"), "TShowPage_ListSalesReturn");
    page(sales, "mnuTableSalesPayments", QStringLiteral("Sales &Receipts"), "TShowPage_ListCustReceipt");
    QMenu* rma = AddSubmenu(list, "mnuListRMA", QStringLiteral("&RMA"));
    page(rma, "ClaimTrackHistory1", QStringLiteral("&RMA"), "TShowPage_ListRMA");
    page(rma, "ActionActivities1", QStringLiteral("RMA &Action"), "TShowPage_ActionActivities");
    act(list, "mnuTableVendors", QStringLiteral("&Vendors"), "actionVendors");
    QMenu* purchases = AddSubmenu(list, "mnuListPurchases", QStringLiteral("Purc&hases"));
    page(purchases, "MaterialRequisitions1", QStringLiteral("Purchase Re&quisitions"), "TShowPage_ListRequisition");
    page(purchases, "mnuListPO", QStringLiteral("Purchase &Orders"), "TShowPage_ListPurchaseOrder");
    page(purchases, "mnuListRI", QStringLiteral("&Receive Items"), "TShowPage_ListReceiptItem");
    page(purchases, "mnuTablePurchaseInvoices", QStringLiteral("Purchase &Invoices"), "TShowPage_ListPurchaseInvoice");
    page(purchases, "mnuTableDebitMemo", QStringLiteral("Purchase Re&turns"), "TShowPage_ListPurchaseReturn");
    page(purchases, "mnuTablePurchasePayments", QStringLiteral("Purchase &Payments"), "TShowPage_ListVendorPayment");
    act(list, "mnuTableItems", QStringLiteral("&Items"), "actionItems");
    page(list, "mnuListJC", QStringLiteral("&Job Costings"), "TShowPage_ListJobCosting");
    QMenu* inventories = AddSubmenu(list, "mnuListInventories", QStringLiteral("I&nventories"));
    page(inventories, "transactionsSerialNumberEntriy1", QStringLiteral("Transactions &Serial Number Entries"),
         "TShowPage_ListTransactionSerialNumber");
    act(inventories, "mnuListWH", QStringLiteral("&Warehouses"), "actionWHs");
    page(inventories, "mnuListItembyWH", QStringLiteral("Items &by Warehouse"), "TShowPage_ItemByWarehouse");
    page(inventories, "mnuListIT", QStringLiteral("Item &Transfers"), "TShowPage_ListStockTransfer");
    page(inventories, "mnuListIA", QStringLiteral("&Adjustments"), "TShowPage_ListInventoryAdjustment");
    page(inventories, "ItemsCategory1", QStringLiteral("Item &Categories"), "TShowPage_ListItemCategory");
    // The same page as "Material Budget & Price Adj." under Projects. Because it is offered here
    // too, PageOfHiddenFeature does not treat it as a page of the projects feature when the
    // Projects menu is hidden.
    page(inventories, "ItemPriceAdjustment1", QStringLiteral("Selling &Price Adjustments"), "TShowPage_ListMatStdCost");
    // Stock counts go with the inventory adjustments they make (and their rights).
    page(inventories, "StockOpnames1", QStringLiteral("Stock &Opnames"), "TShowPage_ListStockOpname");
    QMenu* assets = AddSubmenu(list, "mnuListFixedAssets", QStringLiteral("&Fixed Assets"));
    act(assets, "mnuFAFiscalTypeList", QStringLiteral("F&iscal Fixed Asset Type"), "actionFiscalType");
    act(assets, "mnuFATypeList", QStringLiteral("Fixed Asset &Type"), "actionFAType");
    act(assets, "mnuFAList", QStringLiteral("Fixed Asset &List"), "actionFAList");
    act(list, "Recurring1", QStringLiteral("R&ecurring"), "ActionRecurrings");
    act(list, "mnuMemorize", QStringLiteral("Memori&ze"), "ActionMemorize");
    QMenu* others = AddSubmenu(list, "mnuListOthers", QStringLiteral("&Others"));
    page(others, "mnuListTax", QStringLiteral("&Taxes"), "TShowPage_ListTax");
    page(others, "mnuListTaxNumbers", QStringLiteral("Tax &Numbers"), "TShowPage_ListTaxNumber");
    page(others, "mnuTableTerms", QStringLiteral("Te&rms"), "TShowPage_ListTerm");
    page(others, "mnuTableShipments", QStringLiteral("S&hipments"), "TShowPage_ListShipment");
    page(others, "mnuTableCustomerTypes", QStringLiteral("&Customer Types"), "TShowPage_ListCustomerType");
    page(others, "mnuTableCommissions", QStringLiteral("Co&mmission Ranges"), "TShowPage_ListComissionRange");
    act(others, "mnuTableSalesmen", QStringLiteral("&Salesman"), "actionSalesmen");

    // Activities
    QMenu* activities = menu("mnuActivities", QStringLiteral("&Activities"));
    QMenu* aLedger = AddSubmenu(activities, "mnuActGeneralLedger", QStringLiteral("&General Ledger"));
    act(aLedger, "mnuActivitiesGeneralJournalEntry", QStringLiteral("&Journal Voucher"), "actionJV");
    QMenu* aCash = AddSubmenu(activities, "mnuActCashBank", QStringLiteral("Cash && &Bank"));
    act(aCash, "mnuActOP", QStringLiteral("&Payment"), "actionOP");
    act(aCash, "mnuActOD", QStringLiteral("&Deposit"), "actionOD");
    nothing(aCash, "mnuActBT", QStringLiteral("Bank &Transfer"));
    act(aCash, "mnuActBankRecon", QStringLiteral("Bank &Reconcile"), "actionReconcile");
    QMenu* aSales = AddSubmenu(activities, "mnuActSales", QStringLiteral("&Sales"));
    act(aSales, "SalesQuotation1", QStringLiteral("Sales &Quotation"), "ActionSQ");
    act(aSales, "SalesOrder1", QStringLiteral("Sales &Order"), "actionSO");
    act(aSales, "DeliveryOrder1", QStringLiteral("&Delivery Order"), "actionDO");
    act(aSales, "mnuActivitiesSalesInvoicing", QStringLiteral("Sales &Invoice"), "actionSI");
    act(aSales, "mnuActivitiesCreditMemoRefund", QStringLiteral("Sales Re&turn"), "actionSR");
    act(aSales, "mnuActivitiesReceivePayment", QStringLiteral("Sales &Receipt"), "actionCR");
    QMenu* aRma = AddSubmenu(activities, "mnuActRMA", QStringLiteral("&RMA"));
    act(aRma, "CustomerClaim1", QStringLiteral("&New RMA"), "actionCustomerClaim");
    act(aRma, "ActionActivity1", QStringLiteral("RMA &Action"), "actionActActivity");
    QMenu* aPurchase = AddSubmenu(activities, "mnuActPurchase", QStringLiteral("&Purchase"));
    act(aPurchase, "mnRequistion", QStringLiteral("Purchase Re&quisition"), "actionReq");
    act(aPurchase, "PurchaseOrder1", QStringLiteral("Purchase &Order"), "actionPO");
    act(aPurchase, "ReceiveInventory1", QStringLiteral("&Receive Item"), "actionRI");
    act(aPurchase, "mnuActivitiesPurchaseInv", QStringLiteral("Purchase &Invoice"), "actionPI");
    act(aPurchase, "mnuActivitiesPayments", QStringLiteral("Purchase &Payment"), "actionVP");
    act(aPurchase, "mnuActivitiesDebitMemoReturn", QStringLiteral("Purchase Re&turn"), "actionPR");
    QMenu* aJob = AddSubmenu(activities, "mnuActJobCost", QStringLiteral("&Job Cost"));
    act(aJob, "JobCosting2", QStringLiteral("&Job Costing"), "actionJC");
    act(aJob, "RollOver1", QStringLiteral("&Roll Over"), "actionRollOver");
    QMenu* aMan = AddSubmenu(activities, "mnuActManufacture", QStringLiteral("&Manufacture"));
    page(aMan, "ItemsStdCost1", QStringLiteral("Standard &Items Cost"), "TShowPage_ItemStandardCostAdj");
    page(aMan, "ConversionCostStandard1", QStringLiteral("Standard &Conversion Cost"), "TShowPage_ConversionStandardCostAdj");
    act(aMan, "BillOfMaterial1", QStringLiteral("&Bill of Material"), "actionBOM");
    act(aMan, "ProductionOrder1", QStringLiteral("&Work Order"), "actionWO");
    page(aMan, "MaterialRelease1", QStringLiteral("&Material Release"), "TShowPage_MaterialRelease");
    page(aMan, "ProductAndMaterialResult1", QStringLiteral("Product And Material &Result"), "TShowPage_ProductResult");
    QMenu* aInv = AddSubmenu(activities, "mnuActInventory", QStringLiteral("&Inventory"));
    page(aInv, "SerialNumberTransactionEntry1", QStringLiteral("&Serial Number Transaction Entry"), "TShowPage_TransactionSerialNumber");
    act(aInv, "mnuActivitiesInventoryAdjustment", QStringLiteral("Inventory &Adjustment"), "actionIA");
    act(aInv, "mnuActivitiesStockTransfer", QStringLiteral("Item &Transfer"), "actionIT");
    act(aInv, "mnuActivitiesPriceAdjustment", QStringLiteral("Selling &Price Adjustment"), "actionSetPrice");
    act(aInv, "mnuActivitiesAssembly", QStringLiteral("&Grouping"), "actionGroup");
    // This command and the stock opname below test the right again when they run, in addition to
    // the enabled state that the rights pass gives the item.
    cmd(aInv, "mnuActivitiesCreateWarehouse", QStringLiteral("Create &Warehouse"), &TfrmMain::mnuActivitiesCreateWarehouseClick);
    cmd(aInv, "StockOpname1", QStringLiteral("Stock &Opname"), &TfrmMain::StockOpname1Click);
    act(activities, "CreateNewFixedAsset1", QStringLiteral("New &Fixed Asset"), "actionNewFA");
    QMenu* aProject = AddSubmenu(activities, "mnuActProject", QStringLiteral("Pr&oject"));
    page(aProject, "ProjectStandardCost1", QStringLiteral("Labour Cost &Adjustment"), "TShowPage_ProjectStdCost");
    page(aProject, "MaterialStandardCost1", QStringLiteral("&Material Budget && Price Adj."), "TShowPage_MaterialStdCost");
    act(aProject, "ProjectPriceAnalysis1", QStringLiteral("Work &Price Analysis"), "actionWPA");
    act(aProject, "Project1", QStringLiteral("P&roject"), "actionProjectMain");
    act(aProject, "MaterialInUsed1", QStringLiteral("Material &In Used"), "actionMatinUsed");
    act(aProject, "ExpensePayment1", QStringLiteral("&Expense Payment"), "actionProjectExpense");
    act(aProject, "ProjectSurvey1", QStringLiteral("Project &Survey"), "actionProjectSurvey");
    // Opens the same page as the Sales Invoice item, but through an action of its own, so that the
    // project rules can govern it separately from actionSI.
    act(aProject, "ProjectBill", QStringLiteral("Project &Bill"), "actionProjectBill");
    act(aProject, "EndingProject1", QStringLiteral("Project E&nding"), "actionProjectend");
    QMenu* periodic = AddSubmenu(activities, "mnuActPeriodic", QStringLiteral("P&eriodic"));
    act(periodic, "PeriodEnd1", QStringLiteral("&Period End"), "actionPeriodEnd");
    nothing(periodic, "mnuActivitiesYearEnd", QStringLiteral("&Year End"));
    cmd(periodic, "Remainder1", QStringLiteral("&Reminder"), &TfrmMain::Remainder1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu* misc = AddSubmenu(activities, "mnuActMisc", QStringLiteral("Mis&c"));
    cmd(misc, "mnuActivitiesCalculator", QStringLiteral("&Calculator"), &TfrmMain::mnuActivitiesCalculatorClick);
    cmd(misc, "NavigationMenu", QStringLiteral("&Navigation"), &TfrmMain::NavigationMenuClick)->setShortcut(QKeySequence(Qt::Key_F4));
    cmd(misc, "mnuAudit", QStringLiteral("&Delete Audit Log"), &TfrmMain::mnuAuditClick);

    // Customize: the two memorized submenus, filled by the rights pass.
    FCustomizeMenu = menu("mnuCustomize", QStringLiteral("&Customize"));
    // Both submenus are kept as members because RebuildMemorizedMenus empties and fills them
    // again. They and the Customize menu itself stay hidden until a signed-in user has at least
    // one memorized entry.
    FMemTransMenu = AddSubmenu(FCustomizeMenu, "mnuMemorizeTransaction", QStringLiteral("Memorize &Transaction"));
    FMemReportMenu = AddSubmenu(FCustomizeMenu, "mnuMemorizeReport", QStringLiteral("Memorize &Report"));
    FMemTransMenu->menuAction()->setVisible(false);
    FMemReportMenu->menuAction()->setVisible(false);
    FCustomizeMenu->menuAction()->setVisible(false);

    // Reports
    QMenu* reports = menu("mnuReports", QStringLiteral("&Reports"));
    // Category 0 of the report index, the same as actionFS. The item is hidden but must exist, as
    // the manufacturing rules name it.
    AddGuardedAction(reports, "FinancialStatement1", QStringLiteral("Financial Statement"), [this] { ShowReportIndex(0); })
        ->setVisible(false);
    // The value of i is captured for each item, so every one opens its own category, i + 1, which
    // is also its tag. The items are hidden one by one; the visible way to the reports is the
    // index item below.
    for (int i = 0; i < int(std::size(ReportCategoryItems)); ++i) {
        QAction* item = AddGuardedAction(reports, ReportCategoryItems[i].Name, QString::fromLatin1(ReportCategoryItems[i].Caption),
                                         [this, i] { ShowReportIndex(i + 1); });
        SetTag(item, i + 1);
        item->setVisible(false);
    }
    // The value -1 lies outside the categories 0 to 18 that the other report items pass, so the
    // index is asked for without one of them.
    AddGuardedAction(reports, "mnIndextoReports", QStringLiteral("&Index to Reports"), [this] { ShowReportIndex(-1); });
    reports->addSeparator();
    page(reports, "CustomFinancialStatement1", QStringLiteral("Custom &Financial Statement"), "TShowPage_ListCustomFinancialStatment");
    page(reports, "SPT17711", QStringLiteral("SPT &Tahunan"), "TShowPage_ListCustomSPT");
    AddGuardedAction(reports, "mnuPPN1106", QStringLiteral("&PPN/PPN BM (e-Spt, e-Faktur)"),
                     [this] { ShowMenuPage(QStringLiteral("TShowPage_ListCustomPPN")); });
    reports->addSeparator();
    // Categories 17 and 18 follow the sixteen of ReportCategoryItems; extending that table means
    // moving these two.
    AddGuardedAction(reports, "Customized1", QStringLiteral("&Memorized Report"), [this] { ShowReportIndex(17); });
    AddGuardedAction(reports, "DesignReportFiles1", QStringLiteral("&Designed Report Files"), [this] { ShowReportIndex(18); });
    cmd(reports, "mnuFRFiles", QStringLiteral("&Report files (*.fr3) ..."), &TfrmMain::mnuFRFilesClick);

    // Windows
    FWindowMenu = menu("mnuWindows", QStringLiteral("&Windows"));
    cmd(FWindowMenu, "ShowHideTab1", QStringLiteral("Show / Hide &Tab"), &TfrmMain::ShowHideTab1Click);
    // Tile and Cascade arrange overlapping windows. Both start hidden, in line with FTabbed, which
    // starts as true, and the pointers are kept so that their visibility can be changed without a
    // search by name.
    FTileAction = cmd(FWindowMenu, "mnuWindowsTile", QStringLiteral("T&ile"), &TfrmMain::mnuWindowsTileClick);
    FCascadeAction = cmd(FWindowMenu, "mnuWindowsCascade", QStringLiteral("&Cascade"), &TfrmMain::mnuWindowsCascadeClick);
    FTileAction->setVisible(false);
    FCascadeAction->setVisible(false);
    cmd(FWindowMenu, "mnuWindowsCloseAll", QStringLiteral("Close &All"), &TfrmMain::CloseAllChildWindowsClick);

    // Help
    FHelpMenu = menu("mnuHelp", QStringLiteral("&Help"));
    nothing(FHelpMenu, "Contents1", QStringLiteral("&Contents"));
    cmd(FHelpMenu, "mnuHelpAbout", QStringLiteral("&About KESTROVA"), &TfrmMain::mnuHelpAboutClick);
}

QAction* TfrmMain::Action(const QString& name) const
{
    // Goes through the window's own action list, which NewAction fills, and not through the menus.
    // The comparison is case-sensitive, and an unknown name gives nullptr.
    for (QAction* action : actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

QAction* TfrmMain::MenuItem(const QString& name) const
{
    // The order matters: a menu item wins over an action, so a name used for both would never
    // reach the action from here. Before the menu bar exists, both menu searches are passed over
    // and only the action list is asked.
    if (QAction* item = FMenuBar ? FMenuBar->findChild<QAction*>(name) : nullptr)
        return item;
    // For a submenu the result is its entry in the parent menu, so enabling or hiding
    // "mnuListProjects" acts on the whole submenu.
    if (FMenuBar)
        if (auto* menu = FMenuBar->findChild<QMenu*>(name))
            return menu->menuAction();
    return Action(name);
}

bool TfrmMain::PageOfHiddenFeature(const QString& pageClass) const
{
    // Without a menu bar or a page name there is nothing to compare. The empty name must be turned
    // away here, because items without the property read as an empty string and would all match
    // it.
    if (!FMenuBar || pageClass.isEmpty())
        return false;
    // Letter case is ignored, so a stored shortcut still matches when its page class is spelled in
    // another case.
    const auto offers = [&pageClass](QAction* item) {
        return item->property(MenuPageProperty).toString().compare(pageClass, Qt::CaseInsensitive) == 0;
    };
    // Whether an item below the menu entry (itself included) opens the page, passing over the
    // entries in skip.
    const std::function<bool(QAction*, const QList<QAction*>&)> below = [&](QAction* item, const QList<QAction*>& skip) {
        // An entry in the skip list is left out together with everything below it, since its
        // submenu is not entered.
        if (skip.contains(item))
            return false;
        if (offers(item))
            return true;
        // Searches the submenu to any depth. Whether the items in it are visible or enabled plays
        // no part here; only the entries in skip are left out.
        if (QMenu* sub = item->menu())
            for (QAction* child : sub->actions())
                if (below(child, skip))
                    return true;
        return false;
    };
    // The feature entries that are hidden at present. With every feature on, the list stays empty,
    // the test that follows finds no match and the answer is false for any page.
    QList<QAction*> hidden;
    for (const char* name : FeatureMenuItems)
        if (QAction* item = MenuItem(QString::fromLatin1(name)); item && !item->isVisible())
            hidden << item;
    // Two examples with both project menus and both manufacturing menus hidden.
    // TShowPage_ListWorkOrder is found below mnuListManufactures and nowhere else, so the answer
    // is true. TShowPage_SalesInvoice is found below mnuActProject as ProjectBill, but also below
    // mnuActSales, so the last loop answers false and the page may still be opened.
    if (std::none_of(hidden.begin(), hidden.end(), [&](QAction* item) { return below(item, {}); }))
        return false;
    // A page the menus offer elsewhere as well (a project's bill is a sales invoice) is not the
    // feature's own.
    for (QAction* top : FMenuBar->actions())
        if (below(top, hidden))
            return false;
    return true;
}

// ------------------------------------------------------------------ rules

TfrmMain::TCompanySwitches TfrmMain::ReadCompanySwitches() const
{
    // The row is read anew on each call and nothing is kept, so a switch changed in the company
    // settings counts from the next pass on. The price is one query per call.
    TCompanySwitches switches;
    TIBDatabase* db = GetIBDatabase();
    // Without a connection the defaults are returned: every switch off, no accountant's copy and
    // no default currency. Callers that must tell this from a real row have the Read field.
    if (!db || !IsDatabaseConnected())
        return switches;
    TOwnStatement read(db);
    read.SQL.SetSQLText(QStringLiteral("select RESERVED1, USECATEGORY, ACCOUNTANTCOPYID, DEFAULTCURRENCYID from COMPANY"));
    read.SQL.ExecQuery();
    // Only the first row is looked at. An empty table leaves the defaults, as a missing connection
    // does.
    if (!read.SQL.Eof()) {
        // A null becomes an empty string, for which Switch() answers false at every position.
        switches.Reserved1 = read.SQL.Fields(0).IsNull() ? QString() : read.SQL.Fields(0).AsString();
        switches.UseCategory = read.SQL.Fields(1).IsNull() ? 0 : read.SQL.Fields(1).AsInteger();
        // Only the presence of a value is of interest in this column and the next, so the keys
        // themselves are not kept.
        switches.AccountantCopy = !read.SQL.Fields(2).IsNull();
        switches.DefaultCurrency = !read.SQL.Fields(3).IsNull();
        switches.Read = true;
    }
    return switches;
}

bool TfrmMain::RightRule(const QString& rule) const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // Without a rights object no rule holds, not even "!accountant", so the items governed by
    // rules end up disabled.
    if (!rights)
        return false;
    const TPreferenceData* prefs = GetPreferenceData();
    const auto holds = [&](const QString& condition) {
        if (condition == QLatin1String("!accountant"))
            return !rights->IsAccountant;
        // Needs both switches: the installation must have the projects feature and the company's
        // preferences must have it on. Preferences that are not loaded count as off.
        if (condition == QLatin1String("pref:MultiProject"))
            return FeatureMultiProject() && prefs && prefs->MultiProject;
        // When the preferences are not loaded, the first switch of the company row stands in for
        // them, at the cost of a query.
        if (condition == QLatin1String("pref:MultiWarehouse"))
            return prefs ? prefs->MultiWarehouse : ReadCompanySwitches().Switch(1);
        // The star is cut off and the rest is the prefix: "PROJ*" asks for PROJC, PROJE and PROJD.
        if (condition.endsWith(QLatin1Char('*')))
            return AnyOfCED(*rights, condition.chopped(1));
        return rights->HasRight(condition);
    };
    // The rule is split at "&" first, so "|" binds more tightly: "A|B&C" means (A or B) and C. For
    // "WAREHOUSE*&pref:MultiWarehouse", a user with WAREHOUSEE passes the first condition, and the
    // second then depends on the preference. For "WAREHOUSE*|PRICEADJR", either alternative is
    // enough.
    for (const QString& all : rule.split(QLatin1Char('&'))) {
        bool any = false;
        // Once one alternative holds, the others are no longer asked, because the "||" stops
        // before holds() is called.
        for (const QString& one : all.split(QLatin1Char('|')))
            any = any || holds(one);
        if (!any)
            return false;
    }
    return true;
}

void TfrmMain::SetEnabledByRule(const char* name, const char* rule)
{
    // A name that the menu does not have is logged and passed over, so a mistyped table entry does
    // not stop the pass. The calls elsewhere that use the result of MenuItem() directly have no
    // such guard and rely on their names being in the menu.
    if (QAction* item = MenuItem(QString::fromLatin1(name)))
        item->setEnabled(RightRule(QString::fromLatin1(rule)));
    else
        qWarning().noquote() << "The menu rules name an item the menu does not have:" << name;
}

void TfrmMain::EnableSubmenusByItems(QMenu* menu)
{
    // Looks one level down: a submenu is enabled when at least one of its items is both visible
    // and enabled. Plain items of the menu keep their state. It has to run after the rules and the
    // visibility changes it depends on, and it replaces any enabled state a submenu was given
    // before.
    for (QAction* item : menu->actions()) {
        QMenu* sub = item->menu();
        if (!sub)
            continue;
        bool any = false;
        // Separators are left out of the count, as they would otherwise keep a submenu without
        // usable commands enabled.
        for (QAction* child : sub->actions())
            any = any || (!child->isSeparator() && child->isVisible() && child->isEnabled());
        item->setEnabled(any);
    }
}

void TfrmMain::EnableCompanyMenus(bool value)
{
    // Recorded first, so that CompanyMenusEnabled() already gives the new state to anything called
    // during the pass.
    FCompanyMenusEnabled = value;
    // The first five are whole menus of the bar, the others are File and Setup items, the
    // KestrovaToXML action and the accountant's submenu. The names are used without a test and
    // must exist. With value true this is only the first step: the rights pass then narrows items
    // such as mnuFileQuickSetup and MnNewBranch again.
    for (const char* name : {"mnuSetup", "mnuList", "mnuActivities", "mnuReports", "mnuCustomize", "mnuFileClose", "mnuFileBackup",
                             "mnuFileQuickSetup", "mnuSaveAsalias", "mnuFileImportCompany", "mnuFileUndoImport", "KestrovaToXML",
                             "MnNewBranch", "mnuAccountantReview"})
        MenuItem(QString::fromLatin1(name))->setEnabled(value);
    // A hidden menu reads as disabled whatever it was given (the Customize menu without
    // memorized items): it follows the pass.
    for (QAction* top : FMenuBar->actions())
        if (top->menu())
            SetMenuAccessKey(top, top->isVisible() ? top->isEnabled() : value);
    // Repair does not depend on an open company, so it is enabled whatever the value.
    MenuItem(QStringLiteral("mnuFileRepair"))->setEnabled(true);
    // The manufacturing menus start disabled even with an open company; EnableSubmenusByItems in
    // the rights pass enables them again when the user may use something in them.
    MenuItem(QStringLiteral("mnuListManufactures"))->setEnabled(false);
    MenuItem(QStringLiteral("mnuActManufacture"))->setEnabled(false);
    // Without a company the side tree loses its manufacturing and project sections at once. When a
    // company opens they are not shown from here, because the switches have not been read yet;
    // ApplyCompanySwitches does that.
    if (!value && FTreeViewMenu)
        FTreeViewMenu->ShowProductSections(false, false);
    FMenuRefreshPending = true;
    // The skin is applied to the menu bar again because the states and captions of its entries
    // have just changed.
    if (FSkinEngine && FSkinEngine->Active())
        FSkinEngine->SkinControl(FMenuBar);
}

void TfrmMain::EnableCompanyMenusAgain()
{
    // This pass has to come first. Run after the others, it would switch on items that the rights
    // pass had disabled and switch off the manufacturing menus that the pass had enabled.
    EnableCompanyMenus(true);
    // The company-menus pass disables the manufacturing menus whatever the rights; the passes
    // that follow it when a company opens set them (and what the wizard changed) again.
    if (!IsDatabaseConnected())
        return;
    // Rights come before company switches: the second pass narrows what the first allowed, for
    // instance by disabling actionWHs when the company has a single warehouse. In reverse order
    // the rights pass would overrule the company's setting.
    ApplyUserRights();
    ApplyCompanySwitches();
    ApplyAccountantCopyMenus();
}

void TfrmMain::ApplyUserRights()
{
    // The rights and the memorized rows belong to an open company, so without a connection the
    // menus keep the state EnableCompanyMenus gave them.
    if (!IsDatabaseConnected())
        return;
    const TUserPrivilage* rights = GetUserPrivilage();
    // A user whose level is not known is treated as a plain user.
    const int level = rights ? rights->UserLevel : UnknownUserLevel;
    // Levels 0 and 1 get the administrator items, any other level, the unknown one included, gets
    // none. Both directions are set, so the items of the previous user do not linger after another
    // one signs in.
    for (const char* name : AdministratorItems)
        MenuItem(QString::fromLatin1(name))->setEnabled(level == 0 || level == 1);
    // Level 1 then loses the few items reserved for level 0. A supervisor can thus restore a file,
    // but cannot start a new company or edit user profiles.
    if (level == 1)
        for (const char* name : AdministratorOnlyItems)
            MenuItem(QString::fromLatin1(name))->setEnabled(false);
    // The four tables are applied in turn through the same function; the submenus are judged only
    // after the last one, when the state of their items is settled.
    for (const TRule& rule : ListRules)
        SetEnabledByRule(rule.Name, rule.Rule);
    for (const TRule& rule : ActivityRules)
        SetEnabledByRule(rule.Name, rule.Rule);
    for (const TRule& rule : ProjectActivityRules)
        SetEnabledByRule(rule.Name, rule.Rule);
    for (const TRule& rule : ManufacturingRules)
        SetEnabledByRule(rule.Name, rule.Rule);
    // Either right is enough here, while a new branch needs EXTRACTDATA itself. Both calls replace
    // the plain "enabled" that EnableCompanyMenus gave these entries.
    MenuItem(QStringLiteral("KestrovaToXML"))->setEnabled(RightRule(QStringLiteral("EXTRACTDATA|IMPORTDATA")));
    MenuItem(QStringLiteral("MnNewBranch"))->setEnabled(RightRule(QStringLiteral("EXTRACTDATA")));
    // Comes after the rule tables, since a submenu is enabled by the state its items have at this
    // moment.
    EnableSubmenusByItems(FMenuBar->findChild<QMenu*>(QStringLiteral("mnuList")));
    EnableSubmenusByItems(FMenuBar->findChild<QMenu*>(QStringLiteral("mnuActivities")));
    RebuildMemorizedMenus();
}

void TfrmMain::ApplyCompanySwitches()
{
    // While a widget named frmDefAccver2 exists, the pass is skipped as a whole and the menus stay
    // as they are; it has to be run again once that form is gone, as EnableCompanyMenusAgain does
    // after the wizard.
    if (!IsDatabaseConnected() || FormExists(QStringLiteral("frmDefAccver2")))
        return;
    const TCompanySwitches company = ReadCompanySwitches();
    const bool multiWarehouse = company.Switch(1);
    // Visibility is set on the menu items themselves, because AddActionItem passes on only the
    // enabled state of an action. The actions behind them are dealt with by the next two
    // statements.
    for (const char* name : {"mnuActivitiesCreateWarehouse", "mnuActivitiesStockTransfer", "mnuListWH", "mnuListIT", "mnuListItembyWH"})
        MenuItem(QString::fromLatin1(name))->setVisible(multiWarehouse);
    // Hiding the item does not stop the action, which can still be triggered from elsewhere, so it
    // is disabled too. The company's own switch is tested in addition to the rule; for that reason
    // the loop further down passes over actionWHs, whose table rule would drop that condition.
    MenuItem(QStringLiteral("actionWHs"))->setEnabled(multiWarehouse && RightRule(QStringLiteral("WAREHOUSE*&pref:MultiWarehouse")));
    MenuItem(QStringLiteral("actionIT"))->setEnabled(multiWarehouse && RightRule(QStringLiteral("ITEMTRANSFERC")));
    const bool manufacturing = FeatureManufacturing();
    // Manufacturing depends on the installation's feature alone; departments and projects also
    // need their switch in the company row.
    MenuItem(QStringLiteral("mnuListManufactures"))->setVisible(manufacturing);
    MenuItem(QStringLiteral("mnuActManufacture"))->setVisible(manufacturing);
    MenuItem(QStringLiteral("mnuListDepartment"))->setVisible(company.Switch(9) && FeatureMultiDepartment());
    // Both conditions must hold: character 10 of RESERVED1 is '1' and the installation has the
    // feature. The result shows the two menus and the project section of the side tree together.
    const bool projects = company.Switch(10) && FeatureMultiProject();
    MenuItem(QStringLiteral("mnuListProjects"))->setVisible(projects);
    MenuItem(QStringLiteral("mnuActProject"))->setVisible(projects);
    if (FTreeViewMenu)
        FTreeViewMenu->ShowProductSections(manufacturing, projects);
    // The same setting governs both entries, and the visibility given to mnuTableSalesmen here is
    // read again below to decide on actionSalesmen, so this has to come first.
    MenuItem(QStringLiteral("mnuTableCommissions"))->setVisible(company.UseCategory == 1);
    MenuItem(QStringLiteral("mnuTableSalesmen"))->setVisible(company.UseCategory == 1);
    // The report is offered to a user who may read any one of the three areas it draws on: one
    // right is enough, and all three are asked only when the first two are missing.
    MenuItem(QStringLiteral("TaxationReport1"))->setEnabled(RightRule(QStringLiteral("FINANCIALREPORTR|SALESR|TAXR")));
    // Evaluated once and used for both tax items, which are therefore always enabled or disabled
    // together.
    const bool tax = RightRule(QStringLiteral("TAX*|TAXR"));
    MenuItem(QStringLiteral("mnuPPN1106"))->setEnabled(tax);
    MenuItem(QStringLiteral("SPT17711"))->setEnabled(tax);
    MenuItem(QStringLiteral("CustomFinancialStatement1"))->setEnabled(RightRule(QStringLiteral("FINANCIALREPORT*|FINANCIALREPORTR")));
    MenuItem(QStringLiteral("actionEfaktur"))->setEnabled(RightRule(QStringLiteral("TAXC")));
    // Reads back the visibility set earlier in this pass, which already combines the company's
    // ninth switch with the installed feature, and adds the right. Moving this above the
    // setVisible call would use the state of the previous company.
    MenuItem(QStringLiteral("actionDepartment"))
        ->setEnabled(MenuItem(QStringLiteral("mnuListDepartment"))->isVisible() && RightRule(QStringLiteral("DEPT*")));
    MenuItem(QStringLiteral("actionSalesmen"))
        ->setEnabled(MenuItem(QStringLiteral("mnuTableSalesmen"))->isVisible() && RightRule(QStringLiteral("COMMISSION")));
    // A preference changed since the rights pass (the preferences window's OK raises the
    // "COMPANY" event) is followed at once: the items that need one, and the submenus by them.
    for (const TRule& rule : ListRules)
        if (QByteArray(rule.Rule).contains("pref:") && QByteArray(rule.Name) != "actionWHs")
            SetEnabledByRule(rule.Name, rule.Rule);
    // Run again because items were hidden, shown, enabled or disabled since the rights pass. If
    // everything in the warehouse part of a submenu went and nothing else in it is usable, the
    // submenu is disabled as well.
    EnableSubmenusByItems(FMenuBar->findChild<QMenu*>(QStringLiteral("mnuList")));
    EnableSubmenusByItems(FMenuBar->findChild<QMenu*>(QStringLiteral("mnuActivities")));
    // Has to follow the submenu pass, because it sets the enabled state of mnuActProject by its
    // own list of items, and EnableSubmenusByItems would replace that state.
    ApplyProjectRights();
    FMenuRefreshPending = true;
}

void TfrmMain::ApplyProjectRights()
{
    // The visibility that ApplyCompanySwitches has just given the Projects menu stands for the
    // feature and the company's switch together, so neither needs reading again.
    const bool projects = MenuItem(QStringLiteral("mnuListProjects"))->isVisible();
    // In the rights pass these two actions depend on the right alone. Here the projects switch is
    // added, so that they cannot be triggered while their menu is hidden.
    MenuItem(QStringLiteral("actionProject"))->setEnabled(projects && RightRule(QStringLiteral("PROJ*")));
    MenuItem(QStringLiteral("actionProjectCost"))->setEnabled(projects && RightRule(QStringLiteral("PROJECTCOST*")));
    for (const TRule& rule : ProjectActivityRules)
        SetEnabledByRule(rule.Name, rule.Rule);
    SetEnabledByRule("actionProjectBill", "SALESC&pref:MultiProject");
    bool any = false;
    // The project submenu can be used as soon as one of these commands is enabled. The list must
    // be read after the rules above have been applied.
    for (const char* name : {"ProjectStandardCost1", "MaterialStandardCost1", "actionWPA", "actionProjectMain", "actionMatinUsed",
                             "actionProjectSurvey", "actionProjectend", "actionProjectExpense"})
        any = any || MenuItem(QString::fromLatin1(name))->isEnabled();
    MenuItem(QStringLiteral("mnuActProject"))->setEnabled(any);
}

void TfrmMain::ApplyAccountantCopyMenus()
{
    if (!IsDatabaseConnected())
        return;
    // The items split by whether a copy exists. Without one, an administrator can create it. With
    // one, an administrator can import the changes or cancel the copy but cannot create another,
    // and the accountant user can export. An administrator here is level 0; a supervisor, level 1,
    // gets none of these.
    const bool copy = ReadCompanySwitches().AccountantCopy;
    const bool administrator = GetCurrentUserLevel() == 0;
    const TUserPrivilage* rights = GetUserPrivilage();
    MenuItem(QStringLiteral("MnuCreateAccountantsCopy"))->setEnabled(!copy && administrator);
    MenuItem(QStringLiteral("MnuImportAccountantsChanges"))->setEnabled(copy && administrator);
    MenuItem(QStringLiteral("MnuCancelAccountantsChanges"))->setEnabled(copy && administrator);
    // Export depends on the accountant flag and not on the level; without a rights object it is
    // disabled.
    MenuItem(QStringLiteral("MnuExportChangesforClient"))->setEnabled(copy && rights && rights->IsAccountant);
}

// ------------------------------------------------------------------ memorized submenus

void TfrmMain::FillMemorizedMenu(QMenu* menu, const QString& sql, const char* itemName, bool report)
{
    // The old entries are removed first, so that calling this again, for another user for
    // instance, does not leave or double entries.
    menu->clear();
    // Hidden until rows have been read, so the early return below and a failing query both leave
    // the submenu out of sight.
    menu->menuAction()->setVisible(false);
    TIBDatabase* db = GetIBDatabase();
    if (!db)
        return;
    TOwnStatement read(db);
    read.SQL.SetSQLText(sql);
    // Both statements passed in must contain :UserID, as it is set unconditionally; it limits the
    // list to the signed-in user's entries.
    read.SQL.ParamByName(QStringLiteral("UserID")).SetAsInteger(GetCurrentUserID());
    read.SQL.ExecQuery();
    int counter = 0;
    for (; !read.SQL.Eof(); read.SQL.Next()) {
        const int id = read.SQL.Fields(0).AsInteger();
        // The key is in column 0 of both queries, but the caption is not in the same place: column
        // 1 (ReportName) for reports, column 2 (Description) for transactions, where column 1
        // holds the number. A changed select list must keep these positions.
        const QString caption = read.SQL.Fields(report ? 1 : 2).IsNull() ? QString() : read.SQL.Fields(report ? 1 : 2).AsString();
        // A caption is shown as it is: an "&" in a description is no keyboard accelerator.
        QString text = caption;
        // "Pens & Paper" becomes "Pens && Paper", which the menu shows as "Pens & Paper"; with a
        // single "&" the character would vanish and mark an access key.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The counter makes the names unique within a submenu, as in mnuMemTransItem_0 and
        // mnuMemTransItem_1. It follows the sort order, so a name does not stay with the same row
        // after a rebuild; the row is identified by its ID.
        const QByteArray name = QByteArray(itemName) + QByteArray::number(counter++);
        // The row's ID and the kind are captured by value, since the loop's variables are gone
        // when the item is clicked.
        QAction* item = AddGuardedAction(menu, name.constData(), text, [this, id, report] {
            if (report)
                MemorizedReportClick(id);
            else
                MemorizedTransactionClick(id);
        });
        SetTag(item, id);
    }
    // The counter now equals the number of rows read, so a user without memorized entries does not
    // see the submenu.
    menu->menuAction()->setVisible(counter > 0);
}

void TfrmMain::RebuildMemorizedMenus()
{
    if (!IsDatabaseConnected())
        return;
    // Sorted by description, the text that is shown, and not by the number, which is read but not
    // displayed.
    FillMemorizedMenu(FMemTransMenu,
                      QStringLiteral("select m.ID, m.memorizeNo, m.Description, m.TransType from users_memtrans u inner join "
                                     "memorizedetail m on m.ID = u.MemorizeID where u.UserId = :UserID order by m.Description"),
                      "mnuMemTransItem_", false);
    FillMemorizedMenu(FMemReportMenu,
                      QStringLiteral("select m.ReportID, m.ReportName from Users_MemReports u inner join MemReports m on "
                                     "m.ReportID = u.ReportID where u.UserId = :UserID and m.ReportType = 0 order by m.ReportName"),
                      "mnuMemTransReport_", true);
    // Applied after both submenus have been filled, so that the new items are skinned too.
    if (FSkinEngine->Active())
        FSkinEngine->SkinControl(FMenuBar);
    QAction* customize = FCustomizeMenu->menuAction();
    // One filled submenu is enough to show the Customize menu; with neither it disappears from the
    // bar.
    customize->setVisible(!FMemTransMenu->isEmpty() || !FMemReportMenu->isEmpty());
    // While the menu was hidden, EnableCompanyMenus could not read its real state and used the
    // value of the pass instead. Now that it shows, its access key is set by its true enabled
    // state.
    if (customize->isVisible())
        SetMenuAccessKey(customize, customize->isEnabled());
    FMenuRefreshPending = true;
}

void TfrmMain::MemorizedTransactionClick(int memorizeID)
{
    TIBDatabase* db = GetIBDatabase();
    if (!db)
        return;
    int transType = 0;
    {
        // The block ends the statement's life before the transaction form opens, so the query is
        // not held open while that form works with the database.
        TOwnStatement read(db);
        read.SQL.SetSQLText(QStringLiteral("select TransType from memorizedetail where ID = :ID"));
        read.SQL.ParamByName(QStringLiteral("ID")).SetAsInteger(memorizeID);
        read.SQL.ExecQuery();
        // The menu is rebuilt only in the rights pass, so the row may have been deleted since the
        // item was made. The click then does nothing, and neither does it when the row has no
        // type.
        if (read.SQL.Eof() || read.SQL.Fields(0).IsNull())
            return;
        transType = read.SQL.Fields(0).AsInteger();
    }
    OpenNewTransactionByType(memorizeID, transType);
}

void TfrmMain::MemorizedReportClick(int reportID)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The local Restore object below takes the wait cursor off on every way out, including the
    // exception for an unset service and any raised while the report opens. Each override must be
    // matched by one restore, because Qt keeps them on a stack.
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    auto& open = MainCommandServices().OpenMemorizedReport;
    // The command is reached through a replaceable function. When none has been set, the user gets
    // a message that names the task, and an empty function is not called.
    if (!open)
        throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), QStringLiteral("Opening a memorized report")));
    open(reportID);
}

// ------------------------------------------------------------------ menu commands

void TfrmMain::ShowMenuPage(const QString& pageClass, const std::function<void(TParamData&)>& setup)
{
    // Without a registry no page can be opened, and the command ends silently.
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The parameters live in the registry and are shared by all pages, so values left by the page
    // opened before must go first. The order is fixed: clear, let the caller fill, set the key,
    // then show.
    registry->ClearParams();
    // The default argument is an empty function, which would raise if it were called.
    if (setup)
        setup(registry->Params());
    // The bank book opens on a record key of a single blank.
    if (pageClass == QLatin1String("TShowPage_BankBook"))
        registry->SetIDText(QStringLiteral(" "));
    // By now everything the page may read is in the registry; a parameter set after this call
    // would be too late for its opening.
    registry->ShowPage(pageClass);
}

void TfrmMain::CheckDefaultCurrency()
{
    // Reads the company row at the moment of the command, so a default currency chosen a moment
    // ago already counts. With no connection or no row the field is false and the exception is
    // raised as well.
    const TCompanySwitches company = ReadCompanySwitches();
    if (!company.DefaultCurrency)
        throw Exception(ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
}

void TfrmMain::ShowReportIndex(int category)
{
    // As with the memorized report, the wait cursor is restored by the local object's destructor,
    // so it does not stay behind after an exception.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    auto& show = MainCommandServices().ShowReportIndex;
    if (!show)
        throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), QStringLiteral("The report index")));
    // The category goes on unchanged: 0 for the financial statements, 1 to 16 for the items of
    // ReportCategoryItems, 17 and 18 for memorized reports and designed files, and -1 from the
    // index item.
    show(category);
}

void TfrmMain::mnuFRFilesClick()
{
    const QString file = MainCommandServices().ChooseOpenFile(
        QStringLiteral("OpenDialog1"), QStringLiteral("Fast Report Form|*.FR3|Fast Report Prepared|*.FP3|All|*.*"));
    // An empty name means that no file was chosen, and no page is opened.
    if (file.isEmpty())
        return;
    // Capturing the local by reference is sound here because ShowMenuPage calls the setup function
    // before it returns and does not keep it.
    ShowMenuPage(QStringLiteral("TNvxReportFR3"), [&file](TParamData& params) { params.Text1 = file; });
}

void TfrmMain::mnuActivitiesCreateWarehouseClick()
{
    // The method can be called without going through the menu item, whose enabled state would then
    // not help, so the right is tested again and a refusal is shown as a message.
    if (!RightRule(QStringLiteral("WAREHOUSEC"))) {
        Dialogs().ShowMessage(ProjectResourceString::strMsg.Text());
        return;
    }
    // The warehouse page is not opened while a form named frmItems exists; the exception asks the
    // user to close it first. A hidden frmItems counts too, since FormExists looks at every
    // widget.
    if (FormExists(QStringLiteral("frmItems")))
        throw Exception(ShellText::MSG_CLOSEITEMSFORM.Text());
    ShowMenuPage(QStringLiteral("TShowPage_Warehouse"));
}

void TfrmMain::StockOpname1Click()
{
    // Tests the same right as the rule for the menu item, so a call from elsewhere gets the
    // message and not the page.
    if (RightRule(QStringLiteral("INVADJUSTMENTC")))
        ShowMenuPage(QStringLiteral("TShowPage_StockOpname"));
    else
        Dialogs().ShowMessage(ProjectResourceString::strMsg.Text());
}

void TfrmMain::Remainder1Click()
{
    // The reminder belongs to a signed-in user of an open company. Without either, the shortcut
    // Ctrl+R does nothing and shows no message.
    if (!IsDatabaseConnected() || GetCurrentUserID() <= 0)
        return;
    ShowMenuPage(QStringLiteral("TShowPage_Reminder"));
    // The page is opened through the registry, which gives no pointer back to this method, so the
    // window is looked up by its name afterwards. It receives the colour as a property; if no such
    // window came up, the loop changes nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmReminder"))
            w->setProperty("BaseColor", QVariant::fromValue<qulonglong>(FBaseColor));
}

void TfrmMain::actionRollOverExecute()
{
    auto& show = MainCommandServices().ShowJobCostRollOver;
    if (!show)
        throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), QStringLiteral("The job-cost roll-over")));
    // The user's ID is passed along, so the task does not have to find out who is signed in.
    show(GetCurrentUserID());
}

void TfrmMain::mnuHelpAboutClick()
{
    ShowAboutWindow();
}

void TfrmMain::ActionSocialNetworkingExecute()
{
    // One window at a time: a second use of the shortcut does nothing while the first window
    // exists, even if it is hidden.
    if (FormExists(QStringLiteral("frmFacebook")))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the try block because the form is shown only after the cursor has been
    // restored.
    TfrmFacebook* form = nullptr;
    try {
        form = CreateForm<TfrmFacebook>(this);
    } catch (...) {
        // If creating the form fails, the cursor is put back first and the exception then goes on
        // to the caller; without this the wait cursor would stay over the whole program.
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    form->show();
}

void TfrmMain::mnuActivitiesCalculatorClick()
{
    MainCommandServices().RunCalculator();
}
