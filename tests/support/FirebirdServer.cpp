/*
 * Builds a throwaway Firebird installation in a temporary folder, runs the server program on it
 * and gives tests the names and stored password they need to connect. Start copies the engine,
 * writes the configuration, sets the password with isql and only then launches the server, since
 * each step relies on the files of the one before. The chosen port links the configuration, the
 * readiness probe, the database names and the services connection, so names are useful only after
 * Start.
 */
#include "FirebirdServer.h"
#include "core/UtilitySettings.h"
#include "crypto/Rsa128.h"
#include "fb/IBServices.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <csignal>

namespace testsupport {

namespace {

const char* const EngineFolder = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const PackagedSecurityDatabase = "/var/lib/firebird/3.0/system/security3.fdb";
const char* const ServerProgram = "/usr/sbin/firebird";

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(it.fileInfo().canonicalFilePath(), target);
    }
}

// Shared by isql and the server, so both read the same configuration and lock folder under the
// private root; the rest of the environment is inherited.
QProcessEnvironment ServerEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    return env;
}

} // namespace

TestFirebirdServer::TestFirebirdServer() : FRoot(QDir::tempPath() + QStringLiteral("/kestrova-fbserver-XXXXXX")) {}

TestFirebirdServer::~TestFirebirdServer()
{
    // Runs before the members are destroyed, so the server has been told to end before its root
    // folder is removed.
    Stop();
}

int TestFirebirdServer::FreePort()
{
    QTcpServer s;
    // Port 0 lets the system pick an unused one; the socket is closed again so that the server can
    // bind it.
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

QString TestFirebirdServer::DatabaseName(const QString& fileName) const
{
    return QStringLiteral("localhost/%1:%2/%3").arg(FPort).arg(DataFolder(), fileName);
}

void TestFirebirdServer::Start()
{
    const QString root = FRoot.path();
    CopyTree(QString::fromLatin1(EngineFolder), root);
    QDir().mkpath(root + QStringLiteral("/lock"));
    QDir().mkpath(DataFolder());
    const QString security = root + QStringLiteral("/security3.fdb");
    // QFile::copy does not replace an existing file, so one that came with the engine folder has
    // to go first.
    QFile::remove(security);
    if (!QFile::copy(QString::fromLatin1(PackagedSecurityDatabase), security))
        throw Exception(QStringLiteral("Cannot copy the packaged security database"));
    // The copy takes over the source file's permissions; the owner needs write access to set the
    // password.
    QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    FPort = FreePort();
    {
        // The block closes the file, and so writes it out, before isql and the server read it.
        QFile conf(root + QStringLiteral("/firebird.conf"));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("Cannot write the test server's configuration"));
        // The port and this process's id are both part of the IPC name, which keeps servers of
        // parallel test runs apart.
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nIpcName = kestrova_test_%2_%1\n"
                                  "SecurityDatabase = %3\nServerMode = Super\n")
                       .arg(FPort).arg(QCoreApplication::applicationPid()).arg(security).toUtf8());
    }

    // SYSDBA's password in the private security database, set through an embedded connection.
    QProcess isql;
    isql.setProcessEnvironment(ServerEnvironment(root));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted())
        throw Exception(QStringLiteral("Cannot start isql-fb"));
    isql.write(QStringLiteral("connect '%1' user SYSDBA;\ncreate or alter user SYSDBA password '%2' using plugin Srp;\n"
                              "commit;\nquit;\n").arg(security, SysdbaPassword()).toUtf8());
    // Closes isql's input, so it sees the end of its script.
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    const QByteArray isqlOutput = isql.readAll();
    // The merged output is searched as well as the exit code, and it becomes the text of the
    // exception.
    if (isql.exitCode() != 0 || isqlOutput.contains("Statement failed"))
        throw Exception(QStringLiteral("Cannot set SYSDBA's password: %1").arg(QString::fromLocal8Bit(isqlOutput)));

    FProcess.setProcessEnvironment(ServerEnvironment(root));
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(QString::fromLatin1(ServerProgram), {});
    if (!FProcess.waitForStarted())
        throw Exception(QStringLiteral("Cannot start the Firebird server"));
    QElapsedTimer t;
    t.start();
    // The server counts as up once it accepts a TCP connection. Each probe waits up to 200 ms,
    // with a 50 ms pause between probes, and the loop ends early if the process has gone.
    while (t.elapsed() < 20000) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(FPort));
        if (probe.waitForConnected(200)) {
            probe.disconnectFromHost();
            return;
        }
        if (FProcess.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    const QString output = QString::fromLocal8Bit(FProcess.readAll());
    Stop();
    throw Exception(QStringLiteral("The Firebird server did not come up: %1").arg(output));
}

// Asks the server's services for its open databases until none lies under the folder. The trailing
// slash of the prefix keeps /a/data2 from matching /a/data. An empty result means that nothing is
// held.
QStringList TestFirebirdServer::WaitUntilNoFileInUse(const QString& folder) const
{
    const QString prefix = QDir(folder).absolutePath() + QLatin1Char('/');
    QStringList inUse;
    QElapsedTimer t;
    t.start();
    do {
        inUse.clear();
        try {
            TIBServerProperties props;
            props.SetServerName(QStringLiteral("localhost/%1").arg(FPort));
            props.SetParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + SysdbaPassword()});
            props.Attach();
            props.Fetch();
            props.Detach();
            for (const QString& path : std::as_const(props.DatabasePaths))
                if (path.startsWith(prefix))
                    inUse << path;
        } catch (const Exception& e) {
            // A failed query counts as still in use, so it is tried again; if the time runs out,
            // the caller gets the error text in place of paths.
            inUse = QStringList{e.Message()};
        }
        if (inUse.isEmpty())
            break;
        QThread::msleep(50);
    } while (t.elapsed() < 60000);
    return inUse;
}

void TestFirebirdServer::Stop()
{
    // The server does not end promptly on SIGTERM: kill exactly the process this object started.
    if (FProcess.state() != QProcess::NotRunning) {
        ::kill(pid_t(FProcess.processId()), SIGKILL);
        // Waits for the killed process to end; with no process running, Stop does nothing, so it
        // can be called again.
        FProcess.waitForFinished(10000);
    }
}

// Raising a block to the power 1 leaves it unchanged, which is why this key pair acts as an
// identity. The values written to the key file and those given to TRsa128 must stay equal: 32 hex
// digits F are the same number as ~TUInt128(0). The two entries remain in the key file after the
// return.
QString StoredServerPassword(const QString& plain)
{
    const QString keys = GetKeySettingsFileName();
    {
        TIniFile ini(keys, false);
        ini.WriteString(QStringLiteral("DBCredential"), QStringLiteral("Exponent"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("DBCredential"), QStringLiteral("Modulus"), QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
        ini.UpdateFile();
    }
    QFile::setPermissions(keys, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const TRsa128 identity(1, ~TUInt128(0));
    return QString::fromLatin1(identity.EncryptBlocks(plain.toLatin1()).toBase64());
}

} // namespace testsupport
