/*
 * Folds the queued ledger and item changes into the yearly balance tables and recalculates the
 * costs of changed items. The passes work through the statement they are handed, so its owner
 * decides when their work is committed; only the cost pass can open a transaction of its own.
 * TThread_Item runs them in the background on a separate connection: Rebuild asks for the lock row
 * before a pass, commits after it, and goes round until a round finds nothing to do. Queue rows
 * are deleted only after their effect is written, so a pass that stops early leaves them for the
 * next one.
 */
#include "posting/UpdateThread.h"

#include "core/MainDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/RecalcCost.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace UpdateThreadDetail {

const QString UtLockTable = QStringLiteral("Lock_Table");

// The prepared statements of one pass, one per text.
class TUtStatements {
public:
    TUtStatements(TIBDatabase* db, TIBTransaction* tr) : FDb(db), FTr(tr) {}
    TIBSQL& Run(const QString& text, const QVariantList& values)
    {
        // A text gets its statement at its first use and is found by index afterwards. The cache
        // holds pointers, so a returned reference stays good when the vector grows. Running the
        // same text again closes and refills that one statement, so a caller must have finished
        // with its rows first.
        auto it = FIndex.find(text);
        TIBSQL* q = nullptr;
        if (it != FIndex.end()) {
            q = FCache[*it].get();
        } else {
            auto s = std::make_unique<TIBSQL>();
            s->SetDatabase(FDb);
            s->SetTransaction(FTr);
            s->SetSQLText(text);
            FIndex.insert(text, int(FCache.size()));
            FCache.push_back(std::move(s));
            q = FCache.back().get();
        }
        q->Close();
        for (int i = 0; i < values.size() && i < q->ParamCount(); ++i)
            q->Params(i).SetAsVariant(values[i]);
        q->ExecQuery();
        return *q;
    }
    int Count(const QString& text, const QVariantList& values)
    {
        TIBSQL& q = Run(text, values);
        const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        return n;
    }

private:
    TIBDatabase* FDb;
    TIBTransaction* FTr;
    QHash<QString, int> FIndex;
    std::vector<std::unique_ptr<TIBSQL>> FCache;
};

QVariant UtCur(Currency c)
{
    return QVariant::fromValue(c);
}

// One row done: the bar or the step event, and pending messages on the main thread.
void UtStepped(TRebuildProgress* bar, const std::function<void()>& onStep)
{
    // The bar has precedence: when both are given, the step event is not raised.
    if (bar)
        bar->Step();
    else if (onStep)
        onStep();
    // Events are pumped only when the pass runs on the application's own thread, whose windows
    // would otherwise stand still until the pass ends. On the worker thread the test fails and
    // nothing is pumped.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

// An unset function means that the pass cannot be asked to stop. The throw leaves the rollback to
// the owner of the transaction, and that rollback is what keeps the rows of an unfinished pass
// queued.
void UtCheckTerminating(const TRebuildTerminating& terminating)
{
    if (terminating && terminating())
        throw EAbort();
}

// The passes paste the period into column names such as BaseAmount3, so a 0 or a 13 has to be
// refused before a statement is built from it.
bool UtPeriodOk(int period)
{
    return period >= 1 && period <= 12;
}


// The queue rows of the ledger pass, added up by account, year, period and person.
constexpr int UtNullKey = std::numeric_limits<int>::min();

// A null year, period or person is stored as UtNullKey and so forms a group of its own instead of
// mixing with 0. The account needs a separate flag, because its bytes alone need not tell a null
// from a blank account.
struct UtQueueKey {
    QByteArray Account;
    bool AccountNull = false;
    int Year = 0, Period = 0, Person = 0;
    bool operator==(const UtQueueKey& o) const
    {
        return Year == o.Year && Period == o.Period && Person == o.Person && AccountNull == o.AccountNull &&
               Account == o.Account;
    }
};

struct UtQueueKeyHash {
    // AccountNull is left out of the hash, which is allowed: equal keys still hash alike, and the
    // comparison tells the rest apart. The casts to 32 bits keep a negative value such as
    // UtNullKey from filling the upper half with sign bits, and the shifts make year, period and
    // person count differently by position.
    size_t operator()(const UtQueueKey& k) const noexcept
    {
        size_t h = qHash(k.Account);
        h ^= size_t(uint32_t(k.Year)) * 0x9E3779B97F4A7C15ull;
        h ^= size_t(uint32_t(k.Period)) * 0xC2B2AE3D27D4EB4Full + (h << 6);
        h ^= size_t(uint32_t(k.Person)) * 0x165667B19E3779F9ull + (h >> 2);
        return h;
    }
};

// A 64-bit raw amount times a 32-bit sign factor stays within 2^94, so some 2^33 rows of that
// extreme size would fit before 128 bits overflow. The range is therefore checked once, on the
// finished total, and not at each addition.
struct UtQueueSums {
    __int128 Base = 0, Prime = 0;
};

// An amount as the database gives it, in ten-thousandths (exact: money never goes through
// floating point).
__int128 UtRawTotal(const TIBSQLField& f)
{
    return f.IsNull() ? 0 : f.AsCurrency().Raw();
}

// An exact total as the balance tables take it; a total beyond what they can hold is an error
// (the pass stops and its rows stay queued).
template <typename What>
Currency UtTotal(__int128 raw, const What& what)
{
    // In ten-thousandths the limit is about 922,337,203,685,477.58. The description comes as a
    // callable so that its text is put together only when the total is refused.
    if (raw < std::numeric_limits<int64_t>::min() || raw > std::numeric_limits<int64_t>::max())
        throw EAssertionFailed(QStringLiteral("The total of %1 is out of range").arg(what()));
    return Currency::FromRaw(int64_t(raw));
}

} // namespace UpdateThreadDetail

using namespace UpdateThreadDetail;

// ------------------------------------------------------------------ progress

TRebuildProgress::TRebuildProgress(std::function<void(int percent)> report) : FReport(std::move(report)) {}

void TRebuildProgress::Show(int maximum, int value)
{
    if (!FReport)
        return;
    // The product is worked in 64 bits because value * 100 would overflow an int above 21,474,836
    // rows. With 400 rows the first three steps give 0 percent and report nothing; the fourth
    // gives 4 * 100 / 400 = 1 and is reported.
    const int percent = maximum > 0 ? int(qint64(value) * 100 / maximum) : 0;
    if (percent == FShownPercent)
        return;
    FShownPercent = percent;
    FReport(percent);
}

void TRebuildProgress::Reset(int maximum)
{
    FMaximum = maximum;
    FValue = 0;
    // No percentage equals -1, so the 0 that follows is reported even when the previous pass had
    // also ended at 0.
    FShownPercent = -1;
    Show(FMaximum, 0);
}

void TRebuildProgress::Step()
{
    // Steps beyond the announced maximum are swallowed, which keeps the percentage at 100 or
    // below.
    if (FValue < FMaximum)
        ++FValue;
    Show(FMaximum, FValue);
}

void TRebuildProgress::Fill()
{
    FValue = FMaximum;
    // Fixed figures are used because a pass without rows has a maximum of 0, and Show would turn
    // that into 0 percent instead of a full bar.
    Show(100, 100);
}

void TRebuildProgress::Zero()
{
    FValue = 0;
    Show(100, 0);
}

// ------------------------------------------------------------------ ledger pass

bool TGLHist_Update::ApplyGLHistUpdates(TIBSQL& q, TRebuildProgress* bar)
{
    // These statements share q's transaction, so the balances written through them and the delete
    // on q at the end are committed or rolled back together.
    TUtStatements w(q.Database(), q.Transaction());
    // 1. and 3. One total per account, year, period and person, added up by the database in
    // one pass over the queue, gives both the account totals and the person totals, which are
    // split here (exactly: a wide integer). The rows read are those of this transaction's
    // snapshot: the same rows the delete below removes, so a row another attachment has not
    // committed yet is neither folded nor deleted. When a total of the database overflows its
    // exact range, the rows are read one by one and added up here, still exactly.
    std::unordered_map<UtQueueKey, UtQueueSums, UtQueueKeyHash> groups;
    const auto readGroups = [&](bool grouped) {
        // A grouped read that failed halfway has already filled some groups; kept, they would be
        // counted twice by the row-by-row read.
        groups.clear();
        ExecSQLText(q, grouped ? QStringLiteral("select GLAccount, GLYear, GLPeriod, PersonID, sum(Invert * BaseAmount) "
                                                "BaseAmount, sum(Invert * PrimeAmount) PrimeAmount from GLHist_Update "
                                                "group by GLAccount, GLYear, GLPeriod, PersonID")
                               : QStringLiteral("select GLAccount, GLYear, GLPeriod, PersonID, BaseAmount, PrimeAmount, "
                                                "Invert from GLHist_Update"));
        // Both texts list the same first six columns in the same order, so these references serve
        // either read. Invert, the seventh, exists only in the ungrouped text; the grouped one has
        // it worked into its sums.
        const TIBSQLField& fAccount = q.Fields(0);
        const TIBSQLField& fYear = q.Fields(1);
        const TIBSQLField& fPeriod = q.Fields(2);
        const TIBSQLField& fPerson = q.Fields(3);
        const TIBSQLField& fBase = q.Fields(4);
        const TIBSQLField& fPrime = q.Fields(5);
        for (; !q.Eof(); q.Next()) {
            UtCheckTerminating(Terminating);
            UtQueueKey key;
            key.Account = fAccount.AsBytes();
            // Compared as the database compares text: trailing blanks do not count.
            while (key.Account.endsWith(' '))
                key.Account.chop(1);
            key.AccountNull = fAccount.IsNull();
            key.Year = fYear.IsNull() ? UtNullKey : fYear.AsInteger();
            key.Period = fPeriod.IsNull() ? UtNullKey : fPeriod.AsInteger();
            key.Person = fPerson.IsNull() ? UtNullKey : fPerson.AsInteger();
            __int128 base = UtRawTotal(fBase), prime = UtRawTotal(fPrime);
            if (!grouped) {
                // A row without sign factor counts for nothing, as in the database's sum.
                const TIBSQLField& fInvert = q.Fields(6);
                const int invert = fInvert.IsNull() ? 0 : fInvert.AsInteger();
                base *= invert;
                prime *= invert;
            }
            UtQueueSums& sums = groups[key];
            sums.Base += base;
            sums.Prime += prime;
        }
        q.Close();
    };
    try {
        readGroups(true);
    } catch (const EAbort&) {
        // A request to stop must not be taken for a failed sum, or it would be answered with a
        // second read of the queue.
        throw;
    } catch (const Exception&) {
        q.Close();
        readGroups(false);
    }

    // Account totals (by account, year and period) and the person totals of receivable and
    // payable accounts (account types 8 and 13), whose account and person must exist.
    struct AccountTotal {
        QString Account;
        int Year, Period;
        __int128 Base = 0, Prime = 0;
    };
    struct PersonTotal {
        int PersonID, Year, Period;
        __int128 Same = 0, Other = 0;
        bool HasSame = false, HasOther = false;
    };
    struct AccountInfo {
        bool Found = false;
        int Type = 0, CurrencyID = -1;
    };
    struct PersonInfo {
        bool Found = false;
        int Type = 0, CurrencyID = -1;
    };
    // The person is not part of the account key, so an account's groups for different persons run
    // together here. Being ordered, the maps also write the balance rows in the same sequence in
    // every pass, by account or person, then year and period.
    std::map<std::tuple<QByteArray, int, int>, AccountTotal> accountTotals;
    std::map<std::tuple<int, int, int>, PersonTotal> personTotals;
    QHash<QByteArray, AccountInfo> accountInfo;
    QHash<int, PersonInfo> personInfo;
    for (const auto& [k, v] : groups) {
        // A row the balance tables have no place for stops the pass; it stays queued.
        if (k.AccountNull || k.Year == UtNullKey || k.Period == UtNullKey)
            throw EAssertionFailed(QStringLiteral("A queued ledger row has no account, year or period"));
        {
            AccountTotal& t = accountTotals[{k.Account, k.Year, k.Period}];
            t.Account = QString::fromUtf8(k.Account);
            t.Year = k.Year;
            t.Period = k.Period;
            t.Base += v.Base;
            t.Prime += v.Prime;
        }
        if (k.Person == UtNullKey)
            continue;
        // Lookups are remembered even when they find nothing, so an unknown account or person is
        // asked for only once per pass.
        auto ai = accountInfo.find(k.Account);
        if (ai == accountInfo.end()) {
            AccountInfo info;
            TIBSQL& c = w.Run(QStringLiteral("Select AccountType, CurrencyID from GLAccnt where GLAccount = ?"),
                              {QString::fromUtf8(k.Account)});
            if (!c.Eof()) {
                info.Found = true;
                info.Type = c.Fields(0).IsNull() ? 0 : c.Fields(0).AsInteger();
                info.CurrencyID = c.Fields(1).IsNull() ? -1 : c.Fields(1).AsInteger();
            }
            c.Close();
            ai = accountInfo.insert(k.Account, info);
        }
        // Only the person's share is skipped here; the amount has already gone into the account
        // total above.
        if (!ai->Found || (ai->Type != 8 && ai->Type != 13))
            continue;
        auto pi = personInfo.find(k.Person);
        if (pi == personInfo.end()) {
            PersonInfo info;
            TIBSQL& c = w.Run(QStringLiteral("Select PersonType, CurrencyID from PersonData Where ID=?"), {k.Person});
            if (!c.Eof()) {
                info.Found = true;
                info.Type = c.Fields(0).IsNull() ? 0 : c.Fields(0).AsInteger();
                info.CurrencyID = c.Fields(1).IsNull() ? -1 : c.Fields(1).AsInteger();
            }
            c.Close();
            pi = personInfo.insert(k.Person, info);
        }
        if (!pi->Found)
            continue;
        // A vendor's balance has the opposite sign of the ledger amount; a person whose currency
        // is not the account's has the amount in the AmountDC column of the period.
        const __int128 amount = pi->Type == 1 ? -v.Prime : v.Prime;
        // A queued prime amount of -500 for a person of type 1 arrives here as +500, for other
        // types as -500. Only the prime amount is used; the person tables get no base amount.
        PersonTotal& t = personTotals[{k.Person, k.Year, k.Period}];
        t.PersonID = k.Person;
        t.Year = k.Year;
        t.Period = k.Period;
        // A missing currency was read as -1 on both sides, so a person and an account that both
        // lack one count as having the same currency.
        if (pi->CurrencyID == ai->CurrencyID) {
            t.Same += amount;
            t.HasSame = true;
        } else {
            t.Other += amount;
            t.HasOther = true;
        }
    }
    if (bar)
        bar->Reset(int(accountTotals.size() + personTotals.size()));
    // 2. Accounts.
    for (const auto& [k, t] : accountTotals) {
        UtCheckTerminating(Terminating);
        if (!UtPeriodOk(t.Period))
            throw EAssertionFailed(QStringLiteral("Period %1 of account %2 is out of range").arg(t.Period).arg(t.Account));
        const int p = t.Period;
        const auto what = [&] { return QStringLiteral("account %1 in period %2 of %3").arg(t.Account).arg(p).arg(t.Year); };
        // Both totals are range-checked before the row is touched, so an oversized one stops the
        // pass before this account gets half of its amounts.
        const QVariant base = UtCur(UtTotal(t.Base, what)), prime = UtCur(UtTotal(t.Prime, what));
        // Counting first and then choosing between update and insert holds only while no other
        // pass writes the same rows; Rebuild ensures that by taking the lock row beforehand. arg()
        // replaces each %1, so period 3 yields BaseAmount3 and PrimeAmount3, and coalesce covers a
        // row that was inserted for another period and still has null in this one.
        if (w.Count(QStringLiteral("Select Count(GLAccount) FROM GLActual WHERE GLAccount=? and GLYear=? and "
                                   "ActualBudget='A'"),
                    {t.Account, t.Year}) > 0)
            w.Run(QStringLiteral("Update GLActual set BaseAmount%1 = coalesce(BaseAmount%1, 0) + ?, PrimeAmount%1 = "
                                 "coalesce(PrimeAmount%1, 0) + ? Where GLAccount=? and GLYear = ? and ActualBudget='A'")
                      .arg(p),
                  {base, prime, t.Account, t.Year});
        else
            w.Run(QStringLiteral("Insert Into GLActual (GLAccount, GLYear, ActualBudget, BaseAmount%1, PrimeAmount%1 ) "
                                 "values (?, ?, 'A', ?, ?)")
                      .arg(p),
                  {t.Account, t.Year, base, prime});
        UtStepped(bar, OnStep);
    }
    // 4. Persons.
    for (const auto& [k, t] : personTotals) {
        UtCheckTerminating(Terminating);
        if (!UtPeriodOk(t.Period))
            throw EAssertionFailed(QStringLiteral("Period %1 of person %2 is out of range").arg(t.Period).arg(t.PersonID));
        const int p = t.Period;
        const auto what = [&] { return QStringLiteral("person %1 in period %2 of %3").arg(t.PersonID).arg(p).arg(t.Year); };
        const QVariant same = UtCur(UtTotal(t.Same, what)), other = UtCur(UtTotal(t.Other, what));
        if (w.Count(QStringLiteral("Select count(PersonID) from PersonBalance Where PersonID=? and GLYear=?"),
                    {t.PersonID, t.Year}) > 0) {
            // The two columns are updated separately so that a column without a contribution is
            // left as it is, null included. The insert below has no earlier value to respect and
            // writes 0 to the unused one.
            if (t.HasSame)
                w.Run(QStringLiteral("Update PersonBalance set Amount%1 = coalesce(Amount%1, 0) + (?) Where PersonID = ? and "
                                     "GLYear = ?")
                          .arg(p),
                      {same, t.PersonID, t.Year});
            if (t.HasOther)
                w.Run(QStringLiteral("Update PersonBalance set AmountDC%1 = coalesce(AmountDC%1, 0) + (?) Where PersonID = ? "
                                     "and GLYear = ?")
                          .arg(p),
                      {other, t.PersonID, t.Year});
        } else {
            w.Run(QStringLiteral("Insert into PersonBalance (PersonID, GLYear, Amount%1, AmountDC%1) values (?, ?, ?, ?)").arg(p),
                  {t.PersonID, t.Year, same, other});
        }
        UtStepped(bar, OnStep);
    }
    // 5. What was folded leaves the queue.
    ExecSQLText(q, QStringLiteral("Delete from GLHist_Update"));
    if (bar)
        bar->Fill();
    // Totals that cancel out to 0 still count as work, because their rows have left the queue.
    // Rebuild takes true as the sign to sweep the queue and to go round once more.
    return !accountTotals.empty() || !personTotals.empty();
}

// ------------------------------------------------------------------ lock and item pass

int TGLHist_Update::SweepQueue(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select count(*) from GLHist_Update"));
}

int TItemHist_Update::SweepQueue(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select count(*) from ItemHist_Update"));
}

// The folding itself happens in the database behind this select, so the caller has to commit
// afterwards to keep it. A FOLDED above 0 means that something was folded.
bool TItemHist_Update::FoldItemState(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select FOLDED from ITEMSTATE_FOLD")) > 0;
}

int TItemHist_Update::SweepStateQueue(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select count(*) from ItemState_Update"));
}

// Inserting the row or setting ID to itself changes nothing of use, but it makes this transaction
// the row's writer until it ends. In a nowait transaction a second writer fails at once, which
// comes back as false. Other database errors also give false, so the caller should roll back
// before it tries again.
bool TItemHist_Update::TryLock(TIBSQL& q)
{
    try {
        ExecSQLText(q, QStringLiteral("Select count(*) from %1").arg(UtLockTable));
        const int n = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        if (n == 0)
            ExecSQLText(q, QStringLiteral("Insert Into %1 (ID) values (1)").arg(UtLockTable));
        else
            ExecSQLText(q, QStringLiteral("Update %1 set ID = ID").arg(UtLockTable));
        return true;
    } catch (const std::exception&) {
        q.Close();
        return false;
    }
}

bool TItemHist_Update::ApplyItemHistUpdates(TIBSQL& q, TRebuildProgress* bar)
{
    TUtStatements w(q.Database(), q.Transaction());
    struct Change {
        QString ItemNo;
        Currency Qty, OldQty, Control, OldControl;
        int Year, Period, OldYear, OldPeriod;
    };
    // The rows are collected first because q is needed again for the delete and the bar has to
    // know their number. Warehouses take part in the grouping but not in Change, so two groups
    // that differ only by warehouse are added to the same balance one after the other.
    std::vector<Change> changes;
    ExecSQLText(q, QStringLiteral("select sum(Qty) Qty, sum(OldQty) OldQty, sum(ControlQty) ControlQty, "
                                  "sum(coalesce(OldControlQty, 0)) OldControlQty, ItemNo, OldGLPeriod, GLYear, OldGLYear, "
                                  "GLPeriod, OldWarehouseID, WarehouseID from itemhist_update group by ItemNo, OldGLPeriod, "
                                  "GLYear, OldGLYear, GLPeriod, OldWarehouseID, WarehouseID Order by OldGLYear"));
    const auto num = [&q](const char* name) {
        const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
        return f.IsNull() ? Currency() : f.AsCurrency();
    };
    const auto integer = [&q](const char* name) {
        // A null period becomes 0, which add refuses; the pass then stops with its queue rows
        // still in place.
        const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
        return f.IsNull() ? 0 : f.AsInteger();
    };
    for (; !q.Eof(); q.Next()) {
        UtCheckTerminating(Terminating);
        changes.push_back({q.FieldByName(QStringLiteral("ItemNo")).AsString(), num("Qty"), num("OldQty"), num("ControlQty"),
                           num("OldControlQty"), integer("GLYear"), integer("GLPeriod"), integer("OldGLYear"),
                           integer("OldGLPeriod")});
    }
    q.Close();
    if (bar)
        bar->Reset(int(changes.size()));
    const auto add = [&](const QString& item, int year, int period, Currency qty, Currency control) {
        if (!UtPeriodOk(period))
            throw EAssertionFailed(QStringLiteral("Period %1 of item %2 is out of range").arg(period).arg(item));
        if (w.Count(QStringLiteral("select count(*) from Itembalance where Itemno=? and GLYear=?"), {item, year}) > 0)
            w.Run(QStringLiteral("Update ItemBalance set Amount%1=coalesce(Amount%1, 0) + ?, Control%1=coalesce(Control%1, 0) "
                                 "+ ? Where ItemNo=? and GLYear=?")
                      .arg(period),
                  {UtCur(qty), UtCur(control), item, year});
        else
            w.Run(QStringLiteral("Insert into ItemBalance (ItemNo, GLYear, Amount%1, Control%1) values (?, ?, ?, ?)").arg(period),
                  {item, year, UtCur(qty), UtCur(control)});
    };
    for (const Change& c : changes) {
        UtCheckTerminating(Terminating);
        // A change within one period is written as a difference: 10 corrected to 12 adds 2. A
        // change that moves from period 3 to period 4 takes the old 10 out of period 3 and puts
        // the new 12 into period 4, with the control quantities treated alike.
        if (c.Year == c.OldYear && c.Period == c.OldPeriod) {
            add(c.ItemNo, c.Year, c.Period, c.Qty - c.OldQty, c.Control - c.OldControl);
        } else {
            add(c.ItemNo, c.Year, c.Period, c.Qty, c.Control);
            add(c.ItemNo, c.OldYear, c.OldPeriod, -c.OldQty, -c.OldControl);
        }
        UtStepped(bar, OnStep);
    }
    // This removes exactly the rows read above only in a snapshot transaction like the one Rebuild
    // opens. At a looser isolation, rows committed in the meantime would be deleted without having
    // been added.
    ExecSQLText(q, QStringLiteral("Delete from ItemHist_Update"));
    if (bar)
        bar->Fill();
    return !changes.empty();
}

// ------------------------------------------------------------------ cost pass

bool TItemHist_Update::RecalcChangedCosts(TIBSQL& q, TRebuildProgress* bar, TIBTransaction* outside)
{
    // Without a transaction from outside, the pass works in its own and commits after each queue
    // row, so an interruption loses little. With one, nothing is committed here and the caller
    // decides about the whole pass.
    std::unique_ptr<TIBTransaction> own;
    TIBTransaction* tr = outside;
    if (!tr) {
        own = std::make_unique<TIBTransaction>();
        // Read committed lets each recalculation see what other users have committed since the
        // last one; nowait turns a conflict into an error instead of an open-ended wait.
        own->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        own->SetDefaultAction(TTransactionAction::TARollback);
        own->SetDefaultDatabase(q.Database());
        tr = own.get();
    }
    TIBSQL write;
    write.SetDatabase(q.Database());
    write.SetTransaction(tr);
    struct QueueRow {
        int Seq;
        QString ItemNo;
        TDateTime Date;
        int RecalcRow, ChangedID, FIFOHistID;
        bool Fifo;
        QString ChangedType;
    };
    std::vector<QueueRow> rows;
    ExecSQLText(q, QStringLiteral("Select r.*, h.TxType from ItemHist_Recalc r left outer join ItemHist h on r.ChangedId = "
                                  "h.ItemhistId order by r.ItemNo, r.Recalc_TxDate, r.Recalc_ItemHist"));
    for (; !q.Eof(); q.Next()) {
        // A missing reference is passed on as -1, so that it cannot be mistaken for a row with the
        // ID 0.
        const auto intOr = [&q](const char* name, int none) {
            const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
            return f.IsNull() ? none : f.AsInteger();
        };
        const TIBSQLField& date = q.FieldByName(QStringLiteral("Recalc_TxDate"));
        const TIBSQLField& type = q.FieldByName(QStringLiteral("TxType"));
        rows.push_back({q.FieldByName(QStringLiteral("Seq")).AsInteger(), q.FieldByName(QStringLiteral("ItemNo")).AsString(),
                        date.IsNull() ? TDateTime() : date.AsDateTime(), intOr("Recalc_ItemHist", -1),
                        intOr("ChangedID", -1), intOr("FIFOHistID", -1), q.FieldByName(QStringLiteral("PrevCost")).IsNull(),
                        type.IsNull() ? QString() : type.AsString()});
    }
    q.Close();
    // Leaving before the bar is reset keeps an empty cost queue from disturbing what the bar
    // shows.
    if (rows.empty())
        return false;
    if (bar)
        bar->Reset(int(rows.size()));
    std::unique_ptr<TRecalc_Cost> engine;
    if (rows.front().Fifo)
        engine = std::make_unique<TRecalc_FIFO>();
    else
        engine = std::make_unique<TRecalc_AVR>();
    if (CostCommitRows > 0)
        engine->CommitRows = CostCommitRows;
    const TRebuildTerminating terminating = Terminating;
    // The engine gets its own copy of the function and also stops when the application is closing
    // down, even if no stop function was set.
    engine->Terminating = [terminating] {
        return QCoreApplication::closingDown() || (terminating && terminating());
    };
    const TRecalcStep step = [this] {
        if (OnStep)
            OnStep();
    };
    QString lastItem;
    bool first = true;
    try {
        for (const QueueRow& r : rows) {
            UtCheckTerminating(Terminating);
            if (!tr->InTransaction())
                tr->StartTransaction();
            // The rows come sorted by item and date, so an item's first row carries its earliest
            // date. Later rows of the item are deleted without another run unless the changed row
            // is an incoming one. With rows of one item that are outgoing, outgoing and incoming,
            // the engine runs for the first and the third, and all three leave the queue.
            const bool recalc = first || r.ItemNo != lastItem ||
                                (!r.ChangedType.isEmpty() && TRecalc_Cost::IsIncomingType(r.ChangedType));
            if (recalc) {
                first = false;
                lastItem = r.ItemNo;
                if (r.Fifo)
                    engine->RecalcFIFO(write, r.ItemNo, r.FIFOHistID, r.RecalcRow, r.ChangedID, r.Date,
                                       bar ? TRecalcStep() : step, outside);
                else
                    engine->RecalcAverage(write, r.ItemNo, r.Date, r.RecalcRow, bar ? TRecalcStep() : step, outside);
                // A pass the closing program cut short stays queued.
                UtCheckTerminating(Terminating);
            }
            ExecSQLText(write, QStringLiteral("Delete from ItemHist_Recalc where seq = ") + QString::number(r.Seq));
            // The queue row is deleted and committed only after the engine has returned. A stop
            // before this point leaves the row queued, and the item is worked again next time.
            if (own) {
                try {
                    own->Commit();
                } catch (...) {
                    if (own->InTransaction())
                        own->Rollback();
                    throw;
                }
            }
            // No step event is passed: without a bar the engine has already raised it through
            // step, and with a bar the engine got an empty step so that the bar moves once per
            // queue row.
            UtStepped(bar, {});
        }
    } catch (...) {
        // The statement and the engine are finished before the rollback so that neither is still
        // using the transaction when it ends. A transaction from outside is left open for its
        // owner to deal with.
        write.Close();
        engine.reset();
        if (own && own->InTransaction())
            own->Rollback();
        throw;
    }
    write.Close();
    engine.reset();
    if (own && own->InTransaction())
        own->Rollback();
    if (bar)
        bar->Zero();
    return true;
}

// ------------------------------------------------------------------ the thread

TThread_Item::TThread_Item(TIBDatabase& database, QObject* progressBar)
    : FRelay(std::make_unique<QObject>()), FBar(progressBar), FHasBar(progressBar != nullptr)
{
    // The connection's settings are copied because the worker opens a connection of its own and
    // never uses the caller's. The order of the two lines matters: the user line comes first, the
    // password line second.
    const QStringList params = database.Params();
    if (params.size() != 2)
        throw EAssertionFailed(QStringLiteral("The connection of the balance rebuild needs two parameter lines"));
    FDatabaseName = database.DatabaseName();
    FUserLine = params.at(0);
    FPasswordLine = params.at(1);
    FCharacterSet = database.CharacterSet();
}

// Destroying the object blocks until the worker has ended, which it does at its next check for
// termination.
TThread_Item::~TThread_Item()
{
    RequestTerminate();
    wait();
    // The worker has ended: nothing posts to the relay any more, and what it posted and was not
    // delivered yet goes with it.
    FRelay.reset();
}

// An exception must not leave run(), as Qt gives it no handler there and the program would end.
// OnError and OnDone are called on the worker thread, and OnDone also follows a failure or a
// connection that could not be opened.
void TThread_Item::run()
{
    try {
        Rebuild();
    } catch (const std::exception& e) {
        if (OnError)
            OnError(QString::fromUtf8(e.what()));
    }
    if (OnDone)
        OnDone();
}

void TThread_Item::Rebuild()
{
    TIBDatabase db;
    db.SetDatabaseName(FDatabaseName);
    db.SetParams({FUserLine, FPasswordLine});
    db.SetCharacterSet(FCharacterSet);
    db.SetLoginPrompt(false);
    db.SetSQLDialect(3);
    TIBTransaction tr;
    // A concurrency transaction reads one fixed snapshot, which the folding passes need in order
    // to delete just the rows they have read. With nowait, a row held by somebody else gives an
    // error at once, and the wait for the lock stays under the control of the loop below.
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.SetDefaultAction(TTransactionAction::TARollback);
    tr.SetDefaultDatabase(&db);
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    try {
        db.Open();
    } catch (const std::exception&) {
        return; // no connection: the thread ends quietly
    }
    // The relay belongs to the thread that constructed this object, so calls queued on it run
    // there and not on the worker.
    QObject* relay = FRelay.get();
    // A rebuild that takes longer than a moment says how far it is (the bar alone may be absent).
    QElapsedTimer running;
    running.start();
    bool longShown = false;
    // Once a percentage has been shown, the later ones follow without a look at the clock. A
    // rebuild that ends before LongProgressAfterMs reports nothing at all.
    const auto reportLong = [&](int percent) {
        if (OnLongProgress && (longShown || running.elapsed() >= LongProgressAfterMs)) {
            longShown = true;
            OnLongProgress(percent);
        }
    };
    TRebuildProgress progress([this, relay, &reportLong](int percent) {
        reportLong(percent);
        // The worker only posts the percent; the bar's weak pointer is read on the main thread,
        // where the bar is destroyed.
        QMetaObject::invokeMethod(
            relay,
            [this, percent] {
                if (QObject* target = FBar.data()) {
                    target->setProperty("maximum", 100);
                    target->setProperty("value", percent);
                }
            },
            Qt::QueuedConnection);
    });
    // With neither a bar nor a progress listener the passes get no bar. FHasBar is asked because
    // the weak pointer itself must not be read on this thread.
    TRebuildProgress* bar = FHasBar || OnLongProgress ? &progress : nullptr;
    TGLHist_Update ledger;
    TItemHist_Update items;
    const TRebuildTerminating terminating = [this] { return FTerminate.load(); };
    ledger.Terminating = terminating;
    items.Terminating = terminating;
    // The commit also gives up the lock row, so the next pass has to ask for it again. The new
    // transaction then sees what others have committed in the meantime.
    const auto restart = [&tr] {
        tr.Commit();
        tr.StartTransaction();
    };
    QString error, foldError;
    // A workstation whose rebuild died (its program killed, its connection cut) holds the lock
    // until the server has rolled its work back, and a live one holds it only while one step
    // commits: the lock is asked for again, in a new transaction, until the wait runs out; a
    // rebuild that never got it says so and reports no pass.
    bool lockRefused = false;
    // After one refusal the later passes are turned down at once, so the full wait is spent only
    // once per rebuild. A stop request also ends the wait but does not count as a refusal, and
    // nothing is reported for it.
    const auto locked = [&] {
        if (lockRefused)
            return false;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (items.TryLock(q))
                return true;
            if (FStop || waited.elapsed() >= LockWaitMs) {
                lockRefused = !FStop;
                return false;
            }
            // Trying again in the same transaction would be useless: its snapshot is older than
            // the other holder's commit, so the update of the lock row would go on conflicting.
            tr.Rollback();
            QThread::msleep(LockRetryPauseMs);
            tr.StartTransaction();
        }
    };
    try {
        tr.StartTransaction();
        // Changes queued while a round is running are picked up by the next one. FStop is looked
        // at after a round and while waiting for the lock, so it lets a running pass finish;
        // FTerminate breaks into the pass itself.
        for (;;) {
            bool processed = false;
            // After a pass that emptied its queue, the rebuild reads the queue once itself: the
            // engine's clean-up of the deleted rows happens on that read, here, not in the first
            // user's read of the queue.
            if (locked()) {
                const bool folded = ledger.ApplyGLHistUpdates(q, bar);
                processed = folded || processed;
                restart();
                if (folded) {
                    TGLHist_Update::SweepQueue(q);
                    restart();
                }
            }
            if (locked()) {
                const bool folded = items.ApplyItemHistUpdates(q, bar);
                processed = folded || processed;
                restart();
                if (folded) {
                    TItemHist_Update::SweepQueue(q);
                    restart();
                }
            }
            // The kept stock figures are only a shortcut for readers: a fold that cannot finish
            // (a row another clerk holds, a history row it cannot keep) leaves its queue for the
            // next rebuild, and the cost pass still runs.
            if (locked()) {
                try {
                    const bool folded = TItemHist_Update::FoldItemState(q);
                    processed = folded || processed;
                    restart();
                    if (folded) {
                        TItemHist_Update::SweepStateQueue(q);
                        restart();
                    }
                } catch (const std::exception& e) {
                    // A failed fold does not set processed, so it cannot keep the rounds going by
                    // itself. The first message is kept, and the new transaction is needed because
                    // the cost pass asks for the lock next.
                    q.Close();
                    if (foldError.isEmpty())
                        foldError = QString::fromUtf8(e.what());
                    if (tr.InTransaction())
                        tr.Rollback();
                    tr.StartTransaction();
                }
            }
            if (locked()) {
                // The call stands left of the || on purpose; the other way round, an earlier pass
                // that had work would make the cost pass be skipped. With null for the outside
                // transaction it commits in its own, while tr goes on holding the lock row until
                // restart().
                processed = items.RecalcChangedCosts(q, bar, nullptr) || processed;
                restart();
            }
            if (!processed || FStop || lockRefused)
                break;
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    q.Close();
    try {
        // Only the work since the last restart() is undone; the passes committed before it stay.
        if (tr.InTransaction())
            tr.Rollback();
        db.Close();
    } catch (const std::exception&) {
        // The connection goes away with the thread.
    }
    // The listener gets -1 as the sign that the rebuild is over, but only if it was shown a
    // percentage before.
    if (longShown && OnLongProgress)
        OnLongProgress(-1);
    // One message at most is reported: the error that ended the rounds comes first, then a fold's,
    // then the refused lock.
    if (error.isEmpty())
        error = foldError;
    if (error.isEmpty() && lockRefused)
        error = ProjectResourceString::MSG_REBUILD_LOCK_HELD.Text();
    if (!error.isEmpty() && OnError)
        OnError(error);
}

// ------------------------------------------------------------------ the main module's seam

namespace UpdateThreadDetail {

// Makes the thread available through the interface that the main module knows. The callbacks have
// to be set before Start, because the worker reads them without any locking. Destroying the runner
// destroys the thread object and so waits for the worker.
class TUtRebuildRunner : public TBalanceRebuildThread {
public:
    TUtRebuildRunner(TIBDatabase& db, QObject* bar, std::function<void()> onDone)
        : FThread(std::make_unique<TThread_Item>(db, bar))
    {
        FThread->OnDone = std::move(onDone);
    }
    void Start() override { FThread->start(QThread::LowPriority); }
    void Stop() override { FThread->RequestStop(); }
    void SetOnError(std::function<void(const QString&)> onError) override { FThread->OnError = std::move(onError); }
    void SetOnLongProgress(std::function<void(int percent)> onProgress, int afterMs) override
    {
        FThread->OnLongProgress = std::move(onProgress);
        FThread->LongProgressAfterMs = afterMs;
    }

private:
    std::unique_ptr<TThread_Item> FThread;
};

} // namespace UpdateThreadDetail

// Has to run before a rebuild is asked for, since it puts the factory in place. The factory
// returns null for a missing or closed connection, which its caller has to expect; onDone is then
// not called.
void InstallBalanceRebuild()
{
    BalanceRebuildServices().CreateRebuild = [](TIBDatabase* database, QObject* progressBar,
                                                std::function<void()> onDone) -> std::unique_ptr<TBalanceRebuildThread> {
        if (!database || !database->Connected())
            return nullptr;
        return std::make_unique<TUtRebuildRunner>(*database, progressBar, std::move(onDone));
    };
}
