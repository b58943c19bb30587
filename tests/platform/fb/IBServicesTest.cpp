// The services manager: backup with verbose lines, validation, server properties, on the
// embedded engine and through a private server on loopback; failures as clear errors.
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "fb/IBServices.h"
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace testsupport;

namespace {

// Opens the database with a connection and transaction of its own and reads a single count. The
// table name is pasted into the SQL as it stands, so pass a plain identifier. Nothing is closed by
// hand: the locals go in reverse order, the query before its transaction and the transaction
// before the database, so keep them declared in this order.
int SvcTestCount(const QString& path, const QString& table)
{
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select count(*) from ") + table);
    q.ExecQuery();
    return q.Fields(0).AsInteger();
}

// gbak restore by hand, to prove the backup file is a real one.
bool SvcTestRestore(const QString& gbk, const QString& target)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -c gbak creates the target and refuses a database that already exists, so each call
    // needs a fresh path.
    p.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), gbk, target});
    p.waitForFinished(120000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Works on the names alone and attaches to nothing, so it needs no engine or server.
TEST(IBServicesTest, NamesOfServiceManagerAndDatabase)
{
    TIBBackupService svc;
    EXPECT_EQ(svc.ServiceManagerName(), QStringLiteral("service_mgr"));
    svc.SetServerName(QStringLiteral("myserver/3050"));
    EXPECT_EQ(svc.ServiceManagerName(), QStringLiteral("myserver/3050:service_mgr"));

    // A server is split off at the first colon that follows it, and later colons belong to the
    // path: "myserver/3050:D:\Data\ACME.GDB" gives "myserver/3050" and keeps the drive's colon in
    // "D:\Data\ACME.GDB". Without a server the whole name is the path.
    const struct { const char* name; const char* server; const char* path; } cases[] = {
        {"myserver/3050:D:\\Data\\ACME.GDB", "myserver/3050", "D:\\Data\\ACME.GDB"},
        {"localhost:/srv/acme.gdb", "localhost", "/srv/acme.gdb"},
        {"/home/a/acme.gdb", "", "/home/a/acme.gdb"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so a value left from the case before can't satisfy this
        // one.
        QString server, path;
        SplitServiceDatabaseName(QString::fromUtf8(c.name), server, path);
        EXPECT_EQ(server, QString::fromUtf8(c.server)) << c.name;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.name;
    }
}

TEST(IBServicesTest, EmbeddedBackupWritesVerboseLinesAndARestorableFile)
{
    TempCompany company;
    const QString gbk = company.FileInFolder(QStringLiteral("acme.gbk"));
    TIBBackupService svc;
    svc.Attach();
    svc.DatabaseName = company.Path();
    svc.BackupFile = {gbk};
    svc.Verbose = true;
    QStringList seen;
    int waits = 0;
    // The callback gathers the same lines that WaitForEnd returns; comparing the two lists below
    // shows that none is lost, doubled or out of order on either way.
    svc.OnOutputLine = [&](const QString& line) { seen << line; };
    svc.OnWait = [&] { ++waits; };
    svc.ServiceStart();
    const QStringList lines = svc.WaitForEnd();
    svc.Detach();
    EXPECT_TRUE(svc.Eof());
    EXPECT_EQ(lines, seen);
    // A floor, not an exact count, since the number of lines depends on what the database holds.
    EXPECT_GT(lines.size(), 20);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("closing file, committing, and finishing")))
        << lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo(gbk).size() > 0);

    const QString restored = company.FileInFolder(QStringLiteral("restored.fdb"));
    ASSERT_TRUE(SvcTestRestore(gbk, restored));
    // RDB$RELATIONS lists the tables and views, system ones included, so equal counts show that
    // the definitions came through the backup and the restore. The rows of the company's own
    // tables are not compared.
    EXPECT_EQ(SvcTestCount(restored, QStringLiteral("RDB$RELATIONS")), SvcTestCount(company.Path(), QStringLiteral("RDB$RELATIONS")));
}

TEST(IBServicesTest, QuietBackupInRepairModeEndsWithoutLines)
{
    TempCompany company;
    const QString gbk = company.FileInFolder(QStringLiteral("quiet.gbk"));
    TIBBackupService svc;
    svc.Attach();
    svc.DatabaseName = company.Path();
    svc.BackupFile = {gbk};
    svc.Options = TIBBackupService::IgnoreChecksums | TIBBackupService::IgnoreLimbo | TIBBackupService::NoGarbageCollection;
    // Verbose is left unset, so WaitForEnd has to notice the end of the job without a line to go
    // by. An empty list alone would not prove that a backup was made, hence the check of the
    // file's size.
    svc.ServiceStart();
    EXPECT_TRUE(svc.WaitForEnd().isEmpty());
    EXPECT_GT(QFileInfo(gbk).size(), 0);
}

TEST(IBServicesTest, FailuresAreClearErrors)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/missing.fdb");
    TempCompany company;
    struct Case {
        const char* what;
        QString database;
        QString backupFile;
        const char* expected; // part of the message
    };
    // Each case has one fault only: a missing database with a usable target, then a good database
    // with an unusable target. The expected text is the name of the file at fault, so the message
    // has to say which of the two it was.
    const Case cases[] = {
        {"missing database file", missing, dir.path() + QStringLiteral("/a.gbk"), "missing.fdb"},
        {"backup into a folder that does not exist", company.Path(), dir.path() + QStringLiteral("/no/such/folder/a.gbk"), "a.gbk"},
    };
    for (const Case& c : cases) {
        TIBBackupService svc;
        svc.Attach();
        svc.DatabaseName = c.database;
        svc.BackupFile = {c.backupFile};
        svc.Verbose = true;
        // Starting and waiting stand in one try because the error may come from either call.
        try {
            svc.ServiceStart();
            svc.WaitForEnd();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EIBInterBaseError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.Message().toStdString();
        }
        // The service must count as ended after a failure too, or a caller reading until Eof would
        // not stop.
        EXPECT_TRUE(svc.Eof()) << c.what;
        svc.Detach();
    }
    // The failed backup must not have created the database it was asked to read.
    EXPECT_FALSE(QFile::exists(missing));

    // Empty names are refused before anything starts.
    TIBBackupService empty;
    // Attached first, so that the empty names are the only reason left for the refusal.
    // EIBClientError marks these refusals, while the failed jobs above raise EIBInterBaseError.
    empty.Attach();
    EXPECT_THROW(empty.ServiceStart(), EIBClientError);
    TIBValidationService val;
    EXPECT_THROW(val.ServiceStart(), EIBClientError);
    val.DatabaseName = company.Path();
    EXPECT_THROW(val.ServiceStart(), EIBClientError); // not attached
}

TEST(IBServicesTest, ValidationOfAHealthyAndOfAMissingDatabase)
{
    TempCompany company;
    {
        TIBValidationService svc;
        svc.Attach();
        svc.DatabaseName = company.Path();
        svc.Options = TIBValidationService::ValidateDB | TIBValidationService::ValidateFull;
        svc.ServiceStart();
        const QStringList lines = svc.WaitForEnd();
        // A healthy file reports no error counts.
        EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("errors"), Qt::CaseInsensitive))
            << lines.join(QLatin1Char('\n')).toStdString();
    }
    {
        TIBValidationService svc;
        svc.Attach();
        svc.DatabaseName = company.FileInFolder(QStringLiteral("gone.fdb"));
        // Asking for mending must not turn a missing file into anything but an error.
        svc.Options = TIBValidationService::ValidateDB | TIBValidationService::MendDB | TIBValidationService::IgnoreChecksum;
        EXPECT_THROW({
            svc.ServiceStart();
            svc.WaitForEnd();
        }, EIBInterBaseError);
    }
    // The company still opens and is whole after a validation.
    EXPECT_GT(SvcTestCount(company.Path(), QStringLiteral("RDB$RELATIONS")), 0);
}

TEST(IBServicesTest, ThroughAServerOnLoopback)
{
    TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/acme.fdb");
    ASSERT_TRUE(QFile::copy(TemplateCompanyPath(), file));
    // QFile::copy carries over the template's permissions, so a read-only template would leave a
    // copy that can't be written.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The port follows the host after a slash, so port 3051 would give "localhost/3051".
    const QString serverName = QStringLiteral("localhost/%1").arg(server.Port());
    const QStringList login{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestFirebirdServer::SysdbaPassword()};

    TIBServerProperties props;
    props.SetServerName(serverName);
    props.SetParams(login);
    props.Attach();
    props.Fetch();
    // Ties the test to a 3.0 server; running it against another release means changing this text.
    EXPECT_TRUE(props.ServerVersion.contains(QStringLiteral("3.0"))) << props.ServerVersion.toStdString();
    EXPECT_FALSE(props.ServerImplementation.isEmpty());

    TIBBackupService svc;
    svc.SetServerName(serverName);
    svc.SetParams(login);
    svc.Attach();
    svc.DatabaseName = file;
    // The server opens both paths, not the client. The size check below works because on loopback
    // both see the same disk.
    svc.BackupFile = {server.DataFolder() + QStringLiteral("/acme.gbk")};
    svc.Verbose = true;
    svc.ServiceStart();
    EXPECT_GT(svc.WaitForEnd().size(), 20);
    svc.Detach();
    EXPECT_GT(QFileInfo(server.DataFolder() + QStringLiteral("/acme.gbk")).size(), 0);

    // A bad path on the server: the server's message, not a crash.
    svc.Attach();
    // The same object is attached again after Detach without setting the server name or login
    // anew, so both must outlast a detach.
    svc.DatabaseName = server.DataFolder() + QStringLiteral("/nowhere/acme.fdb");
    svc.BackupFile = {server.DataFolder() + QStringLiteral("/b.gbk")};
    EXPECT_THROW({
        svc.ServiceStart();
        svc.WaitForEnd();
    }, EIBInterBaseError);
    svc.Detach();

    // A wrong password is refused at attach.
    TIBBackupService refused;
    refused.SetServerName(serverName);
    refused.SetParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=wrong")});
    EXPECT_THROW(refused.Attach(), EIBInterBaseError);
    EXPECT_FALSE(refused.Active());

    // A closed port is refused at attach.
    TIBBackupService closed;
    closed.SetServerName(QStringLiteral("localhost/%1").arg(TestFirebirdServer::FreePort()));
    // The login is the right one, which leaves the port as the only cause for the refusal.
    closed.SetParams(login);
    EXPECT_THROW(closed.Attach(), EIBInterBaseError);
}
