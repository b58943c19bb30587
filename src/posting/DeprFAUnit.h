#pragma once
// The fixed-asset posting routines. The depreciation engine: the months an asset is depreciated
// by the mid-month rule, the amount each method gives for a span of months (worked in exact
// fractions, rounded to four decimals half to even only when written), the restart of the
// computation at the asset's last change with its net book value and remaining life, and the
// depreciation vouchers (one per run; the months before the company's start date debited to
// opening balance equity). The routines the ledger needs when a depreciation voucher is deleted:
// whether a later depreciation forbids it, whether the voucher is the asset's latest change, the
// undoing of that change (the asset's fields, change rows, revaluations, expenditure lines and
// the vouchers the change caused, back to their state before it), and the recomputation of the
// last journal date of every asset of a journal.
//
// Everything runs in the caller's transaction, on the caller's statement and on statements of
// the same transaction the instance keeps prepared; nothing is committed or rolled back here.
// A depreciation voucher is numbered when it is finished, the number claimed from the
// journal-voucher series at once: two users finishing vouchers at once never share a number.

#include "posting/DeprFAExact.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <optional>

class TIBSQL;

// One asset's depreciation run as PostDepreciation writes it.
struct TDtDepr {
    TDateTime FromDate;    // last date already depreciated
    TDateTime StartDate;   // the company's start date (1899-12-31 when it has none)
    TDateTime UsageDate;
    TDateTime ToDate;      // end of the run, never after the end of the asset's life
    TDateTime VoucherDate; // date of the last slice's lines
    TDateTime PrevYearEnd; // 31 December before the run's last year (or the start date when later)
    int EstimatedLife = 0; // months
    int AssetID = 0;
    int DepMethod = 0;
    int JVID = 0;
    int GLHistID = 0;
    int UserID = 0;
    int MonthsBeforeStart = 0;
    int MonthsInPriorYears = 0;
    int MonthsInLastYear = 0;
    Currency AssetCost;
    Currency Residu;
    QString AssetCode;
    QString DeprExpAcc;
    QString AcmDeprAcc;
    // Vouchers whose postings do not count as depreciation already posted.
    QList<int> ExcludedVouchers;
    QString Description;
    QVariant DeptID;
    bool WithChanges = true;
    bool PeriodEndMode = false;
    bool WithFirstYear = false;
};

// What of an asset its change history records: the values before an edit or after it.
struct TFAValues {
    int Life = 0;
    int Method = 0;
    Currency Cost; // less what was disposed of it
    Currency Residue;
    QString AssetAcc, DeprExpAcc, AcmDeprAcc;
    QVariant DeptID;
    QString Code;
    QVariant AssetType;
    QString Name, Notes;
    Currency Quantity;
    int Fiscal = 0;
};

// One disposal of the whole asset or of part of its quantity.
struct TFADisposal {
    int AssetID = 0;
    int UserID = 0;
    QString AssetCode;
    QString AssetAcc, AcmDeprAcc, DeprExpAcc, GainLossAcc, SellingAcc;
    QVariant DeptID;
    int Method = 0;
    int Life = 0;
    Currency Residue;
    Currency Cost;               // less what was disposed of it before
    Currency AccumulatedBefore;  // the depreciation posted up to FromDate
    Currency QuantityTotal;      // the units not yet disposed of
    Currency Quantity;           // the units disposed of now
    Currency SellingPrice;
    bool WithFirstYear = false;
    int DisposedHistID = 0;
    TDateTime UsageDate, FromDate, DisposalDate;
};

// One edit of an asset already depreciated, as its change history takes it.
struct TFAChangeRequest {
    TFAValues Old, New;
    int AssetID = 0;
    int UserID = 0;
    bool WithFirstYear = false;
    bool CostChanged = false;
    QString RetainedEarning;
    TDateTime UsageDate;
    TDateTime RunStart;   // the last journal date, or the usage date
    TDateTime ChangeDate; // the date from which the edit counts
};

class DeprFA {
public:
    DeprFA();
    ~DeprFA();
    DeprFA(const DeprFA&) = delete;
    DeprFA& operator=(const DeprFA&) = delete;

    // ---- month arithmetic
    // The date moved forward by months; with midMonth the 16th of a month (a start before the
    // 16th counts its own month). Raises MSG_STRCURR for a date outside the calendar.
    static TDateTime AddLifeMonths(int months, bool midMonth, TDateTime date);
    // Depreciation months from start to end (mid-month rule), those before end's calendar year
    // and those in it; both 0 when end is before start.
    static void SplitMonthsBetween(TDateTime start, TDateTime end, int& priorYears, int& lastYear);
    static int MonthsBetween(TDateTime start, TDateTime end);
    // The depreciation year (from 1) in which date falls.
    static int YearIndex(bool calendarYears, TDateTime usageDate, TDateTime date);
    // The end of the depreciation year that holds fromDate, at most toDate.
    static TDateTime NextBoundary(bool calendarYears, TDateTime usageDate, TDateTime fromDate, TDateTime toDate);
    static TDateTime YearEnd(TDateTime date);
    static int YearOf(TDateTime date);

    // ---- amounts (exact)
    // One slice of one depreciation year: firstYearMonths the months of the first calendar year
    // (0 for anniversary years), life in months.
    static TDeprExact MethodAmount(int method, int firstYearMonths, const TDeprExact& cost, const TDeprExact& residue,
                                   int life, int yearIndex, int months);
    // The months after fromDate up to toDate, without the change history.
    static TDeprExact PeriodDepreciation(int method, bool calendarYears, const TDeprExact& cost,
                                         const TDeprExact& residue, int life, TDateTime fromDate, TDateTime toDate,
                                         TDateTime usageDate);
    // The same from the asset's last relevant change on when withChanges is set.
    TDeprExact DepreciationAmount(TIBSQL& q, int life, TDateTime fromDate, TDateTime toDate, TDateTime usageDate,
                                  const TDeprExact& cost, const TDeprExact& residue, int assetID, int method,
                                  const QString& acmDeprAcc, bool withChanges, bool calendarYears,
                                  const QList<int>& excludedVouchers);
    // fromDate to toDate replayed change by change from the history.
    TDeprExact DepreciationBeforeChange(TIBSQL& q, int life, bool calendarYears, const QString& acmDeprAcc, int method,
                                        int assetID, const TDeprExact& adjustment, const TDeprExact& residue,
                                        const TDeprExact& cost, const TDeprExact& doneAmount, int doneMonths,
                                        TDateTime usageDate, TDateTime toDate, TDateTime fromDate);
    // Methods 11 and 12 need a year of life, method 13 more than two.
    static bool IsLifeTooShort(int method, int life);

    // ---- vouchers
    // The depreciation of one asset from fromDate to toDate as one voucher ("FA"/"DPR"); jvid -1
    // makes a new one, another re-uses that voucher. Returns the voucher, or jvid when nothing
    // was posted (a re-used voucher left without lines is deleted then).
    int CreateDepreciationVoucher(TIBSQL& q, const QString& deprExpAcc, const QList<int>& excludedVouchers,
                                  const QVariant& deptID, int jvid, int userID, int assetID, int method, int life,
                                  Currency residue, Currency cost, const QString& acmDeprAcc, TDateTime toDate,
                                  TDateTime fromDate, TDateTime usageDate);
    // Writes the lines of one asset into rec.JVID, numbering them from seq, which advances.
    void PostDepreciation(TIBSQL& q, TDtDepr rec, int& seq);
    // A new depreciation voucher's header (numbered when it is finished).
    void InsertDepreciationVoucherHeader(TIBSQL& q, const QString& description, const QString& source,
                                         const QString& transType, TDateTime date, int& jvid, int& glHistID);
    // A voucher without lines goes (false); otherwise it is numbered (when new) and its amount
    // stored.
    bool FinishVoucher(TIBSQL& q, int jvid);
    // One voucher debiting debitAcc and crediting creditAcc with amount through SAVE_DEPRECIATION
    // (jvid -1 a new one, else that voucher posted again); -1 when the amount is 0.
    int SaveDepreciation(TIBSQL& q, const QString& debitAcc, const QString& creditAcc, Currency amount, TDateTime date,
                         int assetID, int userID, const QString& source, const QString& transType,
                         const QString& description, const QString& lineDescription, const QVariant& deptID, int jvid);
    // The difference of two amounts as a voucher: amount2 above amount1 debits debitAcc (or
    // alternateDebitAcc when it is empty), below credits it; -1 when they are equal.
    int PostDepreciationDifference(TIBSQL& q, const QString& debitAcc, const QVariant& deptID, int assetID, int userID,
                                   TDateTime voucherDate, TDateTime fromDate, const QString& creditAcc,
                                   const QString& alternateDebitAcc, Currency amount1, Currency amount2);
    // The next free journal-voucher number, claimed at once: write puts it onto the caller's
    // voucher (in the caller's transaction) while the series' row is held, and the series' stored
    // next number moves past it in a transaction of its own, committed before the caller's. A
    // caller's run that fails afterwards leaves that number unused; no two vouchers ever share one.
    static QString ReserveVoucherNumber(TIBSQL& q, const std::function<void(const QString&)>& write);

    // ---- the change history
    // Records the edit: the depreciation up to the change date with the values before it, a
    // method change corrected against retained earnings, one change row per field changed (its
    // value before), the vouchers moving a changed account's balance and the journal of a cost
    // changed by the expenditure lines of the date. 1 (nothing written) when the new life has
    // already run out at the change date, else 0.
    int SaveFixedAsset(TIBSQL& q, const TFAChangeRequest& r);
    // jvid, glHistID and deprJVID -1 for none; an empty account is stored as none.
    static void InsertFAChange(TIBSQL& q, int assetID, const QVariant& disposedID, const QString& glAccount, int glHistID,
                               int jvid, int deprJVID, const QVariant& revID, TDateTime changeDate, Currency oldValue,
                               int changeCode);
    // The same, unless the date has a row of the code already after its latest method change.
    static void InsertChangeOnce(TIBSQL& q, int assetID, const QString& glAccount, int glHistID, int jvid, int deprJVID,
                                 TDateTime changeDate, Currency oldValue, int changeCode);
    static void DeleteFAChange(TIBSQL& q, int assetID, TDateTime changeDate, int changeCode);

    // The journal ("FA"/"ACQ") of the asset's expenditure lines of a date under glHistID: the
    // asset account debited with their sum, each line's account credited; with plainOnly the
    // exchange and revaluation lines left out. Nothing is posted without lines; lines that do
    // not balance are refused with MSG_ERROR_DE.
    static void PostExpenditureJournal(TIBSQL& q, int assetID, const QString& assetAcc, const QVariant& deptID, TDateTime date,
                                       int glHistID, const QString& description, int userID, bool plainOnly);

    // The acquisition journal ("FA"/"ACQ") of the expenditure lines dated the purchase date: the
    // asset account debited with the acquisition value, each ordinary line's account credited.
    // An asset taken in exchange for disposed ones also takes back their disposal journals,
    // clears their accumulated depreciation and credits each exchange line's account with the
    // exchanged asset's cost. Nothing is posted without lines; lines that do not balance are
    // refused with MSG_ERROR_DE.
    static void PostAcquisition(TIBSQL& q, int assetID, const QVariant& deptID, const QString& description,
                                const QString& assetAcc, TDateTime purchaseDate, int acquisitionHistID, int userID);

    // ---- disposal
    // Depreciates the asset to the disposal date, posts the disposal journal ("FA"/"DIS": the
    // share of cost and accumulated depreciation disposed, the price received, the gain or loss)
    // and records the disposal with its change row.
    void DisposeAsset(TIBSQL& q, const TFADisposal& d);
    // Takes the asset's latest disposal of the date back with its depreciation voucher; refused
    // for an asset given in exchange for another.
    void UndoDisposal(TIBSQL& q, int assetID, TDateTime disposalDate, TDateTime purchaseDate, const QString& assetAcc,
                      const QString& assetCode, int userID, int disposedHistID);
    // The asset was given in exchange for another (an expenditure line names it).
    static bool IsExchangeAsset(TIBSQL& q, int assetID);
    // Takes the asset's row lock; false, the error swallowed, when another user holds the row.
    static bool LockAsset(TIBSQL& q, int assetID);
    // The dispose button works: allowed, and not the undo of an asset given in exchange.
    static bool CanDispose(bool allowed, bool disposed, bool isExchange);
    // The dispose button's caption: the undo for a disposed asset.
    static QString DisposeCaption(bool disposed);
    // One disposal row under a new key, which it returns: the cost disposed is the cost's share
    // of the units when only some of them go, else the whole cost; an empty account is none.
    static int InsertDisposal(TIBSQL& q, int assetID, TDateTime date, int glHistID, const QString& gainLossAcc,
                              Currency sellingPrice, const QString& sellingAcc, Currency quantityTotal, Currency quantity,
                              Currency assetTotal);

    // ---- look-ups
    static std::optional<TDateTime> GetCompanyStartDate(TIBSQL& q);
    static QString GetOpeningBalanceEquity(TIBSQL& q);
    static QString GetRetainedEarning(TIBSQL& q);
    static int GetNewGLHistID(TIBSQL& q);
    // Minus the sum of the asset's ledger rows on the account from fromDate to toDate (vouchers,
    // and with includeDisposals disposals too), the excluded vouchers left out: a credit
    // balance is positive.
    static Currency GetAssetAccountBalance(TIBSQL& q, int assetID, const QString& account, TDateTime fromDate,
                                           TDateTime toDate, bool includeDisposals, const QList<int>& excludedVouchers);
    static Currency SumDisposedAssetValue(TIBSQL& q, int assetID);
    static Currency SumDisposedQuantity(TIBSQL& q, int assetID);

    // The depreciation voucher must not be deleted: a later period-end depreciation follows a
    // period-end one; an asset window's one that is not the asset's latest change has later
    // ledger entries of its asset; and for both, an asset of the voucher has a later change, a
    // later journal on the same date, or is disposed of.
    static bool IsVoucherLocked(TIBSQL& q, const QString& source, int glHistID, TDateTime date, const QString& transType);
    // The asset's latest change is dated on its last journal date and on the voucher's date.
    static bool IsLatestChangeVoucher(TIBSQL& q, int jvid, int assetID);
    // Undoes the changes of the asset dated lastJournalDate (or, after an imported opening
    // depreciation, every change after the purchase date), keeping the voucher keepJVID, and
    // sets the asset's last journal date again. A row another user holds raises the server's
    // lock error.
    void UndoChanges(TIBSQL& q, TIBSQL& q2, int keepJVID, const QVariant& deptID, const QString& assetAcc,
                      TDateTime lastJournalDate, TDateTime purchaseDate, int userID, int assetID);
    // For every asset of the journal: the last journal date becomes the latest date of its other
    // vouchers (at least its latest change before the voucher date, at least the purchase date),
    // and its change and revaluation rows dated on the voucher date go.
    void ForgetDepreciationVoucher(TIBSQL& q, TIBSQL& q2, int glHistID);
    // Removes a voucher's lines, writes the deletion mark of its journal and deletes it. The
    // mark, which the audit trail keeps as the deletion's text, carries markText, or when that
    // is empty the text of the journal's first ledger row.
    static void VoidVoucher(TIBSQL& q, int userID, int jvid, const QString& markText = QString());
    // The latest date of the asset's voucher journals (before the voucher beforeJVID when above 0),
    // at least fallback; with changes, at least the latest change before beforeDate.
    static TDateTime LastDepreciationDate(TIBSQL& q, int assetID, TDateTime beforeDate, bool withChanges,
                                          int beforeJVID, TDateTime fallback);
    // Stores the last journal date; none when it is not after fallback and the asset has no changes.
    static void UpdateLastJournalDate(TIBSQL& q, int assetID, TDateTime date, TDateTime fallback);
    static void UpdateDepreciationRate(TIBSQL& q, int assetID);

    bool UndoAll = false;

private:
    struct TStatements;
    TStatements& Statements(TIBSQL& q);
    void WriteLinePair(TIBSQL& q, const TDtDepr& rec, const QString& debitAcc, const TDeprExact& amount,
                       TDateTime lineDate, TDateTime sliceStart, TDateTime sliceEnd, bool openingEquity, int& seq);
    std::unique_ptr<TStatements> FStatements;
};
