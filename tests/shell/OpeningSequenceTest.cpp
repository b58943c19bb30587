// Opening a company through the program's own main window, its real dialogs typed into: a new
// user creates a company from the welcome window, signs in as the supervisor and works in the
// main window; the version checks keep out a database newer than the program and a signed-in
// clerk who may not upgrade; a cancelled sign-in leaves nothing open.
#include "dbadmin/DbAdminText.h"
#include "shell/MainForm.h"
#include "shell/ShellText.h"
#include "dbadmin/DbAdminText.h"
#include "shell/Login.h"
#include "shell/MainCommands.h"
#include "shell/OpeningServices.h"
#include "shell/Startup.h"
#include "shell/WelcomeForm.h"

#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/ProjectResourceString.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DbAdminText.h"
#include "rtl/Format.h"
#include "dbadmin/DBComparerDM.h"
#include "dbadmin/OpenCompanyForm.h"
#include "dbadmin/UpgradeUnit.h"
#include "dbadmin/UpgradeVer3Form.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "data/IBCustomDataSet.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/OpeningClerk.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <stdexcept>

namespace openingtest {

// A row comes back as one string with its columns joined by '|', such as "0|" and a handle for a
// sign-in row. A query without rows gives an empty list, which the tests use to show that nobody
// is signed in.
QStringList RowsOf(const QString& path, const QString& sql)
{
    return testsupport::RowsOnFile(path, sql);
}

// Works on the file by its path, apart from the program's own connection. The tests call it before
// Start() or after the program has closed the company, so a change is in place before the next
// opening reads it.
void ExecOn(const QString& path, const QString& sql)
{
    testsupport::ExecOnFile(path, sql);
}

using Clerk = testsupport::OpeningClerk;
using testsupport::TypeLogin;

// A test scripts the clerk and the dialog answers first, calls Start(), then waits for the outcome
// in the event loop. Tests that open more than once call TearDown(), set Main to nullptr and call
// SetUp() by hand, and the framework still runs TearDown() after them. Both methods therefore have
// to work repeatedly, also when no window exists.
class OpeningSequenceTest : public ::testing::Test {
protected:
    // A Firebird database that is no company: empty, or holding what one statement makes.
    static void PlainDatabase(const QString& path, const QString& statement = QString())
    {
        // This connection is the helper's own. The transaction below starts straight after
        // CreateDatabase(), with no separate opening in between.
        TIBDatabase plain;
        plain.SetDatabaseName(path);
        plain.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
        plain.CreateDatabase();
        // Without a statement the database keeps only the engine's own system tables, which is the
        // empty file one of the refusal tests needs.
        if (!statement.isEmpty()) {
            TIBTransaction tr;
            tr.SetDefaultDatabase(&plain);
            tr.StartTransaction();
            TIBSQL q;
            q.SetDatabase(&plain);
            q.SetTransaction(&tr);
            q.SetSQLText(statement);
            q.ExecQuery();
            q.Close();
            tr.Commit();
        }
        // The helper lets go of the file before its path is handed to Start(), so that the program
        // does not meet a second attachment of the test's making.
        plain.Close();
    }
    void SetUp() override
    {
        // The database info is shared by the whole process and Start() writes the server user into
        // it, so it is put back to its defaults before each test.
        GetDBInfo() = TDBInfo{};
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), false);
        // Off by default, so that Start() without a path ends at the welcome window. Start() with
        // a path turns it on, and a SetUp() between two openings turns it off again.
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), false);
        // The program's company tasks, as the program installs them at start-up.
        ConnectCompanyModules();
    }
    // The order matters: the company is closed while its window and data module still exist, the
    // window goes next, then the process-wide hooks are cleared, and the data module is deleted
    // last.
    void TearDown() override
    {
        if (Main) {
            // A refused or cancelled opening leaves a window without a company, and then there is
            // nothing to close here.
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        SetCompanyServices(nullptr);
        SetStructureValidator({});
        MainCommandServices().CloseDatabase = nullptr;
        // The handler set in Start() captures this fixture and writes to Errors, so it must be
        // gone before the fixture is destroyed.
        SetApplicationExceptionHandler(nullptr);
        // The global pointer is cleared before the delete, so that code running during the
        // destruction cannot fetch a half-destroyed module through GetDatabaseDM().
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    // The program starting with a file that is no company, the clerk leaving the sign-in and the
    // welcome window: returns once the refusal naming the file is shown.
    void StartRefusedAsNoCompany(const QString& path, testsupport::ScriptedDialogs& dialogs, Clerk& clerk)
    {
        for (int i = 0; i < 3; ++i)
            dialogs.Answer(mrOk);
        // The sign-in window is not expected here, but if it came it would be cancelled rather
        // than left waiting, and the caller would find "login" in the clerk's Seen list.
        clerk.AtLogin = [](TfrmLogin* l) { l->SetModalResult(mrCancel); };
        clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
        Start(path);
        // The place of the file name in the message text is filled with the exact path given to
        // Start(), so a refusal naming another file does not count.
        const QString expected = DbAdminText::STR_NOT_A_COMPANY.Text().replace(QLatin1String("%s"), path);
        ASSERT_TRUE(testsupport::WaitFor([&] { return dialogs.Messages().contains(expected); }, 60000))
            << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    }
    // The program starting with the last company named in the settings (none: the welcome
    // window comes up).
    void Start(const QString& lastCompany = QString())
    {
        // The path goes in as the last company and the switch to open it is turned on, which takes
        // the program past the welcome window to that file. With an empty path both settings stay
        // as they are.
        if (!lastCompany.isEmpty()) {
            TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
            reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), lastCompany);
            reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);
        }
        // The program's company modules, as the program starts them.
        ConnectCompanyModules();
        Main = CreateMainWindows();
        // The test companies belong to the embedded engine's SYSDBA.
        GetDBInfo().ServerUser = QStringLiteral("SYSDBA");
        // An exception that reaches the application handler ends up in Errors as its text. Tests
        // that expect a refusal may therefore find it here instead of among the dialog messages.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Main->resize(1024, 700);
        // Start() returns before the opening is through, and the rest of it runs while the caller
        // waits. A test can still replace a service between Start() and its first WaitFor, as the
        // failing rebuild test does.
        Main->show();
    }

    // Declared first, so it is constructed before the other members and destroyed after them, and
    // it is in place when SetUp() writes the settings.
    coretest::SettingsSandbox Sandbox;
    QTemporaryDir Dir;
    // Set by Start() and ended by FinishProcess() in TearDown(). After a TearDown() called by hand
    // it must be set to nullptr, or the next TearDown() would use a window that is already
    // finished.
    TfrmMain* Main = nullptr;
    // Collects over all openings of one test, so a test that expects errors in one opening clears
    // it before the next.
    QStringList Errors;
};

TEST_F(OpeningSequenceTest, ANewUserCreatesACompanySignsInAsSupervisorAndWorksInTheMainWindow)
{
    // Typed without an extension: the program adds ".gdb", and the file checked further down is
    // this path with that ending.
    const QString path = Dir.path() + QStringLiteral("/pt-baru");
    Clerk clerk;
    // A first start knows no last company: "Open Last Company" is not offered.
    bool lastOffered = true;
    clerk.AtWelcome = [&lastOffered](TfrmWelcome* w) {
        QWidget* last = w->findChild<QWidget*>(QStringLiteral("BtnLast70"));
        // This turns false only when the button exists, is disabled and no last directory is
        // known. Because the flag starts as true, the check below also fails if the welcome window
        // never came up.
        lastOffered = !last || last->isEnabled() || !w->LastDirectory().isEmpty();
        w->ChooseCommand(2);
        w->ChooseCommand(0);
    };
    clerk.AtOpenCompany = [path](TfrmOpenCompany* f) {
        QTest::keyClicks(f->editDatabaseName(), path);
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
    };
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("supervisor"), QString()); };
    // the administrator of the new company file still has the empty password: asked to set
    // one, the clerk answers No and the company opens
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    Start();
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000)) << clerk.Seen.join(u',').toStdString();
    EXPECT_EQ(clerk.Seen, (QStringList{QStringLiteral("welcome"), QStringLiteral("company"), QStringLiteral("login")}));
    // No answer left over together with exactly one question recorded means that the password
    // question came once and nothing else was asked.
    EXPECT_EQ(dialogs.Remaining(), 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().message, ProjectResourceString::MSG_SETADMINPASSWORDASK.Text());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    const QString file = path + QStringLiteral(".gdb");
    ASSERT_TRUE(IsDatabaseConnected());
    EXPECT_EQ(GetMainDM()->dbMain()->DatabaseName(), file);
    // The program reaches its connection through two accessors, and the forms and the data module
    // must work on the same one.
    EXPECT_EQ(GetIBDatabase(), GetMainDM()->dbMain()) << "the program's connection is the main data module's";
    EXPECT_EQ(Main->SignedInUser(), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(GetCurrentUserName(), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(Main->StatusText(2), ShellText::STR_LOGINAS.Text() + QStringLiteral(" SUPERVISOR"));
    EXPECT_TRUE(Main->NewCompany());
    EXPECT_EQ(Tag(GetMainDM()->dbMain()), int(Main->Handle())) << "the connection carries the main window again";
    EXPECT_TRUE(GetMainDM()->qryUsers().Active());
    // A sign-in row holds the user's number and the main window's handle. The supervisor is user
    // 0, so the expected row is "0|" followed by this handle.
    const QString handle = QString::number(int(Main->Handle()));
    EXPECT_EQ(RowsOf(file, QStringLiteral("select USER_ID, HANDLEDB from Login")), QStringList{QStringLiteral("0|") + handle});
    // The new file has to carry the running program's version, since an opening compares this
    // stamp and acts on a difference.
    EXPECT_EQ(RowsOf(file, QStringLiteral("select Reserved2 from Company")), QStringList{ProgramVersionText()});
    EXPECT_EQ(RowsOf(file, QStringLiteral("select Status from Upgrade where ObjectName = 'UPGRADING'")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(lastOffered);
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        // The typed name was in lower case, and the settings keep it as the signed-in user is
        // known, in capitals.
        EXPECT_EQ(reg.ReadString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString()), QStringLiteral("SUPERVISOR"));
        // the company just made is the one "Open Last Company" opens next time
        EXPECT_EQ(reg.ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()), file);
    }
    // Closing signs this window out.
    Main->CloseCompany(true);
    EXPECT_FALSE(IsDatabaseConnected());
    // Read from the file after the connection has gone, so the missing row is what the closing
    // really stored.
    EXPECT_TRUE(RowsOf(file, QStringLiteral("select USER_ID from Login")).isEmpty());
}

// The version checks on a company made from the current structure whose stamp says otherwise.
struct VersionCase {
    const char* name;
    // Null stands for the running program's own version, which keeps the case valid when the
    // program's version changes.
    const char* stamp;       // Company.Reserved2
    int level;               // of the user signing in
    bool opens;
    // Held as a pointer to the resource, so that its text is read when the case is checked. Null
    // means that no message may remain.
    const TResString* message; // the one message shown (in the language of the messages), or none
};

TEST_F(OpeningSequenceTest, VersionChecksDecideBeforeTheMainWindowGetsTheCompany)
{
    // The cases differ in the stamp and in the level of the user. The last one needs level 1,
    // because with level 0 an older stamp would lead on into the upgrade, which has its own test
    // below.
    const VersionCase cases[] = {
        {"same version", nullptr, 0, true, nullptr},
        {"newer database", "9.9.99.9999", 0, false, &DbAdminText::STR_VERSION_HIGHER},
        {"older database, clerk signs in", "5.0.11.1690", 1, false, &DbAdminText::STR_COMPARE_ADMIN_ONLY},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop. TearDown() at the end of the round closes the program
        // before this object is destroyed.
        testsupport::TempCompany company;
        ExecOn(company.Path(), QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2) values (0, 'PT Lama', '%1')")
                                   .arg(c.stamp ? QString::fromLatin1(c.stamp) : ProgramVersionText()));
        // The column takes the hash of the password, while the clerk further down types the plain
        // word.
        ExecOn(company.Path(), QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) "
                                              "values (7, 'CLERK', %1, 'Clerk', '%2')")
                                   .arg(c.level)
                                   .arg(HashUserPassword(QStringLiteral("rahasia"))));
        // Answers are used up in the order they are queued, so the Yes for the compare question
        // must stand before the OKs for the messages.
        testsupport::ScriptedDialogs dialogs;
        // Yes to the compare question where one comes, then OK to every message.
        if (c.level != 0)
            dialogs.Answer(mrYes);
        // Three is an upper limit, not an expected number: the unused answers are not checked.
        for (int i = 0; i < 3; ++i)
            dialogs.Answer(mrOk);
        Clerk clerk;
        clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("CLERK"), QStringLiteral("rahasia")); };
        clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
        Start(company.Path());
        // The wait ends with either outcome, a company opened or the welcome window back. A wrong
        // outcome then shows in the comparisons below at once and does not run into the time
        // limit.
        ASSERT_TRUE(testsupport::WaitFor([&] { return Main->CompanyMenusEnabled() || clerk.Seen.contains(QStringLiteral("welcome")); }, 30000));
        EXPECT_EQ(Main->CompanyMenusEnabled(), c.opens);
        EXPECT_EQ(IsDatabaseConnected(), c.opens);
        QStringList messages = dialogs.Messages();
        // This message concerns the clerk leaving without a company, not the version check, so it
        // is taken out before the messages are judged.
        messages.removeAll(QStringLiteral("No Company has been Opened"));
        if (c.message) {
            const QString expected = c.message->Text();
            // The refusal may be shown as a dialog or arrive as an exception in Errors, and either
            // of them counts.
            EXPECT_TRUE(messages.contains(expected) || Errors.contains(expected)) << messages.join(u'|').toStdString()
                                                                                   << Errors.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
        EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Reserved2 from Company")),
                  QStringList{c.stamp ? QString::fromLatin1(c.stamp) : ProgramVersionText()})
            << "nothing upgraded";
        // Checked for the refused cases only, because in the case that opens the company is still
        // open and its sign-in row is rightly there.
        if (!c.opens)
            EXPECT_TRUE(RowsOf(company.Path(), QStringLiteral("select USER_ID from Login")).isEmpty()) << "signed out again";
        // Each case needs a program started afresh. The SetUp() at the end also leaves the fixture
        // in order for the TearDown() the framework runs after the last case.
        TearDown();
        Main = nullptr;
        Errors.clear();
        SetUp();
    }
}

TEST_F(OpeningSequenceTest, CancelledSignInClosesTheCompanyAndReturnsToTheWelcomeWindow)
{
    // Used as it is made, with no company or user row added. The opening still gets as far as the
    // sign-in window, which is all this test needs.
    testsupport::TempCompany company;
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { QTest::keyClick(l->editUser(), Qt::Key_Escape); };
    clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    Start(company.Path());
    ASSERT_TRUE(testsupport::WaitFor([&] { return clerk.Seen.contains(QStringLiteral("welcome")); }, 30000));
    // The order is the point: the sign-in came first, and the welcome window only followed once it
    // was cancelled.
    EXPECT_EQ(clerk.Seen.first(), QStringLiteral("login"));
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_TRUE(RowsOf(company.Path(), QStringLiteral("select USER_ID from Login")).isEmpty());
}

} // namespace openingtest

namespace openingtest {

// A company kept at an older program's structure: a column, a procedure body and an index
// behind the current script, stamped with that program's version.
void MakeOlder(const QString& path, const QString& password)
{
    // This row names the MEMO column, so it has to be inserted before the column is dropped below.
    // The stamp is what makes the opening compare the structure at all.
    ExecOn(path, QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2, Memo) values (0, 'PT Lama', '5.0.11.1690', 'x')"));
    // User 0 has level 0, the level that may run the upgrade, and the caller's password is stored
    // as its hash.
    ExecOn(path, QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) values (0, 'SUPERVISOR', 0, "
                                "'Supervisor', '%1')")
                     .arg(HashUserPassword(password)));
    // The three changes ask different work of the upgrade: a column to add, a procedure whose body
    // differs though its name exists, and an index to create.
    ExecOn(path, QStringLiteral("ALTER TABLE COMPANY DROP MEMO"));
    ExecOn(path, QStringLiteral("CREATE OR ALTER PROCEDURE GETJVID RETURNS (JVID INTEGER) AS BEGIN JVID = GEN_ID(JV_GEN, 2); SUSPEND; END"));
    ExecOn(path, QStringLiteral("DROP INDEX XITEMLFT"));
}

// Two files have the same structure when these texts are equal. The connection is closed before
// returning, because an attachment left open would keep an upgrade from starting.
QStringList StructureOf(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    const QStringList text = ExtractMetadataText(db.get());
    db->Close();
    return text;
}

TEST_F(OpeningSequenceTest, AnOlderStructureIsUpgradedReopenedAndItsDataStepsScheduled)
{
    // Never opened by the program, it serves as the model of the current structure that the
    // upgraded file must match.
    testsupport::TempCompany current;
    testsupport::TempCompany company;
    MakeOlder(company.Path(), QStringLiteral("kunci"));
    // Makes sure that the two files really differ at the start. Without this, the equality at the
    // end would prove nothing about the upgrade.
    ASSERT_NE(StructureOf(company.Path()), StructureOf(current.Path()));
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes); // continue to compare
    for (int i = 0; i < 2; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
    Start(company.Path());
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    EXPECT_EQ(clerk.Seen, QStringList{QStringLiteral("login")}) << "the reopen after the upgrade signs in without the dialog";
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // Only the first 30 characters are compared, so the rest of the text may differ from the
    // resource.
    EXPECT_TRUE(dialogs.Messages().first().startsWith(DbAdminText::STR_CONFIRM_COMPARE.Text().left(30)));
    // The safety backup lies beside the file, named with the version it was taken from.
    const QFileInfo file(company.Path());
    // The name is built from the file's base name and the old version without its dots: for a file
    // "abc.gdb" stamped 5.0.11.1690 it begins with "abc Version_50111690 ". The rest is left open
    // by the wildcard, and exactly one such file may exist.
    EXPECT_EQ(file.dir().entryList({QStringLiteral("%1 Version_50111690 *.gbk").arg(file.completeBaseName())}).size(), 1)
        << file.dir().entryList().join(u',').toStdString();
    EXPECT_TRUE(IsDatabaseConnected());
    EXPECT_EQ(Main->SignedInUser(), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(StructureOf(company.Path()), StructureOf(current.Path()));
    // The third column is one character cut out of Reserved1, with null turned into an empty text.
    // The expected row therefore ends in a bare '|' after the 0 of AfterCompare.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Reserved2, AfterCompare, coalesce(substring(Reserved1 from 29 for 1), '') "
                                                    "from Company")),
              QStringList{ProgramVersionText() + QStringLiteral("|0|")})
        << "the version written, the compare flag cleared";
    // A status of 0 marks a step as done, where 1 marks it as scheduled. The list is searched for
    // the named steps and not compared as a whole, so further steps in the table do no harm.
    const QStringList steps = RowsOf(company.Path(), QStringLiteral("select ObjectName, Status from Upgrade order by ObjectName"));
    // The steps the older version needs ran in the data upgrade of this open.
    for (const char* step : {"TUpgrade_TransactionId|0", "TUpgrade_TaxAmountTransaction|0", "TUpgrade_TemplateVATForeign|0",
                             "TUpgrade_Data_Template|0", "TUpgrade_ItemCostBaseSI|0", "TUpgrade_ItemCostBaseSR|0",
                             "TUpgrade_ReceiptQtyUsed|0", "UPGRADING|0"})
        EXPECT_TRUE(steps.contains(QString::fromLatin1(step))) << step << " in " << steps.join(u',').toStdString();
}

// A file of the release before this one: its structure is this program's, but a receipt's line
// still holds what the purchase invoice module last wrote of its billed quantity. Opening it
// compares it, and its data upgrade counts the line again from the bill taking from it.
TEST_F(OpeningSequenceTest, AFileOfThePreviousReleaseHasItsReceiptsBilledQuantitiesCountedAgain)
{
    testsupport::TempCompany company;
    // The statements run in this order because later rows name earlier ones, and receipt 701 is
    // unposted last. Its line is 4 BOX of 10 pieces with a billed quantity of 0, while bill 702
    // takes 25 PCS from that line. Counted in the line's own unit that makes 25 x 1 / 10 = 2.5,
    // the value expected after the upgrade.
    for (const char* s : {
             "insert into Company (CompanyNo, CompanyName, Reserved2) values (0, 'PT Lama', '5.0.13.1800')",
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
             "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'P20', 1, 'CV Pemasok', 1)",
             "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('410300', 'Diskon Penjualan', 17, 0)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('110200', 'Barang Dalam Perjalanan', 9, 0)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('210500', 'Barang Belum Ditagih', 14, 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, SALESDISCOUNTACCNT, GOODSTRANSITACCNT, "
             "UNBILLEDACCOUNT) values ('A', 'Semen', 0, 'PCS', 'BOX', 10, '410300', '110200', '210500')",
             // Written while posted, so that nothing the file does today counts the line.
             "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT, OWING) "
             "values (701, 'RI-701', 'RI-701', '2026-04-01', 20, 1, 0, 0)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, BRUTOUNITPRICE, "
             "WAREHOUSEID, QTYUSED, QTYCONTROL) values (701, 1, 'A', 4, 'BOX', 10, 1000, 1000, 1, 0, 0)",
             "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT) values "
             "(702, 'BILL-702', 'BILL-702', '2026-04-02', 20, 1, 25000)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, BRUTOUNITPRICE, "
             "WAREHOUSEID, RIID, RISEQ, QTYUSED, QTYCONTROL) values (702, 1, 'A', 25, 'PCS', 1, 1000, 1000, 1, 701, 1, 0, 0)",
             "update APINV set POSTED = 0 where APINVOICEID = 701",
         })
        ExecOn(company.Path(), QString::fromLatin1(s));
    ExecOn(company.Path(), QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) values (0, "
                                          "'SUPERVISOR', 0, 'Supervisor', '%1')")
                               .arg(HashUserPassword(QStringLiteral("kunci"))));
    const QString line = QStringLiteral("select QTYUSED from APITMDET where APINVOICEID = 701 and SEQ = 1");
    // Shows that inserting the bill did not already count the receipt's line, so the later 2.5 can
    // only come from the opening.
    ASSERT_EQ(RowsOf(company.Path(), line), QStringList{QStringLiteral("0")});
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes); // continue to compare
    for (int i = 0; i < 2; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
    Start(company.Path());
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString() << clerk.Seen.join(u'|').toStdString()
        << RowsOf(company.Path(), QStringLiteral("select ObjectName, Status from Upgrade")).join(u',').toStdString();
    // The quantity is read only after the progress window has closed, so that a step still at work
    // is not mistaken for a wrong result.
    EXPECT_TRUE(testsupport::WaitFor([] { return !CurrentUpgradeWindow(); })) << "the progress window has gone";
    // 25 pieces billed of a line in boxes of ten.
    EXPECT_EQ(RowsOf(company.Path(), line), QStringList{QStringLiteral("2.5")});
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_ReceiptQtyUsed'")),
              QStringList{QStringLiteral("0")});
    // The stamp moves on from the older version even though the structure itself needed no change.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Reserved2 from Company")), QStringList{ProgramVersionText()});
}

TEST_F(OpeningSequenceTest, AnotherAttachmentKeepsTheUpgradeFromStartingAndTheFileUnchanged)
{
    testsupport::TempCompany company;
    MakeOlder(company.Path(), QStringLiteral("kunci"));
    // Taken before the second connection is opened, as the state the file must still have at the
    // end.
    const QStringList before = StructureOf(company.Path());
    // Held open over the whole opening: this is the attachment that must stop the upgrade. It is
    // closed only after the refusal has been checked.
    auto other = testsupport::OpenCompany(company.Path());
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
    clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
    Start(company.Path());
    // Waits for either outcome, so an upgrade that wrongly went through fails at the next check
    // and not by the time limit.
    ASSERT_TRUE(testsupport::WaitFor([&] { return clerk.Seen.contains(QStringLiteral("welcome")) || Main->CompanyMenusEnabled(); }, 60000));
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_FALSE(IsDatabaseConnected());
    // This refusal is looked for in Errors alone, as it comes as an exception through the
    // application handler.
    EXPECT_TRUE(Errors.contains(DbAdminText::STR_COMPARE_IN_USE.Text()))
        << Errors.join(u'|').toStdString();
    other->Close();
    EXPECT_EQ(StructureOf(company.Path()), before);
    // The old stamp must remain, since a new one on the unchanged structure would make the next
    // opening skip the comparison.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Reserved2 from Company")), QStringList{QStringLiteral("5.0.11.1690")});
    EXPECT_TRUE(RowsOf(company.Path(), QStringLiteral("select USER_ID from Login")).isEmpty());
}

// A step of the run played by the test: gated on its row, with the work given.
class PlayedStep : public TUpgrade_NoInitialize {
public:
    // The progress bar, transaction and database belong to the upgrade run and are passed on to
    // the base. Only the work is the step's own.
    PlayedStep(std::function<void(TIBSQL&)> work, QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db)
        : TUpgrade_NoInitialize(bar, tr, db), FWork(std::move(work))
    {
        FSectionName = QStringLiteral("UpgradeSetting");
    }
    // Gives the name of the row in the Upgrade table, not that of this class. It has to match the
    // name the factory is registered under and the row the test schedules.
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Setting"); }
    // The work is handed the step's own query, so what it writes belongs to the step and
    // disappears with it when a statement fails.
    bool Execute() override { return RunGated([this] { FWork(*FExecQuery); }); }

private:
    std::function<void(TIBSQL&)> FWork;
};

TEST_F(OpeningSequenceTest, ScheduledDataStepsRunOnceInTheProgressWindowAndAFailedOneAgainAtTheNextOpen)
{
    // Declared before the Restore object below, so the folder is removed only after the log
    // setting has been taken off it again.
    QTemporaryDir logs;
    TUpgrade_Data::SetLogFolder(logs.path());
    testsupport::TempCompany company;
    ExecOn(company.Path(), QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2) values (0, 'PT Lama', '%1')")
                               .arg(ProgramVersionText()));
    ExecOn(company.Path(), QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) values "
                                          "(0, 'SUPERVISOR', 0, 'Supervisor', '%1')")
                               .arg(HashUserPassword(QStringLiteral("kunci"))));
    // Inserted without LFT and RGT values, so that the numbers found later can only come from the
    // rebuilding of the account tree.
    ExecOn(company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, FIRSTPARENTACCOUNT, INDENTLEVEL) "
                                          "values ('1000', 'Kas', '1000', 0)"));
    // Status 1 schedules a step for the next opening. One of the two is played by the test and
    // fails at first, the other is the program's own and must succeed all the same.
    ExecOn(company.Path(), QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"));
    ExecOn(company.Path(), QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Grant_User', 1)"));
    // The step meets a bad row at the first opening; the row is mended before the second.
    int runs = 0;
    bool windowShown = false;
    // Registering returns the factory that was there before, which is kept so that it can be put
    // back at the end.
    const TUpgradeStepFactory previous = RegisterUpgradeStep(
        QStringLiteral("TUpgrade_Data_Setting"), [&](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) {
            // The step refers to the test's local counters, so the factory must not stay
            // registered after the test has returned.
            return std::make_unique<PlayedStep>(
                [&](TIBSQL& q) {
                    // Counted before the first statement, so that a run that fails counts as well.
                    ++runs;
                    windowShown = CurrentUpgradeWindow() && CurrentUpgradeWindow()->isVisible();
                    // This insert succeeds in both runs. In the first run the next one meets the
                    // row 902 planted below and fails, and the missing row 901 afterwards shows
                    // that the step's earlier work was taken back too.
                    q.SetSQLText(QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"));
                    q.ExecQuery();
                    q.Close();
                    q.SetSQLText(QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (902, 1)"));
                    q.ExecQuery();
                    q.Close();
                },
                bar, tr, db);
        });
    // The registry and the log folder outlive a test, so the destructor resets them on any way
    // out. Being declared after the counters and the folder, this object is destroyed before them.
    struct Restore {
        TUpgradeStepFactory previous;
        ~Restore()
        {
            RegisterUpgradeStep(QStringLiteral("TUpgrade_Data_Setting"), previous);
            TUpgrade_Data::SetLogFolder(QString());
        }
    } restore{previous};
    // The bad row: it already holds the key 902 that the step wants to insert.
    ExecOn(company.Path(), QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (902, 5)"));

    // One full life of the program: start, sign in, wait for the data steps, close, and make the
    // fixture ready again. Afterwards the file is free for the test's own statements.
    const auto open = [&] {
        Clerk clerk;
        clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
        Start(company.Path());
        EXPECT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000)) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(testsupport::WaitFor([] { return !CurrentUpgradeWindow(); })) << "the progress window has gone";
        // This holds for the first opening too, where the step fails: a failed step is recorded in
        // its row and does not stop the company from opening.
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        TearDown();
        Main = nullptr;
        SetUp();
    };
    open();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(windowShown) << "the step ran while the progress window stood in front";
    // The status tells the steps apart: the played step went from 1 to 2 by its failure and so
    // remains pending, while 0 stands for done.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select ObjectName, Status from Upgrade where ObjectName in "
                                                    "('TUpgrade_Data_Setting', 'TUpgrade_Grant_User', 'UPGRADING') order by 1")),
              (QStringList{QStringLiteral("TUpgrade_Data_Setting|2"), QStringLiteral("TUpgrade_Grant_User|0"),
                           QStringLiteral("UPGRADING|0")}))
        << "the failed step pending with its failure counted, the rights step done, the run marked over";
    EXPECT_TRUE(RowsOf(company.Path(), QStringLiteral("select 1 from LASTPERSON where MODULEID = 901")).isEmpty())
        << "nothing of the failed step stays";
    // In this numbering an account without children has an RGT one above its LFT, here 2 and 3.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select LFT, RGT from GLACCNT where GLACCOUNT = '1000'")),
              QStringList{QStringLiteral("2|3")})
        << "the account tree rebuilt";
    // Firebird keeps one row for each privilege granted, so the single row is the sign that the
    // rights step ran and gave GUEST one privilege on this table.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST' "
                                                    "and RDB$Relation_Name = 'GLACCNT'")),
              QStringList{QStringLiteral("1")});

    // With the row in the way removed, the same two inserts go through at the second opening.
    ExecOn(company.Path(), QStringLiteral("delete from LASTPERSON where MODULEID = 902"));
    open();
    EXPECT_EQ(runs, 2) << "the failed step ran again at the next open";
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_Data_Setting'")),
              QStringList{QStringLiteral("0")});
    // Both rows are there now: 901, which was taken back the first time, and 902, which comes from
    // the step instead of the test.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select count(*) from LASTPERSON where MODULEID in (901, 902)")),
              QStringList{QStringLiteral("2")});

    // The status is 0 by now, so the step's gate keeps the work from running and the counter stays
    // at 2.
    open();
    EXPECT_EQ(runs, 2) << "a step done does not run again";
}

} // namespace openingtest

#include "dbadmin/RepairForm.h"
#include "dbadmin/RepairUnit.h"
#include "support/DamagedCopy.h"

namespace openingtest {

// A company of the given name of this program's version whose supervisor signs in with "kunci".
void SeedSupervisorCompany(const QString& path, const char* name)
{
    // Stamped with the running program's version, so that the version check has nothing to do and
    // the opening goes on to what the test is about. Both values are filled in one pass, so a
    // percent sign in the name is not replaced again.
    ExecOn(path, QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2) values (0, '%1', '%2')")
                     .arg(QString::fromLatin1(name), ProgramVersionText()));
    ExecOn(path, QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) values (0, "
                                "'SUPERVISOR', 0, 'Supervisor', '%1')")
                     .arg(HashUserPassword(QStringLiteral("kunci"))));
}

// A copy whose index pages were overwritten: the check before sign-in stops it with the
// location named; once repaired, the restored file opens through the whole sequence.
TEST_F(OpeningSequenceTest, ADamagedCopyIsStoppedBeforeSignInAndReachesSignInOnceRepaired)
{
    testsupport::TempCompany company;
    SeedSupervisorCompany(company.Path(), "PT Rusak");
    // Everything the test writes goes in before the damage, and the rows added here are the ones
    // counted again after the repair.
    testsupport::FillForDamage(company.Path());
    testsupport::DamageTablePages(company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    {
        testsupport::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i)
            dialogs.Answer(mrOk);
        Clerk clerk;
        // Scripted although it must not be needed: a sign-in that came after all would be
        // completed and recorded in Seen, where the check below finds it.
        clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
        clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
        Start(company.Path());
        // The message names the file with its server and in capitals, so a path "/tmp/a.gdb" is
        // expected as "LOCALHOST:/TMP/A.GDB".
        const QString expected = Format(DbAdminText::STR_STRUCTURE_ERRORS.Text(),
                                        {QStringLiteral("LOCALHOST:") + company.Path().toUpper()});
        ASSERT_TRUE(testsupport::WaitFor([&] { return dialogs.Messages().contains(expected); }, 60000))
            << dialogs.Messages().join(u'|').toStdString();
        // Gives a sign-in window that might follow the message time to appear. Checked at once,
        // its absence would say little.
        QTest::qWait(200);
        EXPECT_FALSE(clerk.Seen.contains(QStringLiteral("login"))) << "nobody signs in to a damaged file";
        EXPECT_FALSE(IsDatabaseConnected());
        EXPECT_FALSE(Main->CompanyMenusEnabled());
        // The damage is confined to part of the file, so the sign-in table can still be read here.
        EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select count(*) from Login where HandleDB is not null")),
                  QStringList{QStringLiteral("0")}) << "no sign-in row";
        // The program is taken down completely before the repair, which then works on a file that
        // no connection of this fixture holds.
        TearDown();
        Main = nullptr;
        Errors.clear();
        SetUp();
    }
    // The repair: the mend does not reach the index, the backup restored under a new name does.
    TRepairDB engine;
    // Stands in for the user being asked for a new file name. The name has no folder or extension:
    // the result lies beside the original and ends in ".GDB".
    engine.OnInputQuery = [](const QString&, const QString&, QString& value) {
        value = QStringLiteral("pt-rusak-baik");
        return true;
    };
    testsupport::ScriptedDialogs repairDialogs;
    repairDialogs.Answer(mrOk);
    // The repair gets an info of its own, apart from the global one, which SetUp() has just reset.
    TDBInfo info;
    info.ServerUser = QStringLiteral("SYSDBA");
    ASSERT_TRUE(engine.Repair(true, QString(), company.Path(), info));
    const QString repaired = QFileInfo(company.Path()).absolutePath() + QStringLiteral("/pt-rusak-baik.GDB");
    // The restored file is a new one. The damaged original stays under its name, so the opening
    // below must be given this path.
    ASSERT_EQ(engine.RepairedFile(), repaired);

    // No answer is queued, as an intact file opens without a question or a message.
    testsupport::ScriptedDialogs dialogs;
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
    Start(repaired);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    EXPECT_EQ(clerk.Seen, QStringList{QStringLiteral("login")});
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(GetMainDM()->dbMain()->DatabaseName(), repaired);
    EXPECT_EQ(Main->SignedInUser(), QStringLiteral("SUPERVISOR"));
    // The count of rows put in before the damage: none was lost on the way through backup and
    // restore.
    EXPECT_EQ(RowsOf(repaired, QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{QStringLiteral("20000")});
}

// A Firebird file that is no company (here an empty database) is refused before the sign-in
// with a message naming it, and nothing of it stays connected; so is a company whose tables the
// opening cannot read.
TEST_F(OpeningSequenceTest, AFileThatIsNoCompanyIsRefusedBeforeSignInAndLeftDisconnected)
{
    const QString path = Dir.filePath(QStringLiteral("plain.fdb"));
    // One table makes the file a real database that simply is not a company, unlike the file
    // without tables in the later test.
    PlainDatabase(path, QStringLiteral("create table NOTES (ID integer, TEXT varchar(20))"));
    testsupport::ScriptedDialogs dialogs;
    Clerk clerk;
    StartRefusedAsNoCompany(path, dialogs, clerk);
    // A failed ASSERT inside a helper method ends only that helper, so the test itself has to stop
    // here.
    if (HasFatalFailure())
        return;
    QTest::qWait(200);
    EXPECT_FALSE(clerk.Seen.contains(QStringLiteral("login"))) << "nobody signs in to a file that is no company";
    EXPECT_FALSE(IsDatabaseConnected());
    // The data module may not exist after a refusal, which is as good as disconnected, so it is
    // tested before it is used.
    EXPECT_FALSE(GetMainDM() && GetMainDM()->dbMain()->Connected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    // The refusal must come from a check of its own, not as a database error about a sign-in table
    // the file lacks.
    for (const QString& m : dialogs.Messages())
        EXPECT_FALSE(m.contains(QStringLiteral("LOGIN"))) << m.toStdString();
}

} // namespace openingtest

namespace openingtest {

// The program's own rebuild, started for real, after which the opening's next step fails.
class RebuildThenFail : public TBalanceRebuildThread {
public:
    // Takes over the real rebuild and keeps a reference to the caller's flag, which must outlive
    // this object.
    RebuildThenFail(std::unique_ptr<TBalanceRebuildThread> real, bool& ended) : FReal(std::move(real)), FEnded(ended) {}
    ~RebuildThenFail() override
    {
        // The real rebuild waits for its thread (and its connection) to be gone.
        FReal.reset();
        // Set only after the real rebuild has been destroyed, so a true flag means that its thread
        // has ended and not merely been told to.
        FEnded = true;
    }
    // The real thread is already running when the exception leaves, which puts the caller in the
    // state to be tested: a failed opening with a rebuild at work.
    void Start() override
    {
        FReal->Start();
        throw std::runtime_error("The step after the rebuild failed");
    }
    // Passed on, so that stopping the wrapper reaches the thread that does the work.
    void Stop() override { FReal->Stop(); }

private:
    std::unique_ptr<TBalanceRebuildThread> FReal;
    bool& FEnded;
};

// An opening that fails after the sign-in, with the company connected and its balance rebuild
// running, leaves nothing behind: the rebuild is ended and waited for, the company closed, the
// file without any attachment.
TEST_F(OpeningSequenceTest, AnOpeningThatFailsAfterTheRebuildStartedLeavesNothingConnectedAndNothingRunning)
{
    testsupport::TempCompany company;
    ExecOn(company.Path(), QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2) values (0, 'PT Gagal', '%1')")
                               .arg(ProgramVersionText()));
    ExecOn(company.Path(), QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) "
                                          "values (7, 'CLERK', 0, 'Clerk', '%1')")
                               .arg(HashUserPassword(QStringLiteral("rahasia"))));
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("CLERK"), QStringLiteral("rahasia")); };
    clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
    Start(company.Path());
    // The main window has installed the program's rebuild; it runs, and then the opening fails.
    auto real = BalanceRebuildServices().CreateRebuild;
    // The wrapper below calls this factory, so without it there would be no real rebuild to leave
    // running.
    ASSERT_TRUE(real);
    // The first flag tells that the opening got as far as the rebuild, the second is set by the
    // wrapper's destructor.
    bool created = false, ended = false;
    // Replaced after Start() has installed the program's factory and before the wait below lets
    // the opening go on, so the opening already picks up the wrapper.
    BalanceRebuildServices().CreateRebuild = [&](TIBDatabase* db, QObject* bar, std::function<void()> onDone)
        -> std::unique_ptr<TBalanceRebuildThread> {
        auto rebuild = real(db, bar, std::move(onDone));
        // Without a rebuild there is nothing to wrap. The created flag then stays false and the
        // wait below fails.
        if (!rebuild)
            return nullptr;
        created = true;
        return std::make_unique<RebuildThenFail>(std::move(rebuild), ended);
    };
    // The replacement refers to locals of this test, so the program's factory is put back on any
    // way out, a failed ASSERT included.
    struct Restore {
        std::function<std::unique_ptr<TBalanceRebuildThread>(TIBDatabase*, QObject*, std::function<void()>)> real;
        ~Restore() { BalanceRebuildServices().CreateRebuild = real; }
    } restore{real};
    // The created flag is needed in the condition: the database is not connected before the
    // opening either, so the wait would otherwise end before anything had happened.
    ASSERT_TRUE(testsupport::WaitFor([&] { return created && (!IsDatabaseConnected() || Main->CompanyMenusEnabled()); }, 60000))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    // Lets the closing and its message finish before the state left behind is examined.
    QTest::qWait(300);
    EXPECT_TRUE(Errors.contains(QStringLiteral("The step after the rebuild failed")) ||
                dialogs.Messages().contains(QStringLiteral("The step after the rebuild failed")))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(GetMainDM() && GetMainDM()->dbMain()->Connected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    // A failed opening keeps the data module itself. This is an ASSERT because the next lines use
    // the pointer.
    ASSERT_TRUE(GetMainDM());
    EXPECT_EQ(GetMainDM()->RebuildCount(), 0);
    EXPECT_EQ(GetMainDM()->RebuildThread(), nullptr);
    EXPECT_TRUE(ended) << "the rebuild was ended and waited for";
    // The query's own connection and the engine's system attachments are left out of the count, so
    // 0 means that no ordinary connection to the file remains.
    EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                                    "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0")),
              QStringList{QStringLiteral("0")})
        << "neither the company's nor the rebuild's connection is left";
    EXPECT_TRUE(RowsOf(company.Path(), QStringLiteral("select USER_ID from Login")).isEmpty()) << "signed out again";
}

} // namespace openingtest

namespace openingtest {

// A company file cut short by one byte (its last page incomplete) is stopped before the
// sign-in with a message naming the file, nothing of it stays connected, and the welcome window
// is back.
TEST_F(OpeningSequenceTest, ACompanyFileCutShortIsStoppedBeforeSignIn)
{
    testsupport::TempCompany company;
    SeedSupervisorCompany(company.Path(), "PT Pendek");
    {
        // The inner block closes the file before the program opens it. The company is seeded
        // beforehand, while the file is still whole.
        QFile f(company.Path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() - 1));
    }
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
    clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
    Start(company.Path());
    const QString expected = Format(DbAdminText::STR_FILE_CUT_SHORT.Text(), {company.Path()});
    ASSERT_TRUE(testsupport::WaitFor([&] { return dialogs.Messages().contains(expected); }, 60000))
        << dialogs.Messages().join(u'|').toStdString() << Errors.join(u'|').toStdString();
    // As with the damaged file, a late sign-in window gets the time to show itself before its
    // absence is checked.
    QTest::qWait(200);
    EXPECT_FALSE(clerk.Seen.contains(QStringLiteral("login"))) << "nobody signs in to a file cut short";
    // The welcome window may follow the message a little later, so it is waited for, but for no
    // longer than a second.
    EXPECT_TRUE(testsupport::WaitFor([&] { return clerk.Seen.contains(QStringLiteral("welcome")); }, 1000))
        << clerk.Seen.join(u'|').toStdString();
    EXPECT_FALSE(IsDatabaseConnected());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
}

// A Firebird database without a single table is refused with its message, and the welcome
// window is back at once, for the clerk to open another company.
TEST_F(OpeningSequenceTest, AnEmptyDatabaseIsRefusedAndTheWelcomeWindowComesBackAtOnce)
{
    const QString path = Dir.filePath(QStringLiteral("empty.fdb"));
    PlainDatabase(path);
    testsupport::ScriptedDialogs dialogs;
    Clerk clerk;
    StartRefusedAsNoCompany(path, dialogs, clerk);
    if (HasFatalFailure())
        return;
    // The limit of one second is what "at once" means here. The clerk's script then cancels the
    // window, but its appearance stays recorded in Seen.
    EXPECT_TRUE(testsupport::WaitFor([&] { return clerk.Seen.contains(QStringLiteral("welcome")); }, 1000))
        << clerk.Seen.join(u'|').toStdString();
    EXPECT_FALSE(clerk.Seen.contains(QStringLiteral("login")));
    EXPECT_FALSE(IsDatabaseConnected());
}

} // namespace openingtest

#include "setup/DefAccver2Form.h"

#include "support/ClosedListKeys.h"

#include <QtWidgets/QPushButton>

namespace openingtest {

// A company whose item lacks the default accounts the newer versions need, with the accounts to
// choose from, its supervisor and a clerk.
void SeedCompanyLackingItemAccounts(const QString& path)
{
    // The base rows come first and carry the current version, so no upgrade stands between the
    // sign-in and the check of the accounts.
    SeedSupervisorCompany(path, "PT Lama");
    ExecOn(path, QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) values (7, "
                                "'KASIR', 2, 'Kasir', '%1')")
                     .arg(HashUserPassword(QStringLiteral("rahasia"))));
    // Number, name and type of the accounts. The type goes into the statement as a number, which
    // is why it has no quotes there.
    const char* accounts[][3] = {{"410300", "Diskon Penjualan", "17"}, {"210500", "Barang Belum Ditagih", "14"},
                                 {"110200", "Barang Dalam Perjalanan", "9"}, {"510200", "Selisih Ditagih", "18"},
                                 {"110100", "Persediaan", "9"}};
    for (const auto& a : accounts)
        ExecOn(path, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('%1', "
                                    "'%2', %3, 0)")
                         .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2])));
    // The inventory default is the only one given, and the item below likewise names only its
    // inventory account, so its other accounts stay null.
    ExecOn(path, QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '110100')"));
    ExecOn(path, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT) values ('A-1', "
                                "'Baut', 0, '110100')"));
}

// Returns nullptr while no such window is visible. A window that exists but is hidden does not
// count, so the function can be polled until the window is up and also used to show that none
// came.
TfrmDefAccver2* ShownDefaultAccountsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmDefAccver2*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Items without the newer default accounts: the supervisor signing in is asked for them in the
// missing default accounts window, and the company opens once they are saved; a clerk is told
// an administrator must sign in, and the company closes.
TEST_F(OpeningSequenceTest, ItemsWithoutTheirDefaultAccountsAreCompletedByTheSupervisorBeforeTheCompanyOpens)
{
    testsupport::TempCompany company;
    SeedCompanyLackingItemAccounts(company.Path());
    {
        Clerk clerk;
        clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
        Start(company.Path());
        ASSERT_TRUE(testsupport::WaitFor([] { return ShownDefaultAccountsWindow() != nullptr; }, 60000))
            << Errors.join(u'|').toStdString();
        // A QPointer becomes null when its window is destroyed, which lets the test check later
        // that the window is gone and not just hidden.
        QPointer<TfrmDefAccver2> w = ShownDefaultAccountsWindow();
        EXPECT_FALSE(Main->CompanyMenusEnabled()) << "the company waits for the accounts";
        // The boxes are filled by keyboard with the four accounts that have no default yet, and
        // Boxes[0] is left as it stands. Boxes 1, 2 and 3 end up in the item as sales discount,
        // unbilled and goods in transit.
        ASSERT_TRUE(testsupport::ChooseInClosedList(w->Boxes[1], QStringLiteral("410300")));
        ASSERT_TRUE(testsupport::ChooseInClosedList(w->Boxes[2], QStringLiteral("210500")));
        ASSERT_TRUE(testsupport::ChooseInClosedList(w->Boxes[3], QStringLiteral("110200")));
        ASSERT_TRUE(testsupport::ChooseInClosedList(w->Boxes[4], QStringLiteral("510200")));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000))
            << Errors.join(u'|').toStdString();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // The choice must reach the existing item and not only the defaults. The columns are read
        // in another order than the boxes, so 110200 from Boxes[3] stands in the middle.
        EXPECT_EQ(RowsOf(company.Path(), QStringLiteral("select SALESDISCOUNTACCNT, GOODSTRANSITACCNT, UNBILLEDACCOUNT from ITEM "
                                                        "where ITEMNO = 'A-1'")),
                  QStringList{QStringLiteral("410300|110200|210500")});
        TearDown();
        Main = nullptr;
        SetUp();
    }
    // Once complete, the next opening asks nothing.
    {
        Clerk clerk;
        clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci")); };
        Start(company.Path());
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000));
        // Checked once the menus are enabled: since the window comes before that point, it can no
        // longer be about to appear.
        EXPECT_EQ(ShownDefaultAccountsWindow(), nullptr);
        TearDown();
        Main = nullptr;
        SetUp();
    }
    // The lack is made again in both places, in the item and in the list of defaults, because the
    // supervisor's opening completed the company.
    ExecOn(company.Path(), QStringLiteral("update ITEM set SALESDISCOUNTACCNT = null"));
    ExecOn(company.Path(), QStringLiteral("delete from DEFACCNT where NAME = 'ITEM_SALESDISCOUNT'"));
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    Clerk clerk;
    // This user has level 2, so the opening refuses with a message where the supervisor was shown
    // the window.
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("KASIR"), QStringLiteral("rahasia")); };
    clerk.AtWelcome = [](TfrmWelcome* w) { w->SetModalResult(mrCancel); };
    Start(company.Path());
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return dialogs.Messages().contains(ShellText::MSG_NEEDUPGRADEDEFACCOUNT.Text());
    }, 60000)) << dialogs.Messages().join(u'|').toStdString();
    // The company is closed only after the message has been answered, so the disconnection is
    // waited for and not checked straight away.
    EXPECT_TRUE(testsupport::WaitFor([] { return !IsDatabaseConnected(); }, 30000));
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_EQ(ShownDefaultAccountsWindow(), nullptr);
}

} // namespace openingtest
