#pragma once
// What the main window's company and menu commands hand to the modules that do the work: the
// command record, the command codes, and the entries of those modules. The main window only
// checks the preconditions, fills the record, calls the entry and acts on the result; the
// modules (data-file tasks, consolidation, period end, report index, roll-over, memorized
// reports, accountant's-copy exchange, audit-log deletion) install their entries at start-up.
// An entry that nobody installed raises a plain "not available" message.

#include "dbadmin/DataFileModule.h"
#include "core/CompanyServices.h"

#include "vcl/Messages.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QObject;
class QDateTime;

// The record handed with a command code to a module entry is the data-file entry's TDLLData.

// Command codes of the data-file entry.
namespace DataFileCode {
inline constexpr uint8_t NewCompany = 0;
inline constexpr uint8_t OpenCompany = 1;
inline constexpr uint8_t UserProfile = 2;
inline constexpr uint8_t Backup = 3;
inline constexpr uint8_t Restore = 4;
inline constexpr uint8_t ChangePassword = 5;
inline constexpr uint8_t CutOff = 6;
inline constexpr uint8_t Repair = 108;
} // namespace DataFileCode

// Command codes of the consolidation entry.
namespace ConsolidationCode {
inline constexpr int ImportBalanceOnly = 103;
inline constexpr int ImportJournal = 104;
inline constexpr int UndoImportJournal = 106;
} // namespace ConsolidationCode

// The command code of the period-end entry and the mode the main window opens it in.
inline constexpr int PeriodEndCommand = 46;
inline constexpr int PeriodEndMenuMode = 5;

// The accountant's-changes exchange as the main window drives it (the transfer module does
// the work): import reads the chosen file into the company, export writes the accountant's
// changes into it. Both work for the user "AKUNTAN" only.
struct TAccountantExchange {
    // Imports the file; on failure returns false and names the module's error file.
    std::function<bool(const QString& fileName, QString& errorFile)> Import;
    std::function<void(const QString& fileName)> Export;
};

// The main window's part in closing a company, handed to the close.
struct TCompanyCloseReactions {
    // Closes the child windows; false when one refused (the close then stops).
    std::function<bool()> CanClose;
    // Right before the disconnect: the tree menu saved, background work stopped.
    std::function<void()> BeforeDisconnect;
};

struct TMainCommandServices {
    // The company-file tasks: 0 new, 1 open, 2 user profile, 3 backup, 4 restore, 5 change
    // password, 6 cut-off, 108 repair. data.DBInfo carries the settings back.
    std::function<int(uint8_t code, TDLLData& data)> ExecuteDataFileModule;
    // 103 import balance only, 104 import the journal of another company, 106 undo that import.
    std::function<int(int code, TDLLData& data)> ExecuteConsolidationModule;
    // 46 the period-end window.
    std::function<int(int code, TDLLData& data)> ExecutePeriodEndModule;
    // Closes the company (confirmation, the children's consent, the backup on close, sign-out,
    // disconnect); a refusal raises the silent abort. Empty: the main window's own close.
    std::function<void(bool force, TCompanyCloseReactions& reactions)> CloseDatabase;
    // Stores the connection under an alias (the alias list of the open-company dialog).
    std::function<void(const QString& alias, const QString& server, const QString& path)> SaveAlias;
    // The server backup of the company before the accountant's changes are imported.
    std::function<void(const QString& server, const QString& databasePath, const QString& backupFile,
                       const QString& serverUser, const QString& serverPassword)>
        BackupDatabase;
    TAccountantExchange AccountantExchange;
    // The report index window opened at a category (-1 all).
    std::function<void(int category)> ShowReportIndex;
    // Opens one memorized report by its ReportID.
    std::function<void(int reportID)> OpenMemorizedReport;
    // The job-cost roll-over dialog for the signed-in user (modal).
    std::function<void(int userID)> ShowJobCostRollOver;
    // The delete-audit-log dialog for the signed-in user (modal).
    std::function<void(int userID)> ShowDeleteAuditLog;
    // Whether the company's opening balances are set up; raises with the reason when not.
    std::function<void()> CheckOpeningBalanceSetup;
    // Questions that are no message box: a line of text, a file to open or to save. An empty
    // result or false is the user's cancel. Tests script them.
    std::function<bool(const QString& title, const QString& prompt, QString& value)> InputQuery;
    std::function<QString(const QString& objectName, const QString& filter)> ChooseOpenFile;
    std::function<QString(const QString& objectName, const QString& filter)> ChooseSaveFile;
    // Starts the desktop calculator.
    std::function<void()> RunCalculator;
};

// The entries in force; the ones left empty raise "not available" (the questions and the
// calculator use the desktop's own).
TMainCommandServices& MainCommandServices();

// The entries as the main window calls them: an empty one raises "<what> is not available".
// The close without an installed one: asks "Close Data?" (PREFERENCES\ConfirmBeforeExit) and
// offers the backup (PREFERENCES\BackupOnClose) unless forced, then disconnects.
void RunCloseDatabase(bool force, TCompanyCloseReactions& reactions);
int RunDataFileModule(uint8_t code, TDLLData& data);
int RunConsolidationModule(int code, TDLLData& data);
int RunPeriodEndModule(int code, TDLLData& data);

// Splits a connection's database name for an alias: with two or more colons, or with one colon
// that is not the last character and is followed by "/", the server is the text before the first
// colon and the path the rest; otherwise the server is "LOCAL" and the path the whole name.
void SplitAliasServerAndPath(const QString& databaseName, QString& server, QString& path);

// The backup file written before the accountant's changes are imported: the folder of the
// database path (cut back to its last "\" or "/") followed by year, month, day, hour, minute and
// second without leading zeros and ".GBK".
QString AccountantBackupFileName(const QString& databasePath, const QDateTime& now);

// A statement in a transaction of its own ("read_committed", "rec_version", "nowait") on the
// company connection: committed by Commit, rolled back when it goes without.
struct TOwnStatement {
    TIBTransaction Transaction;
    TIBSQL SQL;
    explicit TOwnStatement(TIBDatabase* db);
    ~TOwnStatement();
    TOwnStatement(const TOwnStatement&) = delete;
    TOwnStatement& operator=(const TOwnStatement&) = delete;
    // Closes the previous result and runs the statement.
    void Run(const QString& sql);
    void Commit();
};
