// Backup through the services manager and restore through the backup tool: a new company on
// this computer and on a server on loopback (two users at once), backed up, restored under a
// new name and compared table by table; restores that must not touch a file; the dialog.
#include "DbAdminFixture.h"
#include "TableDigest.h"
#include "dbadmin/BackupForm.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/MoveDataDM.h"
#include "support/FirebirdServer.h"
#include "support/ScriptedDialogs.h"
#include "support/IndonesianMessages.h"
#include <QtWidgets/QLabel>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <thread>

using namespace dbadmintest;
using namespace testsupport;

namespace {

// Takes companies through backup, restore and move, and judges each result by reopening the file
// and comparing table digests with the source. Local cases start from NewLocalCompany, which
// leaves a closed file with two sign-in rows in the test's own folder; the server case keeps its
// files in the server's data folder. TdbBackup reports failure by its result and an error text,
// while TdbRestore either throws or returns false, depending on a flag. The dialog tests drive
// TfrmBackUp, whose connection data is shared by all instances and must be set before a form is
// built. Answers to its messages are queued before the click that raises them.
std::unique_ptr<TIBDatabase> Connect(const QString& name, const QString& password = QStringLiteral("masterkey"))
{
    auto db = std::make_unique<TIBDatabase>();
    db->SetDatabaseName(name);
    db->Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + password;
    db->Open();
    return db;
}

// The data mover with its error log in the test's folder.
class BackupTestMover : public TdmMoveData {
public:
    explicit BackupTestMover(QString log) : FLog(std::move(log)) {}
    // Keeps anything the mover logs inside the temporary folder, so a run leaves no log elsewhere.
    QString GetErrorLogName() override { return FLog; }

private:
    QString FLog;
};

class BackupRestoreTest : public ::testing::Test {
protected:
    // The folder belongs to one test and is deleted with the fixture, so the same short names can
    // be used in each test without meeting.
    QString Path(const QString& name) const { return FDir.path() + QLatin1Char('/') + name; }
    // A new company on this computer with a few sign-in rows, closed again.
    QString NewLocalCompany(const QString& name)
    {
        TIBDatabase db;
        TdbCreate creator;
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(creator.CreateDatabase(&db, Path(name), false, LocalInfo()));
        // The two rows differ on purpose: the second has a serial number of blanks only, and no
        // address or handle. A plain backup carries both, while the silent command writes back
        // just the first.
        ExecOn(db, {QStringLiteral("insert into LOGIN (SERIAL_NUMBER, COMPUTER_NAME, LOGIN_TIME, USER_ID, IPADDRESS, HandleDB) "
                                   "values ('SN-1', 'PC1', '01/02/2026', 1, '10.0.0.1', 77)"),
                    QStringLiteral("insert into LOGIN (SERIAL_NUMBER, COMPUTER_NAME, USER_ID) values ('  ', 'PC2', 2)")});
        // Closed before the name is handed out, so that tests can copy the file or compare its
        // bytes with no connection changing it.
        db.Close();
        return Path(name);
    }
    QTemporaryDir FDir;
};

TEST_F(BackupRestoreTest, LocalCompanyBacksUpAndRestoresUnderANewNameWithEveryTableEqual)
{
    const QString source = NewLocalCompany(QStringLiteral("acme.gdb"));
    QString error;
    TdbBackup backup;
    // An empty server name means this computer, where an empty password is enough.
    ASSERT_TRUE(backup.BackupDatabase(QString(), source, Path(QStringLiteral("acme.gbk")), QStringLiteral("SYSDBA"), QString(),
                                      nullptr, error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    TdbRestore restore;
    QStringList lines;
    restore.OnOutputLine = [&](const QString& l) { lines << l; };
    ASSERT_TRUE(restore.RestoreDatabase(QString(), Path(QStringLiteral("copy.gdb")), Path(QStringLiteral("acme.gbk")),
                                        QStringLiteral("SYSDBA"), QString(), 8192, true, nullptr));
    EXPECT_GT(lines.size(), 20);
    // The callback must deliver the same lines, in the same order, as the list kept for later
    // reading.
    EXPECT_EQ(lines, restore.Output);
    // The restore builds the company under a hidden working name beside the target, and none may
    // be left after success. The Hidden filter is needed because names with a leading dot are
    // otherwise not listed.
    EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral(".copy.gdb.*restoring")}, QDir::Hidden | QDir::Files), QStringList());

    auto a = Connect(source);
    auto b = Connect(Path(QStringLiteral("copy.gdb")));
    const auto da = DigestTables(*a);
    const auto db = DigestTables(*b);
    // Guards the comparison below: two empty digests would also be equal.
    EXPECT_GT(da.size(), 100);
    // The table names are compared first, since the loop walks one side only and would miss a
    // table that exists just in the copy.
    EXPECT_EQ(da.keys(), db.keys());
    for (auto it = da.begin(); it != da.end(); ++it)
        EXPECT_EQ(it.value(), db.value(it.key())) << it.key().toStdString();
    // A direct backup keeps the sign-in rows, unlike the Backup command tested further down.
    EXPECT_EQ(da.value(QStringLiteral("LOGIN")).Rows, 2);

    // Names a clerk may type, relative to the working folder: a leading dash is a file, not a
    // switch of the backup tool; spaces and quotes go over as they stand.
    const QString hostile = QStringLiteral("-v it's \"old\".gbk");
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("acme.gbk")), Path(hostile)));
    const QString before = QDir::currentPath();
    // The backup name is passed without its folder, because only then does the argument itself
    // begin with a dash; a full path would begin with a slash.
    QDir::setCurrent(FDir.path());
    TdbRestore dashed;
    bool restored = false;
    // Caught here so that the working folder is put back even on failure. It belongs to the whole
    // process, and later tests would otherwise run in a folder that has been deleted.
    try {
        restored = dashed.RestoreDatabase(QString(), Path(QStringLiteral("-dash copy.gdb")), hostile, QStringLiteral("SYSDBA"),
                                          QString(), 8192, true, nullptr);
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(restored);
    auto c = Connect(Path(QStringLiteral("-dash copy.gdb")));
    EXPECT_EQ(DigestTables(*c).value(QStringLiteral("LOGIN")).Rows, 2);
}

TEST_F(BackupRestoreTest, RestoreNeverTouchesAnExistingOrOpenCompanyAndLeavesNothingHalfWritten)
{
    const QString source = NewLocalCompany(QStringLiteral("acme.gdb"));
    QString error;
    TdbBackup backup;
    ASSERT_TRUE(backup.BackupDatabase(QString(), source, Path(QStringLiteral("acme.gbk")), QString(), QString(), nullptr, error));
    // The whole content is kept, so that even a small write to the existing company would show.
    const QByteArray before = [&] { QFile f(source); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // Over the existing file: refused before the tool runs, State 2, the file unchanged.
    {
        TdbRestore restore;
        try {
            restore.RestoreDatabase(QString(), source, Path(QStringLiteral("acme.gbk")), QString(), QString(), 8192, true, nullptr);
            ADD_FAILURE() << "restored over an existing file";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Database name already exist !, please choose another name."));
        }
        EXPECT_EQ(restore.State, 2);
        // The same refusal with the error flag off: the answer is false and nothing is thrown.
        EXPECT_FALSE(restore.RestoreDatabase(QString(), source, Path(QStringLiteral("acme.gbk")), QString(), QString(), 8192,
                                             false, nullptr));
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before);
    }
    // A damaged backup file: the tool fails, no file under the target name nor the working name.
    {
        QFile bad(Path(QStringLiteral("bad.gbk")));
        bad.open(QIODevice::WriteOnly);
        QFile good(Path(QStringLiteral("acme.gbk")));
        good.open(QIODevice::ReadOnly);
        const QByteArray all = good.readAll();
        // The first half still begins like a proper backup, so the tool gets under way and fails
        // in the middle, when a partly written company could exist.
        bad.write(all.left(all.size() / 2));
        bad.close();
        TdbRestore restore;
        EXPECT_THROW(restore.RestoreDatabase(QString(), Path(QStringLiteral("half.gdb")), Path(QStringLiteral("bad.gbk")),
                                             QString(), QString(), 8192, true, nullptr),
                     Exception);
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("half.gdb"))));
        EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral(".half.gdb.*restoring")}, QDir::Hidden | QDir::Files), QStringList());
    }
    // Two restores onto one new name at once: one of them makes the company, the other is
    // refused, and the company is whole.
    {
        TdbRestore first, second;
        bool ok1 = false, ok2 = false;
        // The error flag is off so that the refusal comes back as false; an exception leaving a
        // std::thread would end the whole test program.
        auto run = [&](TdbRestore& r, bool& ok) {
            ok = r.RestoreDatabase(QString(), Path(QStringLiteral("twice.gdb")), Path(QStringLiteral("acme.gbk")), QString(), QString(),
                                   8192, false, nullptr);
        };
        std::thread a([&] { run(first, ok1); });
        std::thread b([&] { run(second, ok2); });
        a.join();
        b.join();
        // Ties each State to the other thread's result: if the first restore won, the second must
        // report 2, the state for a name already taken, and the other way round.
        EXPECT_EQ(first.State == 2, ok2);
        EXPECT_EQ(second.State == 2, ok1);
        // Different results mean exactly one winner, whichever thread was quicker.
        EXPECT_NE(ok1, ok2) << first.Output.join(QLatin1Char('\n')).toStdString() << "\n---\n"
                            << second.Output.join(QLatin1Char('\n')).toStdString();
        auto twice = Connect(Path(QStringLiteral("twice.gdb")));
        auto whole = Connect(source);
        // The loser must not have written into the winner's file, so the company is compared as a
        // whole and not just opened.
        EXPECT_EQ(DigestTables(*twice), DigestTables(*whole));
        // The wider pattern catches a working file of either restore.
        EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("*restoring")}, QDir::Hidden | QDir::Files), QStringList());
    }
    // Missing backup, missing folder, names without their extensions.
    {
        TdbRestore restore;
        EXPECT_THROW(restore.RestoreDatabase(QString(), Path(QStringLiteral("x.gdb")), Path(QStringLiteral("none.gbk")),
                                             QString(), QString(), 8192, true, nullptr),
                     Exception);
        try {
            restore.RestoreDatabase(QString(), Path(QStringLiteral("no/such/x.gdb")), Path(QStringLiteral("acme.gbk")), QString(),
                                    QString(), 8192, true, nullptr);
            ADD_FAILURE() << "restored into a missing folder";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("KESTROVA cannot find the folder,\rplease check for typing mistake."));
        }
        // The missing folders must not be created on the way to the refusal.
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("no"))));
        // The restore takes names ending in .gdb and .gbk only and treats others as a caller's
        // error. Adding the extension is left to callers, as the dialog does.
        EXPECT_THROW(restore.RestoreDatabase(QString(), Path(QStringLiteral("x.fdb")), Path(QStringLiteral("acme.gbk")),
                                             QString(), QString(), 8192, true, nullptr),
                     EAssertionFailed);
        EXPECT_THROW(restore.RestoreDatabase(QString(), Path(QStringLiteral("x.gdb")), Path(QStringLiteral("acme.bak")),
                                             QString(), QString(), 8192, true, nullptr),
                     EAssertionFailed);
    }
    // A backup of a missing file fails with its own message and the engine's reason.
    {
        TdbBackup b;
        // Unlike a restore, a failed backup does not throw: it returns false and puts its text in
        // the last argument.
        EXPECT_FALSE(b.BackupDatabase(QString(), Path(QStringLiteral("gone.gdb")), Path(QStringLiteral("g.gbk")), QString(),
                                      QString(), nullptr, error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to backup !, check file ") + Path(QStringLiteral("gone.gdb"))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("gone.gdb"))) << error.toStdString();
    }
}

TEST_F(BackupRestoreTest, ServerCompanyWithTwoUsersBacksUpAndRestores)
{
    TestFirebirdServer server;
    server.Start();
    // Creation, backup and restore all take the password in its stored form. Connect passes a
    // plain one straight to the database, so the two forms must not be mixed.
    const QString stored = StoredServerPassword(TestFirebirdServer::SysdbaPassword());
    TDBInfo info = LocalInfo();
    info.IsLocal = false;
    info.ServerPassword = stored;
    // Server and file are joined with a colon for a connection but given separately to backup and
    // restore.
    const QString serverName = QStringLiteral("localhost/%1").arg(server.Port());
    // A path on the server's disk. The server runs on this machine, so the test can also look at
    // the file directly.
    const QString file = server.DataFolder() + QStringLiteral("/acme.gdb");
    {
        TIBDatabase db;
        TdbCreate creator;
        ASSERT_TRUE(creator.CreateDatabase(&db, serverName + QLatin1Char(':') + file, false, info));
        db.Close();
    }
    // Two users at once, each with work the other cannot see until it is committed.
    auto u1 = Connect(serverName + QLatin1Char(':') + file);
    auto u2 = Connect(serverName + QLatin1Char(':') + file);
    TIBTransaction t1, t2;
    for (auto [db, tr] : {std::pair{u1.get(), &t1}, std::pair{u2.get(), &t2}}) {
        // With nowait a lock conflict fails at once instead of hanging the test, and rec_version
        // lets a reader take the last committed version while another user has changes open.
        tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr->SetDefaultDatabase(db);
        tr->StartTransaction();
    }
    TIBSQL q1, q2;
    q1.SetDatabase(u1.get());
    q1.SetTransaction(&t1);
    q2.SetDatabase(u2.get());
    q2.SetTransaction(&t2);
    q1.SetSQLText(QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('USER ONE', 1)"));
    q1.ExecQuery();
    q2.SetSQLText(QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('USER TWO', 2)"));
    q2.ExecQuery();
    // User one has inserted but not committed, so user two counts 0; after both commits the count
    // below is 2.
    EXPECT_EQ(Rows(*u2, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = 'USER ONE'")), QStringList{"0"});
    t1.Commit();
    t2.Commit();
    EXPECT_EQ(Rows(*u1, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME like 'USER %'")), QStringList{"2"});

    // Backed up while both users stay connected, restored on the server under a new name.
    QString error;
    TdbBackup backup;
    // Written and read on the server's side, which is why it lies in the server's folder and not
    // in the test's own.
    const QString gbk = server.DataFolder() + QStringLiteral("/acme.gbk");
    ASSERT_TRUE(backup.BackupDatabase(serverName, file, gbk, QStringLiteral("SYSDBA"), stored, nullptr, error)) << error.toStdString();
    TdbRestore restore;
    const QString copy = server.DataFolder() + QStringLiteral("/acme-copy.gdb");
    ASSERT_TRUE(restore.RestoreDatabase(serverName, copy, gbk, QStringLiteral("SYSDBA"), stored, 8192, true, nullptr))
        << restore.Output.join(QLatin1Char('\n')).toStdString();
    auto restored = Connect(serverName + QLatin1Char(':') + copy);
    // Taken over the first user's connection, which stayed open throughout, so the committed rows
    // of both users are part of the comparison.
    const auto da = DigestTables(*u1);
    const auto dr = DigestTables(*restored);
    EXPECT_EQ(da.keys(), dr.keys());
    for (auto it = da.begin(); it != da.end(); ++it)
        EXPECT_EQ(it.value(), dr.value(it.key())) << it.key().toStdString();
    EXPECT_EQ(dr.value(QStringLiteral("UPGRADE")).Rows, da.value(QStringLiteral("UPGRADE")).Rows);

    // Again onto the same name: the server's tool refuses, the copy stays as it is.
    TdbRestore again;
    try {
        again.RestoreDatabase(serverName, copy, gbk, QStringLiteral("SYSDBA"), stored, 8192, true, nullptr);
        ADD_FAILURE() << "restored over an existing server file";
    } catch (const Exception& e) {
        // The wording comes from the server's tool, so only the presence of a message is checked.
        EXPECT_FALSE(e.Message().isEmpty());
    }
    // The earlier digest serves as the reference; a refused restore must leave every table as it
    // was.
    EXPECT_EQ(DigestTables(*restored), dr);
    // A wrong password: a clear error, no file.
    TdbRestore refused;
    EXPECT_THROW(refused.RestoreDatabase(serverName, server.DataFolder() + QStringLiteral("/x.gdb"), gbk, QStringLiteral("SYSDBA"),
                                         StoredServerPassword(QStringLiteral("wrong")), 8192, true, nullptr),
                 Exception);
    EXPECT_FALSE(QFileInfo::exists(server.DataFolder() + QStringLiteral("/x.gdb")));
    // A damaged backup file: the server's tool stops part-way; no half-written company is left
    // under the target name, and a later restore onto that name works.
    {
        QFile good(gbk);
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray all = good.readAll();
        QFile bad(server.DataFolder() + QStringLiteral("/bad.gbk"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(all.left(all.size() / 2));
        bad.close();
        const QString half = server.DataFolder() + QStringLiteral("/half.gdb");
        TdbRestore damaged;
        try {
            damaged.RestoreDatabase(serverName, half, bad.fileName(), QStringLiteral("SYSDBA"), stored, 8192, true, nullptr);
            ADD_FAILURE() << "a damaged backup restored: " << damaged.Output.join(QLatin1Char('\n')).toStdString();
        } catch (const Exception& e) {
            // The text must tell the user that the backup file is at fault.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("damaged or incomplete"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(half));
        TdbRestore whole;
        // The same target name is used again. Anything left from the failed attempt would make
        // this restore refuse it as taken.
        EXPECT_TRUE(whole.RestoreDatabase(serverName, half, gbk, QStringLiteral("SYSDBA"), stored, 8192, true, nullptr))
            << whole.Output.join(QLatin1Char('\n')).toStdString();
    }

    // The restored copy moved again, from the server into a fresh company on this computer.
    TMoveDataUnit unit;
    // The target is a new local file, while ConnectionData describes the server the source is read
    // from.
    unit.TargetPath = Path(QStringLiteral("moved.gdb"));
    unit.ConnectionData = info;
    unit.SourceName = serverName + QLatin1Char(':') + copy;
    // Called when a mover is needed, so the unit works with the subclass and its log stays in this
    // folder.
    unit.MakeMover = [this] { return std::make_unique<BackupTestMover>(Path(QStringLiteral("Import.err"))); };
    ASSERT_TRUE(unit.Execute());
    auto moved = Connect(Path(QStringLiteral("moved.gdb")));
    const auto dm = DigestTables(*moved);
    // Used only for its list of tables, so the comparison covers what the mover copies and not
    // every table of a new company.
    TdmMoveData order;
    order.FillTableList();
    int compared = 0;
    // TEMPLATE is added by hand because the list does not supply it, yet its content must arrive
    // too.
    for (const QString& table : order.Tables() + QStringList{QStringLiteral("TEMPLATE")}) {
        // The list may name tables this source does not have; they offer nothing to compare.
        if (!dr.contains(table))
            continue;
        ++compared;
        EXPECT_EQ(dm.value(table), dr.value(table)) << table.toStdString();
    }
    // Keeps the skip above from emptying the loop and letting the test pass without comparing
    // much.
    EXPECT_GT(compared, 100);
    EXPECT_EQ(Rows(*moved, QStringLiteral("select OBJECTNAME from UPGRADE where OBJECTNAME like 'USER %' order by 1")),
              (QStringList{"USER ONE", "USER TWO"}));
}

TEST_F(BackupRestoreTest, SilentBackupCommandToTwoFilesKeepsTheSignInRows)
{
    const QString source = NewLocalCompany(QStringLiteral("acme.gdb"));
    // The commands go back to what they were when the test ends.
    struct Installed {
        // Setting a command returns the one it replaces, so a do-nothing command is installed just
        // to get hold of the earlier one. The destructor puts both back, even when an ASSERT
        // leaves the test early.
        TDataFileCommand Backup = SetDataFileCommand(DataFileCommand::Backup, [](TDLLData&) { return 0; });
        TDataFileCommand Restore = SetDataFileCommand(DataFileCommand::Restore, [](TDLLData&) { return 0; });
        ~Installed()
        {
            SetDataFileCommand(DataFileCommand::Backup, Backup);
            SetDataFileCommand(DataFileCommand::Restore, Restore);
        }
    } installed;
    // Must come after the object above, whose do-nothing commands would otherwise replace the ones
    // registered here.
    RegisterBackupRestoreCommands();
    auto db = Connect(source);
    TDLLData data;
    data.Database = db.get();
    data.DBInfo = LocalInfo();
    data.DBInfo.DatabaseName = source;
    data.Silent = 1;
    // Given without an extension and written as one.gbk; the second name already has one in
    // capitals, which is recognised and kept.
    data.BackupFileName = Path(QStringLiteral("one"));
    data.BackupFileName2 = Path(QStringLiteral("two.GBK"));
    EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::Backup, data), 0);
    EXPECT_GT(QFileInfo(Path(QStringLiteral("one.gbk"))).size(), 0);
    EXPECT_GT(QFileInfo(Path(QStringLiteral("two.GBK"))).size(), 0);
    // The sign-in rows are back, but the one with a blank serial number.
    EXPECT_EQ(Rows(*db, QStringLiteral("select SERIAL_NUMBER, COMPUTER_NAME, USER_ID, IPADDRESS, HandleDB from LOGIN")),
              QStringList{QStringLiteral("SN-1|PC1|1|10.0.0.1|77")});
    // The backup carries no sign-in rows.
    TdbRestore restore;
    ASSERT_TRUE(restore.RestoreDatabase(QString(), Path(QStringLiteral("r.gdb")), Path(QStringLiteral("one.gbk")), QString(),
                                        QString(), 8192, true, nullptr));
    auto r = Connect(Path(QStringLiteral("r.gdb")));
    EXPECT_EQ(Rows(*r, QStringLiteral("select count(*) from LOGIN")), QStringList{"0"});

    // A failing silent backup answers 1 and still writes the sign-in rows back.
    data.DBInfo.DatabaseName = Path(QStringLiteral("gone.gdb"));
    // An empty second name asks for a single file.
    data.BackupFileName2.clear();
    EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::Backup, data), 1);
    EXPECT_EQ(Rows(*db, QStringLiteral("select count(*) from LOGIN")), QStringList{"1"});
}

TEST_F(BackupRestoreTest, RestoreDialogAsksForItsFieldsAndHandsBackTheRestoredName)
{
    const QString source = NewLocalCompany(QStringLiteral("acme.gdb"));
    QString error;
    TdbBackup backup;
    ASSERT_TRUE(backup.BackupDatabase(QString(), source, Path(QStringLiteral("acme.gbk")), QString(), QString(), nullptr, error));

    // Shared by all dialogs, so it is set afresh here; otherwise values from an earlier test would
    // reach this form.
    TfrmBackUp::DBInfo() = LocalInfo();
    TfrmBackUp form;
    form.AfterConstruction();
    form.Setup(3, false, nullptr, QString(), QString());
    EXPECT_EQ(form.Caption(), QStringLiteral("Restore Database"));
    EXPECT_EQ(form.gboxDirectory()->title(), QStringLiteral("Restore from"));
    EXPECT_EQ(form.gboxDatabase()->title(), QStringLiteral("To"));
    // Needed before the visibility checks, because a control in a window that is not shown never
    // counts as visible.
    form.show();
    // A remote file cannot be picked from this computer's folders, so the search button gives way
    // to the server name.
    form.rbtRemote()->click();
    EXPECT_TRUE(form.editServerName()->isVisible());
    EXPECT_FALSE(form.btnfileSearch()->isVisible());
    form.rbtLocal()->click();
    EXPECT_FALSE(form.editServerName()->isVisible());

    ScriptedDialogs dialogs;
    struct Case { QString file, target; QString message; };
    // Checked in this order: the backup file first, then the target, where blanks count as empty,
    // and last whether the target already exists. The third case names the source company itself.
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("Field \"Restore from\" must have a value")},
        {Path(QStringLiteral("acme")), QStringLiteral("  "), QStringLiteral("Field \"To\" must have a value")},
        {Path(QStringLiteral("acme")), source, QStringLiteral("Database name already exist !, please choose another name.")},
    };
    for (const Case& c : cases) {
        form.editDirectory()->setText(c.file);
        form.editDBName()->setText(c.target);
        // Queued before the click, since the message is modal and has to be answered while the
        // click is still being handled.
        dialogs.Answer(mrOk);
        QTest::mouseClick(form.btnOK(), Qt::LeftButton);
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        // Messages pile up over the cases, so only the last one belongs to the current click.
        EXPECT_TRUE(dialogs.Messages().last().contains(c.message)) << dialogs.Messages().last().toStdString();
        // With no result set the dialog stays open, and the enabled button lets the user correct
        // the field and try again.
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_TRUE(form.btnOK()->isEnabled());
    }
    // Names get their extensions; success is told and the connection data names the new file.
    form.editDirectory()->setText(Path(QStringLiteral("acme")));
    form.editDBName()->setText(Path(QStringLiteral("restored")));
    dialogs.Answer(mrOk);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Restore succeeded"));
    // The caller learns which company to open from the shared data, with the extension added:
    // restored becomes restored.gdb.
    EXPECT_EQ(TfrmBackUp::DBInfo().DatabaseName, Path(QStringLiteral("restored.gdb")));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("restored.gdb"))));
}

} // namespace

namespace {

TEST_F(BackupRestoreTest, BackupDialogOfTheOpenCompany)
{
    const QString source = NewLocalCompany(QStringLiteral("acme.gdb"));
    auto db = Connect(source);
    TDBInfo info = LocalInfo();
    info.DatabaseName = source;
    TfrmBackUp::DBInfo() = info;
    TfrmBackUp form;
    form.AfterConstruction();
    // Mode 2 gives the backup form of the same window; 1 and 3, used in the other tests, give the
    // restore form.
    form.Setup(2, false, db.get(), QString(), QString());
    form.show();
    EXPECT_EQ(form.Caption(), QStringLiteral("Back up Database"));
    EXPECT_EQ(form.gboxDirectory()->title(), QStringLiteral("Backup to"));
    // The company is named by the connection data: no database or location to choose.
    EXPECT_FALSE(form.gboxDatabase()->isVisible());
    EXPECT_FALSE(form.gbLocation()->isVisible());

    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("File Name has not been entered"));
    // A missing file name must leave the dialog open for another attempt.
    EXPECT_EQ(form.ModalResult(), mrNone);

    form.editDirectory()->setFocus();
    // Typed key by key, then confirmed with Return from within the field, to follow the keyboard
    // path and not just the button.
    QTest::keyClicks(form.editDirectory(), Path(QStringLiteral("daily")));
    dialogs.Answer(mrOk);
    QTest::keyClick(form.editDirectory(), Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Back up succeeded"));
    EXPECT_GT(QFileInfo(Path(QStringLiteral("daily.gbk"))).size(), 0);
    EXPECT_EQ(form.ModalResult(), mrOk);
    // The dialog treats sign-in rows as the silent command does: two before, one after, because
    // the row with a blank serial number is not written back.
    EXPECT_EQ(Rows(*db, QStringLiteral("select count(*) from LOGIN")), QStringList{"1"});
}

// In an Indonesian installation the examples under the file names are Indonesian, from the
// dialog's language file, like the rest of the dialog.
TEST_F(BackupRestoreTest, TheBackupDialogsExamplesAreIndonesian)
{
    // Must exist before the form is built, so that the form takes its texts in that language, and
    // must last until the checks are done.
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmBackUp::DBInfo() = LocalInfo();
    TfrmBackUp form;
    form.AfterConstruction();
    form.Setup(1, false, nullptr, QString(), QString());
    form.show();
    QStringList examples;
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(QStringLiteral("/home/data/")))
            examples << label->text();
    // The order in which child labels are found is not part of the check, so the list is sorted:
    // nvr.gbk comes before nvr.gdb.
    examples.sort();
    EXPECT_EQ(examples, (QStringList{QStringLiteral("contoh: /home/data/nvr.gbk"), QStringLiteral("contoh: /home/data/nvr.gdb")}));
    EXPECT_EQ(form.Caption(), QStringLiteral("Pulihkan Database"));
    EXPECT_EQ(form.gboxDirectory()->title(), QStringLiteral("Pulihkan dari"));
    EXPECT_EQ(form.gboxDatabase()->title(), QStringLiteral("Ke"));
}

} // namespace
