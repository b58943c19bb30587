#pragma once
// Advice for a company that cannot be reached because the database server does not answer:
// whether the server name resolves, whether the server takes connections on the program's
// port, whether it answers a ping, and for a database on this computer whether the Firebird
// server runs and listens on that port according to its configuration. Each finding is one
// line ("> " first) appended to the error's message.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <vector>

class Exception;

// ---- the Firebird installation of this computer

namespace NvFirebirdInstall {
// The configuration folder of the installed server: the machine setting DefaultInstance under
// "\Software\Firebird Project\Firebird Server\Instances", else the packaged folder
// (/etc/firebird/3.0) when it exists; empty when neither.
QString DefaultInstanceFolder();
// A Firebird server process runs on this computer.
bool ServerRunning();
constexpr int DefaultPort = 3050;
} // namespace NvFirebirdInstall

struct TNvEntry {
    QString Key;
    QString Value;
};

// The lines of a Firebird configuration file and its "key = value" entries.
class TNvFirebirdConfigFile {
public:
    // Reads "firebird.conf" of the folder (the name's letter case does not matter); an empty
    // folder reads nothing.
    void Load(const QString& folder);
    // Parses lines as the file would hold them.
    void Parse(const QStringList& lines);
    bool Loaded() const { return FLoaded; }
    const std::vector<TNvEntry>& Entries() const { return FEntries; }
    // The first entry of that key, compared without regard to case.
    const TNvEntry* Find(const QString& key) const;

private:
    bool FLoaded = false;
    QStringList FLines;
    std::vector<TNvEntry> FEntries;
};

class TNvFirebirdConfig {
public:
    // The folder's configuration, or the default instance's when the folder is empty.
    void Load(const QString& folder = QString());
    bool GetRemoteServiceName(QString& value) const;
    bool GetRemoteServicePort(int& port) const;
    TNvFirebirdConfigFile& File() { return FFile; }

private:
    TNvFirebirdConfigFile FFile;
};

// One TCP connection of this computer.
struct TNetStatusDetail {
    int State = 0;
    int ProcessID = -1;
    QString LocalAddress;
    QString ProcessName;
    int LocalPort = 0;
    int RemotePort = 0;
    QString RemoteAddress;
    bool Spare = false;
};

// The computer's IPv4 TCP connections (the kernel's table), with the owning process where
// this user may see it.
class TNvNetstat {
public:
    // Looks for the kernel's table; a failure leaves the object not loaded.
    void Load();
    bool Loaded() const { return FLoaded; }
    // Reads the table again; false when not loaded.
    bool Refresh();
    bool ProcessNamesAvailable() const { return FProcessNames; }
    const std::vector<TNetStatusDetail>& Rows() const { return FRows; }
    const TNetStatusDetail* FindByLocalPort(int port) const;
    const TNetStatusDetail* FindByProcessName(const QString& name) const;
    // "127.  0.  0.  1" from the address as the table holds it (lowest byte first).
    static QString AddressText(quint32 address);
    // Reads the rows of a table in the kernel's text form (for the parser's tests).
    void ParseTable(const QString& text, bool withProcesses);

private:
    bool FLoaded = false;
    bool FProcessNames = false;
    QString FTableFile;
    std::vector<TNetStatusDetail> FRows;
};

// Runs a command without a window and captures its standard output and error.
class TNvWinExec {
public:
    // True when the process started; output holds its lines.
    static bool RunAndCapture(const QString& commandLine, const QString& workingFolder, QStringList& output);
    // The same with the program and its arguments apart, each argument passed as it stands.
    static bool Run(const QString& program, const QStringList& args, const QString& workingFolder, QStringList& output);
};

class TNvServerError {
public:
    TNvServerError();
    ~TNvServerError();

    void SetLocal(bool local);
    void SetServer(const QString& name);
    // The port the checks expect the server on (3051 unless set).
    void SetPort(int port) { FPort = port > 0 ? port : ProgramPort; }
    void RunChecks();
    const QStringList& Messages() const { return FMessages; }
    void AddMessage(const QString& text);
    // For the Firebird network error only: appends the findings to the exception's message
    // (its own message first). Raises nothing.
    void Diagnose(const QString& serverName, bool local, Exception& error);

    // "ping" twice; true when a reply came.
    bool Ping(const QString& server);

    static constexpr int ProgramPort = 3051;

private:
    void ConnectTest();
    bool ListensOnPort();
    bool ConfiguredPortTest();

    QStringList FMessages;
    QString FServer;
    QString FAddress;
    bool FLocal = false;
    int FPort = ProgramPort;
    TNvFirebirdConfig FConfig;
};
