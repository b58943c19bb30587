#pragma once
// One cut-off run's context: the company file being cut (the old file) and the file being built
// (the new file), each with its own connection, transaction and statement; the cut-off date,
// the costing method, the run's rules and its log of errors and warnings.

#include "core/CompanyServices.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

// The errors and warnings of one run, written once to the run's log file in the user's data
// folder ("<folder><company file>_CutOff<ddmmyyhhmmss>.log").
class TErrorLog {
public:
    explicit TErrorLog(const TDBInfo& info);
    ~TErrorLog();

    QStringList Errors;
    QStringList Warnings;
    // A line written above the errors (what the run's errors amount to), when set.
    QString Heading;

    // Computed on first use and then kept. A folder may be put in place before (the tests).
    QString GetFileName();
    void SetFolder(const QString& folder) { FFolder = folder; }
    // Appends the lists to the file when either holds lines, once; a failure of the file system
    // ends the writing (the lines not written are lost) and leaves the written flag off.
    void WriteFile();
    bool Written() const { return FWritten; }
    // Adds a line at the end of the file after it was written (what became of the new file);
    // a failure of the file system is only noted.
    void AppendLine(const QString& line);

private:
    QString FFileName;
    QString FFolder;
    TDBInfo FInfo;
    bool FWritten = false;
};

class TReffCutOff {
public:
    // oldDatabase, when given, is the caller's connection to the old file and stays its own;
    // otherwise the context connects to oldFileName itself.
    TReffCutOff(const QString& oldFileName, TIBDatabase* oldDatabase, const TDBInfo& info);
    ~TReffCutOff();
    TReffCutOff(const TReffCutOff&) = delete;
    TReffCutOff& operator=(const TReffCutOff&) = delete;

    // 0 not chosen yet, 1 average, 2 FIFO.
    int CostMethod = 0;
    bool CommitEachStep = false;
    int HomeCurrencyId = 0;
    // The signed-in user: the modules that write the new file check this user's rights there.
    int UserID = 0;
    std::function<void()> OnProgress;
    // The lines of the sales documents the run wrote, for the documents after the date that link
    // to them by number and line: "<kind>|<number>|<old line>" to the line in the new file (SO
    // orders, DO delivery orders, ARInv invoices and down payments).
    QHash<QString, int> CarriedSalesLines;
    // The customer receipts and vendor payments the run wrote for receipts and payments of the
    // old file: old id to the new file's id (ARPmt PaymentId, APCheq ChequeId). Later documents
    // find a copy by it, not by its number: one without a number of its own is stored under one
    // of the cut-off series, and one number may stand on payments of different banks.
    QHash<int, int> CopiedSalesReceipts;
    QHash<int, int> CopiedPurchasePayments;
    // The sales returns the run copied, re-saved once everything else is written.
    QList<int> CopiedSalesReturns;
    // Carried down-payment invoices whose old owing went beyond what their copy owes:
    // "<customer>|<number>" to the invoice of the cut-off series that owes the rest.
    QHash<QString, int> SalesOwingApart;
    // Carried purchase down payments whose old owing (or tax owing) went beyond what their copy
    // owes: "<vendor>|<number>" to the invoice of the cut-off series that owes the rest.
    QHash<QString, int> PurchaseOwingApart;
    // The purchase orders carried only for a down payment paid by the date that payments by it
    // left unused (nothing of their lines left): closed once the payments have put the down
    // payment on them (new file's ids).
    QSet<int> PurchaseOrdersHoldingDownPayment;
    // The items a copied line's unit was put on for the run (their units changed since the line
    // was written); they get the old file's units back at the end of the documents' steps.
    QStringList FittedItemUnits;

    // The default of a date not set yet: 31 December of this year on 31 December, else of the
    // year before; when that lies before the company's start, 31 December of the start's year.
    QDate GetCutOffDate(const QDate& today = QDate::currentDate());
    void SetCutOffDate(const QDate& date) { FCutOffDate = date; }
    bool CutOffDateSet() const { return FCutOffDate.isValid(); }
    // "FIFO" in RESERVED3 of the old file gives 2, anything else 1.
    int ReadCostMethod();
    QString CostMethodText() const;

    const QString& OldFileName() const { return FOldFileName; }
    const QString& NewFileName() const { return FNewFileName; }
    void SetNewFileName(const QString& name) { FNewFileName = name; }
    const TDBInfo& ConnectionData() const { return FInfo; }

    TIBDatabase& OldDatabase() const { return *FOldDatabase; }
    TIBTransaction& OldTransaction() const { return *FOldTransaction; }
    TIBSQL& OldSQL() const { return *FOldSQL; }
    TIBDatabase& NewDatabase() const { return *FNewDatabase; }
    TIBTransaction& NewTransaction() const { return *FNewTransaction; }
    TIBSQL& NewSQL() const { return *FNewSQL; }
    TErrorLog& ErrorLog() const { return *FErrorLog; }

    // Sets the name and the sign-in of the connection data on the connection; connects when
    // the name is not empty.
    void ConnectDatabase(TIBDatabase& database, const QString& name) const;
    // read_committed, rec_version, nowait, rolled back by default; started.
    static void SetupTransaction(TIBTransaction& transaction, TIBDatabase& database);
    // Ends the transaction's work (committed) and starts it again as one snapshot of the file:
    // what other attachments commit from now on is not seen by it, so that every read of the run
    // sees the file as it stood at one moment.
    static void StartSnapshot(TIBTransaction& transaction);
    // Back to read committed; what the snapshot held (the company row's lock) is let go.
    static void EndSnapshot(TIBTransaction& transaction);
    void StepProgress() const;
    // Commits when active (then trims the working set) and starts again.
    static void CommitAndRestart(TIBTransaction& transaction);
    void CommitRetaining(TIBTransaction& transaction) const;
    // The queued balance changes of the file applied (ledger, items, kept stock, costs) until
    // none is left, in the statement's transaction.
    void RebuildHistories(TIBSQL& statement) const;
    void RebuildOldHistories() const { RebuildHistories(OldSQL()); }
    void RebuildNewHistories() const { RebuildHistories(NewSQL()); }

private:
    QString FOldFileName;
    QString FNewFileName;
    TDBInfo FInfo;
    QDate FCutOffDate;
    bool FSharesOldDatabase = false;
    TIBDatabase* FOldDatabase = nullptr;
    std::unique_ptr<TIBDatabase> FOwnOldDatabase;
    std::unique_ptr<TIBTransaction> FOldTransaction;
    std::unique_ptr<TIBSQL> FOldSQL;
    std::unique_ptr<TIBDatabase> FNewDatabase;
    std::unique_ptr<TIBTransaction> FNewTransaction;
    std::unique_ptr<TIBSQL> FNewSQL;
    std::unique_ptr<TErrorLog> FErrorLog;
};

// The first day after the date: conditions "on or before the date" compare below it.
inline QDate DayAfter(const QDate& date) { return date.addDays(1); }
// The month end on or before the date: the date itself at a month's end, else the last day of
// the month before.
QDate PeriodEndOnOrBefore(const QDate& date);
