/*
 * Declares one form that serves both directions, told apart by the mode given to Setup. The caller
 * fills the static DBInfo, calls Setup, and then either shows the form or calls an action
 * directly. After a backup, RunningThreads must reach zero before Success gives the final result.
 */
#pragma once
// The "Back Up Database" dialog, serving the backup (command 3) and the restore (command 4)
// of the data-file command entry.

#include "ui/AnchestorForm.h"
#include "core/CompanyServices.h"
#include <QtCore/QMutex>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QProgressBar;
class TIBDatabase;
class TThreadBackup;

class TfrmBackUp : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmBackUp(QWidget* owner = nullptr);
    // Blocks until the running backup threads have ended, processing events meanwhile.
    ~TfrmBackUp() override;

    QGroupBox* gboxDirectory() const { return FgboxDirectory; }
    QGroupBox* gboxDatabase() const { return FgboxDatabase; }
    QGroupBox* gbLocation() const { return FgbLocation; }
    QLineEdit* editDirectory() const { return FeditDirectory; }
    QLineEdit* editDBName() const { return FeditDBName; }
    QLineEdit* editServerName() const { return FeditServerName; }
    QLabel* lblServerName() const { return FlblServerName; }
    QRadioButton* rbtLocal() const { return FrbtLocal; }
    QRadioButton* rbtRemote() const { return FrbtRemote; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }
    QPushButton* btnfileSearch() const { return FbtnfileSearch; }
    QPushButton* btnDbSearch() const { return FbtnDbSearch; }

    // Mode 2 = backup, 3 = restore.
    void Setup(int mode, bool silent, TIBDatabase* database, const QString& file1, const QString& file2);
    int Mode() const { return FMode; }
    int RunningThreads() const { return FRunning; }
    // Describes backups only; RestoreAction does not set it.
    bool Success() const { return FSuccess; }

    void btnOKClick();
    // The actions (raise on failure).
    void BackupAction();
    void RestoreAction();

    // The unit's copy of the caller's connection data.
    static TDBInfo& DBInfo();

private:
    void LocationChanged();
    void UpdateOK();
    void SaveLoginRows();
    void RestoreLoginRows();
    void FinishBackup();
    // May be called from a backup thread, so it must not touch widgets.
    void BackupDone(bool success, const QString& error);
    QProgressBar* MainProgressBar() const;

    QGroupBox* FgboxDirectory;
    QGroupBox* FgboxDatabase;
    QGroupBox* FgbLocation;
    QLineEdit* FeditDirectory;
    QLineEdit* FeditDBName;
    QLineEdit* FeditServerName;
    QLabel* FlblServerName;
    QRadioButton* FrbtLocal;
    QRadioButton* FrbtRemote;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
    QPushButton* FbtnfileSearch;
    QPushButton* FbtnDbSearch;

    int FMode = 2;
    bool FSilent = false;
    // Used only to empty and refill LOGIN, and never deleted by the form; null or not connected
    // skips that step.
    TIBDatabase* FDatabase = nullptr;
    // A second file name that is not empty switches the backup to two threads.
    QString FFile1, FFile2;
    // Threads started and not yet handled as finished; changed only in the form's own thread.
    int FRunning = 0;
    bool FSuccess = false;
    QString FErrors;
    // Guards FSuccess and FErrors while backup threads report.
    QMutex FLock;
    // One row of LOGIN held in memory during a backup; the flags keep NULL apart from 0.
    struct LoginRow {
        QString SerialNumber, ComputerName, LoginTime;
        int UserID = 0;
        QString IPAddress;
        int HandleDB = 0;
        bool UserIDNull = false, HandleNull = false;
    };
    std::vector<LoginRow> FLoginRows;
    // True between the committed deletion of the rows and the start of their return.
    bool FLoginRowsSaved = false;
};

// 0 = done, -1 = closed without OK, 1 = an error escaped.
int ShowBackupRestore(bool backup, bool silent, TDBInfo& info, const QString& backupFileName,
                      const QString& backupFileName2, TIBDatabase* database);

// Installs commands 3 and 4 of the data-file command entry.
void RegisterBackupRestoreCommands();
