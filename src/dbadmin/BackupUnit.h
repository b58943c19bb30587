#pragma once
// Backup of a company database through the services manager and restore through the server's
// backup tool run as a child process.
//
// Names: a database name "server:path" (server optionally "host/port") is served by that
// server; a plain path is a file on this computer, backed up by the embedded engine's services
// manager and restored by the backup tool with its own embedded engine.

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <functional>

class QProgressBar;

namespace BackupText {
// "Failed to backup !, check file %s \rand make sure not in read only property."
QString FailedToBackup();
// "File Not Found in Remote Computer %s !\rPlease check if the path location database is correct"
QString FileNotFoundRemote();
}

// One backup through the services manager.
class TBackUpDatabase {
public:
    TBackUpDatabase();
    ~TBackUpDatabase();
    TBackUpDatabase(const TBackUpDatabase&) = delete;
    TBackUpDatabase& operator=(const TBackUpDatabase&) = delete;

    // When set, checksums and limbo transactions are ignored and no garbage is collected.
    bool FRepairMode = false;
    // Server name ("host" or "host/port"); empty for a file on this computer.
    QString FServerName;
    QString FDatabaseName;
    // User name in clear and password in its stored (enciphered) form; empty user: SYSDBA.
    QString FUserName;
    QString FPassword;
    QString FBackupFile;
    QProgressBar* FProgressBar = nullptr;
    QString FErrorMessage;
    // Each verbose output line of the backup (when set, the backup runs verbose).
    std::function<void(const QString&)> OnOutputLine;
    // A progress step; when unset, the progress bar is stepped (main thread only).
    std::function<void()> OnProgressStep;

    // True on success; else FErrorMessage says why.
    bool Execute();
};

class TdbBackup {
public:
    // Server name (with its port), database path, backup file, user name, stored password,
    // progress bar or nullptr; the error text of a failure goes to errorMessage.
    bool BackupDatabase(const QString& serverName, const QString& databaseName, const QString& backupFile,
                        const QString& userName, const QString& storedPassword, QProgressBar* progressBar,
                        QString& errorMessage);
};

class TdbRestore {
public:
    // -1 before a run; 2 after a run whose target already existed.
    int State = -1;
    // Retries of the repair: indexes restored inactive; with the second also no constraint
    // checked.
    bool FRetryOption1 = false;
    bool FRetryOption2 = false;
    // Output lines of the last run.
    QStringList Output;
    // Each output line as the tool writes it.
    std::function<void(const QString&)> OnOutputLine;
    // Called once the tool has restored the file and before it takes the target name, with the
    // name to connect to it by (its working name on this computer): a caller that goes on making
    // the file marks it here. What raises here fails the restore, and the file goes.
    std::function<void(const QString& restoredName)> OnRestored;
    // A backup the company took while it made an accountant's copy holds the copy's backup mark
    // (IncompleteMark.h), which would refuse the file restored from it: the restore takes it away
    // before the file takes the target name. The copy's own restore keeps it, for the copy's
    // preparation to take away.
    bool KeepsCopyBackupMark = false;

    // Restores backupFile (its name must contain ".GBK") into a new database targetName (must
    // contain ".GDB"). A target that exists already, or that is the company open in this
    // program, is never touched. A failed restore leaves no file under the target name, nor
    // does one on this computer stopped outright (the program killed: the tool ends with it,
    // leaving at most its hidden working file ".<name>.<n>.restoring"). On a server the restore
    // runs inside the server straight into the target name and goes on to its end when the
    // program is gone. With raiseOnError a failure raises its message; else the result says it.
    bool RestoreDatabase(const QString& serverName, const QString& targetName, const QString& backupFile,
                         const QString& userName, const QString& storedPassword, int pageSize, bool raiseOnError,
                         QProgressBar* progressBar);

    // The backup tool: "gbak" beside the program when there is one, else the one on the PATH.
    static QString BackupToolPath();
};

// One BackupDatabase on a thread of its own; the creator connects OnBackupDone and finished()
// before start(). Progress steps reach the bar through the main thread.
class TThreadBackup : public QThread {
public:
    TThreadBackup(const QString& serverName, const QString& databaseName, const QString& backupFile,
                  const QString& userName, const QString& storedPassword, QProgressBar* progressBar);
    std::function<void(TThreadBackup* sender, bool success, const QString& errorMessage)> OnBackupDone;

protected:
    void run() override;

private:
    QString FServerName, FDatabaseName, FBackupFile, FUserName, FPassword;
    QProgressBar* FProgressBar;
};

// The company file path of a database name, when it names a file on this computer; else empty.
QString BackupLocalFileOf(const QString& serverName, const QString& path);
