#pragma once
// Opening a company after the dialog has connected it: the versions of the database and of the
// program compared, the structure compare and upgrade decided and guarded against other
// computers, the data-upgrade steps scheduled, and the opening sequence that validates the file,
// signs the user in and finally lets the main window build its company state. The three
// families of AccessDBUnit.h continue here: the control objects decide, the database objects
// run the statements on the main data module, the interface objects carry the main window's
// handlers (every handler is optional).

#include "dbadmin/AccessDBUnit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>

class QProgressBar;

// ---- version numbers

// "a.b.c.d" as the number a, b, c (two digits), d (four digits): "5.0.0.1" -> 50000001.
// Text that is no version gives 0.
qint64 VersionNumberOf(const QString& dottedVersion);
// The running program's version as text ("a.b.c.d") and as number.
QString ProgramVersionText();
qint64 GetProgramVersionNumber();

// Fixed marks of the version checks.
inline constexpr qint64 FirstVersion4Number = 40000000;
inline constexpr qint64 FirstVersion5Number = 50000001;

// ---- interface family

class TGUICompare : public TGUIMain {
public:
    using TGUIMain::TGUIMain;
    // Reopens the company silently and runs the opening sequence again; the argument asks
    // for the data upgrade.
    std::function<void(bool runDataUpgrade)> OnReopen;
    std::function<void(const QString& newFileName)> OnDatabaseRenamed;
    QProgressBar* ProgressBar = nullptr;
    // Panel 1 shows status texts, panel 2 the signed-in user.
    std::function<void(int panel, const QString& text)> OnStatusText;

    void ResetProgress();
    void StepProgress();
    void SetStatusText(const QString& text);
    void SetUserText(const QString& text);
};

class TGUIStartDB : public TGUICompare {
public:
    using TGUICompare::TGUICompare;
    std::function<void()> OnStart;
    QString LastUserName;
    QString LoginUserName;
    QString LoginPassword;
    std::function<void()> OnUserSelected;
    int LoggedIn = 0;
    std::function<void()> OnAfterConnect;
    std::function<void()> OnRefreshPeriod;
    std::function<void(bool isNew)> OnNewCompany;
    std::function<void()> OnConnected;
    std::function<void()> OnShowReminders;
    // Starts the background balance rebuild of the main data module (the main window's).
    std::function<void()> OnStartBalanceRebuild;
    // The login dialog: user and password in and out; mrOk, mrCancel or anything else (ask
    // again). With a password given the dialog checks at once without showing itself.
    // The opening sequence gives the program's login window; empty, nobody signs in.
    std::function<int(QString& userName, QString& password, bool passwordGiven)> OnLoginDialog;

    void SetLastUserName(const QString& name) { LastUserName = name; }
};

// ---- database family

class TComparedmMain : public TNvAccessdmMain {
public:
    using TNvAccessdmMain::TNvAccessdmMain;
    int GetFlagPosition();
    qint64 GetDatabaseVersion();
    QString GetApplicationVersionText();
    void SetApplicationVersionText(const QString& text);
    bool IsVersion4OrLater();
    bool IsCurrentVersion();
    bool IsVersion2Database();
    bool IsSameProgramRelease();
    // Whether the engine behind the connection is one this program runs on (Firebird 3 or
    // later; the embedded engine counts as well).
    bool IsServerVersionSupported();
    QString GetCompareFlags();
    void SetCompareFlags(const QString& flags);
    bool IsAfterComparePending();
    bool IsCompareLocked();
    bool IsSingleComputer();
    void ScheduleUpgradeSteps(qint64 version);

protected:
    class TIBSQL& Sql();
    // The first column of the first row, or an invalid variant without a row.
    QVariant Value(const QString& sql, const QVariantList& values = {});
    void Exec(const QString& sql, const QVariantList& values = {});
    void MarkStep(const QString& name, int status = 1);
    void EnsureStep(const QString& name);
};

class TAccessComparedmMain : public TComparedmMain {
public:
    using TComparedmMain::TComparedmMain;
    void ClearMissingPreferredVendors();
    void EnsureNativeBranch();
    void ClearAfterCompare();
    void WriteApplicationVersion();
    void SetDefaultCurrencyOnAccounts();
    void UpdateLoginAddress();
    void GrantAdminRights();
};

class TMainStartDB : public TAccessComparedmMain {
public:
    using TAccessComparedmMain::TAccessComparedmMain;
    bool IsNewCompany();
    bool IsDatabaseLocked();
    bool CheckCurrencyDefaultAccounts();
    // The sign-in row of this computer and connection (handle = the owner window's).
    void RecordSignIn(int handle);
    // Other attachments to the same database than this connection.
    bool HasOtherAttachments();
};

// ---- control family

class TNvCompareDB : public TNvAccesDB {
public:
    TNvCompareDB(TGUIAccessDB* gui, TdmMain* main);
    // Set by the validation when other attachments kept it from running.
    bool InUse = false;

    // 0 nothing to compare, 1 a compare is due, 2 same version (only the after-compare work).
    int CheckNeedCompare(bool queryOnly);
    bool BackupBeforeUpgrade(bool withVersionTag);
    QString ConvertToVersion5();
    void ClearCompareFlag();

protected:
    TGUICompare* CompareGUI() const;
    TMainStartDB* StartData() const;
    // The forced close; the connection carries the owner's handle again first, so that this
    // window's sign-in rows are the ones removed.
    void CloseForced();

private:
    void SetCompareFlag(int position);
    void CutFlagsAt(int position);
    void ConfirmCompare(int result, bool& need, QString& newName, bool& failed);
    void FinishCheck(bool failed, const QString& newName, bool wasVersion2, bool need);
};

class TNvAccessCompare : public TNvCompareDB {
public:
    using TNvCompareDB::TNvCompareDB;
    // False when the structure compare failed.
    bool CompareAndUpgrade(bool runDataUpgrade);

private:
    bool StructureCompare();
};

class TNvStartDB : public TNvAccessCompare {
public:
    // The interface must be a TGUIStartDB (any TGUIMain is accepted; the sign-in needs the
    // start interface) or none.
    TNvStartDB(TGUIAccessDB* gui, TdmMain* main);
    // result: -1 opened, 0 not opened, 1 the version-3 upgrade was declined or failed.
    void OpenDatabase(const QString& password, int& result, bool validate, bool runDataUpgrade);
    // Server and path of a database name; the server is cleared when it names this computer.
    void SplitServerAndPath(const QString& databaseName, QString& server, QString& path) const;

private:
    TGUIStartDB* StartGUI() const;
    bool ValidateStructure();
    // Whether the connected file has the tables of a company (users, sign-ins, company, chart, vouchers).
    bool IsCompanyDatabase();
    void OpenDatabaseSteps(const QString& password, int& result, bool validate, bool runDataUpgrade);
    bool SignIn();
    bool SignInAttempt(bool& done);
    void AfterLogin();
    bool Version3Check();
    QString FPassword;
};

// The split as a routine of its own (no interface, port 3051).
void SplitStartServerAndPath(const QString& databaseName, QString& server, QString& path);

// ---- seams filled by the modules that do the work

// The structure compare of a connected company: 1 the structure now matches, 0 it does not.
using TStructureComparer = std::function<std::uint8_t(class TIBDatabase* database)>;
TStructureComparer SetStructureComparer(TStructureComparer comparer);
// The server backup of a database into a file (the safety backup before an upgrade); true
// when the backup file was written.
using TSafetyBackup = std::function<bool(const QString& server, const QString& path, const QString& backupFile,
                                         QProgressBar* progress)>;
TSafetyBackup SetSafetyBackup(TSafetyBackup backup);
// The quick validation of a database file: empty when the server found no error, "-1", "-2"
// (other attachments keep it from running) or "-3" when it did not run, else the report.
using TStructureValidator = std::function<QString(const QString& server, const QString& path, const TDBInfo& info,
                                                  const std::function<void(const QString&)>& status)>;
TStructureValidator SetStructureValidator(TStructureValidator validator);
// The restore of a backup file into a new database file (the conversion of an older file).
using TVersionRestore = std::function<bool(const QString& server, const QString& backupFile, const QString& targetPath,
                                           QProgressBar* progress)>;
TVersionRestore SetVersionRestore(TVersionRestore restore);
// The data upgrade of the opened company (the steps of the Upgrade table), run by the main
// window after its default-account check: the program's is ShowUpgradeVer3 (UpgradeVer3Form.h),
// which posts notifyMessage to notifyWindow once its window has gone; 1 after the run, -1 when
// it stopped on an exception.
using TDataUpgradeRunner = std::function<int(class TIBDatabase* database, class TIBTransaction* transaction,
                                             HWND notifyWindow, unsigned notifyMessage)>;

// The name of the safety backup: path cut before ".GDB"/".FDB" (any case), with the tag " Version_<n> ",
// then year, month, day, hour, minute, second without leading zeros and ".gbk".
QString SafetyBackupFileName(const QString& path, bool withVersionTag, qint64 version, const QDateTime& now);
