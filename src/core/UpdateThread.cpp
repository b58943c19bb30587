/*
 * Folds queued changes into stored balances and costs, in three passes: ledger totals into
 * GLActual and PersonBalance, item quantities into ItemBalance, and queued cost recalculations.
 * The first two passes read their whole queue into memory, add the sums to the balance rows and
 * then empty the queue in the same transaction, so a change is counted once or stays queued.
 * TThread_Item runs the passes in rounds on a connection of its own, taking the row lock of
 * TryLock before each pass and committing after it. A terminate request surfaces as EAbort at the
 * next check between rows, and the open transaction is rolled back. InstallBalanceRebuild hands
 * the thread to the main module through a factory.
 */
#include "UpdateThread.h"

#include "MainDM.h"
#include "UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/RecalcCost.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <memory>
#include <vector>

namespace UpdateThreadDetail {

// Its row serves as a mutex between connections; see TryLock.
const QString UtLockTable = QStringLiteral("Lock_Table");

// The prepared statements of one pass, one per text.
class TUtStatements {
public:
    TUtStatements(TIBDatabase* db, TIBTransaction* tr) : FDb(db), FTr(tr) {}
    // Looks the statement up by its full text and prepares a new one only for a text not seen
    // before. A text with the period written into it therefore gets one statement per period, at
    // most twelve. The returned reference stays valid while the cache grows, because the vector
    // holds pointers, but running the same text again closes its earlier result.
    TIBSQL& Run(const QString& text, const QVariantList& values)
    {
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
        // Values are bound by position, so their order must follow the question marks in the text.
        for (int i = 0; i < values.size() && i < q->ParamCount(); ++i)
            q->Params(i).SetAsVariant(values[i]);
        q->ExecQuery();
        return *q;
    }
    // Gives the first field of the first row, or 0 without a row, and closes the cursor so nothing
    // stays open before the write that follows.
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

Currency UtAmount(const TIBSQLField& f)
{
    // A sum over nothing but nulls is itself null; it counts as zero.
    if (f.IsNull())
        return Currency();
    // The double-precision totals come back as floating values.
    if (f.SQLScale() == 0 && (f.SQLType() == 480 || f.SQLType() == 482))
        return Currency::FromDouble(f.AsDouble());
    return f.AsCurrency();
}

// One row done: the bar or the step event, and pending messages on the main thread.
void UtStepped(TRebuildProgress* bar, const std::function<void()>& onStep)
{
    // The bar takes precedence: onStep is called only when there is no bar.
    if (bar)
        bar->Step();
    else if (onStep)
        onStep();
    // Events are pumped only when the pass runs on the application's main thread, which keeps the
    // windows responsive; a worker thread skips this.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

void UtCheckTerminating(const TRebuildTerminating& terminating)
{
    // An unset function means the pass cannot be interrupted. EAbort leaves the pass before its
    // queue is emptied, so the caller has to roll back what was written so far.
    if (terminating && terminating())
        throw EAbort();
}

bool UtPeriodOk(int period)
{
    // The period becomes part of a column name, such as BaseAmount3, so anything outside 1 to 12
    // must be refused before the SQL text is built.
    return period >= 1 && period <= 12;
}

} // namespace UpdateThreadDetail

using namespace UpdateThreadDetail;

// ------------------------------------------------------------------ progress

TRebuildProgress::TRebuildProgress(QObject* bar) : FBar(bar) {}

// Turns the count into a percentage and passes it to the bar only when it changes: with 1000 rows,
// 10 steps make one update. The 64-bit product keeps value * 100 from overflowing, and a maximum
// of 0 shows as 0 percent.
void TRebuildProgress::Show(int maximum, int value)
{
    QObject* bar = FBar.data();
    if (!bar)
        return;
    const int percent = maximum > 0 ? int(qint64(value) * 100 / maximum) : 0;
    if (percent == FShownPercent)
        return;
    FShownPercent = percent;
    // The guarded pointer is tested again when the call runs, because a queued call may arrive
    // after the bar has been destroyed.
    QPointer<QObject> target(bar);
    auto apply = [target, percent] {
        if (target) {
            target->setProperty("maximum", 100);
            target->setProperty("value", percent);
        }
    };
    // Widgets may be touched only in their own thread, so from the worker the change is queued to
    // the bar's thread.
    if (QThread::currentThread() == bar->thread())
        apply();
    else
        QMetaObject::invokeMethod(bar, apply, Qt::QueuedConnection);
}

void TRebuildProgress::Reset(int maximum)
{
    FMaximum = maximum;
    FValue = 0;
    // No real percentage equals -1, so the following Show always reaches the bar, even if it
    // already stood at 0.
    FShownPercent = -1;
    Show(FMaximum, 0);
}

void TRebuildProgress::Step()
{
    // The count stops at the maximum, so extra steps cannot push the bar past 100 percent.
    if (FValue < FMaximum)
        ++FValue;
    Show(FMaximum, FValue);
}

void TRebuildProgress::Fill()
{
    FValue = FMaximum;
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
    // Works in the transaction of q, so the balance updates and the final delete are committed or
    // rolled back together by the caller.
    TUtStatements w(q.Database(), q.Transaction());
    struct AccountTotal {
        QString Account;
        int Year, Period;
        Currency Base, Prime;
    };
    struct PersonTotal {
        int PersonID, PersonType, Year, Period, CurrencyID;
        Currency Prime;
    };
    std::vector<AccountTotal> accounts;
    std::vector<PersonTotal> persons;
    // 1. Account totals; the double-precision form when the exact sums overflow.
    const auto readAccounts = [&](const QString& sql) {
        // Cleared on each call, because the second attempt may follow one that failed halfway;
        // rows kept from the first would be added twice.
        accounts.clear();
        ExecSQLText(q, sql);
        for (; !q.Eof(); q.Next()) {
            UtCheckTerminating(Terminating);
            // The sign is already applied inside the sums, and the query returns Invert as the
            // constant 1, so this product leaves the amounts unchanged.
            const int invert = q.FieldByName(QStringLiteral("Invert")).AsInteger();
            accounts.push_back({q.FieldByName(QStringLiteral("GLAccount")).AsString(),
                                q.FieldByName(QStringLiteral("GLYear")).AsInteger(),
                                q.FieldByName(QStringLiteral("GLPeriod")).AsInteger(),
                                UtAmount(q.FieldByName(QStringLiteral("BaseAmount"))) * Currency(invert),
                                UtAmount(q.FieldByName(QStringLiteral("PrimeAmount"))) * Currency(invert)});
        }
        q.Close();
    };
    try {
        readAccounts(QStringLiteral("select sum(Invert * baseamount) BaseAmount, sum(Invert * primeamount) PrimeAmount, 1 "
                                    "Invert,  GLAccount, GLYear, GLPeriod from glhist_update  group by GLAccount, GLYear, "
                                    "GLPeriod  order by GLYear "));
    } catch (const EAbort&) {
        // Must come before the general handler, which would otherwise take a termination for a
        // failed sum and start the second query.
        throw;
    } catch (const Exception&) {
        q.Close();
        readAccounts(QStringLiteral(
            "select sum(cast(Invert as double precision) * cast(baseamount as double precision)) BaseAmount, "
            "sum(cast(Invert as double precision) * cast(primeamount as double precision)) PrimeAmount, 1 Invert,  "
            "GLAccount, GLYear, GLPeriod from glhist_update  group by GLAccount, GLYear, GLPeriod  order by GLYear "));
    }
    // 3. Person totals of receivable and payable accounts.
    const auto readPersons = [&](const QString& sum) {
        // The grouping also includes account and transaction type, so one person can appear
        // several times for the same period; each total is added on its own below.
        persons.clear();
        ExecSQLText(q, QStringLiteral("Select %1 PrimeAmount, u.PersonID, u.TransType, u.GLYear, u.GLPeriod, u.GLAccount, "
                                      "p.PersonType, g.CurrencyID, 1 Invert from GLHist_Update u inner join GLAccnt g on "
                                      "g.GLAccount = u.GLAccount inner join PersonData p on P.ID = u.PersonID Where "
                                      "PersonID is not null and AccountType in (%2,%3) Group by u.PersonID, u.Transtype, "
                                      "u.GLYear, u.GLPeriod, u.GLAccount, p.PersonType, g.CurrencyID Order by u.GLYear ")
                               .arg(sum)
                               .arg(8)
                               .arg(13));
        for (; !q.Eof(); q.Next()) {
            UtCheckTerminating(Terminating);
            const TIBSQLField& cur = q.FieldByName(QStringLiteral("CurrencyID"));
            // A missing person type reads as 0 and a missing currency as -1. The person's own
            // currency uses the same -1 further down, so two missing currencies count as equal.
            persons.push_back({q.FieldByName(QStringLiteral("PersonID")).AsInteger(),
                               q.FieldByName(QStringLiteral("PersonType")).IsNull()
                                   ? 0
                                   : q.FieldByName(QStringLiteral("PersonType")).AsInteger(),
                               q.FieldByName(QStringLiteral("GLYear")).AsInteger(),
                               q.FieldByName(QStringLiteral("GLPeriod")).AsInteger(), cur.IsNull() ? -1 : cur.AsInteger(),
                               UtAmount(q.FieldByName(QStringLiteral("PrimeAmount"))) *
                                   Currency(q.FieldByName(QStringLiteral("Invert")).AsInteger())});
        }
        q.Close();
    };
    try {
        readPersons(QStringLiteral("Sum(u.Invert * u.PrimeAmount)"));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        q.Close();
        readPersons(QStringLiteral("Sum(cast(u.Invert as double precision)* cast(u.PrimeAmount as double precision))"));
    }
    if (bar)
        bar->Reset(int(accounts.size() + persons.size()));
    // 2. Accounts.
    for (const AccountTotal& t : accounts) {
        UtCheckTerminating(Terminating);
        if (!UtPeriodOk(t.Period))
            throw EAssertionFailed(QStringLiteral("Period %1 of account %2 is out of range").arg(t.Period).arg(t.Account));
        const int p = t.Period;
        // The balance row of an account and year is created on first need with just the columns of
        // this period. The update therefore wraps its column in coalesce: a row inserted for
        // period 3 may still hold null in BaseAmount4, and adding to null would give null.
        if (w.Count(QStringLiteral("Select Count(GLAccount) FROM GLActual WHERE GLAccount=? and GLYear=? and "
                                   "ActualBudget='A'"),
                    {t.Account, t.Year}) > 0)
            w.Run(QStringLiteral("Update GLActual set BaseAmount%1 = coalesce(BaseAmount%1, 0) + ?, PrimeAmount%1 = "
                                 "coalesce(PrimeAmount%1, 0) + ? Where GLAccount=? and GLYear = ? and ActualBudget='A'")
                      .arg(p),
                  {UtCur(t.Base), UtCur(t.Prime), t.Account, t.Year});
        else
            w.Run(QStringLiteral("Insert Into GLActual (GLAccount, GLYear, ActualBudget, BaseAmount%1, PrimeAmount%1 ) "
                                 "values (?, ?, 'A', ?, ?)")
                      .arg(p),
                  {t.Account, t.Year, UtCur(t.Base), UtCur(t.Prime)});
        UtStepped(bar, OnStep);
    }
    // 4. Persons: a vendor's balance has the opposite sign of the ledger amount.
    for (const PersonTotal& t : persons) {
        UtCheckTerminating(Terminating);
        if (!UtPeriodOk(t.Period))
            throw EAssertionFailed(QStringLiteral("Period %1 of person %2 is out of range").arg(t.Period).arg(t.PersonID));
        // For person type 1 a ledger total of -500 raises the balance by 500; for other types it
        // lowers it by 500.
        const Currency amount = t.PersonType == 1 ? -t.Prime : t.Prime;
        TIBSQL& c = w.Run(QStringLiteral("Select CurrencyID from PersonData Where ID=?"), {t.PersonID});
        const int personCurrency = c.Eof() || c.Fields(0).IsNull() ? -1 : c.Fields(0).AsInteger();
        c.Close();
        // Decides the column: Amount when the account is kept in the person's own currency,
        // AmountDC when it is not. The two are never mixed, and an insert sets the other one to
        // zero.
        const bool same = personCurrency == t.CurrencyID;
        const int p = t.Period;
        if (w.Count(QStringLiteral("Select count(PersonID) from PersonBalance Where PersonID=? and GLYear=?"),
                    {t.PersonID, t.Year}) > 0) {
            if (same)
                w.Run(QStringLiteral("Update PersonBalance set Amount%1 = coalesce(Amount%1, 0) + (?) Where PersonID = ? and "
                                     "GLYear = ?")
                          .arg(p),
                      {UtCur(amount), t.PersonID, t.Year});
            else
                w.Run(QStringLiteral("Update PersonBalance set AmountDC%1 = coalesce(AmountDC%1, 0) + (?) Where PersonID = ? "
                                     "and GLYear = ?")
                          .arg(p),
                      {UtCur(amount), t.PersonID, t.Year});
        } else {
            w.Run(QStringLiteral("Insert into PersonBalance (PersonID, GLYear, Amount%1, AmountDC%1) values (?, ?, ?, ?)").arg(p),
                  {t.PersonID, t.Year, UtCur(same ? amount : Currency()), UtCur(same ? Currency() : amount)});
        }
        UtStepped(bar, OnStep);
    }
    // 5. What was folded leaves the queue.
    ExecSQLText(q, QStringLiteral("Delete from GLHist_Update"));
    if (bar)
        bar->Fill();
    // True tells the thread's loop that there was work, so another round is worth making.
    return !accounts.empty() || !persons.empty();
}

// ------------------------------------------------------------------ lock and item pass

bool TItemHist_Update::TryLock(TIBSQL& q)
{
    // Takes the lock by writing to the lock table without changing its content. The database holds
    // the row until the transaction ends, so the caller's commit or rollback is what releases it.
    // With a "nowait" transaction, a row held by another connection fails at once instead of
    // waiting, and that gives false.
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
        // Every database error counts as "not locked", so the caller skips the pass rather than
        // failing.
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
    std::vector<Change> changes;
    // Each queue row carries the new quantity with its period and the old quantity with its old
    // one. The groups also separate warehouses, which are not kept here, so one item and period
    // may yield several changes.
    ExecSQLText(q, QStringLiteral("select sum(Qty) Qty, sum(OldQty) OldQty, sum(ControlQty) ControlQty, "
                                  "sum(coalesce(OldControlQty, 0)) OldControlQty, ItemNo, OldGLPeriod, GLYear, OldGLYear, "
                                  "GLPeriod, OldWarehouseID, WarehouseID from itemhist_update group by ItemNo, OldGLPeriod, "
                                  "GLYear, OldGLYear, GLPeriod, OldWarehouseID, WarehouseID Order by OldGLYear"));
    const auto num = [&q](const char* name) {
        const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
        return f.IsNull() ? Currency() : f.AsCurrency();
    };
    // A null year or period reads as 0, and add refuses period 0.
    const auto integer = [&q](const char* name) {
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
    // Adds to one item's year row, creating it when missing. Nothing is written for a period out
    // of range; the exception ends the whole pass.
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
        // Within one period only the difference counts: quantity 10 replacing 4 adds 6. When the
        // change moved to another period, 10 is added to the new one and 4 taken from the old one,
        // so both stay correct.
        if (c.Year == c.OldYear && c.Period == c.OldPeriod) {
            add(c.ItemNo, c.Year, c.Period, c.Qty - c.OldQty, c.Control - c.OldControl);
        } else {
            add(c.ItemNo, c.Year, c.Period, c.Qty, c.Control);
            add(c.ItemNo, c.OldYear, c.OldPeriod, -c.OldQty, -c.OldControl);
        }
        UtStepped(bar, OnStep);
    }
    // Runs only after every change has been added; an exception earlier leaves the queue as it was
    // once the transaction is rolled back.
    ExecSQLText(q, QStringLiteral("Delete from ItemHist_Update"));
    if (bar)
        bar->Fill();
    return !changes.empty();
}

// ------------------------------------------------------------------ cost pass

bool TItemHist_Update::RecalcChangedCosts(TIBSQL& q, TRebuildProgress* bar, TIBTransaction* outside)
{
    // With a caller's transaction all the work joins it and nothing is committed here. Without
    // one, a private transaction commits row by row, so an interruption loses only the row in
    // progress.
    std::unique_ptr<TIBTransaction> own;
    TIBTransaction* tr = outside;
    if (!tr) {
        own = std::make_unique<TIBTransaction>();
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
    // The outer join keeps queue rows whose history record no longer exists; their TxType is null
    // and becomes an empty text. The order puts all rows of an item together, earliest date first,
    // which the skipping below relies on.
    ExecSQLText(q, QStringLiteral("Select r.*, h.TxType from ItemHist_Recalc r left outer join ItemHist h on r.ChangedId = "
                                  "h.ItemhistId order by r.ItemNo, r.Recalc_TxDate, r.Recalc_ItemHist"));
    for (; !q.Eof(); q.Next()) {
        const auto intOr = [&q](const char* name, int none) {
            const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
            return f.IsNull() ? none : f.AsInteger();
        };
        const TIBSQLField& date = q.FieldByName(QStringLiteral("Recalc_TxDate"));
        const TIBSQLField& type = q.FieldByName(QStringLiteral("TxType"));
        // A null PrevCost marks the row for the FIFO calculation.
        rows.push_back({q.FieldByName(QStringLiteral("Seq")).AsInteger(), q.FieldByName(QStringLiteral("ItemNo")).AsString(),
                        date.IsNull() ? TDateTime() : date.AsDateTime(), intOr("Recalc_ItemHist", -1),
                        intOr("ChangedID", -1), intOr("FIFOHistID", -1), q.FieldByName(QStringLiteral("PrevCost")).IsNull(),
                        type.IsNull() ? QString() : type.AsString()});
    }
    q.Close();
    if (rows.empty())
        return false;
    if (bar)
        bar->Reset(int(rows.size()));
    std::unique_ptr<TRecalc_Cost> engine;
    // The first row picks the engine for the whole pass.
    if (rows.front().Fifo)
        engine = std::make_unique<TRecalc_FIFO>();
    else
        engine = std::make_unique<TRecalc_AVR>();
    const TRebuildTerminating terminating = Terminating;
    // The engine also stops when the application is closing, even if no terminate function is set.
    // The function is captured by value, so the engine does not depend on this object's field.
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
            // Needed for each row, because a private transaction ends with the commit of the row
            // before.
            if (!tr->InTransaction())
                tr->StartTransaction();
            // An item is recalculated at its first row and again at rows whose changed record is
            // of an incoming type; its other rows are just taken off the queue. For the rows A, A
            // outgoing, A incoming, B, the engine runs at the first, third and fourth. The flag
            // covers a first item number that is empty and so equals the initial lastItem.
            const bool recalc = first || r.ItemNo != lastItem ||
                                (!r.ChangedType.isEmpty() && TRecalc_Cost::IsIncomingType(r.ChangedType));
            if (recalc) {
                first = false;
                lastItem = r.ItemNo;
                // With a bar the engine gets an empty step, since the bar moves once per queue
                // row; without one, the engine's own steps reach OnStep.
                if (r.Fifo)
                    engine->RecalcFIFO(write, r.ItemNo, r.FIFOHistID, r.RecalcRow, r.ChangedID, r.Date,
                                       bar ? TRecalcStep() : step, outside);
                else
                    engine->RecalcAverage(write, r.ItemNo, r.Date, r.RecalcRow, bar ? TRecalcStep() : step, outside);
                // A pass the closing program cut short stays queued.
                UtCheckTerminating(Terminating);
            }
            // Deleted in the transaction that wrote the new costs, so a row leaves the queue only
            // together with its result.
            ExecSQLText(write, QStringLiteral("Delete from ItemHist_Recalc where seq = ") + QString::number(r.Seq));
            if (own) {
                try {
                    own->Commit();
                } catch (...) {
                    // A failed commit can leave the transaction open; it is rolled back here, and
                    // the rethrow goes on to the outer handler for the remaining cleanup.
                    if (own->InTransaction())
                        own->Rollback();
                    throw;
                }
            }
            // No step function is passed, because OnStep is already called from inside the engine.
            UtStepped(bar, {});
        }
    } catch (...) {
        // The statement and the engine are released before the transaction they worked in ends.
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
    // The last pass of a round leaves the bar empty instead of full.
    if (bar)
        bar->Zero();
    return true;
}

// ------------------------------------------------------------------ the thread

TThread_Item::TThread_Item(TIBDatabase& database, QObject* progressBar) : FBar(progressBar)
{
    const QStringList params = database.Params();
    // The two lines are taken by position, user first and password second, so any other number is
    // refused. Only copies are kept: the thread later connects by itself and never uses the
    // caller's connection.
    if (params.size() != 2)
        throw EAssertionFailed(QStringLiteral("The connection of the balance rebuild needs two parameter lines"));
    FDatabaseName = database.DatabaseName();
    FUserLine = params.at(0);
    FPasswordLine = params.at(1);
    FCharacterSet = database.CharacterSet();
}

TThread_Item::~TThread_Item()
{
    // A QThread must not be destroyed while it runs, and run uses this object's fields, so
    // destruction blocks until the pass reaches its next check and the thread has ended.
    RequestTerminate();
    wait();
}

// Both callbacks run in the worker thread, so a receiver that touches the user interface has to
// pass the call on. OnDone follows in every case, after an error as well.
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
    // A snapshot transaction keeps the totals and the delete in step: queue rows that others
    // commit after it began are invisible to both, and wait for a later round.
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.SetDefaultAction(TTransactionAction::TARollback);
    tr.SetDefaultDatabase(&db);
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    try {
        db.Open();
    } catch (const std::exception&) {
        // run still calls OnDone, so the owner learns that the thread has finished.
        return; // no connection: the thread ends quietly
    }
    TRebuildProgress progress(FBar.data());
    TRebuildProgress* bar = FBar ? &progress : nullptr;
    TGLHist_Update ledger;
    TItemHist_Update items;
    const TRebuildTerminating terminating = [this] { return FTerminate.load(); };
    ledger.Terminating = terminating;
    items.Terminating = terminating;
    // Committing saves the pass and releases the lock; the new transaction gives the next pass a
    // fresh view of the queues.
    const auto restart = [&tr] {
        tr.Commit();
        tr.StartTransaction();
    };
    QString error;
    try {
        tr.StartTransaction();
        // A pass whose lock is taken elsewhere is skipped and reports no work. Rounds repeat while
        // at least one pass found something, which also picks up entries queued meanwhile. FStop
        // is looked at only here, so the current round is finished first, whereas FTerminate
        // breaks off between rows.
        for (;;) {
            bool processed = false;
            if (items.TryLock(q)) {
                processed = ledger.ApplyGLHistUpdates(q, bar) || processed;
                restart();
            }
            if (items.TryLock(q)) {
                processed = items.ApplyItemHistUpdates(q, bar) || processed;
                restart();
            }
            if (items.TryLock(q)) {
                // The costs are committed row by row in a second transaction, while this one stays
                // open just to hold the lock.
                processed = items.RecalcChangedCosts(q, bar, nullptr) || processed;
                restart();
            }
            if (!processed || FStop)
                break;
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    q.Close();
    try {
        // Still open after the last round or an error; rolling back drops an unfinished pass and
        // frees the lock.
        if (tr.InTransaction())
            tr.Rollback();
        db.Close();
    } catch (const std::exception&) {
        // The connection goes away with the thread.
    }
    // Reported only after the connection has been closed, so the receiver never runs while the
    // lock is held.
    if (!error.isEmpty() && OnError)
        OnError(error);
}

// ------------------------------------------------------------------ the main module's seam

namespace UpdateThreadDetail {

class TUtRebuildRunner : public TBalanceRebuildThread {
public:
    // OnDone is set before the thread can start, so it cannot be missed or change under a running
    // thread.
    TUtRebuildRunner(TIBDatabase& db, QObject* bar, std::function<void()> onDone)
        : FThread(std::make_unique<TThread_Item>(db, bar))
    {
        FThread->OnDone = std::move(onDone);
    }
    // Low priority leaves the processor to the user's own work while balances are rebuilt.
    void Start() override { FThread->start(QThread::LowPriority); }
    void Stop() override { FThread->RequestStop(); }

private:
    // Owning the thread means that destroying the runner asks it to terminate and waits for its
    // end.
    std::unique_ptr<TThread_Item> FThread;
};

} // namespace UpdateThreadDetail

void InstallBalanceRebuild()
{
    BalanceRebuildServices().CreateRebuild = [](TIBDatabase* database, QObject* progressBar,
                                                std::function<void()> onDone) -> std::unique_ptr<TBalanceRebuildThread> {
        // Without an open connection there is no thread, so the caller has to expect a null
        // pointer.
        if (!database || !database->Connected())
            return nullptr;
        return std::make_unique<TUtRebuildRunner>(*database, progressBar, std::move(onDone));
    };
}
