// The program's pages on a real company: users of different rights open exactly the pages their
// rights allow, lists come back to their open window, the record lookups read real rows, and
// the pages with behaviour of their own keep it. Forms that this build lacks open the
// "not available" window; the tests stand in for a few forms with factories of their own.

#include "ui/ShowPage.h"
#include "shell/Startup.h"
#include "shell/ShowPageForms.h"
#include "shell/NewUser.h"
#include "shell/WebBrowserForm.h"
#include "setup/SetupCardForms.h"
#include "shell/QuickSetupForm.h"
#include "ledger/JVForm.h"
#include "ledger/LedgerForms.h"
#include "inventory/InventoryForms.h"
#include "purchase/DebitMemoForm.h"
#include "purchase/PurchaseForms.h"
#include "reminders/ReminderForm.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesForms.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "support/CompanyFixture.h"
#include "support/PreviewWindow.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "rtl/Format.h"
#include "core/ProjectResourceString.h"

#include "fb/IBDatabase.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <optional>

using testsupport::ProgramCompanyTest;

namespace pagestest {

const QString NoAccess = QStringLiteral("You do not have the right to access this menu\rAsk your supervisor");
const QString NoView = QStringLiteral("You do not have the right to view this transaction.\rAsk your supervisor");

// A form standing in for one a later module provides: it counts the fill message.
class TStandInForm : public TAnchestorForm {
public:
    using TAnchestorForm::TAnchestorForm;
    int Applied = 0;

protected:
    void WndProc(const TMessageEvent& message) override
    {
        if (message.Msg == WM_NV_APPLYPAGEPARAMS)
            ++Applied;
        TAnchestorForm::WndProc(message);
    }
};

// What a factory saw of the page that asked it for a form.
struct TSeen {
    int32_t RecordID = 0;
    QString RecordIDText;
    TParamData Params;
    int32_t Mode = 0;
    int PageCreateMode = 0;
};

class ShowPageFormsTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());

        // The users by rights.
        AddUser(31, QStringLiteral("SARI"), 2);     // sales clerk: creates and lists invoices
        AddUser(32, QStringLiteral("TONO"), 2);     // looks only: views invoices, nothing else
        AddUser(33, QStringLiteral("AKUNTAN"), 1);  // the accountant's copy user
        AddUser(34, QStringLiteral("Akuntan"), 1);  // another name, letter case aside
        AddUser(35, QStringLiteral("GUDANG"), 2);   // warehouse clerk
        AddUser(36, QStringLiteral("NOL"), 2);      // no rights at all
        ExecCommit(QStringLiteral("update USERS set SALESC=1, SALESL=1, SALESE=1, CUSTOMERC=1, COAC=1, JOBCOSTINGC=1 where USERID=31"));
        ExecCommit(QStringLiteral("update USERS set SALESV=1, BOMV=1, FAV=1, JOBCOSTINGV=1, COAE=1 where USERID=32"));
        ExecCommit(QStringLiteral("update USERS set WAREHOUSEC=1, ITEMTRANSFERD=1, GROUPINGE=1, DOL=1 where USERID=35"));
    }
    void TearDown() override
    {
        for (QWidget* w : Main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete w;
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    void SignIn(int userID)
    {
        SetCurrentUserID(userID);
        GetUserPrivilage()->Reload();
    }

    struct TCall {
        QString Page;
        QString Key = QString();
        int32_t Int1 = 0;
        int32_t Int2 = 0;
    };

    // Opens the page; the message of the refusal, or nothing when it opened.
    std::optional<QString> Open(const TCall& call)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(call.Key);
        registry->Params().Int1 = call.Int1;
        registry->Params().Int2 = call.Int2;
        try {
            registry->ShowPage(call.Page);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::nullopt;
    }

    QList<TAnchestorForm*> Windows(const QString& name = QString()) const
    {
        QList<TAnchestorForm*> found;
        for (TAnchestorForm* f : Main.findChildren<TAnchestorForm*>())
            if (name.isEmpty() || f->objectName() == name)
                found << f;
        return found;
    }

    // A factory standing in for the form class's module, recording what it was given.
    void StandIn(const QString& formClass, TSeen* seen = nullptr)
    {
        RegisterPageForm(formClass, [seen](TShowPage& page, int32_t mode) -> TAnchestorForm* {
            if (seen)
                *seen = {page.RecordID(), page.RecordIDText(), page.Params(), mode, PageCreateMode};
            auto* form = CreateForm<TStandInForm>(GetMainWindow());
            form->setObjectName(QStringLiteral("standIn"));
            return form;
        });
    }
    void Forget(const QString& formClass) { RegisterPageForm(formClass, nullptr); }

    QWidget Main;
    HWND MainHandle = 0;
};

TEST_F(ShowPageFormsTest, EveryPageIsRegisteredInOrderWithItsCaption)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    ASSERT_EQ(registry->Count(), ShowPageFormCount);
    EXPECT_EQ(registry->IndexOf(QStringLiteral("TShowPage_SalesInvoice")), 0);
    EXPECT_EQ(registry->IndexOf(QStringLiteral("TShowPage_Warehouse")), 18);
    EXPECT_EQ(registry->IndexOf(QStringLiteral("TShowPage_WEBBrowser")), 123);
    EXPECT_EQ(registry->IndexOf(QStringLiteral("TShowPage_ListStockOpname")), 158);
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"TShowPage_ListTaxNumber", "Tax Numbers"}, {"TShowPage_ListStockOpname", "Stock Opname"},
        {"TShowPage_ItemHistory", "Item Hitory"},  {"TShowPage_ListSalesman", "Salesmans"},
        {"TShowPage_Warehouse", "Create Warehouse"}, {"TShowPage_MaterialStdCost", "Material Budget & Price Adj."},
        {"TShowPage_WEBBrowser", ""},               {"TShowPage_Import", ""},
        {"TShowPage_TemplatePriview", ""},          {"TShowPage_CreateAccountantCopy", ""},
    };
    for (const auto& [page, caption] : captions)
        EXPECT_EQ(registry->GetPageCaption(QString::fromLatin1(page)), QString::fromUtf8(caption)) << page;
    // Captions are read without opening anything.
    EXPECT_TRUE(Windows().isEmpty());
    int empty = 0;
    for (int i = 0; i < registry->Count(); ++i)
        empty += registry->GetPageCaption(QString::fromLatin1(registry->Items(i)->ClassName)).isEmpty() ? 1 : 0;
    EXPECT_EQ(empty, 7);
}

// Every page opens a window of its own once the program's modules have registered their
// factories: none is left to the notice window.
TEST_F(ShowPageFormsTest, EveryPageOpensItsOwnWindowOnceTheModulesHaveRegistered)
{
    // The factories as the program has them at start-up; those the test adds are taken back.
    const QStringList forms = PageFormClassNames();
    QSet<QString> before;
    for (const QString& form : forms)
        if (FindPageForm(form))
            before << form;
    // Every window the program registers at start-up, as the program itself does.
    RegisterWebBrowserPageForm();
    RegisterProgramWindows();
    RegisterUserEditorPageForm();
    QMap<QString, QString> missing;
    TRegisterShowPage* registry = GetRegisterShowPage();
    for (int i = 0; i < registry->Count(); ++i) {
        const QString page = QString::fromLatin1(registry->Items(i)->ClassName);
        const QString form = PageFormClassName(page);
        EXPECT_FALSE(form.isEmpty()) << page.toStdString();
        if (!FindPageForm(form))
            missing.insert(page, form);
    }
    for (const QString& form : forms)
        if (!before.contains(form))
            Forget(form);
    Forget(QStringLiteral("TfrmNewUser"));

    QStringList left;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        left << it.key() + QStringLiteral(" (") + it.value() + QStringLiteral(")");
    EXPECT_TRUE(left.isEmpty()) << "pages that still open the notice: " << left.join(QStringLiteral(", ")).toStdString();
    // The cards and lists of the setup module open their own windows.
    for (const char* page : {"TShowPage_Currency", "TShowPage_ListCurrency", "TShowPage_Shipment", "TShowPage_Tax",
                             "TShowPage_Term", "TShowPage_CustomerType", "TShowPage_ComissionRange",
                             "TShowPage_Department", "TShowPage_ListDepartment", "TShowPage_WEBBrowser",
                             "TShowPage_ChartOfAccount", "TShowPage_ListChartOfAccount", "TShowPage_GLHistory"})
        EXPECT_FALSE(missing.contains(QString::fromLatin1(page))) << page;
}

TEST_F(ShowPageFormsTest, PagesOpenExactlyWhenTheUsersRightsAllow)
{
    struct Case {
        int User;
        TCall Call;
        std::optional<QString> Refusal;
    };
    const QString none;
    const std::vector<Case> cases = {
        // documents: a new one needs the create right, an existing one view or edit
        {31, {QStringLiteral("TShowPage_SalesInvoice")}, std::nullopt},
        {32, {QStringLiteral("TShowPage_SalesInvoice")}, NoAccess},
        {32, {QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("5")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("5")}, NoView},
        {36, {QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("0")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("-7")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_DeliveryOrder")}, NoAccess},
        // cost sheets: view or edit for an existing one, refused with the access message
        {32, {QStringLiteral("TShowPage_BOM"), QStringLiteral("5")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_BOM"), QStringLiteral("5")}, NoAccess},
        {32, {QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("5")}, std::nullopt},
        // cards: create for new, edit for existing; the warehouse asks edit for key 0 too
        {31, {QStringLiteral("TShowPage_Customer")}, std::nullopt},
        {31, {QStringLiteral("TShowPage_Customer"), QStringLiteral("5")}, NoAccess},
        {36, {QStringLiteral("TShowPage_Customer"), QStringLiteral("0")}, std::nullopt},
        {35, {QStringLiteral("TShowPage_Warehouse")}, std::nullopt},
        {35, {QStringLiteral("TShowPage_Warehouse"), QStringLiteral("0")}, NoAccess},
        // cards keyed by text: an empty key creates, "-1" (no key at all) edits
        {31, {QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" ")}, std::nullopt},
        {31, {QStringLiteral("TShowPage_ChartOfAccount")}, NoAccess},
        {32, {QStringLiteral("TShowPage_ChartOfAccount")}, std::nullopt},
        {32, {QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" ")}, NoAccess},
        {35, {QStringLiteral("TShowPage_ItemGroup"), QStringLiteral("BRG-01")}, std::nullopt},
        {35, {QStringLiteral("TShowPage_ItemGroup")}, NoAccess},
        // lists: the right named, or any of several
        {31, {QStringLiteral("TShowPage_ListSalesInvoice")}, std::nullopt},
        {32, {QStringLiteral("TShowPage_ListSalesInvoice")}, NoAccess},
        {35, {QStringLiteral("TShowPage_ListStockTransfer")}, std::nullopt},
        {31, {QStringLiteral("TShowPage_ListStockTransfer")}, NoAccess},
        {36, {QStringLiteral("TShowPage_ListCurrency")}, NoAccess},
        {31, {QStringLiteral("TShowPage_ListCurrency")}, NoAccess},
        {33, {QStringLiteral("TShowPage_ListCurrency")}, std::nullopt},
        // the level and the name of the user
        {31, {QStringLiteral("TShowPage_Company")}, NoAccess},
        {33, {QStringLiteral("TShowPage_Company")}, std::nullopt},
        // a template's field selection: refused to whom the template list is refused
        {31, {QStringLiteral("TShowPage_FieldTempateSelection"), QStringLiteral("5")}, NoAccess},
        {33, {QStringLiteral("TShowPage_FieldTempateSelection"), QStringLiteral("5")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_Memorize")}, NoAccess},
        {33, {QStringLiteral("TShowPage_Salesman")}, NoAccess},
        {34, {QStringLiteral("TShowPage_Salesman")}, std::nullopt},
        // recurring templates: the create right of the template's type; other types unchecked
        {36, {QStringLiteral("TShowPage_Recurring"), QStringLiteral("5"), 0, 23}, std::nullopt},
        {36, {QStringLiteral("TShowPage_Recurring"), QStringLiteral("5"), 0, 21}, NoView},
        {31, {QStringLiteral("TShowPage_Recurring"), QStringLiteral("5"), 0, 21}, std::nullopt},
        // job costing: a copy needs the create right, an existing sheet view or edit
        {32, {QStringLiteral("TShowPage_JobCosting"), QStringLiteral("5"), 0, 1}, NoAccess},
        {32, {QStringLiteral("TShowPage_JobCosting"), QStringLiteral("5")}, std::nullopt},
        {36, {QStringLiteral("TShowPage_JobCosting"), QStringLiteral("5")}, NoView},
        {31, {QStringLiteral("TShowPage_JobCosting")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SignIn(c.User);
        const int before = Windows().size();
        const std::optional<QString> refusal = Open(c.Call);
        const std::string what = QStringLiteral("user %1, %2 \"%3\"").arg(c.User).arg(c.Call.Page, c.Call.Key).toStdString();
        EXPECT_EQ(refusal, c.Refusal) << what;
        // A refused page makes no window; an allowed one opens its form or the notice for it.
        EXPECT_EQ(Windows().size(), before + (c.Refusal ? 0 : 1)) << what;
    }
}

// Every page checks the rights itself, whatever opened it (a menu, the tree menu, the recent
// and frequent links, another form): a user with no rights at all who asks for each registered
// page by name, for a new record and for an existing one, is refused everywhere except on the
// pages named here, which guard nothing of the company's (lookups, the user's own settings, a
// preview or browser of what the caller hands over) or check the kind of record they are given.
TEST_F(ShowPageFormsTest, EveryRegisteredPageOpenedByNameChecksTheRightsOfAUserWithNone)
{
    const QStringList open = {
        // the lookup lists any entry form fills its boxes from
        QStringLiteral("TShowPage_ItemCategory"), QStringLiteral("TShowPage_ListItemCategory"),
        QStringLiteral("TShowPage_BOMCategory"), QStringLiteral("TShowPage_ListBOMCategory"),
        QStringLiteral("TShowPage_ConversionStandardCost"), QStringLiteral("TShowPage_ListConversionStandardCost"),
        // (the cards of persons in charge and production departments are kept behind the work-order
        // rights, like the work orders that name them; their lists stay open)
        QStringLiteral("TShowPage_ListPersonInCharge"), QStringLiteral("TShowPage_ListProdDepartment"),
        QStringLiteral("TShowPage_WpaCategory"), QStringLiteral("TShowPage_ListWpaCategory"),
        QStringLiteral("TShowPage_TaxNumber"), QStringLiteral("TShowPage_ListTaxNumber"),
        QStringLiteral("TShowPage_ItemByWarehouse"), QStringLiteral("TShowPage_ItemHistory"),
        // the salesman card answers "<New Salesman>" of the sales forms; only the accountant is refused
        QStringLiteral("TShowPage_Salesman"),
        // the user's own settings and reminders, a preview or web page handed over by the caller
        QStringLiteral("TShowPage_Preferences"), QStringLiteral("TShowPage_Reminder"),
        QStringLiteral("TShowPage_TemplatePriview"), QStringLiteral("TShowPage_WEBBrowser"),
        // checked by the kind of record asked for (a recurring template of a type, a job costing
        // copy, a document of key 0): none of these calls names one
        QStringLiteral("TShowPage_Recurring"),
    };
    // Pages that need the local network are refused over an internet connection only.
    const QStringList internet = {QStringLiteral("TShowPage_QuickSetup"), QStringLiteral("TShowPage_ExtractMaintainForm"),
                                  QStringLiteral("TShowPage_NewBranch"), QStringLiteral("TShowPage_CreateAccountantCopy")};
    // Reports asked for by name are not page classes; the templates window asks a key.
    SignIn(36);
    TRegisterShowPage* registry = GetRegisterShowPage();
    ASSERT_GT(registry->Count(), 150);
    int refused = 0;
    for (int i = 0; i < registry->Count(); ++i) {
        const QString page = QString::fromLatin1(registry->Items(i)->ClassName);
        if (internet.contains(page))
            continue;
        for (const QString& key : {QString(), QStringLiteral("5")}) {
            // An existing expense payment would open its dialog (the right is one of creating).
            if (page == QLatin1String("TShowPage_ProjectExpensePayment") && !key.isEmpty())
                continue;
            const int before = Windows().size();
            const std::optional<QString> refusal = Open({page, key});
            const std::string what = QString(page + QStringLiteral(" \"") + key + QStringLiteral("\"")).toStdString();
            if (open.contains(page)) {
                EXPECT_FALSE(refusal && (*refusal == NoAccess || *refusal == NoView)) << what;
                continue;
            }
            // The template window refuses a key that is no template before anything else.
            if (page == QLatin1String("TShowPage_FieldTempateSelection") || page == QLatin1String("TShowPage_Memorize")
                || page == QLatin1String("TShowPage_Company") || page == QLatin1String("TShowPage_ListTemplate")) {
                EXPECT_EQ(refusal, NoAccess) << what;
            } else {
                EXPECT_TRUE(refusal == NoAccess || refusal == NoView || (key == QLatin1String("5") && !refusal &&
                                                                          QStringList{QStringLiteral("TShowPage_ComissionRange"),
                                                                                      QStringLiteral("TShowPage_TransactionSerialNumber")}
                                                                              .contains(page)))
                    << what << ": " << refusal.value_or(QStringLiteral("opened")).toStdString();
            }
            if (refusal) {
                ++refused;
                EXPECT_EQ(Windows().size(), before) << what;
            }
        }
    }
    EXPECT_GT(refused, 250);
    // What the menus kept from this user and the pages did not: each is refused now.
    for (const char* page : {"TShowPage_Currency", "TShowPage_ListCurrency", "TShowPage_Tax", "TShowPage_ListTax", "TShowPage_Term",
                             "TShowPage_ListTerm", "TShowPage_Shipment", "TShowPage_ListShipment", "TShowPage_CustomerType",
                             "TShowPage_ListCustomerType", "TShowPage_OBDeptProject", "TShowPage_BudgetDeptProject",
                             "TShowPage_ListRecurring", "TShowPage_ListMemorize", "TShowPage_CustomerContact", "TShowPage_VendorContact"})
        EXPECT_EQ(Open({QString::fromLatin1(page)}), NoAccess) << page;
    // A supervisor opens the administrative lists; the department's opening balance and budget
    // need the department's edit right (and a budget right).
    ExecCommit(QStringLiteral("update USERS set DEPTE=1, BUDGETE=1 where USERID=33"));
    SignIn(33);
    for (const char* page : {"TShowPage_ListCurrency", "TShowPage_Tax", "TShowPage_ListMemorize", "TShowPage_OBDeptProject",
                             "TShowPage_BudgetDeptProject"})
        EXPECT_FALSE(Open({QString::fromLatin1(page)})) << page;
    ExecCommit(QStringLiteral("update USERS set BUDGETE=0 where USERID=33"));
    SignIn(33);
    EXPECT_EQ(Open({QStringLiteral("TShowPage_BudgetDeptProject")}), NoAccess);
    // A project's opening balance asks the project's edit right instead.
    EXPECT_EQ(Open({QStringLiteral("TShowPage_OBDeptProject"), QString(), 0, 1}), NoAccess);
}

TEST_F(ShowPageFormsTest, AMissingFormOpensTheNoticeUnderTheWindowNameOfTheRealOne)
{
    SignIn(31);
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListSalesInvoice")}));
    const QList<TAnchestorForm*> lists = Windows(QStringLiteral("TfrmARInvoices_1"));
    ASSERT_EQ(lists.size(), 1);
    auto* notice = qobject_cast<TfrmPageNotAvailable*>(lists.first());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->FormClassName(), QStringLiteral("TfrmARInvoices"));
    EXPECT_EQ(notice->Caption(), QStringLiteral("Sales Invoices"));
    EXPECT_EQ(notice->lblNotAvailable->text(),
              QStringLiteral("\"Sales Invoices\" is not yet available in this version of the program."))
        << "the notice names the window as the clerk knows it, never its class";
    EXPECT_EQ(notice->PageName(), QStringLiteral("TShowPage_ListSalesInvoice"));
    EXPECT_TRUE(notice->isVisible());
    // The clerk closes it with Esc; it goes.
    QPointer<TAnchestorForm> gone = notice;
    notice->activateWindow();
    QTest::keyClick(notice, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ShowPageFormsTest, ListsComeBackToTheirOpenWindowDocumentsOpenAnew)
{
    SignIn(31);
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListSalesInvoice")}));
    TAnchestorForm* first = Windows(QStringLiteral("TfrmARInvoices_1")).value(0);
    ASSERT_TRUE(first);
    first->showMinimized();
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListSalesInvoice")}));
    EXPECT_EQ(Windows(QStringLiteral("TfrmARInvoices_1")).size(), 1);
    EXPECT_FALSE(first->isMinimized());
    // Delivery orders are the other mode of the same list: a window of their own.
    SignIn(35);
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListDeliveryOrder")}));
    EXPECT_EQ(Windows(QStringLiteral("TfrmARInvoices_0")).size(), 1);
    EXPECT_EQ(Windows(QStringLiteral("TfrmARInvoices_1")).size(), 1);
    // A document page opens a new window each time.
    SignIn(31);
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_SalesInvoice")}));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_SalesInvoice")}));
    EXPECT_EQ(Windows(QStringLiteral("frmARInvoice")).size(), 2);
    // A form of a module that registered its factory is reused the same way (the currencies
    // are a supervisor's list).
    SignIn(33);
    StandIn(QStringLiteral("TfrmCurrencies"));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListCurrency")}));
    Windows(QStringLiteral("standIn")).value(0)->setObjectName(QStringLiteral("frmCurrencies"));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_ListCurrency")}));
    EXPECT_EQ(Windows(QStringLiteral("frmCurrencies")).size(), 1);
    EXPECT_TRUE(Windows(QStringLiteral("standIn")).isEmpty());
    Forget(QStringLiteral("TfrmCurrencies"));
}

TEST_F(ShowPageFormsTest, DocumentPagesHandTheirParametersToTheFormAndAskItToFillItself)
{
    SignIn(31);
    TSeen seen;
    StandIn(QStringLiteral("TfrmARInvoice"), &seen);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->Params().Int1 = 77;
    registry->Params().Int2 = 12;
    registry->Params().Int3 = 1;
    registry->Params().Text1 = QStringLiteral("DO-1, DO-2");
    registry->Params().Text2 = QStringLiteral("SO-9");
    registry->Params().Int5 = 4;
    registry->Params().CallerHandle = MainHandle;
    registry->Params().CallerMessage = 2300;
    registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
    auto* form = dynamic_cast<TStandInForm*>(Windows(QStringLiteral("standIn")).value(0));
    ASSERT_TRUE(form);
    EXPECT_EQ(seen.Mode, 0);
    EXPECT_EQ(seen.RecordID, -1);
    EXPECT_EQ(seen.Params.CallerMessage, 2300);
    EXPECT_EQ(form->property("CustomerID").toInt(), 77);
    EXPECT_EQ(form->property("RecurringId").toInt(), 12);
    EXPECT_EQ(form->property("RecurringSeq").toInt(), 1);
    EXPECT_EQ(form->property("DONumber").toString(), QStringLiteral("DO-1, DO-2"));
    EXPECT_EQ(form->property("SONumber").toString(), QStringLiteral("SO-9"));
    EXPECT_EQ(form->property("ProjectId").toInt(), 4);
    EXPECT_EQ(form->CallerHandle(), MainHandle);
    EXPECT_EQ(form->PageName(), QStringLiteral("TShowPage_SalesInvoice"));
    // The fill message comes after the page has gone, once.
    EXPECT_EQ(form->Applied, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Applied, 1);

    // Delivery orders are mode 1 of the same form; a receipt gets no fill message.
    ExecCommit(QStringLiteral("update USERS set DOC=1 where USERID=31"));
    SignIn(31);
    registry->ClearParams();
    registry->ShowPage(QStringLiteral("TShowPage_DeliveryOrder"));
    EXPECT_EQ(seen.Mode, 1);
    Forget(QStringLiteral("TfrmARInvoice"));
    QCoreApplication::processEvents();
    StandIn(QStringLiteral("TfrmARRefund"), &seen);
    ExecCommit(QStringLiteral("update USERS set CMV=1 where USERID=31"));
    SignIn(31);
    const QList<TAnchestorForm*> before = Windows(QStringLiteral("standIn"));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_SalesReturn"), QStringLiteral("42")}));
    EXPECT_EQ(seen.RecordID, 42);
    QCoreApplication::processEvents();
    for (TAnchestorForm* f : Windows(QStringLiteral("standIn"))) {
        if (!before.contains(f)) {
            EXPECT_EQ(dynamic_cast<TStandInForm*>(f)->Applied, 0);
        }
    }
    Forget(QStringLiteral("TfrmARRefund"));
}

TEST_F(ShowPageFormsTest, RecordLookupsReadTheKeyOfTheRowWithTheTransactionNumber)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, TRANSACTIONID) values (41, 'USD', 9001)"));
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, TRANSACTIONID) values (42, 'P', 9002)"));
    ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME, TRANSACTIONID) values (43, 'Retail', 9003)"));
    ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, TRANSACTIONID) values (44, 'Wati', 9004)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, TRANSACTIONID) values (45, 1, 9005)"));
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSACTIONID) values (46, 'JV-1', 'GL', 'JV', 9006)"));
    struct Case {
        const char* Page;
        int32_t TransactionID;
        int32_t Key;
    };
    const std::vector<Case> cases = {
        {"TShowPage_Currency", 9001, 41},     {"TShowPage_Tax", 9002, 42},         {"TShowPage_CustomerType", 9003, 43},
        {"TShowPage_Salesman", 9004, 44},     {"TShowPage_Vendor", 9005, 45},      {"TShowPage_Customer", 9005, 45},
        {"TShowPage_OtherPayment", 9006, 46}, {"TShowPage_Currency", 9006, -1},    {"TShowPage_Tax", 9001, -1},
    };
    TRegisterShowPage* registry = GetRegisterShowPage();
    for (const Case& c : cases) {
        std::unique_ptr<TShowPage> page = registry->FindClass(QString::fromLatin1(c.Page))->Create();
        EXPECT_EQ(page->GetRecordID(c.TransactionID), c.Key) << c.Page;
        EXPECT_EQ(page->RecordID(), c.Key) << c.Page;
    }
    // Every page's lookup runs on the company's tables; a page without one answers -1.
    int lookups = 0;
    for (int i = 0; i < registry->Count(); ++i) {
        const QString name = QString::fromLatin1(registry->Items(i)->ClassName);
        std::unique_ptr<TShowPage> page = registry->FindClass(name)->Create();
        EXPECT_NO_THROW(EXPECT_EQ(page->GetRecordID(123456), -1) << name.toStdString()) << name.toStdString();
        std::unique_ptr<TShowPage> probe = registry->FindClass(name)->Create();
        probe->SetRecordID(7);
        probe->GetRecordID(123456);
        lookups += probe->RecordID() == -1 ? 1 : 0;
    }
    EXPECT_EQ(lookups, 22);
}

TEST_F(ShowPageFormsTest, ImportOpensOneWindowPerKindAndLeavesAnOpenOneAlone)
{
    ExecCommit(QStringLiteral("update USERS set IMPORTDATA=1 where USERID=31"));
    SignIn(31);
    TRegisterShowPage* registry = GetRegisterShowPage();
    const auto import = [&](int kind) {
        registry->ClearParams();
        registry->Params().Int1 = kind;
        registry->ShowPage(QStringLiteral("TShowPage_Import"));
    };
    import(3);
    ASSERT_EQ(Windows(QStringLiteral("frmImport")).size(), 1);
    TAnchestorForm* first = Windows(QStringLiteral("frmImport")).first();
    EXPECT_EQ(Tag(first), 3);
    first->showMinimized();
    import(3);
    EXPECT_EQ(Windows(QStringLiteral("frmImport")).size(), 1);
    EXPECT_TRUE(first->isMinimized());
    import(4);
    EXPECT_EQ(Windows(QStringLiteral("frmImport")).size(), 2);
}

TEST_F(ShowPageFormsTest, FieldTemplateSelectionTakesOnePositiveTemplateAtATime)
{
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-3"), QString()}) {
        const std::optional<QString> refusal = Open({QStringLiteral("TShowPage_FieldTempateSelection"), bad});
        ASSERT_TRUE(refusal) << bad.toStdString();
        EXPECT_TRUE(refusal->contains(QStringLiteral("is not the number of a form template"))) << refusal->toStdString();
    }
    EXPECT_TRUE(Windows().isEmpty());
    TSeen seen;
    StandIn(QStringLiteral("TfrmFieldSelection"), &seen);
    RegisterPageForm(QStringLiteral("TfrmFieldSelection"), [&seen](TShowPage& page, int32_t) -> TAnchestorForm* {
        seen.RecordID = page.RecordID();
        auto* form = CreateForm<TStandInForm>(GetMainWindow());
        form->setObjectName(QStringLiteral("frmFieldSelection"));
        return form;
    });
    EXPECT_FALSE(Open({QStringLiteral("TShowPage_FieldTempateSelection"), QStringLiteral("2")}));
    EXPECT_EQ(seen.RecordID, 2);
    ASSERT_EQ(Windows(QStringLiteral("frmFieldSelection")).size(), 1);
    EXPECT_EQ(Windows(QStringLiteral("frmFieldSelection")).first()->PageName(), QString());
    EXPECT_EQ(Open({QStringLiteral("TShowPage_FieldTempateSelection"), QStringLiteral("5")}),
              QStringLiteral("You already have one 'Form Template field selection' opened!.\rCan not viewed another template."));
    EXPECT_EQ(Windows(QStringLiteral("frmFieldSelection")).size(), 1);
    Forget(QStringLiteral("TfrmFieldSelection"));
}

TEST_F(ShowPageFormsTest, ProjectExpensePaymentWaitsForItsDialogAndFreesIt)
{
    ExecCommit(QStringLiteral("update USERS set PROJEXPENSEPAYMENT=1 where USERID=31"));
    SignIn(31);
    TSeen seen;
    QPointer<TAnchestorForm> dialog;
    bool wasModal = false;
    RegisterPageForm(QStringLiteral("TfrmProjectExpensePayment"), [&](TShowPage& page, int32_t) -> TAnchestorForm* {
        seen.Params = page.Params();
        auto* form = CreateForm<TStandInForm>(GetMainWindow());
        dialog = form;
        // The clerk closes the dialog once it stands.
        QTimer::singleShot(50, form, [form, &wasModal] {
            wasModal = form->InModalLoop();
            form->SetModalResult(mrOk);
        });
        return form;
    });
    EXPECT_FALSE(Open({QStringLiteral("TShowPage_ProjectExpensePayment"), QString(), 0}));
    EXPECT_EQ(seen.Params.Int1, -1);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(Open({QStringLiteral("TShowPage_ProjectExpensePayment"), QString(), 8}));
    EXPECT_EQ(seen.Params.Int1, 8);
    // Without the right nothing is made.
    SignIn(36);
    EXPECT_EQ(Open({QStringLiteral("TShowPage_ProjectExpensePayment")}), NoAccess);
    Forget(QStringLiteral("TfrmProjectExpensePayment"));
}

TEST_F(ShowPageFormsTest, BudgetFormGetsNothingFromTheBaseShowAndTheStatementKeepsNoPageName)
{
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTC=1, DEPTE=1, BUDGETE=1 where USERID=31"));
    SignIn(31);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->Params().CallerHandle = MainHandle;
    registry->ShowPage(QStringLiteral("TShowPage_BudgetDeptProject"));
    TAnchestorForm* budget = Windows(QStringLiteral("frmProjectBudget")).value(0);
    ASSERT_TRUE(budget);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(budget->PageName(), QString());
    EXPECT_EQ(budget->CallerHandle(), HWND(0));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_CustomFinancialStatment")}));
    TAnchestorForm* statement = Windows(QStringLiteral("frmFinancialStmt")).value(0);
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->PageName(), QString());
    // The statement designer is found again by its window name.
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_CustomFinancialStatment")}));
    EXPECT_EQ(Windows(QStringLiteral("frmFinancialStmt")).size(), 1);
    // The tax form is looked for under a name it never has: a new one each time.
    ExecCommit(QStringLiteral("update USERS set TAXC=1 where USERID=31"));
    SignIn(31);
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_CustomSPT")}));
    ASSERT_FALSE(Open({QStringLiteral("TShowPage_CustomSPT")}));
    EXPECT_EQ(Windows(QStringLiteral("frmSPTPP")).size(), 2);
}

TEST_F(ShowPageFormsTest, PagesThatNeedTheLocalNetworkAreRefusedOverAnInternetConnection)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    const QStringList pages = {QStringLiteral("TShowPage_QuickSetup"), QStringLiteral("TShowPage_ExtractMaintainForm"),
                               QStringLiteral("TShowPage_NewBranch"), QStringLiteral("TShowPage_CreateAccountantCopy")};
    GetPreferenceData()->ConnectedOverInternet = true;
    for (const QString& page : pages) {
        const std::optional<QString> refusal = Open({page});
        ASSERT_TRUE(refusal) << page.toStdString();
        EXPECT_TRUE(refusal->contains(QStringLiteral("internet Connection"))) << refusal->toStdString();
    }
    EXPECT_TRUE(Windows().isEmpty());
    GetPreferenceData()->ConnectedOverInternet = false;
    EXPECT_FALSE(Open({QStringLiteral("TShowPage_QuickSetup")}));
    EXPECT_EQ(Windows(QStringLiteral("frmQuickSetup")).size(), 1);
    // A dialog page waits for its window: the clerk closes it with Esc.
    QTimer::singleShot(50, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(Open({QStringLiteral("TShowPage_NewBranch")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows(QStringLiteral("frmExportNewBranch")).isEmpty());
    FreePreferenceData();
}

TEST_F(ShowPageFormsTest, TheBrowserPageRestoresTheTabModeAlsoWhenItsFormFails)
{
    TSeen seen;
    StandIn(QStringLiteral("TfrmWebBrowser"), &seen);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->Params().Int3 = 1;
    registry->Params().Text1 = QStringLiteral("https://example.invalid/");
    registry->ShowPage(QStringLiteral("TShowPage_WEBBrowser"));
    EXPECT_EQ(seen.PageCreateMode, 1);
    EXPECT_EQ(seen.Params.Text1, QStringLiteral("https://example.invalid/"));
    EXPECT_EQ(PageCreateMode, -1);
    RegisterPageForm(QStringLiteral("TfrmWebBrowser"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        EXPECT_EQ(PageCreateMode, 1);
        throw Exception(QStringLiteral("The browser engine did not start"));
    });
    registry->ClearParams();
    registry->Params().Int3 = 1;
    EXPECT_THROW(registry->ShowPage(QStringLiteral("TShowPage_WEBBrowser")), Exception);
    EXPECT_EQ(PageCreateMode, -1);
    EXPECT_EQ(registry->IDText(), QString());
    Forget(QStringLiteral("TfrmWebBrowser"));
}


}  // namespace pagestest

namespace ShowPageFormsText {
extern TResString STR_PREVIEWOF;
}

namespace pagestest {

// A document's window hands its prepared printed form to the preview page: the preview shows its
// pages under "Preview of" the document's title and frees the report when it closes; a call
// without a report makes no window.
TEST_F(ShowPageFormsTest, TheTemplatePreviewShowsThePreparedFormItIsHanded)
{
    SignIn(36);
    auto* report = new TfrxReport(&Main);
    report->LoadFromString(QStringLiteral("<KestrovaReport Version=\"1\"><TfrxReportPage Name=\"Page1\">"
                                          "<TfrxReportTitle Name=\"T\" Top=\"1\" Height=\"20\">"
                                          "<TfrxMemoView Name=\"M\" Width=\"200\" Height=\"20\" "
                                          "Memo.Text=\"Faktur SI-7\"/></TfrxReportTitle></TfrxReportPage>"
                                          "</KestrovaReport>"));
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPages().Count(), 1);
    const QPointer<TfrxReport> handed(report);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->Params().Report = report;
    registry->Params().Text1 = QStringLiteral("Faktur SI-7");
    registry->ShowPage(QStringLiteral("TShowPage_TemplatePriview"));
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), Format(ShowPageFormsText::STR_PREVIEWOF.Text(), {QStringLiteral("Faktur SI-7")}));
    auto* pages = preview->findChild<TfrxPreview*>(QStringLiteral("Preview"));
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(registry->Params().Report, nullptr) << "the report belongs to the preview now";
    preview->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.isNull(); }, 3000)) << "the closed preview freed the report";

    EXPECT_EQ(Open({QStringLiteral("TShowPage_TemplatePriview")}),
              Format(ProjectResourceString::MSG_PAGEFORMNOTMADE.Text(), {QStringLiteral("TfrmTemplatePriview")}));
    EXPECT_FALSE(testsupport::ShownPreview());
}

}  // namespace pagestest
