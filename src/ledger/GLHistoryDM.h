#pragma once
// The account history: the read-only list of ledger history rows (GLHIST, one row per posted
// journal line) with account, project, department and the number of the source document,
// filtered by account, person, document, source and type, account type, department, project
// and a date range, in date order. Each row carries its debit or credit and the running
// balance in the home currency and in the account's own currency, starting from the balance
// the filtered rows had before the date range; the rows are also summed per ledger period.
// Besides the rows the module builds the filter strings the transaction report takes when the
// user prints what is on screen. Every value reaches the statement as a bound parameter.
// While open it listens to the database: a change of the ledger history ("GL_HIST") reads the
// list again, and a change of the company's preferences ("COMPANY") shows or hides the
// department and project columns.

#include "core/AnchestorDataModule.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

struct TGLHistoryRow {
    int GLHistID = 0;
    int Seq = 0;
    QString GLAccount;
    QString TxType; // source, a blank and the type
    TDateTime TransDate;
    QString TransDescription;
    Currency BaseAmount;
    Currency PrimeAmount;
    int InvoiceID = 0;
    int PersonID = 0;
    QString Source, TransType;
    int AccountType = 0;
    QString AccountName;
    QString ProjectNo, ProjectName, DeptNo, DeptName;
    // The number and description of the document behind the journal: read for the rows being
    // shown (TdmGLHistory::Row), a block at a time.
    QString SourceNo;
    QString Description;
    bool SourceRead = false;
    // Calculated when shown: the debit ("0" for a zero amount) or the credit, and the label.
    QString Debet() const;
    QString Credit() const;
    QString InvoiceType() const;
    Currency Balance;      // running, home currency
    Currency PrimeBalance; // running, account currency
};

struct TGLHistoryPeriod {
    int Year = 0;
    int Period = 0;
    Currency Debit, Credit;           // home currency
    Currency PrimeDebit, PrimeCredit; // account currency
    Currency Balance, PrimeBalance;   // at the end of the period
};

// One kind of journal: the codes, the report code, the label and the include switch.
struct TGLHistoryKind {
    const char* Source;
    const char* TransType;
    const char* ReportCode;
    const char* Label;
    bool OnAtReset;
};

class TdmGLHistory : public TAnchestorDataModule {
public:
    TdmGLHistory(QObject* owner, const QString& account, int personID, TIBDatabase* database);
    ~TdmGLHistory() override;

    // Binds the transaction and statements to the connection, then OpenHistory.
    void ConnectDatabase();
    // ResetFilter, then ApplyFilter.
    void OpenHistory();
    void ResetFilter();
    void ApplyFilter();
    // Re-runs the filter and returns the position of the row that was current (or 0).
    int RefreshHistory(int currentRow);

    // ---- filter state
    QString FilterAccount;
    QString FilterSourceNo;
    QString FilterSource;
    QString FilterTransType;
    int FilterAccountType = 0;
    int FilterPersonID = -1;
    QString FilterPersonNo;
    int FilterDeptID = -1;
    QString FilterDeptNo;
    int FilterProjectID = -1;
    QString FilterProjectNo;
    bool UseDateRange = true;
    TDateTime DateFrom, DateTo;
    std::vector<bool> Include; // one per Kinds() entry

    static const std::vector<TGLHistoryKind>& Kinds();
    static QString InvoiceTypeLabel(const QString& source, const QString& transType);

    // ---- results
    const std::vector<TGLHistoryRow>& Rows() const { return FRows; }
    // The row with its source document read.
    const TGLHistoryRow& Row(int index);
    const std::vector<TGLHistoryPeriod>& Periods() const { return FPeriods; }
    Currency OpeningBalance() const { return FOpening; }
    Currency OpeningPrimeBalance() const { return FOpeningPrime; }
    // The filter entries for the transaction report; the dates of the whole history are read
    // when the list is asked for.
    QStringList ReportFilter();
    const QString& WhereText() const { return FWhere; }
    const QString& Caption() const { return FCaption; }
    bool Filtered() const { return FFiltered; }
    // The row with that journal and line; -1 when none.
    int FindRow(int glHistID, int seq) const;

    std::function<void()> OnSetViewList;
    std::function<void(const QString& caption)> OnSetCaptionForm;
    std::function<void(int filtered)> OnSetmnuFilter;
    // A column ("DEPTNO" or "PROJECTNO") to show or hide: raised when the history opens and
    // when the company's department or project preference changes.
    std::function<void(const QString& field, bool visible)> OnVisColumnDBGrid;
    // The ledger history changed in the database; the window reads it again keeping its row
    // (without a window the module reads itself again).
    std::function<void()> OnHistoryChanged;
    bool ShowDepartment() const { return FShowDepartment; }
    bool ShowProject() const { return FShowProject; }
    bool EventsRegistered() const;
    // What the database events do (also called directly by tests).
    void EventAlert(const QString& eventName);

    // The statement text for the current filter (for the benchmark and tests).
    QString StatementText() const;

private:
    void BuildWhere(QList<QVariant>& params);
    void ReadRows(const QList<QVariant>& params);
    void ReadOpening(const QList<QVariant>& params);
    bool NeedsAccountJoin() const;
    void ReadSourceBlock(int first);
    void RegisterEvents();
    // Reads the company's department and project preferences.
    void ReadColumnPreferences(bool& department, bool& project);
    void CompanyChanged();

    QString FAccount;
    int FPersonID;
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTrans;
    std::unique_ptr<TIBSQL> FSQL;
    std::vector<TGLHistoryRow> FRows;
    std::vector<TGLHistoryPeriod> FPeriods;
    Currency FOpening, FOpeningPrime;
    QStringList FReportFilter;
    QString FWhere;
    QString FCaption;
    bool FFiltered = false;
    bool FReportDatesPending = false;
    TIBEvents* FEvents = nullptr;
    bool FShowDepartment = false;
    bool FShowProject = false;
};
