// The server-not-ready diagnosis: the configuration reader, the connection table, and the
// lines added for a host that does not exist and for a port nobody listens on.
#include "DbAdminFixture.h"
#include "dbadmin/NvServerError.h"
#include "fb/IBError.h"
#include "support/FirebirdServer.h"
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace dbadmintest;

namespace {

// Each line is parsed on its own, so a case shows what that line alone yields: one entry or none.
TEST(FirebirdConfigFileTest, EntriesOfTheLines)
{
    // A null key marks a line that must give no entry. That differs from an empty value:
    // "DatabaseAccess =" still makes an entry, with "" as its value, while "= 3050" has no key and
    // is dropped.
    struct Case { const char* line; const char* key; const char* value; };
    // The cases fix the order of cutting: text from # on goes first, then the line is split at the
    // first equals sign only, so "Path = /a=b" keeps "/a=b" whole. Blanks around key and value are
    // removed.
    const Case cases[] = {
        {"RemoteServicePort = 3051   # the program's port", "RemoteServicePort", "3051"},
        {"  IpcName=FIREBIRD", "IpcName", "FIREBIRD"},
        {"DatabaseAccess =", "DatabaseAccess", ""},
        {"= 3050", nullptr, nullptr},
        {"# RemoteServiceName = gds_db", nullptr, nullptr},
        {"no equals sign here", nullptr, nullptr},
        {"Path = /a=b", "Path", "/a=b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TNvFirebirdConfigFile file;
        file.Parse({QString::fromLatin1(c.line)});
        if (!c.key) {
            EXPECT_TRUE(file.Entries().empty());
            continue;
        }
        // Must be an ASSERT, since the next lines index entry 0.
        ASSERT_EQ(file.Entries().size(), 1u);
        EXPECT_EQ(file.Entries()[0].Key, QLatin1String(c.key));
        EXPECT_EQ(file.Entries()[0].Value, QLatin1String(c.value));
    }
}

TEST(FirebirdConfigFileTest, FileOfAFolderAndKeysWithoutCase)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Firebird.Conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The port key appears twice in different case. Lookup ignores case, so both lines match and
    // the earlier one, 3051, wins over 9999.
    f.write("# comment\nremoteserviceport = 3051 # ours\nRemoteServiceName = gds_db\nRemoteServicePort = 9999\n");
    // Closing flushes the buffered text to disk; before that Load could read an empty file.
    f.close();
    TNvFirebirdConfig config;
    config.Load(dir.path());
    int port = 0;
    QString name;
    EXPECT_TRUE(config.GetRemoteServicePort(port));
    EXPECT_EQ(port, 3051) << "the first entry of a key counts";
    EXPECT_TRUE(config.GetRemoteServiceName(name));
    EXPECT_EQ(name, QStringLiteral("gds_db"));

    TNvFirebirdConfig empty;
    // The temporary folder lives until the end of this statement, so Load sees a folder that
    // exists but holds no configuration.
    empty.Load(QTemporaryDir().path());
    EXPECT_FALSE(empty.GetRemoteServicePort(port));
}

TEST(NetstatTest, TableRowsAddressesAndLookups)
{
    // The address is a hex number with its lowest byte first: 0x0100007F gives 7F, 00, 00, 01,
    // thus 127.0.0.1. Each part after the first is padded with blanks to three places.
    EXPECT_EQ(TNvNetstat::AddressText(0x0100007F), QStringLiteral("127.  0.  0.  1"));
    EXPECT_EQ(TNvNetstat::AddressText(0x6401A8C0), QStringLiteral("192.168.  1.100"));
    TNvNetstat n;
    n.ParseTable(QStringLiteral(
                     "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                     "   0: 0100007F:0BEB 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 123 1\n"
                     "   1: 6401A8C0:D431 0101A8C0:0BEB 01 00000000:00000000 00:00000000 00000000     0        0 456 1\n"),
                 false);
    // Three lines of text give two rows, as the heading is not counted.
    ASSERT_EQ(n.Rows().size(), 2u);
    // Ports, unlike addresses, are read as plain hex: 0BEB is 11 * 256 + 235 = 3051.
    EXPECT_EQ(n.Rows()[0].LocalPort, 3051);
    EXPECT_EQ(n.Rows()[0].RemotePort, 0) << "no remote port without a remote address";
    EXPECT_EQ(n.Rows()[0].State, 10);
    EXPECT_EQ(n.Rows()[1].RemoteAddress, QStringLiteral("192.168.  1.  1"));
    EXPECT_EQ(n.Rows()[1].RemotePort, 3051);
    ASSERT_NE(n.FindByLocalPort(3051), nullptr);
    // Row 0 has a zero port only on its remote side, which a local lookup must not match.
    EXPECT_EQ(n.FindByLocalPort(0), nullptr);
    EXPECT_EQ(n.FindByProcessName(QStringLiteral("firebird")), nullptr) << "no process names in the plain table";
}

// The network error of a connection attempt to the database name.
EIBError NetworkError(const QString& databaseName)
{
    TIBDatabase db;
    db.SetDatabaseName(databaseName);
    db.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
    try {
        db.Open();
    } catch (const EIBError& e) {
        return e;
    }
    ADD_FAILURE() << "connected to " << databaseName.toStdString();
    // Reached only after an unexpected connection. ADD_FAILURE does not leave the function, so a
    // value is still needed; it carries no codes, and the callers' check for the network code
    // stops them.
    return EIBError(QString(), 0, {});
}

QStringList LinesAfterTheFirst(const Exception& e)
{
    // Splitting even an empty message gives one element, so removeFirst always has something to
    // remove.
    QStringList lines = e.Message().split(QLatin1Char('\n'));
    lines.removeFirst();
    return lines;
}

TEST(ServerDiagnosisTest, UnknownHostIsNotFoundAndCannotBePinged)
{
    // The .invalid domain is reserved and is not meant to resolve on any network.
    const QString host = QStringLiteral("kestrova-no-such-host.invalid");
    EIBError e = NetworkError(host + QStringLiteral(":/data/shop.gdb"));
    ASSERT_TRUE(e.HasGDSCode(IBErrorCodes::NetworkError)) << e.Message().toStdString();
    // A one-line text replaces the client's own message, so everything after the first line comes
    // from the diagnosis.
    e.SetMessage(QStringLiteral("Server not ready"));
    TNvServerError diagnosis;
    diagnosis.Diagnose(host, false, e);
    EXPECT_EQ(e.Message().split(QLatin1Char('\n')).first(), QStringLiteral("Server not ready"));
    EXPECT_EQ(LinesAfterTheFirst(e), (QStringList{QStringLiteral("> Host %1 not Found").arg(host),
                                                  QStringLiteral("> Unable to ping %1").arg(host)}));
}

TEST(ServerDiagnosisTest, ClosedPortIsRefused)
{
    // The test relies on this port staying unused until the last connection attempt is over.
    const int port = testsupport::TestFirebirdServer::FreePort();
    EIBError e = NetworkError(QStringLiteral("127.0.0.1/%1:/data/shop.gdb").arg(port));
    ASSERT_TRUE(e.HasGDSCode(IBErrorCodes::NetworkError)) << e.Message().toStdString();
    const QString original = e.Message();
    // The server as the clerk may type it: its name alone, or with the port after a slash.
    for (const QString& typed : {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1/%1").arg(port),
                                 QStringLiteral(" 127.0.0.1/%1 ").arg(port)}) {
        // Diagnose appends to the error it is given, so each spelling starts from a fresh copy;
        // otherwise the lines would pile up.
        EIBError copy = e;
        TNvServerError diagnosis;
        diagnosis.SetPort(port);
        diagnosis.Diagnose(typed, false, copy);
        EXPECT_TRUE(copy.Message().startsWith(original)) << typed.toStdString();
        // The original may span several lines. With two line breaks it has three lines: the helper
        // drops the first and mid(2) the other two, leaving just the added ones.
        EXPECT_EQ(LinesAfterTheFirst(copy).mid(original.count(QLatin1Char('\n'))),
                  (QStringList{QStringLiteral("> Please ensure that your firebird on Server 127.0.0.1 can listen on port %1").arg(port),
                               QStringLiteral("> Your computer may be behind Firewall")}))
            << typed.toStdString();
    }
}

TEST(ServerDiagnosisTest, PingTakesTheTypedNameAsOneHostNeverAsOptions)
{
    // A ping of our own that answers for any host and tells which arguments it was given.
    QTemporaryDir bin;
    QFile fake(bin.path() + QStringLiteral("/ping"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // printf repeats its format for each argument, so the first output line shows every argument
    // closed by a bar. The second line imitates a reply.
    fake.write("#!/bin/sh\nprintf '%s|' \"$@\"; echo\necho '64 bytes from host'\n");
    fake.close();
    fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Our folder goes in front so that this ping is found before the system's; the old path stays
    // behind it for other programs.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    TNvServerError d;
    EXPECT_TRUE(d.Ping(QStringLiteral("shop-server")));
    // The substitute answers whatever it is given, so a false result must come from Ping itself.
    // The last name has leading blanks, which a look at the first character alone would miss.
    for (const QString& hostile : {QStringLiteral("-f"), QStringLiteral("-c 100000 shop-server"), QStringLiteral("  -i 0 x")})
        EXPECT_FALSE(d.Ping(hostile)) << hostile.toStdString();
    QStringList output;
    ASSERT_TRUE(TNvWinExec::Run(QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("a \"b\" c")},
                                QString(), output));
    // Three bars prove three arguments: the last was neither split at its blanks nor stripped of
    // its quotes.
    EXPECT_EQ(output.value(0), QStringLiteral("-c|2|a \"b\" c|"));
    // The environment belongs to the whole process, so later tests would otherwise search a
    // deleted folder.
    qputenv("PATH", path);
}

TEST(ServerDiagnosisTest, OtherErrorsAreLeftAlone)
{
    // This is a database error too, but without the network code, so the type alone must not
    // trigger a diagnosis.
    EIBError lock(QStringLiteral("lock conflict on no wait transaction"), -901, {IBErrorCodes::LockConflict});
    Exception plain(QStringLiteral("plain"));
    TNvServerError diagnosis;
    diagnosis.Diagnose(QStringLiteral("server"), false, lock);
    diagnosis.Diagnose(QStringLiteral("server"), false, plain);
    EXPECT_EQ(lock.Message(), QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_EQ(plain.Message(), QStringLiteral("plain"));
    EXPECT_TRUE(diagnosis.Messages().isEmpty());
}

TEST(ServerDiagnosisTest, MessagesAreTrimmedPrefixedAndUnique)
{
    TNvServerError d;
    d.AddMessage(QStringLiteral("  Firebird not started yet "));
    d.AddMessage(QStringLiteral("Firebird not started yet"));
    d.AddMessage(QStringLiteral("   "));
    // Trimming comes before the comparison, so the first two texts count as the same, and the
    // blank one adds nothing.
    EXPECT_EQ(d.Messages(), QStringList{QStringLiteral("> Firebird not started yet")});
    d.SetLocal(true);
    // The local setting must win over this name, which could otherwise be reported as not found.
    d.SetServer(QStringLiteral("elsewhere"));
    d.RunChecks();
    // LOCALHOST resolves; what else is found depends on this computer's server.
    for (const QString& m : d.Messages())
        EXPECT_FALSE(m.contains(QLatin1String("not Found"))) << m.toStdString();
}

} // namespace
