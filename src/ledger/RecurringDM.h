#pragma once
// Recurring schedules: the module behind the schedule window (TdmRecurring) and the one behind
// the list of schedules (TdmRecurrings).
//
// A schedule repeats one saved voucher: its header says how often (period), how many times in
// all (at most 180) and whether document numbers are given out in advance; its rows are the
// planned occurrences, each with an estimated date, amount, description and number and a
// status (0 pending, 1 executed, 2 skipped). TdmRecurring loads a stored schedule, or prepares a
// new one from a saved voucher, into memory, rebuilds the pending rows when the period or the
// number of times changes, hands out running numbers, and stores the whole schedule (header,
// rows, snapshot of the voucher, link of the source voucher, last used schedule number) in one
// transaction: a save that fails leaves nothing of it in the database and keeps what the user
// typed, so that the save can be repeated.

#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBEvents;

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// Transaction-type codes a schedule repeats.
namespace RecurringType {
constexpr int SalesInvoice = 65;
constexpr int PurchaseInvoice = 80;
constexpr int JournalVoucher = 95;
constexpr int Payment = 100;
constexpr int Deposit = 105;
inline bool IsRecurring(int t) { return t == 65 || t == 80 || t == 95 || t == 100 || t == 105; }
inline bool IsVoucher(int t) { return t == 95 || t == 100 || t == 105; }
// "Sales Invoice", "Purchase Invoice", "Journal Voucher", "Payment", "Deposit"; empty otherwise.
QString TypeTitle(int type);
}

// Row status of RECURRINGDETAIL and schedule status of RECURRING.
namespace RecurringStatus {
constexpr int Pending = 0;
constexpr int Executed = 1;
constexpr int Skipped = 2;
constexpr int Active = 0;
constexpr int Closed = 1;
constexpr int Stopped = 2;
}

// The header of a schedule as the window shows it.
struct TRecurringHeader {
    int Id = -1;
    QString RecurringNo;
    QString Description;
    QString Reference;     // display only: the person, the bank account or "Journal Voucher"
    int RecurringTotal = 0; // number of times
    bool IsAssignInvNo = false;
    QString StartInvNo;
    int Perioda = 0;
    bool Closed = false;    // stopped
    QDate StartDate;
    int RecurringType = 0;
    bool Outstanding = true; // the schedule is not closed (status 1)
};

// One planned occurrence. The Invoice* values are what the grid shows: the estimate of a row
// that is not executed, the real document's values of an executed one.
struct TRecurringRow {
    int Seq = 0;          // 0 for a row not stored yet
    QDate EstimatedDate;
    Currency EstimatedAmount;
    QString EstimatedInvNo;
    QString EstimatedDesc;
    int Status = RecurringStatus::Pending;
    QDate InvoiceDate;
    QString InvDescription;
    QString InvoiceNo;
    Currency InvoiceAmount;
    int InvoiceId = 0;
};

class TdmRecurring {
public:
    // type and sourceTransactionID are used for a new schedule (scheduleID -1) only: the
    // schedule is prepared from the saved document of that transaction ID. The module works in
    // a transaction of its own on the database, started now and after every commit.
    TdmRecurring(int type, int sourceTransactionID, TIBDatabase* database, int scheduleID);
    ~TdmRecurring();
    TdmRecurring(const TdmRecurring&) = delete;
    TdmRecurring& operator=(const TdmRecurring&) = delete;

    // ---- callbacks set by the window
    std::function<void(const QString&)> OnCaption;
    // A new schedule with numbers given out in advance was saved: its first number and ID.
    std::function<void(const QString& startNumber, int scheduleID)> OnAssignNumber;
    // A schedule was stored (new tells whether it was new).
    std::function<void(int scheduleID, bool isNew)> OnSaved;
    std::function<void()> OnLoaded;
    std::function<void(bool visible)> OnProgress;
    // The proposed schedule number was taken by another user meanwhile: may the next free
    // one be used? (No aborts the save silently.) Asks in a message box when not set.
    std::function<bool(const QString& takenNumber)> OnConfirmNextNumber;

    // ---- loading and saving
    // -1 prepares a new schedule from the source document.
    void LoadSchedule(int id);
    bool IsNew() const { return FHeader.Id <= 0; }
    // The header has unsaved changes (edited by the user, or a new schedule).
    bool Modified() const { return FEditing; }
    // Stores the schedule (a new one, or one whose header is being edited); commits when asked.
    // On failure the transaction is rolled back, the module keeps the typed values, and the
    // error goes on.
    void Save(bool commit);
    void SaveAndReload(bool commit);
    // Saves, then loads the next (previous) stored schedule by ID, or the same one when there
    // is none.
    void Next(bool commit);
    void Previous(bool commit);
    // Takes the document of an executed row as the schedule's new snapshot: every row that is
    // not executed gets its amount. Stored by the next save.
    void SaveToMaster(int documentKey);

    // ---- what the window shows
    const TRecurringHeader& Header() const { return FHeader; }
    const std::vector<TRecurringRow>& Rows() const { return FRows; }
    int RowCount() const { return int(FRows.size()); }
    // The amount of the schedule's document (its snapshot).
    Currency DocumentAmount() const { return FDocumentAmount; }
    QString Caption() const;
    // "Create Invoice" / "Save To Master" on the row (0-based).
    bool CanCreateInvoice(int row) const;
    bool CanSaveToMaster(int row) const;
    // The texts of the seven periods, code 1 to 7.
    static QString PeriodText(int code);
    static QList<QPair<int, QString>> Periods();

    // ---- the user's edits; the first edit of a stored schedule locks its row
    void SetRecurringNo(const QString& number);
    void SetDescription(const QString& text);
    void SetClosed(bool stopped);
    // Rebuilds the pending rows.
    void SetPerioda(int code);
    // 0 or less, or more than 180, is refused and nothing changes; rebuilds the pending rows.
    void SetRecurringTotal(int count);
    // Gives out (or clears) the estimated numbers of the rows.
    void SetAssignInvNo(bool assign);
    void SetStartInvNo(const QString& number);
    // The shown date, description and number of a row; refused for an executed row.
    void SetRowDate(int row, const QDate& date);
    void SetRowDescription(int row, const QString& text);
    void SetRowNumber(int row, const QString& number);
    // Toggles a row that is not executed between pending and skipped.
    void ToggleRowSkipped(int row);

    // The next planned date after date for the header's period (month ends stay month ends).
    QDate NextDate(const QDate& date) const { return NextDateByPeriod(date, FHeader.Perioda); }
    static QDate NextDateByPeriod(const QDate& date, int period);

    // The module's transaction (for tests and for the window's commands).
    TIBTransaction* Transaction() const { return FTransaction.get(); }

private:
    void StartTransaction();
    void LoadInto(int id);
    void PrepareNew();
    void LoadStored(int id);
    void FillShown(TRecurringRow& row, bool reading);
    void BeginEdit();
    void CheckNotChanged();
    void RegenerateRows();
    void AssignInvoiceNumbers();
    void RememberAll();
    void RowEditable(int row) const;
    void InsertNew(TIBSQL& q, QString& number, int& id);
    void UpdateStored(TIBSQL& q);
    void WriteRows(TIBSQL& q, int id, bool fresh);
    QString ReferenceText() const;
    Currency SnapshotAmount(const QByteArray& data) const;
    void Report();

    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    int FSourceType;
    int FSourceTransactionID;

    TRecurringHeader FHeader;
    std::vector<TRecurringRow> FRows;
    QList<int> FDeletedSeqs;
    // The rows as loaded (seq, status, document), to find another user's changes.
    QStringList FLoadedState;
    int FStoredStatus = 0;
    int FPersonId = 0;
    QString FGLAccount;
    QByteArray FRecurringData;
    Currency FDocumentAmount;
    int FSourceKey = 0;        // key of the source document of a new schedule
    QString FProposedNumber;   // the number offered to a new schedule
    QString FObjectStartNumber; // the stored (or source document's) first number
    bool FEditing = false;
    bool FUpdating = false;
    QString FSnapshotError;     // the stored snapshot of the loaded schedule cannot be read
    int FRememberedPeriod = 0;
    int FRememberedTotal = 0;
    bool FRememberedAssign = false;
    QString FRememberedStart;
};

// One schedule of the list.
struct TRecurringListRow {
    int Id = 0;
    QString RecurringNo;
    QString Description;
    int TransType = 0;
    int Perioda = 0;
    int RecurringTotal = 0;
    int Status = 0;
    QString Reference;
    QString sType;
    QString sPerioda;
};

// The list of schedules: its data set, the type and state filter and the deletion.
class TdmRecurrings : public TDocumentSession {
public:
    // transaction: an outside one the list works in and never commits; none: its own.
    TdmRecurrings(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmRecurrings() override;

    std::function<void(const QString&)> OnCaption;

    // The filter switches (the setters do not refresh). At creation Active and every type are
    // on, Closed and Stopped off.
    bool Active = true, Closed = false, Stopped = false;
    bool PurchaseInvoice = true, SalesInvoice = true, JournalVoucher = true, OtherPayment = true, OtherDeposit = true;

    // The condition the switches make ("1=1" when every switch is on) and the list's caption.
    QString FilterLine() const;
    // The same choice as filter lines of the recurring list report: the types chosen (-1 none)
    // and the states chosen.
    QStringList ReportFilterLines() const;
    QString Caption() const;
    // "Active", "Closed" or "Stopped".
    static QString StatusText(int status);
    // "Recurring": the list's caption and the word of its delete question.
    static QString ListWord();

    // Its own transaction (read committed, no wait), the list read and the event
    // "RECURRING_TX" registered (set IsRegisterEvent before; callers without a window switch
    // it off).
    void Connect();
    bool IsRegisterEvent = true;
    TIBEvents* Events() const { return FEvents; }
    // The list's data set: line 8 of its statement holds the filter, line 9 the order, which the
    // list's grid rewrites when it sorts; sType, sPerioda, Reference and sStatus are calculated.
    TIBDataSet tblRecurring;
    // Reads the list again on the current row.
    void Refresh();
    // The rows the data set holds, in its order (the current row stays).
    std::vector<TRecurringListRow> List();
    // Whether the user may create documents of the schedule's type (SALESC, PURCHASEC, JVC, OPC,
    // ODC), which editing and deleting a schedule need.
    bool HasTypeRight(int transType);
    // Deletes the schedule: refused while a row after the first has a document; the source
    // document of the first row loses its link. One transaction; nothing is left half-deleted.
    void DeleteSchedule(int id);

private:
    void PrepareList();
    TIBEvents* FEvents = nullptr;
};
