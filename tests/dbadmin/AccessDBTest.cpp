// Closing a company: the confirmation, the child windows' consent, the backup on close and its
// file names, the removal of this computer's sign-in rows (with another user holding one of
// them) and the disconnect.
#include "DbAdminFixture.h"
#include "dbadmin/AccessDBUnit.h"
#include "dbadmin/DataFileModule.h"
#include "core/MainDM.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"

using namespace dbadmintest;
using namespace testsupport;

namespace {

// Runs the closing of a company end to end against a database file and checks what it asks, what
// it calls and what it leaves behind. The fixture wires TdmMain to the file by hand, seeds three
// Login rows and puts recorders in place of the interface callbacks and the Backup command. These
// append to Calls, so a case can check order as well as outcome. Dialog answers are queued in
// ScriptedDialogs before CloseDatabase runs. Login is written and read over the fixture's own
// connection, so changes count only once they are committed.
TEST(BackupOnCloseNamesTest, DailyAndMonthlyNamesBesideTheDatabase)
{
    const QDate monday(2024, 3, 4);
    struct Case { const char* database; const char* daily; const char* monthly; };
    // Expected names drop the text up to the first colon, so a path without a server loses its
    // drive letter, and only the last extension goes: pt.maju.fdb gives pt.maju. The daily name
    // carries just the weekday and comes round again after a week; the monthly one carries month
    // and year, 032024 for March 2024.
    const Case cases[] = {
        {"LOCALHOST/3051:C:\\Data\\Shop.gdb", "C:\\Data\\Shop Monday.gbk", "C:\\Data\\Shop 032024.gbk"},
        {"C:\\Data\\Shop.gdb", "\\Data\\Shop Monday.gbk", "\\Data\\Shop 032024.gbk"},
        {"/srv/data/toko.gdb", "/srv/data/toko Monday.gbk", "/srv/data/toko 032024.gbk"},
        {"kantor:/srv/pt.maju.fdb", "/srv/pt.maju Monday.gbk", "/srv/pt.maju 032024.gbk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        EXPECT_EQ(DailyBackupName(QLatin1String(c.database), monday), QLatin1String(c.daily));
        EXPECT_EQ(MonthlyBackupName(QLatin1String(c.database), monday), QLatin1String(c.monthly));
    }
    EXPECT_EQ(DailyBackupName(QStringLiteral("/a/b.gdb"), QDate(2024, 3, 10)), QStringLiteral("/a/b Sunday.gbk"));
    EXPECT_EQ(MonthlyBackupName(QStringLiteral("/a/b.gdb"), QDate(2025, 11, 30)), QStringLiteral("/a/b 112025.gbk"));
}

class CloseCompanyTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Main = std::make_unique<TdmMain>();
        Main->SetSkipGlobalDataLoad(true);
        TIBDatabase* db = Main->dbMain();
        db->SetDatabaseName(Company.Path());
        db->Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
        Main->transMain()->SetDefaultDatabase(db);
        Main->transUpdate()->SetDefaultDatabase(db);
        Main->qryUsers().SetDatabase(db);
        Main->qryUsers().SetTransaction(Main->transMain());
        Main->qryCompany().SetDatabase(db);
        Main->qryCompany().SetTransaction(Main->transMain());
        Main->sqlMisc().SetDatabase(db);
        Main->sqlMisc().SetTransaction(Main->transUpdate());
        // The tag gets its final value after Open. That value, 77, is also the HandleDB of the
        // first row below, the one a close is expected to remove.
        SetTag(db, -1);
        db->Open();
        SetTag(db, Handle);
        // Sign-in rows: this connection, another program on this computer, another computer.
        AddLogin(GetLocalComputerName(), Handle);
        AddLogin(GetLocalComputerName(), 88);
        // Shares handle 77 with this connection, so a removal by handle alone would wrongly take
        // it; the 88 row does the same for a removal by computer name alone.
        AddLogin(QStringLiteral("KASIR-2"), Handle);
        Gui = std::make_unique<TGUIMain>(HWND(1));
        Gui->DatabaseName = Company.Path();
        Gui->DBInfo.DatabaseName = Company.Path();
        // CanClose is read when the callback runs, so a test can change the answer after SetUp.
        Gui->OnCanClose = [this] { Calls << QStringLiteral("can close"); return CanClose; };
        Gui->OnBeforeDisconnect = [this] { Calls << QStringLiteral("before disconnect"); };
        Gui->OnAfterLogout = [this] { Calls << QStringLiteral("after logout"); };
        Gui->OnAfterClose = [this] { Calls << QStringLiteral("after close"); };
        // The command table outlives the test, so the former command is kept for TearDown to put
        // back.
        PreviousBackup = SetDataFileCommand(DataFileCommand::Backup, [this](TDLLData& d) {
            // Both file names are filled in by one arg call, so a percent sign in a path is not
            // taken for a placeholder.
            Calls << QStringLiteral("backup %1 %2 %3").arg(d.Silent).arg(d.BackupFileName, d.BackupFileName2);
            // Null means the backup succeeds. The check is for null, not empty, so an empty
            // message still throws. The call is recorded before the throw.
            if (!BackupError.isNull())
                throw Exception(BackupError);
            return 0;
        });
        Settings(true, true);
    }
    void TearDown() override
    {
        // Put back first: the recorder captures this fixture and must not stay installed after it
        // is gone.
        SetDataFileCommand(DataFileCommand::Backup, PreviousBackup);
        if (Main->dbMain()->Connected())
            Main->dbMain()->Close();
        Main.reset();
        CompanyTest::TearDown();
    }
    void AddLogin(const QString& computer, int handle)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("insert into Login (Computer_Name, User_ID, HandleDB) values (:C, 0, :H)"));
        q.ParamByName(QStringLiteral("C")).SetAsString(computer);
        q.ParamByName(QStringLiteral("H")).SetAsInteger(handle);
        q.ExecQuery();
        // Without the commit the connection under test would not see the row. A transaction is
        // started again because Logins and the next AddLogin begin by using an active one.
        Tr->Commit();
        Tr->StartTransaction();
    }
    QStringList Logins()
    {
        // Restarting the transaction drops any older view of Login before the read. Rows come back
        // as text such as KASIR-2|77, ordered by handle first.
        Tr->Commit();
        Tr->StartTransaction();
        return Rows(*Db, QStringLiteral("select Computer_Name, HandleDB from Login order by HandleDB, Computer_Name"));
    }
    void Settings(bool confirm, bool backup)
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), confirm);
        // Written as the first-run defaults spell it: the names match without regard to case.
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), backup);
    }
    QString Daily() const { return DailyBackupName(Company.Path(), QDate::currentDate()); }
    QString Monthly() const { return MonthlyBackupName(Company.Path(), QDate::currentDate()); }

    // Also written out as 77 in the second user's update and in the expected rows, which must
    // change with it.
    static constexpr int Handle = 77;
    std::unique_ptr<TdmMain> Main;
    std::unique_ptr<TGUIMain> Gui;
    QStringList Calls;
    bool CanClose = true;
    QString BackupError;
    TDataFileCommand PreviousBackup;
};

TEST_F(CloseCompanyTest, ConfirmedCloseBacksUpRemovesOwnSignInAndDisconnects)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    dialogs.Answer(mrYes);
    TNvAccesDB access(Gui.get(), Main.get());
    access.CloseDatabase(false);
    // The question names the daily file only; the monthly one reaches the command as its second
    // file name without being mentioned.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Close Data?"), QStringLiteral("Back up? (To %1)").arg(Daily())}));
    EXPECT_EQ(dialogs.Questions()[1].buttons, TMsgDlgButtons(mbYesNoCancel));
    // The order matters: windows agree first, the silent backup runs while the company is still
    // connected, and the logout callbacks follow.
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("can close"), QStringLiteral("backup 1 %1 %2").arg(Daily(), Monthly()),
                                  QStringLiteral("before disconnect"), QStringLiteral("after logout"), QStringLiteral("after close")}));
    EXPECT_TRUE(Gui->DatabaseName.isEmpty());
    EXPECT_FALSE(Main->dbMain()->Connected());
    EXPECT_EQ(Logins(), (QStringList{QStringLiteral("KASIR-2|77"), QStringLiteral("%1|88").arg(GetLocalComputerName())}));
}

TEST_F(CloseCompanyTest, DeclinedQuestionsKeepTheCompanyOpen)
{
    struct Case { const char* name; std::vector<TModalResult> answers; bool canClose; QStringList calls; };
    // The calls show how far each close got. A refusing window stops it before the backup
    // question, so that case queues a single answer. The cases share one company, which works
    // because every refused close leaves it open.
    const Case cases[] = {
        {"No to closing", {mrNo}, true, {}},
        {"a child window refuses", {mrYes}, false, {QStringLiteral("can close")}},
        {"Cancel to the backup", {mrYes, mrCancel}, true, {QStringLiteral("can close")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls.clear();
        CanClose = c.canClose;
        ScriptedDialogs dialogs;
        for (TModalResult r : c.answers)
            dialogs.Answer(r);
        TNvAccesDB access(Gui.get(), Main.get());
        EXPECT_THROW(access.CloseDatabase(false), EAbort);
        EXPECT_EQ(Calls, c.calls);
        EXPECT_TRUE(Main->dbMain()->Connected());
        EXPECT_EQ(Gui->DatabaseName, Company.Path());
        EXPECT_EQ(Logins().size(), 3);
    }
}

TEST_F(CloseCompanyTest, NoBackupAnswerAndQuietSettings)
{
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        // No skips the backup and lets the close go on, whereas Cancel aborts it.
        dialogs.Answer(mrNo);
        TNvAccesDB(Gui.get(), Main.get()).CloseDatabase(false);
        EXPECT_FALSE(Calls.join(QLatin1Char(' ')).contains(QLatin1String("backup")));
        EXPECT_FALSE(Main->dbMain()->Connected());
    }
    // The first close has already removed this connection's row, so the second one also runs with
    // no row of its own to delete.
    Main->dbMain()->Open();
    Settings(false, false);
    Calls.clear();
    ScriptedDialogs none;
    TNvAccesDB(Gui.get(), Main.get()).CloseDatabase(false);
    EXPECT_TRUE(none.Questions().empty()) << "no confirmation and no backup question";
    EXPECT_FALSE(Main->dbMain()->Connected());
}

TEST_F(CloseCompanyTest, ForcedCloseAsksNothingAndOnlyConsultsTheWindows)
{
    ScriptedDialogs none;
    TNvAccesDB(Gui.get(), Main.get()).CloseDatabase(true);
    EXPECT_TRUE(none.Questions().empty());
    EXPECT_EQ(Calls.first(), QStringLiteral("can close"));
    EXPECT_FALSE(Main->dbMain()->Connected());

    // Without an interface nothing is asked either, and the database side still logs out.
    Main->dbMain()->Open();
    // The forced close took this row away. Putting it back makes three again, so a count of two
    // below proves that the close without an interface removed one.
    AddLogin(GetLocalComputerName(), Handle);
    TNvAccesDB(nullptr, Main.get()).CloseDatabase(false);
    EXPECT_FALSE(Main->dbMain()->Connected());
    EXPECT_EQ(Logins().size(), 2);
}

TEST_F(CloseCompanyTest, BackupErrorsStopTheCloseOnlyWhenTheyAreAccessViolations)
{
    struct Case { const char* error; bool closes; };
    // An ordinary backup error lets the close finish; one whose text reports an access violation
    // ends in EAbort with the company still connected.
    const Case cases[] = {{"Cannot write the backup file", true}, {"Access violation at address 0040", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        if (!Main->dbMain()->Connected())
            Main->dbMain()->Open();
        // A successful close empties the name, so it is set again for the next case, as the
        // connection is reopened.
        Gui->DatabaseName = Company.Path();
        BackupError = QLatin1String(c.error);
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        dialogs.Answer(mrYes);
        TNvAccesDB access(Gui.get(), Main.get());
        if (c.closes)
            EXPECT_NO_THROW(access.CloseDatabase(false));
        else
            EXPECT_THROW(access.CloseDatabase(false), EAbort);
        EXPECT_EQ(Main->dbMain()->Connected(), !c.closes);
    }
}

TEST_F(CloseCompanyTest, AnotherUserHoldingTheSignInRowKeepsTheConnection)
{
    // The other user has changed this connection's sign-in row and not committed yet.
    SecondUser other(Company.Path(), QStringLiteral("update Login set User_ID = 5 where HandleDB = 77 and Computer_Name = '%1'")
                                         .arg(GetLocalComputerName()));
    TNvAccesDB access(Gui.get(), Main.get());
    EXPECT_THROW(access.CloseDatabase(true), EIBError);
    EXPECT_TRUE(Main->dbMain()->Connected()) << "a failing logout leaves the company connected";
    EXPECT_FALSE(Calls.contains(QStringLiteral("after close")));
    other.Commit();
    // The same object can be used again after the failure. The row now has User_ID 5 and is still
    // removed, since the user is not part of the match.
    access.CloseDatabase(true);
    EXPECT_FALSE(Main->dbMain()->Connected());
    EXPECT_EQ(Logins(), (QStringList{QStringLiteral("KASIR-2|77"), QStringLiteral("%1|88").arg(GetLocalComputerName())}));
}

TEST_F(CloseCompanyTest, WithoutTheHandleColumnEveryRowOfThisComputerGoes)
{
    // Closed while the column is dropped, so that this connection does not hold the table and
    // meets its new shape on reopening.
    Main->dbMain()->Close();
    ExecCommit(QStringLiteral("ALTER TABLE LOGIN DROP HANDLEDB"));
    Main->dbMain()->Open();
    TNvAccesDB(nullptr, Main.get()).CloseDatabase(true);
    Tr->Commit();
    Tr->StartTransaction();
    // With no handle to match, the 77 and 88 rows of this computer both go. Logins() cannot be
    // used here because it selects the dropped column.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select Computer_Name from Login")), QStringList{QStringLiteral("KASIR-2")});
}

TEST_F(CloseCompanyTest, OnlyAMainInterfaceIsAccepted)
{
    TGUIAccessDB plain(HWND(1));
    // The constructor itself refuses a plain TGUIAccessDB, though it accepts a null interface, as
    // the forced close shows.
    EXPECT_THROW(TNvAccesDB(&plain, Main.get()), EAssertionFailed);
    TIniUserRegistry user;
    user.LastUser.Value = QStringLiteral("ANI");
    user.Save();
    // A second object does the reading, so the value must have gone through the stored settings
    // and not just stayed in memory.
    TIniUserRegistry again;
    again.Load();
    EXPECT_EQ(again.LastUser.Value, QStringLiteral("ANI"));
    EXPECT_EQ(GetLastUserName(), QStringLiteral("ANI"));
}

} // namespace
