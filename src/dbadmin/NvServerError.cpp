#include "dbadmin/NvServerError.h"
#include "core/UtilitySettings.h"
#include "fb/IBError.h"
#include "settings/Registry.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QTextStream>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QTcpSocket>

namespace NvServerErrorDetail {

// How long the connect test waits for the server to take the connection.
constexpr int ConnectTimeoutMs = 5000;

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The port of a service name in the system's services table.
int ServicePort(const QString& name)
{
    const QStringList lines = ReadAll(QStringLiteral("/etc/services")).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.section(QLatin1Char('#'), 0, 0).simplified();
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || !words[1].endsWith(QLatin1String("/tcp")))
            continue;
        if (words[0].compare(name, Qt::CaseInsensitive) == 0 || words.mid(2).contains(name, Qt::CaseInsensitive))
            return words[1].section(QLatin1Char('/'), 0, 0).toInt();
    }
    return 0;
}

} // namespace NvServerErrorDetail

using namespace NvServerErrorDetail;

// ---- installation

QString NvFirebirdInstall::DefaultInstanceFolder()
{
    TRegistry machine(TRootKey::HKEY_LOCAL_MACHINE);
    if (machine.OpenKeyReadOnly(QStringLiteral("\\Software\\Firebird Project\\Firebird Server\\Instances"))) {
        const QString folder = machine.ValueExists(QStringLiteral("DefaultInstance"))
                                   ? machine.ReadString(QStringLiteral("DefaultInstance")) : QString();
        if (!folder.isEmpty())
            return folder;
    }
    const QString packaged = QStringLiteral("/etc/firebird/3.0");
    return QFileInfo(packaged).isDir() ? packaged : QString();
}

bool NvFirebirdInstall::ServerRunning()
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        const QString comm = ReadAll(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed();
        if (comm == QLatin1String("firebird") || comm == QLatin1String("fbserver") || comm == QLatin1String("fbguard"))
            return true;
    }
    return false;
}

// ---- configuration

void TNvFirebirdConfigFile::Load(const QString& folder)
{
    FLines.clear();
    FLoaded = true;
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.compare(QLatin1String("FIREBIRD.CONF"), Qt::CaseInsensitive) != 0)
            continue;
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream in(&f);
            while (!in.atEnd())
                FLines << in.readLine();
        }
        break;
    }
    Parse(FLines);
}

void TNvFirebirdConfigFile::Parse(const QStringList& lines)
{
    FLines = lines;
    FEntries.clear();
    for (const QString& raw : lines) {
        const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (line.isEmpty() || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!key.isEmpty())
            FEntries.push_back({key, line.mid(eq + 1).trimmed()});
    }
}

const TNvEntry* TNvFirebirdConfigFile::Find(const QString& key) const
{
    for (const TNvEntry& e : FEntries)
        if (e.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

void TNvFirebirdConfig::Load(const QString& folder)
{
    FFile.Load(folder.isEmpty() ? NvFirebirdInstall::DefaultInstanceFolder() : folder);
}

bool TNvFirebirdConfig::GetRemoteServiceName(QString& value) const
{
    const TNvEntry* e = FFile.Find(QStringLiteral("REMOTESERVICENAME"));
    value = e ? e->Value : QString();
    return e != nullptr;
}

bool TNvFirebirdConfig::GetRemoteServicePort(int& port) const
{
    const TNvEntry* e = FFile.Find(QStringLiteral("REMOTESERVICEPORT"));
    port = e ? e->Value.toInt() : 0;
    return e != nullptr;
}

// ---- connections

void TNvNetstat::Load()
{
    FTableFile = QStringLiteral("/proc/net/tcp");
    FLoaded = QFileInfo(FTableFile).isReadable();
}

QString TNvNetstat::AddressText(quint32 address)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1.").arg(int((address >> (8 * i)) & 0xFF), 3);
    text.chop(1);
    return text;
}

void TNvNetstat::ParseTable(const QString& text, bool withProcesses)
{
    FRows.clear();
    FProcessNames = withProcesses;
    // Socket inode -> process id and name, for the processes this user may look into.
    QHash<QString, QPair<int, QString>> owners;
    if (withProcesses) {
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numeric = false;
            const int id = pid.toInt(&numeric);
            if (!numeric)
                continue;
            const QString comm = ReadAll(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed();
            QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
            for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
                const QString target = QFile::symLinkTarget(fds.filePath(fd));
                const int open = int(target.indexOf(QLatin1String("socket:[")));
                if (open >= 0)
                    owners.insert(target.mid(open + 8).chopped(1), {id, comm});
            }
        }
    }
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 10)
            continue;
        TNetStatusDetail d;
        const quint32 local = f[1].section(QLatin1Char(':'), 0, 0).toUInt(nullptr, 16);
        const quint32 remote = f[2].section(QLatin1Char(':'), 0, 0).toUInt(nullptr, 16);
        d.LocalAddress = AddressText(local);
        d.LocalPort = f[1].section(QLatin1Char(':'), 1, 1).toInt(nullptr, 16);
        d.RemoteAddress = AddressText(remote);
        d.RemotePort = remote == 0 ? 0 : f[2].section(QLatin1Char(':'), 1, 1).toInt(nullptr, 16);
        d.State = f[3].toInt(nullptr, 16);
        if (withProcesses) {
            const auto owner = owners.value(f[9], {-1, QString()});
            d.ProcessID = owner.first;
            d.ProcessName = owner.second;
        }
        FRows.push_back(d);
    }
}

bool TNvNetstat::Refresh()
{
    FRows.clear();
    if (!FLoaded)
        return false;
    const bool withProcesses = QFileInfo(QStringLiteral("/proc/self/fd")).isReadable();
    ParseTable(ReadAll(FTableFile), withProcesses);
    return true;
}

const TNetStatusDetail* TNvNetstat::FindByLocalPort(int port) const
{
    if (port <= 0)
        return nullptr;
    for (const TNetStatusDetail& d : FRows)
        if (d.LocalPort == port)
            return &d;
    return nullptr;
}

const TNetStatusDetail* TNvNetstat::FindByProcessName(const QString& name) const
{
    if (!FProcessNames || name.isEmpty())
        return nullptr;
    for (const TNetStatusDetail& d : FRows)
        if (d.ProcessName.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// ---- commands

bool TNvWinExec::RunAndCapture(const QString& commandLine, const QString& workingFolder, QStringList& output)
{
    output.clear();
    QStringList args = QProcess::splitCommand(commandLine.trimmed());
    if (args.isEmpty())
        return false;
    const QString program = args.takeFirst();
    return Run(program, args, workingFolder, output);
}

bool TNvWinExec::Run(const QString& program, const QStringList& args, const QString& workingFolder, QStringList& output)
{
    output.clear();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!workingFolder.trimmed().isEmpty())
        p.setWorkingDirectory(workingFolder.trimmed());
    p.start(program, args);
    if (!p.waitForStarted())
        return false;
    p.waitForFinished(-1);
    output = QString::fromLocal8Bit(p.readAll()).split(QLatin1Char('\n'));
    return true;
}

// ---- the diagnosis

TNvServerError::TNvServerError() = default;
TNvServerError::~TNvServerError() = default;

void TNvServerError::SetLocal(bool local)
{
    FLocal = local;
    if (local)
        FServer = GetDefaultServerName();
}

void TNvServerError::SetServer(const QString& name)
{
    // "host/port" names the server and the port it listens on: the checks look up the host.
    FServer = FLocal ? GetDefaultServerName() : name.trimmed().section(QLatin1Char('/'), 0, 0).trimmed();
}

void TNvServerError::AddMessage(const QString& text)
{
    const QString line = QStringLiteral("> ") + text.trimmed();
    if (!text.trimmed().isEmpty() && !FMessages.contains(line))
        FMessages << line;
}

bool TNvServerError::Ping(const QString& server)
{
    // The name is what a clerk typed: it goes to ping as one word and never as one of its options.
    const QString host = server.trimmed();
    if (host.isEmpty() || host.startsWith(QLatin1Char('-')))
        return false;
    QStringList output;
    if (!TNvWinExec::Run(QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("2"), host}, QString(), output))
        return false;
    for (const QString& line : output) {
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String("REPLY FROM")) || upper.contains(QLatin1String("BYTES FROM")))
            return true;
    }
    return false;
}

void TNvServerError::ConnectTest()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(FAddress), quint16(FPort));
    if (socket.waitForConnected(ConnectTimeoutMs)) {
        socket.disconnectFromHost();
        return;
    }
    switch (socket.error()) {
    case QAbstractSocket::SocketTimeoutError:
        AddMessage(QStringLiteral("Timed Out, Server %1 may be behind Firewall").arg(FServer));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        AddMessage(QStringLiteral("Please ensure that your firebird on Server %1 can listen on port %2").arg(FServer).arg(FPort));
        AddMessage(QStringLiteral("Your computer may be behind Firewall"));
        break;
    default:
        break;
    }
}

bool TNvServerError::ConfiguredPortTest()
{
    FConfig.Load();
    int port = NvFirebirdInstall::DefaultPort;
    int configured = 0;
    QString service;
    const bool hasPort = FConfig.GetRemoteServicePort(configured);
    const bool hasName = FConfig.GetRemoteServiceName(service);
    if (hasPort || hasName) {
        if (configured > 0)
            port = configured;
        else if (!service.isEmpty())
            port = ServicePort(service);
    }
    return port == FPort;
}

bool TNvServerError::ListensOnPort()
{
    TNvNetstat netstat;
    netstat.Load();
    if (!netstat.Refresh())
        return false;
    if (netstat.ProcessNamesAvailable()) {
        if (const TNetStatusDetail* d = netstat.FindByProcessName(QStringLiteral("firebird")))
            return d->LocalPort == FPort;
    }
    return netstat.FindByLocalPort(FPort) != nullptr && ConfiguredPortTest();
}

void TNvServerError::RunChecks()
{
    FMessages.clear();
    FAddress.clear();
    const QHostInfo host = QHostInfo::fromName(FServer);
    for (const QHostAddress& a : host.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            FAddress = a.toString();
            break;
        }
    if (!FAddress.isEmpty()) {
        ConnectTest();
    } else {
        AddMessage(QStringLiteral("Host %1 not Found").arg(FServer));
        if (!Ping(FServer))
            AddMessage(QStringLiteral("Unable to ping %1").arg(FServer));
    }
    if (FLocal) {
        if (!NvFirebirdInstall::ServerRunning())
            AddMessage(QStringLiteral("Firebird not started yet"));
        else if (!ListensOnPort())
            AddMessage(QStringLiteral("Firebird not running on port %1").arg(FPort));
    }
}

void TNvServerError::Diagnose(const QString& serverName, bool local, Exception& error)
{
    const auto* ib = dynamic_cast<const EIBError*>(&error);
    if (!ib || ib->SQLCode() != -902 || !ib->HasGDSCode(IBErrorCodes::NetworkError))
        return;
    SetLocal(local);
    SetServer(serverName);
    RunChecks();
    if (FMessages.isEmpty()) {
        AddMessage(QStringLiteral("Please ensure that your database path is correct"));
        AddMessage(QStringLiteral("Server %1 may be behind Firewall").arg(FServer));
        AddMessage(QStringLiteral("Please ensure that your firebird on Server %1 can listen on port %2").arg(FServer).arg(FPort));
    }
    QStringList lines = FMessages;
    lines.prepend(error.Message());
    error.SetMessage(lines.join(QLatin1Char('\n')));
}
