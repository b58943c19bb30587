#pragma once
// The repair of a damaged company database file. The server's validation service checks the
// file; what it finds is mended in place by the server; when the file still does not validate,
// a backup of it is restored under a new name, and as the last fall-back the rows are moved
// into a new database (from the restored file or from the damaged one). Every step writes a
// line into the log. The quick validation alone serves the structure check on open.
//
// A file on this computer is copied before the server mends it: when the repair does not come
// through, the file is put back as it was (unless someone attached to it meanwhile), and the
// copy stays beside it either way. Nothing is mended, restored or moved while another
// attachment is on the file.

#include "dbadmin/MoveDataDM.h"
#include "rtl/ResString.h"
#include "core/CompanyServices.h"
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <functional>
#include <memory>

class QPlainTextEdit;
class TIBValidationService;

namespace RepairText {
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "dbadmin/RepairText.def"
#undef TEXT_KEYED
} // namespace RepairText

class TRepairDB {
public:
    explicit TRepairDB(QPlainTextEdit* logMemo = nullptr);
    ~TRepairDB();
    TRepairDB(const TRepairDB&) = delete;
    TRepairDB& operator=(const TRepairDB&) = delete;

    // The whole repair. True: finished (also when nothing was wrong); false: the last fall-back
    // did not complete. Failures and a cancel raise.
    bool Repair(bool local, const QString& serverName, const QString& databasePath, const TDBInfo& connection);
    // The validation alone: empty when the server found nothing, "-1", "-2" (other attachments)
    // or "-3" (the file could not be read) when it did not run, else the first line of its report.
    void QuickValidate(QString& result);

    void SetDatabaseFile(const QString& path) { FDatabaseFile = path; }
    // The part before the first "\"; empty names this computer.
    void SetServer(const QString& text);
    void SetConnection(const TDBInfo& connection) { FConnection = connection; }

    // Asked at every cancel point and in the mend loop.
    std::function<void(bool& cancel)> OnCancelQuery;
    // Progress texts of the quick validation.
    std::function<void(const QString& text)> OnStatus;
    // Every log line (besides the memo).
    std::function<void(const QString& text)> OnLog;
    // A line of text from the user (caption, prompt, value in and out); false: cancelled. Empty:
    // the desktop's input dialog.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> OnInputQuery;
    // The time the repair names its files by (tests fix it).
    std::function<QDateTime()> Now;

    // The names the repair works with.
    QString ServerName() const;
    QString ServerNameWithPort() const;
    // The name the engine takes for a path: the path alone on this computer, else
    // "server/port:path".
    QString FullName(const QString& path) const;
    // The file name of the path with "_Repair_" and ddmmyyhhnnss before its extension.
    static QString RepairFileName(const QString& path, const QDateTime& now);

    bool Local() const { return FLocal || FServerName.isEmpty(); }
    const QString& DatabaseFile() const { return FDatabaseFile; }
    const QString& BackupFile() const { return FBackupFile; }
    const QString& RestoredFile() const { return FRestoredFile; }
    // The copy of the damaged file made before the mend (empty when none was made).
    const QString& KeptCopy() const { return FKeptCopy; }
    // The path of the repaired database once a repair finished: the file itself, the restored
    // file or the new one the rows were moved into.
    const QString& RepairedFile() const { return FRepairedFile; }
    // The last validation's report or error.
    const QString& LastReport() const { return FLastReport; }
    TMoveDataUnit& Mover() { return *FMover; }

protected:
    void Attach();
    void CancelPoint();
    void Log(const QString& text);
    QString Validate();
    void Mend();
    bool BackupForRepair();
    int RestoreUnderNewName();
    bool ImportFrom(const QString& source);
    void DropDatabase(const QString& fullName);
    bool RepairSteps();
    QString AskName(const QString& caption, const QString& prompt);
    void KeepCopy();
    void PutBack();
    // True when someone else is attached to the file (or it cannot be attached to now).
    bool OtherAttachmentsOnFile();

private:
    // Maps a failed start of the validation to its code and keeps the message.
    QString StartFailure(const class EIBError& error, bool log);

    std::unique_ptr<TIBValidationService> FService;
    QPlainTextEdit* FLogMemo = nullptr;
    bool FLocal = false;
    QString FDatabaseFile;
    QString FServerName;
    QString FBackupFile;
    QString FRestoredFile;
    TDBInfo FConnection;
    std::unique_ptr<TMoveDataUnit> FMover;
    QString FKeptCopy;
    bool FMended = false;
    QString FRepairedFile;
    QString FLastReport;
};

// Path helpers that take both separators (a server's path may be a Windows one).
QString RepairFolderOf(const QString& path);
QString RepairFileNameOf(const QString& path);
