// The main window's menu over a real company: what users of each level and set of rights see
// enabled, shown and hidden; the company's switches; the memorized submenus read from the
// user's rows; the company commands reaching the modules that do the work with the record the
// command fills; and a clerk driving the menu from the keyboard.
#include "core/ProjectResourceString.h"
#include "ShellTestServices.h"

#include "shell/AboutForm.h"
#include "shell/MainCommands.h"
#include "shell/ShellText.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "shell/Startup.h"
#include "shell/WelcomeForm.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/SettingsSandbox.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace shelltest {
namespace {

// A page that records how it was called.
struct TPageCall {
    QString Page;
    QString IDText;
    TParamData Params;
};
QList<TPageCall>& PageCalls()
{
    static QList<TPageCall> calls;
    return calls;
}

template <const char* Name>
class TRecordingPage : public TShowPage {
public:
    static constexpr const char* PageClassName = Name;
    void Show() override { PageCalls().append({QString::fromLatin1(Name), RecordIDText(), Params()}); }
};
constexpr char SalesInvoicePage[] = "TShowPage_SalesInvoice";
constexpr char JournalPage[] = "TShowPage_JournalVoucher";
constexpr char BankBookPage[] = "TShowPage_BankBook";
constexpr char ReminderPage[] = "TShowPage_Reminder";
constexpr char WarehousePage[] = "TShowPage_Warehouse";
constexpr char StockCountPage[] = "TShowPage_StockOpname";
constexpr char StockCountListPage[] = "TShowPage_ListStockOpname";
constexpr char ReportFilePage[] = "TNvxReportFR3";
constexpr char EfakturPage[] = "TShowPage_CustomPPN";

// A call of a module entry: which entry, the code and the record as handed over.
struct TModuleCall {
    QString Module;
    int Code = 0;
    TDLLData Data;
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageCalls().clear();
        Calls.clear();
        Errors.clear();
        GetDBInfo() = TDBInfo{};
        SavedCommands = MainCommandServices();
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "delete from COMPANY");
        Exec(*db, "insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDAY, STARTMONTH, RESERVED1, USECATEGORY) "
                  "values (1, 'PT Sinar Abadi', 1, 1, '', 0)");
        // Users by rights: an administrator and a supervisor with a few rights, a clerk with every
        // right, a sales clerk, and the accountant user.
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL) values (801, 'ANI', 0)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL, COAC, JVL, JVC) values (802, 'SITI', 1, 1, 1, 1)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL) values (803, 'BUDI', 2)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL, SALESC, SALESL) values (804, 'DEWI', 2, 1, 1)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL, PROJEXPENSEPAYMENT, ITEMC) values (805, 'AKUNTAN', 2, 1, 1)");
        testsupport::GrantEveryRight(*db, 803);
        db->Close();

        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), false);
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), Company.Path());
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("LastUser"), QStringLiteral("ANI"));
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);

        auto services = std::make_unique<TTestCompanyServices>();
        Services = services.get();
        SetCompanyServices(std::move(services));
        Scripted = std::make_unique<testsupport::ScriptedDialogs>();
        RecordModules();
    }
    void TearDown() override
    {
        if (Main) {
            // The test ends the program: the company goes without the questions of File > Exit.
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        MainCommandServices() = SavedCommands;
        SetCompanyServices(nullptr);
        Scripted.reset();
        SetApplicationExceptionHandler(nullptr);
        if (GetUserPrivilage())
            FreeUserPrivilage();
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    // Sets every right column (the small-integer columns but the level) of the user to 1.
    void ExecOnCompany(const QString& sql)
    {
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, sql);
    }

    // Every module entry records its call; the data-file task "opens" by connecting the file.
    void RecordModules()
    {
        TMainCommandServices& s = MainCommandServices();
        s.ExecuteDataFileModule = [this](uint8_t code, TDLLData& data) {
            Calls.append({QStringLiteral("DataFile"), code, data});
            if (code == DataFileCode::OpenCompany) {
                data.DBInfo.DatabaseName = OpenResult;
                if (!OpenResult.isEmpty())
                    testsupport::ConnectCompany(*GetNvDatabase(), OpenResult);
            }
            if (code == DataFileCode::ChangePassword)
                data.DBInfo.UserPassword = QStringLiteral("NEWSECRET");
            return DataFileResult;
        };
        s.ExecuteConsolidationModule = [this](int code, TDLLData& data) {
            Calls.append({QStringLiteral("Consolidation"), code, data});
            return 0;
        };
        s.ExecutePeriodEndModule = [this](int code, TDLLData& data) {
            Calls.append({QStringLiteral("PeriodEnd"), code, data});
            return 0;
        };
        s.ShowReportIndex = [this](int category) { Reports << category; };
        s.OpenMemorizedReport = [this](int id) { MemorizedReports << id; };
        s.SaveAlias = [this](const QString& alias, const QString& server, const QString& path) {
            Aliases << QStringList{alias, server, path};
        };
        s.InputQuery = [this](const QString& title, const QString& prompt, QString& value) {
            Inputs << title + QLatin1Char('/') + prompt;
            if (InputAnswers.isEmpty())
                return false;
            value = InputAnswers.takeFirst();
            return true;
        };
        s.ChooseOpenFile = [this](const QString& dialog, const QString& filter) {
            Inputs << dialog + QLatin1Char('/') + filter;
            return InputAnswers.isEmpty() ? QString() : InputAnswers.takeFirst();
        };
    }

    void Start(int userID, const QString& userName)
    {
        Services->UserID = userID;
        Services->UserName = userName;
        // The recording pages go in first: the program's own classes of the same names, which
        // the main window registers, do not replace them.
        CreateRegisterShowPage().RegisterClasses(
            {ShowPageClass<TRecordingPage<SalesInvoicePage>>(), ShowPageClass<TRecordingPage<JournalPage>>(),
             ShowPageClass<TRecordingPage<BankBookPage>>(), ShowPageClass<TRecordingPage<ReminderPage>>(),
             ShowPageClass<TRecordingPage<WarehousePage>>(), ShowPageClass<TRecordingPage<ReportFilePage>>(),
             ShowPageClass<TRecordingPage<EfakturPage>>(), ShowPageClass<TRecordingPage<StockCountPage>>(),
             ShowPageClass<TRecordingPage<StockCountListPage>>()});
        Main = CreateMainWindows();
        // As the application's handler, a silent abort is not shown.
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (!dynamic_cast<const EAbort*>(&e))
                Errors << QString::fromUtf8(e.what());
        });
        Main->resize(1024, 700);
        Main->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }));
        QCoreApplication::processEvents();
    }
    // Signs another user in on the open company and runs the rights passes as message 2268 does.
    void SwitchUser(int userID)
    {
        SetCurrentUserID(userID);
        GetUserPrivilage()->Reload();
        Main->ApplyUserRights();
        Main->ApplyCompanySwitches();
        Main->ApplyAccountantCopyMenus();
    }
    bool Enabled(const char* name) const
    {
        QAction* item = Main->MenuItem(QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item && item->isEnabled();
    }
    bool Shown(const char* name) const
    {
        QAction* item = Main->MenuItem(QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item && item->isVisible();
    }
    void Trigger(const char* name)
    {
        QAction* item = Main->MenuItem(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        item->trigger();
        QCoreApplication::processEvents();
    }
    QStringList CallSummary() const
    {
        QStringList out;
        for (const TModuleCall& c : Calls)
            out << c.Module + QLatin1Char(' ') + QString::number(c.Code);
        return out;
    }

    coretest::SettingsSandbox Sandbox;
    testsupport::TempCompany Company;
    TTestCompanyServices* Services = nullptr;
    std::unique_ptr<testsupport::ScriptedDialogs> Scripted;
    TMainCommandServices SavedCommands;
    TfrmMain* Main = nullptr;
    QStringList Errors;
    QList<TModuleCall> Calls;
    QList<int> Reports;
    QList<int> MemorizedReports;
    QList<QStringList> Aliases;
    QStringList Inputs;
    QStringList InputAnswers;
    QString OpenResult;
    int DataFileResult = 0;
};

TEST_F(MainMenuTest, BeforeACompanyIsOpenOnlyTheFileCommandsThatNeedNoneAreUsable)
{
    Main = CreateMainWindows();
    Main->EnableCompanyMenus(false);
    for (const char* name : {"mnuSetupItem", "mnuListItem", "mnuActivitiesItem", "mnuReportsItem", "mnuCustomizeItem", "mnuFileClose",
                             "mnuFileBackup", "mnuSaveAsalias", "mnuFileImportCompany", "mnuFileUndoImport", "KestrovaToXML",
                             "mnEximTrans", "MnNewBranch", "mnuAccountantReviewItem"})
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileRestore", "mnuFileRepair", "mnuFileShutDown", "mnuHelpAbout"})
        EXPECT_TRUE(Enabled(name)) << name;
    // The menu bar in its order, and the action list's fixed tags that the explorer binds to.
    QStringList titles;
    for (QAction* a : Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions())
        titles << a->text();
    // In the language of a new installation (Indonesian); the disabled menus without their access key.
    EXPECT_EQ(titles, (QStringList{"&Berkas", "Persiapan", "Daftar", "Aktivitas", "Sesuaikan", "Laporan", "&Jendela",
                                   "Ban&tuan"}));
    const std::pair<const char*, int> tags[] = {{"actionCOA", 1}, {"actionWO", 42}, {"actionMatRelease", 80},
                                                {"actionProjectCost", 91}, {"actionCustomerClaim", 101}, {"actionEfaktur", 107},
                                                {"ActionMemorize", 0}};
    for (const auto& [name, tag] : tags)
        EXPECT_EQ(Tag(Main->Action(QString::fromLatin1(name))), tag) << name;
}

// The users of the table and what each sees, by item: enabled (E), disabled (D).
TEST_F(MainMenuTest, EachUserSeesExactlyTheItemsTheirLevelAndRightsAllow)
{
    Start(803, QStringLiteral("BUDI"));
    struct Case {
        int UserID;
        const char* Who;
        std::vector<const char*> EnabledItems;
        std::vector<const char*> DisabledItems;
    };
    const Case cases[] = {
        {801, "administrator without single rights",
         {"mnuFileNew", "mnuFileQuickSetup", "mnuFileRestore", "mnuFileImportCompany", "mnuFileUndoImport", "mnuEditUserProfile",
          "mnuEditCompanyInfo", "actionCurrency", "mnuTableCurrencies", "actionPeriodEnd", "Template1", "mnuListTax", "mnuAudit",
          "mnuMemorize", "mnuListOthersItem", "MnuCreateAccountantsCopy"},
         {"actionCOA", "mnuTableChartofAccount", "actionSI", "mnuListSalesItem", "mnuActSalesItem", "mnuListGeneralLedgerItem",
          "MnuImportAccountantsChanges", "MnuCancelAccountantsChanges", "MnuExportChangesforClient", "mnEximTrans", "MnNewBranch"}},
        {802, "supervisor with chart-of-account and journal rights",
         {"mnuFileImportCompany", "mnuFileUndoImport", "mnuFileRestore", "mnuListTax", "actionCOA", "mnuTableChartofAccount",
          "mnuTableJournals", "mnuListGeneralLedgerItem", "actionJV", "mnuActivitiesGeneralJournalEntry", "mnuActGeneralLedgerItem"},
         {"mnuFileNew", "mnuFileQuickSetup", "mnuEditUserProfile", "mnuAudit", "mnuListSalesItem", "actionSI",
          "MnuCreateAccountantsCopy"}},
        {803, "plain user with every right",
         {"actionCOA", "actionSI", "actionPI", "actionJV", "mnuTableSalesInvoices", "mnuListSalesItem", "mnuActPurchaseItem",
          "mnuListOthersItem", "mnuListTaxNumbers", "mnEximTrans", "MnNewBranch", "actionEfaktur", "SPT17711", "CustomFinancialStatement1",
          "actionRollOver", "actionNewFA", "ItemsCategory1", "mnuListInventoriesItem", "StockOpname1", "StockOpnames1"},
         {"mnuFileNew", "mnuFileRestore", "mnuFileQuickSetup", "mnuEditUserProfile", "mnuListTax", "mnuTableTerms", "actionCurrency",
          "actionPeriodEnd", "mnuAudit", "mnuMemorize", "mnuFileIBO", "actionWHs", "actionIT", "actionSalesmen", "actionDepartment",
          "actionProjectMain", "actionProjectBill", "MnuCreateAccountantsCopy"}},
        {804, "sales clerk",
         {"actionSI", "mnuActivitiesSalesInvoicing", "mnuTableSalesInvoices", "mnuListSalesItem", "mnuActSalesItem"},
         {"actionPI", "actionSO", "mnuListSO", "mnuListPurchasesItem", "mnuActPurchaseItem", "mnuListGeneralLedgerItem",
          "mnuActCashBankItem", "CustomFinancialStatement1", "SPT17711", "mnEximTrans", "StockOpname1", "StockOpnames1"}},
        {805, "accountant user",
         {"actionItems", "mnuTableItems"},
         // Item Categories is barred to the accountant and no other Inventories item is granted.
         {"mnuListInventoriesItem", "ItemsCategory1", "actionProjectExpense", "ExpensePayment1", "actionProjectBill", "mnuFileNew"}},
    };
    for (const Case& c : cases) {
        SwitchUser(c.UserID);
        for (const char* name : c.EnabledItems)
            EXPECT_TRUE(Enabled(name)) << c.Who << ": " << name;
        for (const char* name : c.DisabledItems)
            EXPECT_FALSE(Enabled(name)) << c.Who << ": " << name;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, TheCompanySwitchesShowAndHideTheWarehouseSalesmanProjectAndManufactureMenus)
{
    Start(803, QStringLiteral("BUDI"));
    // RESERVED1 empty, USECATEGORY 0: the warehouse items hidden and disabled whatever the rights.
    for (const char* name : {"mnuActivitiesCreateWarehouse", "mnuActivitiesStockTransfer", "mnuListWH", "mnuListIT", "mnuListItembyWH",
                             "mnuTableCommissions", "mnuTableSalesmen", "mnuListDepartment", "mnuListProjectsItem",
                             "mnuActProjectItem", "mnuListManufacturesItem", "mnuActManufactureItem", "mnuListBT",
                             "mnuActivitiesYearEnd", "FinancialStatement1", "GeneralLedger2", "OtherReport1", "Contents1"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(Enabled("actionWHs"));
    EXPECT_FALSE(Enabled("actionIT"));
    EXPECT_FALSE(Enabled("actionSalesmen"));
    EXPECT_FALSE(Enabled("mnuListManufacturesItem"));

    // Multi-warehouse, multi-department, multi-project and salesmen switched on in the company row.
    ExecOnCompany(QStringLiteral("update COMPANY set RESERVED1 = '1000000011', USECATEGORY = 1"));
    Main->ApplyCompanySwitches();
    for (const char* name : {"mnuActivitiesCreateWarehouse", "mnuListWH", "mnuListIT", "mnuListItembyWH", "mnuTableCommissions",
                             "mnuTableSalesmen"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_TRUE(Enabled("actionWHs"));
    EXPECT_TRUE(Enabled("actionIT"));
    EXPECT_TRUE(Enabled("actionSalesmen"));
    // The product's own switches keep departments, projects and manufacturing hidden.
    for (const char* name : {"mnuListDepartment", "mnuListProjectsItem", "mnuActProjectItem", "mnuListManufacturesItem"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(Enabled("actionDepartment"));
    EXPECT_FALSE(Enabled("actionProject"));

    // A user without the warehouse rights: the items show, Warehouses stays disabled.
    SwitchUser(804);
    EXPECT_TRUE(Shown("mnuListWH"));
    EXPECT_FALSE(Enabled("actionWHs"));
    EXPECT_FALSE(Enabled("mnuActivitiesCreateWarehouse"));
}

TEST_F(MainMenuTest, AnAccountantsCopyOffersImportAndCancelToAdministratorsAndExportToTheAccountant)
{
    Start(801, QStringLiteral("ANI"));
    EXPECT_TRUE(Enabled("MnuCreateAccountantsCopy"));
    ExecOnCompany(QStringLiteral("update COMPANY set ACCOUNTANTCOPYID = 'COPY-1', DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    Main->SetCaption();
    EXPECT_FALSE(Enabled("MnuCreateAccountantsCopy"));
    EXPECT_TRUE(Enabled("MnuImportAccountantsChanges"));
    EXPECT_TRUE(Enabled("MnuCancelAccountantsChanges"));
    EXPECT_FALSE(Enabled("MnuExportChangesforClient"));
    SwitchUser(805);
    EXPECT_TRUE(Enabled("MnuExportChangesforClient"));
    EXPECT_FALSE(Enabled("MnuCancelAccountantsChanges"));

    // Cancel: asked, and on Yes the company row leaves the accountant's-copy mode.
    SwitchUser(801);
    Scripted->Answer(mrYes);
    Trigger("MnuCancelAccountantsChanges");
    ASSERT_EQ(Scripted->Questions().size(), 1u);
    EXPECT_TRUE(Scripted->Questions()[0].message.startsWith(ShellText::MSG_CANCELACCOUNTANTCOPY.Text().left(40)));
    auto db = testsupport::OpenCompany(Company.Path());
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select ACCOUNTANTCOPYID, DIVIDEDMONTH, DIVIDEDYEAR from COMPANY"));
    q.ExecQuery();
    EXPECT_TRUE(q.Fields(0).IsNull());
    EXPECT_TRUE(q.Fields(1).IsNull());
    EXPECT_TRUE(q.Fields(2).IsNull());
    q.Close();
    tr.Commit();
    EXPECT_TRUE(Enabled("MnuCreateAccountantsCopy"));
}

// The divided period and the accountant's-copy mark of the company row, as committed.
QString CompanyCopyState(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select coalesce(ACCOUNTANTCOPYID, '-'), coalesce(DIVIDEDMONTH, 0), coalesce(DIVIDEDYEAR, 0) from COMPANY"));
    q.ExecQuery();
    const QString state = QStringLiteral("%1 %2/%3").arg(q.Fields(0).AsString()).arg(q.Fields(1).AsInteger()).arg(q.Fields(2).AsInteger());
    q.Close();
    tr.Commit();
    return state;
}

TEST_F(MainMenuTest, ImportingAccountantsChangesBacksUpFirstAndAFailedImportGivesTheDividedPeriodBack)
{
    Start(801, QStringLiteral("ANI"));
    ExecOnCompany(QStringLiteral("update COMPANY set ACCOUNTANTCOPYID = 'COPY-1', DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    Main->SetCaption();
    QStringList backups;
    QStringList seenDuringImport;
    bool importSucceeds = false;
    MainCommandServices().BackupDatabase = [&](const QString& server, const QString& path, const QString& file, const QString&,
                                               const QString&) { backups << server + QLatin1Char('|') + path + QLatin1Char('|') + file; };
    MainCommandServices().AccountantExchange.Import = [&](const QString& file, QString& errorFile) {
        seenDuringImport << file + QLatin1Char(' ') + CompanyCopyState(Company.Path());
        errorFile = QStringLiteral("/tmp/ImportError.txt");
        return importSucceeds;
    };
    // The file dialog cancelled: nothing asked, nothing backed up.
    Trigger("MnuImportAccountantsChanges");
    EXPECT_TRUE(Scripted->Questions().empty());
    // A file, but No to the backup question: "Import Canceled!" and nothing else.
    InputAnswers << QStringLiteral("/tmp/Changes.XML");
    Scripted->Answer(mrNo);
    Scripted->Answer(mrOk);
    Trigger("MnuImportAccountantsChanges");
    ASSERT_EQ(Scripted->Messages().size(), 2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scripted->Messages().last(), ShellText::MSG_IMPORTCANCELED.Text());
    EXPECT_TRUE(backups.isEmpty());
    EXPECT_EQ(Inputs.last(), QStringLiteral("OpenDialogImportAccountant/") + ShellText::STR_ACCOUNTANTFILTER.Text());

    // Yes: the backup beside the company, then an import that fails: the period comes back.
    InputAnswers << QStringLiteral("/tmp/Changes.XML");
    for (int i = 0; i < 3; ++i)
        Scripted->Answer(i == 0 ? mrYes : mrOk);
    Trigger("MnuImportAccountantsChanges");
    ASSERT_EQ(backups.size(), 1);
    const QString folder = QFileInfo(Company.Path()).path() + QLatin1Char('/');
    EXPECT_TRUE(backups[0].startsWith(QStringLiteral("|") + Company.Path() + QStringLiteral("|") + folder)) << backups[0].toStdString();
    EXPECT_TRUE(backups[0].endsWith(QStringLiteral(".GBK")));
    EXPECT_EQ(seenDuringImport, QStringList{QStringLiteral("/tmp/Changes.XML COPY-1 0/0")});
    EXPECT_EQ(CompanyCopyState(Company.Path()), QStringLiteral("COPY-1 3/2026"));
    EXPECT_TRUE(Scripted->Messages().last().startsWith(
        ShellText::MSG_IMPORTACCOUNTANTFAILED.Text().section(QStringLiteral("%s"), 0, 0) + QStringLiteral("/tmp/ImportError.txt")));
    EXPECT_TRUE(Scripted->Messages().last().endsWith(ShellText::MSG_IMPORTCANCELED.Text() + QLatin1Char('!')));

    // A successful import leaves the accountant's-copy mode.
    importSucceeds = true;
    InputAnswers << QStringLiteral("/tmp/Changes.XML");
    for (int i = 0; i < 3; ++i)
        Scripted->Answer(i == 0 ? mrYes : mrOk);
    Trigger("MnuImportAccountantsChanges");
    EXPECT_EQ(CompanyCopyState(Company.Path()), QStringLiteral("- 0/0"));
    EXPECT_EQ(Scripted->Messages().last(), ShellText::MSG_IMPORTACCOUNTANTDONE.Text());
    EXPECT_TRUE(Enabled("MnuCreateAccountantsCopy"));
    EXPECT_FALSE(Enabled("MnuImportAccountantsChanges"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, TheMemorizedSubmenusHoldTheUsersRowsInOrderAndOpenThem)
{
    {
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (11, 'M-1', 'Monthly rent', 65)");
        Exec(*db, "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (12, 'M-2', 'Cleaning & care', 95)");
        Exec(*db, "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (13, 'M-3', 'Monthly rent', 65)");
        Exec(*db, "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (14, 'M-4', 'Not granted', 65)");
        for (int id : {11, 12, 13})
            Exec(*db, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) values (804, %1)").arg(id));
        Exec(*db, "insert into MEMREPORTS (REPORTID, REPORTNAME, REPORTTYPE) values (21, 'Sales by month', 0)");
        Exec(*db, "insert into MEMREPORTS (REPORTID, REPORTNAME, REPORTTYPE) values (22, 'A designed file', 1)");
        Exec(*db, "insert into MEMREPORTS (REPORTID, REPORTNAME, REPORTTYPE) values (23, 'Aging', 0)");
        for (int id : {21, 22, 23})
            Exec(*db, QStringLiteral("insert into USERS_MEMREPORTS (USERID, REPORTID) values (804, %1)").arg(id));
    }
    Start(803, QStringLiteral("BUDI"));
    // A user linked to nothing: the Customize menu is hidden.
    EXPECT_FALSE(Shown("mnuCustomizeItem"));

    SwitchUser(804);
    EXPECT_TRUE(Shown("mnuCustomizeItem"));
    auto* trans = Main->findChild<QMenu*>(QStringLiteral("mnuMemorizeTransaction"));
    auto* reports = Main->findChild<QMenu*>(QStringLiteral("mnuMemorizeReport"));
    ASSERT_TRUE(trans && reports);
    QStringList rows;
    for (QAction* a : trans->actions())
        rows << QStringLiteral("%1|%2|%3").arg(a->objectName(), a->text()).arg(Tag(a));
    // Same descriptions keep the query's order and get their own names; "&" is shown as it is.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("mnuMemTransItem_0|Cleaning && care|12"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("mnuMemTransItem_1|Monthly rent|")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("mnuMemTransItem_2|Monthly rent|")));
    rows.clear();
    for (QAction* a : reports->actions())
        rows << QStringLiteral("%1|%2|%3").arg(a->objectName(), a->text()).arg(Tag(a));
    EXPECT_EQ(rows, (QStringList{"mnuMemTransReport_0|Aging|23", "mnuMemTransReport_1|Sales by month|21"}));

    // Choosing a memorized invoice opens a new invoice filled from it; a report opens by its ID.
    Trigger("mnuMemTransItem_1");
    ASSERT_EQ(PageCalls().size(), 1);
    EXPECT_EQ(PageCalls()[0].Page, QString::fromLatin1(SalesInvoicePage));
    EXPECT_EQ(PageCalls()[0].Params.Int2, Tag(Main->MenuItem(QStringLiteral("mnuMemTransItem_1"))));
    Trigger("mnuMemTransReport_1");
    EXPECT_EQ(MemorizedReports, QList<int>{21});

    // Back to the user linked to nothing: both submenus empty and hidden again.
    SwitchUser(803);
    EXPECT_TRUE(trans->isEmpty());
    EXPECT_TRUE(reports->isEmpty());
    EXPECT_FALSE(Shown("mnuCustomizeItem"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, MenuCommandsOpenTheirPagesWithTheirParametersAndChecks)
{
    Start(803, QStringLiteral("BUDI"));
    // A company without default currency: the message, no journal page.
    Trigger("mnuActivitiesGeneralJournalEntry");
    // The message in the language of the messages (Indonesian on a new installation).
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text()});
    EXPECT_TRUE(PageCalls().isEmpty());
    Errors.clear();
    ExecOnCompany(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 1"));
    Trigger("mnuActivitiesGeneralJournalEntry");
    Trigger("mnuTableBankBook");
    Trigger("actionEfaktur");
    ASSERT_EQ(PageCalls().size(), 3);
    // A new journal (no key); the bank book on the blank key, which reaches its page as no key text.
    EXPECT_EQ(PageCalls()[0].Page, QString::fromLatin1(JournalPage));
    EXPECT_EQ(PageCalls()[0].IDText, QStringLiteral("-1"));
    EXPECT_EQ(PageCalls()[1].IDText, QString());
    EXPECT_EQ(PageCalls()[2].Params.Int1, -1);

    // Reports: the index at the item's category; a chosen layout file previews, a cancel does nothing.
    Trigger("mnIndextoReports");
    Trigger("Customized1");
    Trigger("DesignReportFiles1");
    Trigger("actionFS");
    EXPECT_EQ(Reports, (QList<int>{-1, 17, 18, 0}));
    PageCalls().clear();
    Trigger("mnuFRFiles");
    EXPECT_TRUE(PageCalls().isEmpty());
    InputAnswers << QStringLiteral("/tmp/Invoice.fr3");
    Trigger("mnuFRFiles");
    ASSERT_EQ(PageCalls().size(), 1);
    EXPECT_EQ(PageCalls()[0].Page, QString::fromLatin1(ReportFilePage));
    EXPECT_EQ(PageCalls()[0].Params.Text1, QStringLiteral("/tmp/Invoice.fr3"));
    EXPECT_EQ(Inputs.last(), QStringLiteral("OpenDialog1/Fast Report Form|*.FR3|Fast Report Prepared|*.FP3|All|*.*"));

    // Create Warehouse: refused without the right, refused while the item list is open.
    PageCalls().clear();
    SwitchUser(804);
    Main->mnuActivitiesCreateWarehouseClick();
    EXPECT_EQ(Scripted->Messages().last(), ProjectResourceString::strMsg.Text());
    SwitchUser(803);
    {
        QWidget items(Main);
        items.setObjectName(QStringLiteral("frmItems"));
        EXPECT_THROW(Main->mnuActivitiesCreateWarehouseClick(), Exception);
    }
    Main->mnuActivitiesCreateWarehouseClick();
    ASSERT_EQ(PageCalls().size(), 1);
    EXPECT_EQ(PageCalls()[0].Page, QString::fromLatin1(WarehousePage));
}

// The stock count and its list are offered beside the inventory adjustments, under their rights:
// Activities > Inventory > Stock Opname opens a new count, Lists > Inventories > Stock Opnames
// the list; a clerk without the right is told so.
TEST_F(MainMenuTest, TheStockCountAndItsListAreOfferedUnderTheAdjustmentRights)
{
    Start(803, QStringLiteral("BUDI"));
    for (const char* name : {"StockOpname1", "StockOpnames1"}) {
        EXPECT_TRUE(Shown(name)) << name;
        EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_EQ(Main->MenuItem(QStringLiteral("StockOpname1"))->text(), QStringLiteral("&Stok Opname"));
    PageCalls().clear();
    Trigger("StockOpname1");
    Trigger("StockOpnames1");
    ASSERT_EQ(PageCalls().size(), 2);
    EXPECT_EQ(PageCalls()[0].Page, QString::fromLatin1(StockCountPage));
    EXPECT_EQ(PageCalls()[1].Page, QString::fromLatin1(StockCountListPage));
    PageCalls().clear();
    SwitchUser(804);
    EXPECT_FALSE(Enabled("StockOpname1"));
    Main->StockOpname1Click();
    EXPECT_EQ(Scripted->Messages().last(), ProjectResourceString::strMsg.Text());
    EXPECT_TRUE(PageCalls().isEmpty());
}

TEST_F(MainMenuTest, CompanyCommandsHandTheirRecordToTheModulesThatDoTheWork)
{
    Start(801, QStringLiteral("ANI"));
    TIBDatabase* connection = GetIBDatabase();
    Trigger("mnuFileBackup");
    Trigger("PeriodEnd1");
    Trigger("mnuFileImportCompany");
    Trigger("mnuEditPassword");
    Trigger("mnuEditUserProfile");
    EXPECT_EQ(CallSummary(), (QStringList{"DataFile 3", "PeriodEnd 46", "Consolidation 104", "DataFile 5", "DataFile 2"}));
    ASSERT_EQ(Calls.size(), 5);
    EXPECT_EQ(Calls[0].Data.Silent, 0);
    EXPECT_EQ(Calls[0].Data.Application, qApp);
    EXPECT_EQ(Calls[0].Data.Database, connection);
    EXPECT_EQ(Calls[0].Data.DBInfo.DatabaseName, Company.Path());
    EXPECT_EQ(Calls[1].Data.PeriodEndMode, 5);
    EXPECT_EQ(Calls[1].Data.UserID, 801);
    EXPECT_EQ(Calls[3].Data.DBInfo.LastUserName, QStringLiteral("ANI"));
    EXPECT_EQ(GetDBInfo().UserPassword, QStringLiteral("NEWSECRET"));
    EXPECT_EQ(Calls[4].Data.NotifyWindow, Main->Handle());
    EXPECT_EQ(Calls[4].Data.DBInfo.LastUserName, QStringLiteral("ANI"));

    // Restore and Repair need a closed company; New asks to close it first and Cancel keeps it.
    Calls.clear();
    Scripted->Answer(mrOk);
    Scripted->Answer(mrOk);
    Scripted->Answer(mrCancel);
    Main->mnuFileRestoreClick();
    Main->mnuFileRepairClick();
    Main->mnuFileNewClick();
    EXPECT_EQ(Scripted->Messages(), (QStringList{ShellText::MSG_CLOSEBEFORERESTORE.Text(), ShellText::MSG_CLOSEBEFOREREPAIR.Text(),
                                                 ShellText::MSG_CLOSECOMPANYFIRST.Text()}));
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_TRUE(IsDatabaseConnected());

    // Undo Import Journal: nothing imported yet, then an imported company's journal.
    Scripted->Answer(mrOk);
    Main->mnuFileUndoImportClick();
    EXPECT_EQ(Scripted->Messages().last(), ShellText::MSG_IMPORTFIRST.Text());
    EXPECT_TRUE(Calls.isEmpty());
    ExecOnCompany(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (901, 'CO-1', 2, 'PT Cabang')"));
    Main->mnuFileUndoImportClick();
    EXPECT_EQ(CallSummary(), QStringList{QStringLiteral("Consolidation 106")});

    // Cut-off with another computer signed in: the warning, nothing cut.
    Calls.clear();
    ExecOnCompany(QStringLiteral("insert into LOGIN (COMPUTER_NAME, USER_ID) values ('KASIR-1', 802)"));
    ExecOnCompany(QStringLiteral("insert into LOGIN (COMPUTER_NAME, USER_ID) values ('GUDANG-2', 803)"));
    Scripted->Answer(mrOk);
    EXPECT_THROW(Main->mnuFileCutOffClick(), EAbort);
    EXPECT_TRUE(Scripted->Messages().last().startsWith(ShellText::MSG_CUTOFFOTHERUSERS.Text().left(30)));
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, LevelChecksOfTheCompanyCommandsRefuseBeforeAnyModuleRuns)
{
    Start(802, QStringLiteral("SITI"));
    ExecOnCompany(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (901, 'CO-1', 2, 'PT Cabang')"));
    // A supervisor passes the first check of Undo Import Journal and is refused by the second;
    // Import Balance Only and the user profile are refused; Import Journal runs.
    const QString noRight = ProjectResourceString::strMsg.Text();
    Main->mnuFileUndoImportClick();
    Main->mnuFileIBOClick();
    Main->mnuFileImportCompanyClick();
    EXPECT_EQ(Scripted->Messages(), (QStringList{noRight, noRight}));
    EXPECT_EQ(CallSummary(), QStringList{QStringLiteral("Consolidation 104")});
    SetCurrentUserID(803);
    Main->mnuEditUserProfileClick();
    Main->mnuFileImportCompanyClick();
    EXPECT_EQ(Scripted->Messages().size(), 4);
    EXPECT_EQ(Calls.size(), 1);
}

TEST_F(MainMenuTest, SaveAsAliasAsksUntilAnAliasIsTypedAndSplitsTheDatabaseName)
{
    Start(801, QStringLiteral("ANI"));
    InputAnswers << QStringLiteral("   ") << QStringLiteral("Kantor Pusat");
    Scripted->Answer(mrOk);
    Trigger("mnuSaveAsalias");
    EXPECT_EQ(Scripted->Messages(), QStringList{ShellText::MSG_ALIASEMPTY.Text()});
    EXPECT_EQ(Inputs, (QStringList{ShellText::STR_INPUTALIAS.Text() + QLatin1Char('/') + ShellText::STR_ALIAS.Text(),
                               ShellText::STR_INPUTALIAS.Text() + QLatin1Char('/') + ShellText::STR_ALIAS.Text()}));
    ASSERT_EQ(Aliases.size(), 1);
    EXPECT_EQ(Aliases[0], (QStringList{"Kantor Pusat", "LOCAL", Company.Path()}));
    // Cancel asks nothing more and stores nothing.
    Trigger("mnuSaveAsalias");
    EXPECT_EQ(Aliases.size(), 1);

    const struct {
        const char* Name;
        const char* Server;
        const char* Path;
    } names[] = {
        {"SERVER:/data/company.fdb", "SERVER", "/data/company.fdb"},
        {"C:\\data\\company.fdb", "LOCAL", "C:\\data\\company.fdb"},
        {"SERVER/3051:C:\\data\\company.fdb", "SERVER/3051", "C:\\data\\company.fdb"},
        {"/srv/kestrova/company.fdb", "LOCAL", "/srv/kestrova/company.fdb"},
        {"SERVER:", "LOCAL", "SERVER:"},
    };
    for (const auto& n : names) {
        QString server;
        QString path;
        SplitAliasServerAndPath(QString::fromLatin1(n.Name), server, path);
        EXPECT_EQ(server, QString::fromLatin1(n.Server)) << n.Name;
        EXPECT_EQ(path, QString::fromLatin1(n.Path)) << n.Name;
    }
    EXPECT_EQ(AccountantBackupFileName(QStringLiteral("C:\\Data\\Shop.gdb"), QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2))),
              QStringLiteral("C:\\Data\\202635972.GBK"));
}

TEST_F(MainMenuTest, CloseAsksFirstARefusalKeepsTheCompanyAndOpenReopensIt)
{
    Start(801, QStringLiteral("ANI"));
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), true);
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), true);
    // "Close Data?" answered No: still open, menus as they were.
    Scripted->Answer(mrNo);
    Trigger("mnuFileClose");
    EXPECT_TRUE(IsDatabaseConnected());
    EXPECT_TRUE(Main->CompanyMenusEnabled());
    // Yes, then the backup offer cancelled: still open.
    Scripted->Answer(mrYes);
    Scripted->Answer(mrCancel);
    Trigger("mnuFileClose");
    EXPECT_TRUE(IsDatabaseConnected());
    const QString offer = Scripted->Messages().last();
    EXPECT_TRUE(offer.startsWith(ShellText::MSG_BACKUPTO.Text().section(QStringLiteral("%s"), 0, 0))) << offer.toStdString();
    EXPECT_TRUE(offer.endsWith(QLocale(QLocale::English).dayName(QDate::currentDate().dayOfWeek()) + QStringLiteral(".gbk)")));
    EXPECT_TRUE(Calls.isEmpty());
    // Yes and Yes: the silent backup runs with the daily and monthly names, the company closes.
    Scripted->Answer(mrYes);
    Scripted->Answer(mrYes);
    Trigger("mnuFileClose");
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_TRUE(Main->SignedInUser().isEmpty());
    ASSERT_EQ(CallSummary(), QStringList{QStringLiteral("DataFile 3")});
    EXPECT_EQ(Calls[0].Data.Silent, 1);
    EXPECT_TRUE(Calls[0].Data.BackupFileName2.endsWith(QDate::currentDate().toString(QStringLiteral("MMyyyy")) + QStringLiteral(".gbk")));

    // Open/Login: the dialog (shown) names the file; the company opens again with the rights.
    Calls.clear();
    OpenResult = Company.Path();
    Trigger("mnuFileOpen");
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }));
    ASSERT_EQ(CallSummary(), QStringList{QStringLiteral("DataFile 1")});
    EXPECT_EQ(Calls[0].Data.Silent, 1);
    EXPECT_EQ(Main->CurrentCompany(), Company.Path());
    EXPECT_TRUE(Enabled("mnuFileNew"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, AnInstalledCloseGetsTheMainWindowsReactionsAndMayRefuse)
{
    Start(801, QStringLiteral("ANI"));
    QStringList closes;
    bool refuse = true;
    MainCommandServices().CloseDatabase = [&](bool force, TCompanyCloseReactions& reactions) {
        closes << (force ? QStringLiteral("force") : QStringLiteral("ask"));
        if (refuse)
            Abort();
        ASSERT_TRUE(reactions.CanClose());
        reactions.BeforeDisconnect();
        GetNvDatabase()->SetConnected(false);
    };
    Trigger("mnuFileClose");
    EXPECT_TRUE(IsDatabaseConnected());
    EXPECT_TRUE(Main->CompanyMenusEnabled());
    EXPECT_EQ(Main->SignedInUser(), QStringLiteral("ANI"));
    refuse = false;
    Trigger("mnuFileClose");
    EXPECT_EQ(closes, (QStringList{"ask", "ask"}));
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_FALSE(GetUserPrivilage());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Setup > Quick Setup takes the menus and the navigation away while its window is open; closing
// that window (here the notice that the wizard is not available) gives them back.
TEST_F(MainMenuTest, QuickSetupGivesTheMenusBackWhenItsWindowCloses)
{
    Start(801, QStringLiteral("ANI"));
    Trigger("mnuFileQuickSetup");
    QPointer<QWidget> shown;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("frmQuickSetup") && w->isVisible())
            shown = w;
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_FALSE(Main->NavigationOpen());
    auto* close = shown->findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(testsupport::WaitFor([&] { return Main->CompanyMenusEnabled() && Main->NavigationOpen(); }));
    EXPECT_TRUE(Enabled("mnuListItem"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// While the company menus are disabled (the quick setup), Alt and a letter of a disabled menu
// press the button of the window that has that access key; enabled again, the menu opens.
TEST_F(MainMenuTest, ADisabledMenuLeavesItsAccessKeyToTheWindowsButtons)
{
    Start(801, QStringLiteral("ANI"));
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main));
    Main->EnableCompanyMenus(false);
    auto* next = new QPushButton(QStringLiteral("Se&lanjutnya"), Main);
    next->show();
    int pressed = 0;
    QObject::connect(next, &QPushButton::clicked, [&pressed] { ++pressed; });
    QTest::keyClick(Main, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(testsupport::WaitFor([&] { return pressed == 1; })) << pressed;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    delete next;

    Main->EnableCompanyMenus(true);
    QStringList titles;
    for (QAction* a : Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions())
        titles << a->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("&Laporan"))) << titles.join(u'|').toStdString();
    QTest::keyClick(Main, Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuReports"));
    QApplication::activePopupWidget()->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// File > Exit closes the company as File > Close does: with its questions ("Close Data?", the
// backup on close), and a refusal keeps the program and the company open.
TEST_F(MainMenuTest, ExitClosesTheCompanyWithTheQuestionsOfCloseAndMayBeRefused)
{
    Start(801, QStringLiteral("ANI"));
    QStringList closes;
    bool refuse = true;
    MainCommandServices().CloseDatabase = [&](bool force, TCompanyCloseReactions& reactions) {
        closes << (force ? QStringLiteral("force") : QStringLiteral("ask"));
        if (refuse)
            Abort();
        ASSERT_TRUE(reactions.CanClose());
        reactions.BeforeDisconnect();
        GetNvDatabase()->SetConnected(false);
    };
    Trigger("mnuFileShutDown");
    EXPECT_TRUE(Main->isVisible());
    EXPECT_TRUE(IsDatabaseConnected());
    refuse = false;
    Trigger("mnuFileShutDown");
    EXPECT_EQ(closes, (QStringList{"ask", "ask"}));
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainMenuTest, ANewCompanyWhoseDialogIsCancelledRunsTheStartUpAgain)
{
    Start(801, QStringLiteral("ANI"));
    Main->CloseCompany();
    MainCommandServices().ExecuteDataFileModule = [this](uint8_t code, TDLLData& data) -> int {
        Calls.append({QStringLiteral("DataFile"), code, data});
        Abort();
    };
    // The start-up chain runs again and shows the welcome window; the clerk closes it with Escape.
    int welcomes = 0;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* welcome = qobject_cast<TfrmWelcome*>(QApplication::activeModalWidget())) {
            ++welcomes;
            QTest::keyClick(welcome, Qt::Key_Escape);
        }
    });
    closer.start();
    Main->mnuFileNewClick();
    ASSERT_EQ(CallSummary(), QStringList{QStringLiteral("DataFile 0")});
    EXPECT_EQ(Calls[0].Data.Silent, 1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return welcomes == 1; }));
    closer.stop();
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_TRUE(Scripted->Messages().isEmpty());
}

TEST_F(MainMenuTest, AClerkDrivesTheMenuFromTheKeyboard)
{
    Start(801, QStringLiteral("ANI"));
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main));
    // Alt+B opens "&Berkas" (File); C chooses "&Cadangkan" (Back-up).
    QTest::keyClick(Main, Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuFile"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
    ASSERT_TRUE(testsupport::WaitFor([this] { return !Calls.isEmpty(); }));
    EXPECT_EQ(CallSummary(), QStringList{QStringLiteral("DataFile 3")});
    // Alt+L opens "&Laporan" (Reports) on its first shown item, the report index: Enter chooses it. Down skips
    // the hidden items and the ones this administrator has no tax or financial right for.
    for (const bool down : {false, true}) {
        QTest::keyClick(Main, Qt::Key_L, Qt::AltModifier);
        ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* reports = QApplication::activePopupWidget();
        EXPECT_EQ(reports->objectName(), QStringLiteral("mnuReports"));
        if (down)
            QTest::keyClick(reports, Qt::Key_Down);
        QTest::keyClick(reports, Qt::Key_Return);
        ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    EXPECT_EQ(Reports, (QList<int>{-1, 17}));
    // The shortcuts of the Activities menu: F4 toggles the navigation, Ctrl+R the reminder.
    const bool open = Main->NavigationOpen();
    QTest::keyClick(Main, Qt::Key_F4);
    EXPECT_NE(Main->NavigationOpen(), open);
    QTest::keyClick(Main, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::WaitFor([] { return !PageCalls().isEmpty(); }));
    EXPECT_EQ(PageCalls().last().Page, QString::fromLatin1(ReminderPage));
    // Ctrl+Shift+F12 opens the social-network window once.
    QTest::keyClick(Main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    int windows = 0;
    for (QWidget* w : QApplication::allWidgets())
        windows += w->objectName() == QLatin1String("frmFacebook");
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Bantuan > Tentang KESTROVA: the about window comes up; Escape, pressed in it, closes it, and
// the window is gone.
TEST_F(MainMenuTest, TheAboutWindowClosesWithEscape)
{
    Start(801, QStringLiteral("ANI"));
    QPointer<TfrmAbout> about;
    QString caption;
    bool shown = false, closedByEscape = false;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
        if (!w || about)
            return;
        about = w;
        caption = w->windowTitle();
        shown = w->isVisible();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == w ? focused : static_cast<QWidget*>(w), Qt::Key_Escape);
        closedByEscape = !w->isVisible();
        // So that the test goes on when the key did nothing.
        if (w->isVisible())
            w->close();
    });
    clerk.start();
    Trigger("mnuHelpAbout");
    clerk.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Tentang KESTROVA"));
    EXPECT_TRUE(closedByEscape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace shelltest
