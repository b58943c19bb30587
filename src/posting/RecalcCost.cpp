/*
 * Revalues an item's stock history, under first in first out or under the moving average, and
 * carries the cost differences into the journals and the documents that build on them. A pass
 * walks the history in order with a running position (layer and offset, or average and quantity),
 * rewrites rows whose values change and hands old and new amounts to AdjustJournal, which moves
 * the difference between two journal lines. Statements, document headers and update blocks are
 * shared through members and tied to one connection and transaction, so EndWork runs before that
 * transaction goes. A pass with its own transaction commits in groups; one handed a transaction
 * leaves the commit to its caller.
 */
#include "posting/RecalcCost.h"

#include "core/LockConflictUnit.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <algorithm>
#include <vector>

namespace RecalcCostDetail {

// The placeholders are filled by position through Format, so a changed text must keep their
// number, order and kind. constinit makes the compiler insist on compile-time initialisation, so
// the texts do not depend on the order in which static objects are built.
constinit TResString STR_RcNoTransitAccount{"STR_RcNoTransitAccount", "Goods In Transit account for %s does not exist"};
constinit TResString STR_RcNoUnbilledAccount{"STR_RcNoUnbilledAccount", "Unbilled goods account for %s does not exist"};
constinit TResString STR_RcAssertion{"STR_RcAssertion", "Assertion failure"};
constinit TResString STR_RcNoAPReturn{"STR_RcNoAPReturn", "APReturn is not found (Id : %d)"};
constinit TResString STR_RcLineByAccount{"STR_RcLineByAccount",
                                         "No or more than one GLHist record to be updated (HistId : %d, Account : %s)"};
constinit TResString STR_RcLineBySeq{"STR_RcLineBySeq",
                                     "No or more than one GLHist record to be updated (HistId : %d, Seq : %d)"};
constinit TResString STR_RcLineByWhere{
    "STR_RcLineByWhere", "No or more than one GLHist record to be updated (HistId : %d, Account : %s, AddWhere : %s)"};
constinit TResString STR_RcNoLine{"STR_RcNoLine", "No GLHist record to be updated (HistId : %d, Account : %s)"};
constinit TResString STR_RcItemNotFound{"STR_RcItemNotFound", "Item %s not found"};
constinit TResString STR_RcNoPurchaseInvoice{"STR_RcNoPurchaseInvoice", "Purchase Invoice Not found (PRId = %d)"};
constinit TResString STR_RcNoRollOver{"STR_RcNoRollOver", "Roll Over JC not found (JcId : %d)"};
constinit TResString STR_RcNoJV{"STR_RcNoJV", "JV not found (Id : %d)"};
constinit TResString STR_RcNoItemAdj{"STR_RcNoItemAdj", "ItemAdjID is not found (Id : %d)"};
constinit TResString STR_RcNoItemAdjDet{"STR_RcNoItemAdjDet", "ItemAdj Det is not found (Id : %d, seq : %d)"};
constinit TResString STR_RcSavedByOther{"STR_RcSavedByOther", "Can not saved, %s being saved/Edited by another user."};
constinit TResString STR_RcGLAccount{"STR_RcGLAccount", "GL Account"};
constinit TResString STR_RcNoRollOverAccount{"STR_RcNoRollOverAccount",
                                             "The default job-cost roll-over account does not exist"};

// The message tables translate these texts.
const TResStringGroup RecalcCostTexts{&STR_RcNoTransitAccount, &STR_RcNoUnbilledAccount, &STR_RcAssertion,
    &STR_RcNoAPReturn, &STR_RcLineByAccount, &STR_RcLineBySeq, &STR_RcLineByWhere, &STR_RcNoLine,
    &STR_RcItemNotFound, &STR_RcNoPurchaseInvoice, &STR_RcNoRollOver, &STR_RcNoJV, &STR_RcNoItemAdj,
    &STR_RcNoItemAdjDet, &STR_RcSavedByOther, &STR_RcGLAccount, &STR_RcNoRollOverAccount};

// The same types stand in IsIncomingType and in the cursor text of RecalcFIFO; the three must
// change together, or a movement could count as a layer in one place and as a withdrawal in
// another. A type that is not listed counts as incoming.
const QString RcOutgoingList = QStringLiteral("('S','SD','J','A', 'D', 'DPI', 'MR','IU', 'M3')");
// An adjustment that brings stock in: under FIFO a layer of its own, whose history row keeps the
// whole value the clerk gave it (a purchase keeps its unit cost).
const QString RcIncomingAdjustment = QStringLiteral("(TxType = 'A' and Quantity > 0)");
// A layer's size and unit cost as its history row keeps them.
const QString RcLayerSizeAndUnit = QStringLiteral(
    "iif(TxType = 'A', Quantity, FIFOStart), iif(TxType = 'A', cast(Cost / Quantity as numeric(18,4)), Cost)");

// Raises the exception that ends a pass: the catch blocks of RecalcFIFO and RecalcAverage clean
// up, roll back a transaction of their own and throw it on. Because it does not return, callers
// need no return statement after it.
[[noreturn]] void RcFail(const QString& message)
{
    throw EAssertionFailed(message);
}

// Binds the calendar day without a time of day, because the statements compare it with date
// columns for equality.
QVariant RcDate(TDateTime d)
{
    return QVariant(d.ToQDate());
}

// Keeps the amount as a Currency inside the variant instead of turning it into a floating-point
// number on the way to the parameter.
QVariant RcCur(Currency c)
{
    return QVariant::fromValue(c);
}

// The statements of one working connection and transaction, each prepared once: a pass runs
// the same few texts for every movement.
} // namespace RecalcCostDetail

// Statements are looked up by their exact text. Two uses of one text share one statement, so
// running a text again closes the result an outer loop may still be reading; nested reads need
// different texts.
class TRecalcStatements {
public:
    // Database and transaction are taken once, here. When the working statement moves to another
    // transaction the whole object has to be replaced, which TRecalc_Cost::Work does.
    explicit TRecalcStatements(TIBSQL& w) : FDb(w.Database()), FTr(w.Transaction()) {}
    // Binds the values by position and leaves the result open on its first row; the caller reads
    // it and closes it. Surplus values are ignored and missing ones become null.
    TIBSQL& Run(const QString& text, const QVariantList& values = {})
    {
        TIBSQL& q = Get(text);
        // A previous run may have stopped before its last row, so its result is closed before new
        // values are bound.
        q.Close();
        for (int i = 0; i < values.size() && i < q.ParamCount(); ++i)
            q.Params(i).SetAsVariant(values[i]);
        // The statement is reused, so a parameter without a value now could still hold the one
        // from the run before; it is set to null.
        for (int i = int(values.size()); i < q.ParamCount(); ++i)
            q.Params(i).Clear();
        q.ExecQuery();
        return q;
    }
    // The first row's values; false when there is none. The result is closed.
    template <class Read>
    bool First(const QString& text, const QVariantList& values, Read read)
    {
        // The reader is called while the row is open, so it has to copy what it needs. When there
        // is no row it is not called, and the caller's variables keep the defaults they were
        // given.
        TIBSQL& q = Run(text, values);
        const bool found = !q.Eof();
        if (found)
            read(q);
        q.Close();
        return found;
    }
    // Expects a text whose first column is the number, such as a count(*); a result without rows
    // counts as 0.
    int Count(const QString& text, const QVariantList& values)
    {
        int n = 0;
        First(text, values, [&n](TIBSQL& q) { n = q.Fields(0).AsInteger(); });
        return n;
    }
    void CloseAll()
    {
        for (auto& s : FCache)
            s->Close();
    }

private:
    // Prepares nothing twice: a known text gives back its statement, a new one is appended. The
    // statements are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    TIBSQL& Get(const QString& text)
    {
        auto it = FIndex.find(text);
        if (it != FIndex.end())
            return *FCache[*it];
        auto q = std::make_unique<TIBSQL>();
        q->SetDatabase(FDb);
        q->SetTransaction(FTr);
        q->SetSQLText(text);
        // The size before the append is the index the new statement will have, so this line has to
        // come before the push_back.
        FIndex.insert(text, int(FCache.size()));
        FCache.push_back(std::move(q));
        return *FCache.back();
    }
    TIBDatabase* FDb;
    TIBTransaction* FTr;
    QHash<QString, int> FIndex;
    std::vector<std::unique_ptr<TIBSQL>> FCache;
};

// Updates of ItemHist rows by key, sent to the database in blocks: one call runs the updates of
// many rows. A block is sent when it is full and whenever the caller flushes (before a commit,
// at the end of a pass, and before anything that may read the rows written).
class TRcUpdateBatch {
public:
    // Sets the size of the generated block. With three value columns a block has 64 * (3 + 1) =
    // 256 parameters, since a row also needs its key.
    static constexpr int Rows = 64;
    // columns: the column names with their types ("Cost", "NUMERIC(18,4)").
    TRcUpdateBatch(TIBSQL& w, const std::vector<std::pair<QString, QString>>& columns) : FColumns(int(columns.size()))
    {
        // Two texts grow side by side: the parameter list and the block's body. The question marks
        // are filled by position, so the order here (a row's values, then its key) must be the
        // order in which Add queues them.
        QString params, body;
        for (int r = 0; r < Rows; ++r) {
            QString set;
            for (int c = 0; c < FColumns; ++c) {
                // Row 0, column 1 of type NUMERIC(18,4) becomes the parameter V0_1 NUMERIC(18,4) =
                // ?, and the SET clause below refers to it as :V0_1.
                params += QStringLiteral("V%1_%2 %3 = ?, ").arg(r).arg(c).arg(columns[size_t(c)].second);
                if (c)
                    set += QStringLiteral(", ");
                set += QStringLiteral("%1 = :V%2_%3").arg(columns[size_t(c)].first).arg(r).arg(c);
            }
            params += QStringLiteral("K%1 INTEGER = ?").arg(r);
            if (r + 1 < Rows)
                params += QStringLiteral(", ");
            // The test on the key lets one prepared text serve a block that is not full: a slot
            // whose key is null updates nothing.
            body += QStringLiteral("IF (:K%1 IS NOT NULL) THEN UPDATE ItemHist SET %2 WHERE ItemHistID = :K%1; ").arg(r).arg(set);
        }
        FBlock.SetDatabase(w.Database());
        FBlock.SetTransaction(w.Transaction());
        FBlock.SetSQLText(QStringLiteral("EXECUTE BLOCK (") + params + QStringLiteral(") AS BEGIN ") + body +
                          QStringLiteral("END"));
        FValues.reserve(size_t(Rows * (FColumns + 1)));
    }
    // Queues one row. The caller passes one value for each column, in the order given to the
    // constructor; the number is not checked, and a different one would shift the values of the
    // rows behind it.
    void Add(int itemHistID, std::initializer_list<QVariant> values)
    {
        for (const QVariant& v : values)
            FValues.push_back(v);
        FValues.push_back(itemHistID);
        // The row may be sent at once or may wait, so code that reads the history after Add has to
        // call Flush first.
        if (++FCount == Rows)
            Flush();
    }
    void Flush()
    {
        // With nothing queued there is no round trip, so callers may flush freely.
        if (FCount == 0)
            return;
        const int per = FColumns + 1;
        for (int i = 0; i < Rows * per; ++i) {
            // With 10 rows of three columns, parameters 0 to 39 get values and 40 to 255 are set
            // to null. Without the clearing, the unused slots would repeat updates of the previous
            // block.
            if (i < FCount * per)
                FBlock.Params(i).SetAsVariant(FValues[size_t(i)]);
            else
                FBlock.Params(i).Clear();
        }
        // The queue is emptied before the block runs, so rows of a block that fails are not sent a
        // second time by a later flush.
        FValues.clear();
        FCount = 0;
        FBlock.ExecQuery();
        FBlock.Close();
    }
    // Drops queued rows without writing them, for a pass that has failed or a batch that is about
    // to serve another transaction.
    void Discard()
    {
        FValues.clear();
        FCount = 0;
        FBlock.Close();
    }
    TIBDatabase* Database() const { return FBlock.Database(); }
    // The block stays prepared from pass to pass; each pass writes in its own transaction.
    void Bind(TIBTransaction* tr)
    {
        // Rows left over from an earlier pass belong to a transaction that may have been rolled
        // back, so they must not be written in the new one.
        Discard();
        FBlock.SetTransaction(tr);
    }

private:
    int FColumns;
    int FCount = 0;
    // A flat list: a queued row takes FColumns + 1 entries, its values and then its ItemHistID, in
    // the order of the block's parameters.
    std::vector<QVariant> FValues;
    TIBSQL FBlock;
};

namespace RecalcCostDetail {

// Turns null into zero. Where null and zero must be told apart, as in the checks for unchanged
// rows, callers look at the field itself.
Currency RcCurrency(const TIBSQLField& f)
{
    return f.IsNull() ? Currency() : f.AsCurrency();
}

// The default -1 stands for no department, project or layer. Journal numbers are read with 0
// instead, because the callers test them with greater than zero.
int RcInt(const TIBSQLField& f, int none = -1)
{
    return f.IsNull() ? none : f.AsInteger();
}

// Null becomes an empty string, so one isEmpty test covers an account that is null and one that is
// blank.
QString RcText(const TIBSQLField& f)
{
    return f.IsNull() ? QString() : f.AsString();
}

// "DeptID is null" / "DeptID = ?" for a value where -1 is none.
QString RcWhere(const QString& column, int value, QVariantList& values)
{
    // A comparison with = ? and a null value would match no row, hence the separate text. Values
    // are appended in the order of the question marks: department 3 and project -1 give DeptID = ?
    // and ProjectID is null, with just the 3 added.
    if (value == -1)
        return QStringLiteral(" and %1 is null").arg(column);
    values << value;
    return QStringLiteral(" and %1 = ?").arg(column);
}

// The private write transaction of a pass when none is handed in.
std::unique_ptr<TIBTransaction> RcOwnTransaction(TIBDatabase* db)
{
    // With nowait a row locked by another transaction makes the statement fail at once instead of
    // waiting, and the pass ends with an error. With read_committed the pass sees what others have
    // committed meanwhile.
    auto tr = std::make_unique<TIBTransaction>();
    tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr->SetDefaultAction(TTransactionAction::TARollback);
    tr->SetDefaultDatabase(db);
    return tr;
}

// The accounts an item's documents posted on: the item's own, else the company's item default
// of the role (the sales invoice, the sales and purchase returns and the receipts take them so),
// so that a correction finds the lines the posting wrote. Found is 0 when the item is gone.
struct TRcItemAccounts {
    int Found = 0;
    // An account named neither by the item nor by the company's defaults is left empty; the
    // callers decide whether that is an error.
    QString Cogs, Inventory, PurchaseRet, Transit, Unbilled;
};

TRcItemAccounts RcItemAccounts(TRecalcStatements& s, const QString& itemNo)
{
    // The item's account wins over the company default in the coalesce calls. For purchase returns
    // the default depends on the item: type 0 or null takes PURCHASERET, other types take
    // PURCHASE.
    TRcItemAccounts a;
    TIBSQL& q = s.Run(QStringLiteral("select coalesce(i.COGSGLACCNT, d.COGS), coalesce(i.INVENTORYGLACCNT, d.INVENTORY), "
                                     "coalesce(i.PURCHASERETGLACCNT, iif(coalesce(i.ITEMTYPE, 0) = 0, d.PURCHASERET, "
                                     "d.PURCHASE)), coalesce(i.GOODSTRANSITACCNT, d.GOODINTRANSIT), "
                                     "coalesce(i.UNBILLEDACCOUNT, d.UNBILLED) from ITEM i cross join "
                                     "GET_ITEM_DEF_ACCOUNT d where i.ITEMNO = ?"),
                      {itemNo});
    // Runs through the whole result to count the rows, so that RecalcAverage can insist on exactly
    // one.
    for (; !q.Eof(); q.Next()) {
        ++a.Found;
        a.Cogs = RcText(q.Fields(0));
        a.Inventory = RcText(q.Fields(1));
        a.PurchaseRet = RcText(q.Fields(2));
        a.Transit = RcText(q.Fields(3));
        a.Unbilled = RcText(q.Fields(4));
    }
    q.Close();
    return a;
}

// The commits of a pass that owns its transaction: rows are committed in groups (by count and
// by time), keeping the transaction and its cursors open. With a transaction handed in nothing
// is committed.
class TRcCommitGroups {
public:
    // The limits are clamped: a row limit below 1 acts as 1, and a time limit of 0 or less commits
    // after each row because the elapsed time has already reached it.
    TRcCommitGroups(TIBTransaction* own, int rows, int milliseconds, std::function<void()> flush)
        : FOwn(own), FRows(std::max(1, rows)), FMilliseconds(std::max(0, milliseconds)), FFlush(std::move(flush))
    {
        FClock.start();
    }
    // One row done: commits when the group is full.
    void RowDone()
    {
        // With a transaction handed in, neither a commit nor a flush happens here; queued rows go
        // out when a block is full, at an explicit flush or in Finish.
        if (!FOwn)
            return;
        // Whichever limit is reached first ends the group, so a few slow rows do not hold their
        // locks for as long as a full group would take.
        if (++FPending >= FRows || FClock.elapsed() >= FMilliseconds)
            Commit(true);
    }
    // The end of the pass: what is pending is committed.
    void Finish()
    {
        // Runs for a handed-in transaction as well: its owner must find the queued history rows
        // written when the pass returns.
        if (FFlush)
            FFlush();
        if (FOwn && FOwn->InTransaction())
            Commit(false);
    }

private:
    void Commit(bool retaining)
    {
        // The history rows go out before the commit so that they and their journal corrections are
        // saved together. Otherwise an interruption could leave a corrected journal beside an old
        // stored cost, and the next pass would post the same difference again.
        if (FFlush)
            FFlush();
        try {
            // Retaining keeps the cursor the pass is reading open; a plain commit would close it
            // in the middle of the loop.
            if (retaining)
                FOwn->CommitRetaining();
            else
                FOwn->Commit();
        } catch (...) {
            // A failed commit leaves the transaction active, so its work is undone before the
            // error goes on to the pass.
            if (FOwn->InTransaction())
                FOwn->Rollback();
            throw;
        }
        FPending = 0;
        FClock.restart();
    }
    // Not owned here, just pointed to; null means the transaction belongs to the caller of the
    // pass.
    TIBTransaction* FOwn;
    int FRows, FMilliseconds;
    std::function<void()> FFlush;
    int FPending = 0;
    QElapsedTimer FClock;
};

// d × a / b rounded to four decimals; 0 when b is zero.
Currency RcShare(Currency d, Currency a, Currency b)
{
    // Guards the division, so a movement with no quantity passes on nothing.
    if (CurrIsZero(b))
        return Currency();
    // Multiplies before dividing, which keeps the digits of an uneven quotient: a change of 10
    // spread over 3, with 1 of them billed, gives 3.3333.
    return d * a / b;
}

} // namespace RecalcCostDetail

using namespace RecalcCostDetail;

// The default stop signal is the closing of the application; a pass asks for it through
// BoolTerminating before each movement.
TRecalc_Cost::TRecalc_Cost()
    : Terminating([] { return QCoreApplication::closingDown(); })
{
}

// Defined here because TRecalcStatements and TRcUpdateBatch are complete types in this source
// alone, and deleting them through their smart pointers needs the full definition.
TRecalc_Cost::~TRecalc_Cost() = default;

// Returns the statement cache for w and builds a new one when w, its database or its transaction
// has changed. The address alone would not do: the working statement is a local of each pass, and
// a later one can land at the same address.
TRecalcStatements& TRecalc_Cost::Work(TIBSQL& w)
{
    if (!FWork || FWorkFor != &w || FWorkDb != w.Database() || FWorkTr != w.Transaction()) {
        FWork.reset();
        FWork = std::make_unique<TRecalcStatements>(w);
        FWorkFor = &w;
        FWorkDb = w.Database();
        FWorkTr = w.Transaction();
    }
    return *FWork;
}

TRcUpdateBatch& TRecalc_Cost::Batch(std::unique_ptr<TRcUpdateBatch>& slot, TIBSQL& w,
                                    const std::vector<std::pair<QString, QString>>& columns)
{
    // Preparing the large block is costly, so it is kept between passes on the same database. The
    // column list counts just when the block is built, so a slot has to be used with one list
    // throughout.
    if (!slot || slot->Database() != w.Database())
        slot = std::make_unique<TRcUpdateBatch>(w, columns);
    // Binding drops whatever an earlier, failed pass left in the queue.
    slot->Bind(w.Transaction());
    return *slot;
}

// Drops what depends on the finished pass: the cached headers, the corrector's state and the
// prepared statements. It must run before the pass's own transaction is destroyed, since the
// statements point to it. The update blocks and the two FIFO cursors stay and are bound again by
// the next pass.
void TRecalc_Cost::EndWork()
{
    FHeaders.clear();
    FCorrector.Reset();
    FWork.reset();
    FWorkFor = nullptr;
    FWorkDb = nullptr;
    FWorkTr = nullptr;
}

const TRecalc_Cost::TJournalHeader& TRecalc_Cost::Header(TIBSQL& w, int kind, const QString& sql, int invoiceID,
                                                         int projectColumn, int accountColumn)
{
    // Puts the kind in the upper 32 bits and the document in the lower: kind 2 and document 5 give
    // 2 * 4294967296 + 5 = 8589934597. The cast to unsigned keeps a negative document number from
    // overwriting the kind.
    const qint64 key = (qint64(kind) << 32) | qint64(quint32(invoiceID));
    auto it = FHeaders.find(key);
    if (it != FHeaders.end())
        return *it;
    // A document that is not found is cached too, with Found false and journal 0, so further
    // movements of it cost no query.
    TJournalHeader h;
    Work(w).First(sql, {invoiceID}, [&](TIBSQL& q) {
        h.Found = true;
        // The journal number has to be the first column of the text passed in; project and account
        // are picked by index, and -1 means the text has no such column.
        h.Journal = RcInt(q.Fields(0), 0);
        if (projectColumn >= 0)
            h.Project = RcInt(q.Fields(projectColumn));
        if (accountColumn >= 0)
            h.Account = RcText(q.Fields(accountColumn));
    });
    // The reference points into the hash, where a later insert may move the entries, so it should
    // not be kept across another lookup.
    return *FHeaders.insert(key, h);
}

// Whatever is not listed as outgoing counts as incoming, an empty or unknown type included. An
// adjustment is listed as outgoing whatever its sign, so RecalcAverage tests for a positive
// quantity on its own.
bool TRecalc_Cost::IsIncomingType(const QString& t)
{
    static const QStringList outgoing{QStringLiteral("S"),  QStringLiteral("SD"), QStringLiteral("J"),
                                      QStringLiteral("A"),  QStringLiteral("D"),  QStringLiteral("DPI"),
                                      QStringLiteral("MR"), QStringLiteral("IU"), QStringLiteral("M3")};
    return !outgoing.contains(t);
}

// An empty callback means the pass is not interruptible. When the answer is yes, the loops break
// and still finish normally, so the rows done so far are kept and the later ones stay as they
// were.
bool TRecalc_Cost::BoolTerminating() const
{
    return Terminating && Terminating();
}

// Before each movement: on the main thread (a cut-off) the window messages waiting there are
// let through, so the program keeps painting and answering while a long pass runs. The
// rebuild's worker thread touches no window.
void TRecalc_Cost::LetMessagesThrough()
{
    // A handler that runs here runs in the middle of a pass, while the cursors and caches of this
    // object are in use.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

// ------------------------------------------------------------------ first in, first out

int TRecalc_Cost::FirstLayer(TIBSQL& w, const QString& itemNo)
{
    // Finds the item's earliest layer by date and then by ItemHistID, the order in which layers
    // are used up; -1 when the item has none.
    int layer = -1;
    Work(w).First(QStringLiteral("select first 1 ItemHistID from ItemHist where ItemNo = ? and (TxType not in ") +
                       RcOutgoingList + QStringLiteral(" or ") + RcIncomingAdjustment +
                       QStringLiteral(") order by ItemNo, TxDate, ItemHistID"),
                   {itemNo}, [&layer](TIBSQL& q) { layer = q.Fields(0).AsInteger(); });
    return layer;
}

// Revalues the outgoing movements from recalcRow on recalcDate onwards. The first row decides
// where in the layers the pass starts; after that the position is carried from row to row, so rows
// must be visited strictly in date and ItemHistID order. With recalcRow -1 the whole recalcDate is
// included, as row numbers lie above it.
void TRecalc_Cost::RecalcFIFO(TIBSQL& statement, const QString& itemNo, int layerHint, int recalcRow, int changedRow,
                              TDateTime recalcDate, const TRecalcStep& step, TIBTransaction* transaction)
{
    (void)changedRow;
    // Stays empty when the caller hands in a transaction; it then also tells TRcCommitGroups and
    // the cleanup to leave that transaction alone.
    std::unique_ptr<TIBTransaction> own;
    TIBTransaction* tr = transaction;
    if (!tr) {
        own = RcOwnTransaction(statement.Database());
        tr = own.get();
    }
    // Carries the connection and transaction of this pass to the helpers, which obtain their
    // cached statements for it through Work.
    TIBSQL w;
    w.SetDatabase(statement.Database());
    w.SetTransaction(tr);
    if (!tr->InTransaction())
        tr->StartTransaction();
    // The cursor reads in the transaction the pass writes in: a row's stored cost is the one
    // its journal carries now, also when an earlier pass of this run changed it.
    if (!FFifoCursor) {
        // The text is prepared once and kept for later passes. It reads outgoing types without
        // positive adjustments, since those are layers and have nothing to take.
        FFifoCursor = std::make_unique<TIBSQL>();
        FFifoCursor->SetDatabase(statement.Database());
        FFifoCursor->SetTransaction(tr);
        FFifoCursor->SetSQLText(QStringLiteral(
            "Select h.ItemHistID, h.TxType, h.InvoiceID, h.Cost, h.Quantity, h.FIFOHistID, h.FIFOStart, h.TxDate "
            "from ItemHist h INNER JOIN Item i ON "
            "i.ItemNo=h.ItemNo WHERE h.ItemNo=:ItemNo and ((TxDate > :TxDate1) or ((TxDate=:TxDate2) and "
            "(ItemHistID>=:ItemHistID)))   and TxType IN ('S','SD','J','A', 'D', 'DPI', 'MR','IU', 'M3') and not "
            "(h.TxType = 'A' and h.Quantity > 0) ORDER BY "
            "h.TxDate, h.ItemHistID ASCENDING"));
        FFifoCursor->Prepare();
    }
    TIBSQL& c = *FFifoCursor;
    // The cursor may still point to the transaction of an earlier pass, so it is closed first and
    // then bound to the current one.
    c.Close();
    c.SetTransaction(tr);
    c.ParamByName(QStringLiteral("ItemNo")).SetAsString(itemNo);
    // Both parameters take the same date: rows of later days are read whatever their number, rows
    // of the day itself from recalcRow on. Starting at row 120, row 119 of that day is left out,
    // while row 80 of the next day is read.
    c.ParamByName(QStringLiteral("TxDate1")).SetAsDate(recalcDate);
    c.ParamByName(QStringLiteral("TxDate2")).SetAsDate(recalcDate);
    c.ParamByName(QStringLiteral("ItemHistID")).SetAsInteger(recalcRow);
    // Holds the layer that is loaded at the moment. It outlives the single movement, so several
    // movements out of one layer read it once.
    TFifoLayers layers;
    layers.ItemNo = itemNo;
    // The order of the columns is the order in which TakeFIFOLayers queues its values.
    TRcUpdateBatch& costs = Batch(FFifoWrites, w,
                                  {{QStringLiteral("Cost"), QStringLiteral("NUMERIC(18,4)")},
                                   {QStringLiteral("FIFOHistID"), QStringLiteral("INTEGER")},
                                   {QStringLiteral("FIFOStart"), QStringLiteral("NUMERIC(18,4)")}});
    // While this pointer is set, TakeFIFOLayers queues its updates instead of running them one by
    // one; closeCursors takes it back.
    FCostBatch = &costs;
    TRcCommitGroups commits(own.get(), CommitRows, CommitMilliseconds, [&costs] { costs.Flush(); });
    const auto closeCursors = [&] {
        FCostBatch = nullptr;
        c.Close();
        if (FLayerCursor)
            FLayerCursor->Close();
    };
    try {
        c.ExecQuery();
        // Tells which layer the next movement takes from and how much of it is already used.
        TFifoPosition pos;
        bool first = true;
        TRcItemAccounts accounts;
        bool itemAccountsRead = false;
        for (; !c.Eof(); c.Next()) {
            if (BoolTerminating())
                break;
            LetMessagesThrough();
            // The transaction may have ended since the previous row, so it is made active again
            // before anything is written.
            if (!tr->InTransaction())
                tr->StartTransaction();
            TRecalcStatements& s = Work(w);
            const int id = c.Fields(0).AsInteger();
            const QString type = RcText(c.Fields(1));
            const int invoiceID = RcInt(c.Fields(2), 0);
            // The cost on the row is the amount its journal carries now, so it serves as the old
            // amount of the correction.
            const Currency stored = RcCurrency(c.Fields(3));
            const Currency quantity = RcCurrency(c.Fields(4));
            const TDateTime txDate = c.Fields(7).AsDateTime();
            // Outgoing rows hold a negative quantity: -5 in the history means 5 to take from the
            // layers.
            const Currency toCost = -quantity;
            // Keeps null apart from zero, so that a row with an empty column is written even when
            // the new value is zero.
            TFifoStored before;
            before.HasCost = !c.Fields(3).IsNull();
            before.Cost = stored;
            before.HasLayer = !c.Fields(5).IsNull();
            before.Layer = RcInt(c.Fields(5));
            before.HasOffset = !c.Fields(6).IsNull();
            before.Offset = RcCurrency(c.Fields(6));
            // Just the first row sets the start; it knows from its stored layer and offset where
            // the movements before it had left off.
            if (first) {
                first = false;
                const int rowLayer = RcInt(c.Fields(5));
                if (recalcRow != -1 && rowLayer >= 1) {
                    // The row was costed before, so the pass resumes from its stored layer, or
                    // from an earlier layer named by the hint when the row lies after recalcDate.
                    pos.Layer = rowLayer;
                    // Only a real layer hint (1 or more) can move the start back.
                    if (layerHint >= 1 && layerHint < rowLayer && txDate > recalcDate)
                        pos.Layer = layerHint;
                    pos.Offset = RcCurrency(c.Fields(6));
                } else {
                    // Without a usable layer on the row, the hint is the start. A pass over the
                    // whole history with no hint begins at the item's first layer; if neither
                    // gives a layer, the position is -1 and the movements get no cost.
                    int hint = layerHint;
                    if (hint < 0 && recalcRow == -1)
                        hint = FirstLayer(w, itemNo);
                    pos.Layer = hint;
                    pos.Offset = Currency();
                }
            }
            // The accounts are read once for the whole pass, and not at all when there is no
            // movement to revalue.
            if (!itemAccountsRead) {
                itemAccountsRead = true;
                accounts = RcItemAccounts(s, itemNo);
            }
            QString counter = accounts.Cogs;
            const QString inventorySide =
                (type == QLatin1String("D") || type == QLatin1String("DPI")) ? accounts.PurchaseRet : accounts.Inventory;
            // A delivery posts its cost on goods in transit and not yet on cost of goods sold, so
            // that account is needed; without it the pass stops.
            if (type == QLatin1String("SD") || type == QLatin1String("CD")) {
                if (accounts.Transit.isEmpty())
                    RcFail(Format(STR_RcNoTransitAccount.Text(), {itemNo}));
                counter = accounts.Transit;
            } else if (type == QLatin1String("DPI")) {
                // Preset to 1, so a return with no purchase invoice behind it keeps the normal
                // counter account. An invoice that exists but is not posted sends the cost to the
                // unbilled goods account.
                int posted = 1;
                s.First(QStringLiteral("select i.Posted from APReturn r inner join APInv i on i.APInvoiceID = "
                                       "r.APInvoiceID where r.APReturnID = ?"),
                        {invoiceID}, [&posted](TIBSQL& q) { posted = RcInt(q.Fields(0), 0); });
                if (posted != 1) {
                    if (accounts.Unbilled.isEmpty())
                        RcFail(Format(STR_RcNoUnbilledAccount.Text(), {itemNo}));
                    counter = accounts.Unbilled;
                }
            }
            // A return of type DPI takes its cost from its purchase and leaves the layer position
            // as it is; the other types consume layers.
            Currency newCost;
            if (type == QLatin1String("DPI"))
                newCost = CostPurchaseReturnFIFO(w, itemNo, id, invoiceID, toCost, stored, pos, counter, inventorySide);
            else
                newCost = TakeFIFOLayers(w, layers, id, toCost, pos, before);
            // CostPurchaseReturnFIFO has corrected the journal already. Passing the stored cost as
            // the new amount makes AdjustJournal see no difference, so the change is not posted
            // twice.
            const Currency newAmount = type == QLatin1String("DPI") ? stored : newCost;
            // A job-costing sheet rolled over to items may read and change history rows.
            if (type == QLatin1String("J"))
                costs.Flush();
            // The delivery's change is passed on to its invoices and returns just when its own
            // journal was corrected; AdjustJournal gives false when the amounts are equal or the
            // lines are not found.
            if (AdjustJournal(w, type, invoiceID, id, txDate, stored, newAmount, counter, inventorySide) &&
                type == QLatin1String("SD"))
                PropagateDeliveryCost(w, accounts.Transit, accounts.Cogs, stored, newAmount, quantity, id, invoiceID);
            commits.RowDone();
            if (step)
                step();
        }
        // The cursors are closed before the final commit. The commit's flush still reaches the
        // queued rows, because it holds its own reference to the batch and does not use
        // FCostBatch.
        closeCursors();
        commits.Finish();
    } catch (...) {
        // Queued rows are dropped rather than written. Then everything that points to the
        // transaction is released, and after that it is rolled back; groups committed earlier
        // remain.
        costs.Discard();
        closeCursors();
        EndWork();
        if (own && own->InTransaction())
            own->Rollback();
        throw;
    }
    EndWork();
    if (own && own->InTransaction())
        own->Rollback();
}

// Loads a layer by its number. The walking cursor is closed because its place belongs to the
// previous layer; NextLayer opens it again from the date and number loaded here.
bool TRecalc_Cost::SeekLayer(TIBSQL& w, TFifoLayers& layers, int layer)
{
    if (FLayerCursor)
        FLayerCursor->Close();
    layers.CursorOpen = false;
    // Set to none first and to the new layer just after a successful read, so a failed lookup does
    // not leave the old layer's size and unit cost looking current.
    layers.Layer = -1;
    if (layer < 0)
        return false;
    const bool found = Work(w).First(QStringLiteral("select ") + RcLayerSizeAndUnit +
                                         QStringLiteral(", TxDate from ItemHist where ItemHistID = ?"),
                                     {layer}, [&](TIBSQL& q) {
                                         layers.Size = RcCurrency(q.Fields(0));
                                         layers.Unit = RcCurrency(q.Fields(1));
                                         layers.Date = q.Fields(2).AsDateTime();
                                     });
    if (found)
        layers.Layer = layer;
    return found;
}

// The next incoming row after the held layer (a later date, or the same date and a greater
// ItemHistID), which becomes the held layer; -1 when there is none.
int TRecalc_Cost::NextLayer(TFifoLayers& layers)
{
    // Needs a held layer to start from, and the cursor that TakeFIFOLayers has created.
    if (layers.Layer < 0)
        return -1;
    TIBSQL& q = *FLayerCursor;
    // The cursor is opened when a layer has first been used up. From then on one open result
    // serves the following layers, without a new query for each.
    if (!layers.CursorOpen) {
        q.Close();
        q.Params(0).SetAsString(layers.ItemNo);
        // The date goes in twice, once as the lower bound and once to tell later days from the
        // same day, where just greater row numbers qualify.
        q.Params(1).SetAsDate(layers.Date);
        q.Params(2).SetAsDate(layers.Date);
        q.Params(3).SetAsInteger(layers.Layer);
        q.ExecQuery();
        layers.CursorOpen = true;
    } else {
        q.Next();
    }
    if (q.Eof()) {
        // With no layer held, further calls return -1 at once and do not read past the end.
        layers.Layer = -1;
        return -1;
    }
    layers.Layer = q.Fields(0).AsInteger();
    layers.Size = RcCurrency(q.Fields(1));
    layers.Unit = RcCurrency(q.Fields(2));
    layers.Date = q.Fields(3).AsDateTime();
    return layers.Layer;
}

// Takes a quantity from the layers in turn and returns its cost. With 3 of 10 left in a layer at
// 2.00 and a next layer of 5 at 3.00, taking 6 costs 3 * 2.00 + 3 * 3.00 = 15.00. The row stores
// the first layer with offset 7, and the position moves on to the second with offset 3.
Currency TRecalc_Cost::TakeFIFOLayers(TIBSQL& w, TFifoLayers& layers, int itemHistID, Currency quantity,
                                      TFifoPosition& pos, const TFifoStored& stored)
{
    TRecalcStatements& s = Work(w);
    // Prepared once per database. Its conditions and order must agree with FirstLayer, or the walk
    // could skip a layer or start in front of the first.
    if (!FLayerCursor || FLayerCursor->Database() != w.Database()) {
        FLayerCursor = std::make_unique<TIBSQL>();
        FLayerCursor->SetDatabase(w.Database());
        FLayerCursor->SetTransaction(w.Transaction());
        FLayerCursor->SetSQLText(
            QStringLiteral("select ItemHistID, ") + RcLayerSizeAndUnit +
            QStringLiteral(", TxDate from ItemHist where ItemNo = ? and (TxType not in ") + RcOutgoingList +
            QStringLiteral(" or ") + RcIncomingAdjustment +
            QStringLiteral(") and TxDate >= ? and (TxDate > ? or ItemHistID > ?) order by ItemNo, TxDate, ItemHistID"));
        FLayerCursor->Prepare();
    }
    // After a change of transaction the held layer may be out of date, so it is forgotten and read
    // again.
    if (FLayerCursor->Transaction() != w.Transaction()) {
        FLayerCursor->SetTransaction(w.Transaction());
        layers.CursorOpen = false;
        layers.Layer = -1;
    }
    // Stores where the movement began, not where it ended; a later pass starting at this row reads
    // its position from these columns. Values are compared in raw units, so a difference of 0.0001
    // is written.
    const auto write = [&](Currency cost, int layer, Currency offset) {
        if (stored.HasCost && stored.HasLayer && stored.HasOffset && stored.Cost.Raw() == cost.Raw() &&
            stored.Layer == layer && stored.Offset.Raw() == offset.Raw())
            return; // the row holds these values already
        if (FCostBatch)
            FCostBatch->Add(itemHistID, {RcCur(cost), layer, RcCur(offset)});
        else
            s.Run(QStringLiteral("update ItemHist set Cost = ?, FIFOHistID = ?, FIFOStart = ? where ItemHistID = ?"),
                  {RcCur(cost), layer, RcCur(offset), itemHistID});
    };
    // The layer already loaded is used without a query when the position still points to it, which
    // is the usual case after a partial take.
    const bool found = pos.Layer >= 0 && (layers.Layer == pos.Layer || SeekLayer(w, layers, pos.Layer));
    if (!found) {
        // With no layer to take from, the movement costs nothing and the row is marked with layer
        // -1 and offset -1.0000 (raw -10000), the marks CostPurchaseReturnFIFO uses as well.
        pos.Layer = -1;
        pos.Offset = Currency();
        write(Currency(), -1, Currency::FromRaw(-10000));
        return Currency();
    }
    const Currency size = layers.Size;
    const Currency unit = layers.Unit;
    // The start is remembered before the branches below move the position, because write needs it
    // at the end.
    const int startLayer = pos.Layer;
    const Currency startOffset = pos.Offset;
    Currency cost;
    // The layer holds more than is taken. Size 10 with offset 2, taking 5: 10 is greater than 7,
    // so the layer stays current with offset 7.
    if (CurrGreater(size, pos.Offset + quantity)) {
        cost = quantity * unit;
        pos.Offset += quantity;
    } else if (CurrEquals(size, pos.Offset + quantity)) {
        // The layer is used up exactly, so the position moves to the next one at once. If there is
        // none it becomes -1, and the next movement is costed at zero.
        cost = quantity * unit;
        pos.Offset = Currency();
        pos.Layer = NextLayer(layers);
    } else {
        // The layer is too small: its rest is taken at its own unit cost, and what is still
        // missing goes on to the following layers.
        cost = (size - pos.Offset) * unit;
        Currency remaining = quantity - (size - pos.Offset);
        int layer = NextLayer(layers);
        pos.Offset = layer < 0 ? size : Currency();
        bool ranOut = true;
        for (; layer >= 0; layer = NextLayer(layers)) {
            const Currency w2 = layers.Size;
            const Currency v = layers.Unit;
            // The layer before ended exactly with the movement. This one becomes the current
            // layer, and its offset is still the zero set in the previous round.
            if (CurrIsZero(remaining)) {
                pos.Layer = layer;
                ranOut = false;
                break;
            }
            // The last layer needed: part of it is taken, and that part becomes the offset for the
            // next movement.
            if (CurrLess(remaining, w2)) {
                cost += remaining * v;
                pos.Offset = remaining;
                pos.Layer = layer;
                remaining = Currency();
                ranOut = false;
                break;
            }
            // Takes the whole layer, also when it covers the remaining quantity exactly. In that
            // case the remainder becomes zero and the next round settles the position.
            cost += w2 * v;
            pos.Offset = Currency();
            remaining -= w2;
        }
        // No layer is left. What could not be covered adds nothing to the cost: 3 in stock at 2.00
        // and 5 taken out cost 6.00.
        if (ranOut && CurrIsNotNegative(remaining))
            pos.Layer = -1;
    }
    write(cost, startLayer, startOffset);
    return cost;
}

// Costs a purchase return from the cost the database gives for it, not from the layers. The
// position is read-only here: it is written on the row, so a later pass can resume there, but it
// does not advance.
Currency TRecalc_Cost::CostPurchaseReturnFIFO(TIBSQL& w, const QString& itemNo, int itemHistID, int invoiceID,
                                              Currency quantity, Currency storedCost, const TFifoPosition& pos,
                                              const QString& counterAccount, const QString& inventoryAccount)
{
    TRecalcStatements& s = Work(w);
    int rows = 0;
    Currency unit;
    {
        TIBSQL& q = s.Run(QStringLiteral("select P_Cost from Get_Purchase_Ret_Cost(?, ?)"), {itemHistID, invoiceID});
        for (; !q.Eof(); q.Next()) {
            ++rows;
            unit = RcCurrency(q.Fields(0));
        }
        q.Close();
    }
    // Zero rows or several would leave the unit cost undefined or arbitrary, so the pass stops.
    if (rows != 1)
        RcFail(STR_RcAssertion.Text());
    // The history keeps this cost without a sign, so a negative product is turned round before it
    // is compared with the stored cost.
    Currency newCost = unit * quantity;
    if (CurrIsNegative(newCost))
        newCost = -newCost;
    // The cost stands, so just the layer and offset are refreshed and the journal is left alone.
    if (!CurrDiffers(newCost, storedCost)) {
        if (pos.Layer == -1)
            s.Run(QStringLiteral("update ItemHist set FIFOHistID = -1, FIFOStart = -1 where ItemHistID = ?"), {itemHistID});
        else
            s.Run(QStringLiteral("update ItemHist set FIFOHistID = ?, FIFOStart = ? where ItemHistID = ?"),
                  {pos.Layer, RcCur(pos.Offset), itemHistID});
        return newCost;
    }
    s.Run(QStringLiteral("update ItemHist set Cost = ?, FIFOHistID = ?, FIFOStart = ? where ItemHistID = ?"),
          {RcCur(newCost), pos.Layer, RcCur(pos.Offset), itemHistID});
    int journal = 0;
    if (invoiceID > 0) {
        if (!s.First(QStringLiteral("select GLHistID from APReturn where APReturnID = ?"), {invoiceID},
                     [&journal](TIBSQL& q) { journal = RcInt(q.Fields(0), 0); }))
            RcFail(Format(STR_RcNoAPReturn.Text(), {invoiceID}));
    }
    // A return without a journal is finished once its history row is updated.
    if (journal <= 0)
        return newCost;
    const QString noDeptProject = QStringLiteral(" and DeptID is null and ProjectID is null");
    QString account = inventoryAccount;
    // If the account given does not have exactly one line without department and project, the
    // item's own inventory account is tried. UniqueLineNoDeptProject raises an error if that does
    // not fit either.
    if (s.Count(QStringLiteral("select count(*) from GLHist where GLHistID = ? and GLAccount = ?") + noDeptProject,
                {journal, account}) != 1) {
        s.First(QStringLiteral("select InventoryGLAccnt from Item where ItemNo = ?"), {itemNo},
                [&account](TIBSQL& q) { account = RcText(q.Fields(0)); });
    }
    const int line = UniqueLineNoDeptProject(w, journal, account);
    // The inventory line takes the change, the counter account what the journal would then be
    // out by: the correction is refused unless the journal still adds up to zero after it.
    const Currency delta = storedCost - newCost;
    // The changes are collected in one correction and posted together at the end, since the
    // inventory change by itself would leave the journal out of balance.
    TJournalCorrection correction(journal);
    correction.Change(line, delta);
    // What the journal would add up to with the inventory change included. Stored 50 and new 60
    // give a change of -10; on a journal that balanced before, the sum is -10 and the counter
    // account gets +10.
    const Currency sum = [&] {
        Currency total;
        s.First(QStringLiteral("select sum(BaseAmount) from GLHist where GLHistID = ?"), {journal},
                [&total](TIBSQL& q) { total = RcCurrency(q.Fields(0)); });
        return total + delta;
    }();
    if (!CurrIsZero(sum)) {
        // The counter account's line with the lowest Seq takes the amount; if the account has no
        // line yet, one is added behind the last.
        int counterSeq = -1;
        s.First(QStringLiteral("select first 1 Seq from GLHist where GLHistID = ? and GLAccount = ? order by Seq"),
                {journal, counterAccount}, [&counterSeq](TIBSQL& q) { counterSeq = q.Fields(0).AsInteger(); });
        if (counterSeq < 0) {
            int maxSeq = 0;
            s.First(QStringLiteral("select max(Seq) from GLHist where GLHistID = ?"), {journal},
                    [&maxSeq](TIBSQL& q) { maxSeq = RcInt(q.Fields(0), 0); });
            correction.Add({maxSeq + 1, counterAccount, -sum});
        } else {
            if (s.Count(QStringLiteral("select count(*) from GLHist where GLHistID = ? and Seq = ?"), {journal, counterSeq}) != 1)
                RcFail(Format(STR_RcLineBySeq.Text(), {journal, counterSeq}));
            correction.Change(counterSeq, -sum);
        }
    }
    PostCorrection(w, correction);
    return newCost;
}

// ------------------------------------------------------------------ moving average

void TRecalc_Cost::RecalcAverage(TIBSQL& statement, const QString& itemNo, TDateTime recalcDate, int recalcRow,
                                 const TRecalcStep& step, TIBTransaction* transaction)
{
    // Owned and finished as in RecalcFIFO: empty when the caller hands in the transaction.
    std::unique_ptr<TIBTransaction> own;
    TIBTransaction* tr = transaction;
    if (!tr) {
        own = RcOwnTransaction(statement.Database());
        tr = own.get();
    }
    TIBSQL w;
    w.SetDatabase(statement.Database());
    w.SetTransaction(tr);
    // Shared by the normal end and the failure. The cached statements go first, then whatever is
    // still open in the pass's own transaction is rolled back.
    const auto finish = [&] {
        EndWork();
        if (own && own->InTransaction())
            own->Rollback();
    };
    try {
        if (!tr->InTransaction())
            tr->StartTransaction();
        TRecalcStatements& s = Work(w);
        // 1. The start row.
        TDateTime startDate = recalcDate;
        // If the start row no longer exists, the quantity stays zero and the date stays
        // recalcDate.
        Currency startQty;
        s.First(QStringLiteral("select TxDate, Quantity from ItemHist where ItemHistID = ?"), {recalcRow},
                [&](TIBSQL& q) {
                    startDate = q.Fields(0).AsDateTime();
                    startQty = RcCurrency(q.Fields(1));
                });
        // 2. The point the database rebuilds the average from.
        const TDateTime askDate = startDate < recalcDate ? startDate : recalcDate;
        // A start row that lies after recalcDate contributes no quantity at the earlier date, so
        // zero is asked for.
        const Currency askQty = startDate > recalcDate ? Currency() : startQty;
        // Defaults for the case that the procedure returns no row: the rebuild then begins at the
        // start row itself.
        int p = recalcRow;
        TDateTime d = askDate;
        s.First(QStringLiteral("select Recalc_ItemHist, Recalc_TxDate from Get_Recalc_Point(?, ?, ?, ?)"),
                {recalcRow, itemNo, RcDate(askDate), RcCur(askQty)}, [&](TIBSQL& q) {
                    p = RcInt(q.Fields(0));
                    if (!q.Fields(1).IsNull())
                        d = q.Fields(1).AsDateTime();
                });
        // 3. Opening values.
        Currency r, x;
        {
            // Sets r, the quantity on hand before the first row, and x, a balance that replaces r
            // once that row has been handled; x stays zero when it is not needed.
            Currency balance;
            s.First(QStringLiteral("select Quantity from GetItemBal(?, ?, ?)"), {itemNo, RcDate(d), p},
                    [&balance](TIBSQL& q) { balance = RcCurrency(q.Fields(0)); });
            if (p == recalcRow) {
                r = balance;
            } else {
                QString pType;
                Currency prevQty;
                s.First(QStringLiteral("select TxType, PrevQty from ItemHist where ItemHistID = ?"), {p}, [&](TIBSQL& q) {
                    pType = RcText(q.Fields(0));
                    prevQty = RcCurrency(q.Fields(1));
                });
                // Compares the balance the database computes with the quantity noted on the row. A
                // difference of one raw unit (0.0001) is taken as rounding.
                const Currency diff = balance - prevQty;
                // A point with no row of the item before it has nothing on hand before it: the
                // quantity noted on it was left by rows taken away or moved after it since.
                const auto hasEarlierRow = [&] {
                    return s.First(QStringLiteral("select first 1 ItemHistID from ItemHist where ItemNo = ? and (TxDate < ? or "
                                                  "(TxDate = ? and ItemHistID < ?))"),
                                   {itemNo, RcDate(d), RcDate(d), p}, [](TIBSQL&) {});
                };
                if (IsIncomingType(pType) && (diff.Raw() > 1 || diff.Raw() < -1) && hasEarlierRow()) {
                    // The first average is weighted with the noted quantity, while the running
                    // quantity goes on from the balance. With balance 12, noted 10 and an incoming
                    // 5, the average uses 10, and afterwards 12 + 5 = 17 are on hand.
                    x = balance;
                    r = prevQty;
                } else {
                    r = balance;
                }
            }
        }
        // The average that holds just before the point; it stays zero when the procedure finds
        // none.
        Currency avg;
        s.First(QStringLiteral("select CostAvr from GetLastCostAvr(?, ?, ?)"), {itemNo, RcDate(d), p},
                [&avg](TIBSQL& q) { avg = RcCurrency(q.Fields(0)); });
        // True when the procedure reports this for the starting point. It affects the first
        // incoming row alone and is cleared after it.
        bool firstAV = false;
        s.First(QStringLiteral("select FirstAV from GetFirstIsAV(?, ?, ?)"), {itemNo, RcDate(d), p},
                [&firstAV](TIBSQL& q) { firstAV = RcInt(q.Fields(0), 0) == 1; });
        // The item's accounts.
        const TRcItemAccounts accounts = RcItemAccounts(s, itemNo);
        // The accounts are needed for the corrections below, so an item that is missing stops the
        // pass before a row is changed.
        if (accounts.Found != 1)
            RcFail(Format(STR_RcItemNotFound.Text(), {itemNo}));
        const QString &inventory = accounts.Inventory, &purchaseRet = accounts.PurchaseRet, &cogs = accounts.Cogs,
                      &transit = accounts.Transit;
        // 4. The rows in the order the database gives, read with their values in the
        // transaction the pass writes in: each row as it stands when its turn comes.
        TIBSQL rows;
        rows.SetDatabase(statement.Database());
        rows.SetTransaction(tr);
        rows.SetSQLText(QStringLiteral("select u.ResultID, h.ItemHistID, h.TxDate, h.TxType, h.InvoiceID, h.CostAvr, "
                                       "h.Cost, h.Quantity, h.PrevCost, h.PrevQty from Urut_ItemHist(?, ?, ?) u left "
                                       "join ItemHist h on h.ItemHistID = u.ResultID"));
        rows.Params(0).SetAsInteger(p);
        rows.Params(1).SetAsDate(d);
        rows.Params(2).SetAsString(itemNo);
        rows.ExecQuery();
        // These refer to the current row of the open cursor and change with Next, so the loop
        // copies the values into locals before it uses them.
        const TIBSQLField& fID = rows.Fields(1);
        const TIBSQLField& fDate = rows.Fields(2);
        const TIBSQLField& fType = rows.Fields(3);
        const TIBSQLField& fInvoice = rows.Fields(4);
        const TIBSQLField& fCostAvr = rows.Fields(5);
        const TIBSQLField& fCost = rows.Fields(6);
        const TIBSQLField& fQuantity = rows.Fields(7);
        const TIBSQLField& fPrevCost = rows.Fields(8);
        const TIBSQLField& fPrevQty = rows.Fields(9);
        // Incoming rows and outgoing rows update different columns, hence two batches, which are
        // flushed together.
        TRcUpdateBatch& averages = Batch(FAverageWrites, w,
                                         {{QStringLiteral("CostAvr"), QStringLiteral("NUMERIC(18,4)")},
                                          {QStringLiteral("PrevCost"), QStringLiteral("NUMERIC(18,4)")},
                                          {QStringLiteral("PrevQty"), QStringLiteral("NUMERIC(18,4)")}});
        TRcUpdateBatch& outgoing = Batch(FOutgoingWrites, w,
                                         {{QStringLiteral("Cost"), QStringLiteral("NUMERIC(18,4)")},
                                          {QStringLiteral("CostAvr"), QStringLiteral("NUMERIC(18,4)")}});
        const auto flushAll = [&] {
            averages.Flush();
            outgoing.Flush();
        };
        TRcCommitGroups commits(own.get(), CommitRows, CommitMilliseconds, flushAll);
        for (; !rows.Eof(); rows.Next()) {
            if (BoolTerminating())
                break;
            LetMessagesThrough();
            if (!tr->InTransaction())
                tr->StartTransaction();
            // The left join gives nulls when a number from the procedure has no history row; such
            // a row changes neither average nor quantity but still counts as progress.
            if (!fID.IsNull()) {
                const int id = fID.AsInteger();
                const TDateTime txDate = fDate.AsDateTime();
                const QString type = RcText(fType);
                const int invoiceID = RcInt(fInvoice, 0);
                const Currency costAvr = RcCurrency(fCostAvr);
                // Not constant, because a sales return may get a new cost below.
                Currency cost = RcCurrency(fCost);
                const Currency quantity = RcCurrency(fQuantity);
                const bool isReturnD = type == QLatin1String("D") || type == QLatin1String("DPI");
                const bool isDelivery = type == QLatin1String("SD") || type == QLatin1String("CD");
                const QString& inventorySide = isReturnD ? purchaseRet : inventory;
                const QString& counter = isDelivery ? transit : cogs;
                // The first branch is for stock coming in, which can change the average. The other
                // is for stock going out, which is valued at it.
                if (IsIncomingType(type) || (type == QLatin1String("A") && CurrIsPositive(quantity))) {
                    const bool salesReturn = type == QLatin1String("C") || type == QLatin1String("CD");
                    // Goods that come back are valued at the average of the moment, so they leave
                    // it unchanged.
                    if (salesReturn)
                        cost = RevalueSalesReturn(w, id, invoiceID, quantity, cost, avg, counter, inventorySide);
                    // NewAverageCost
                    const Currency a = CurrIsNegative(r) ? Currency() : r;
                    const bool av = type == QLatin1String("AV");
                    // The new average is the value on hand plus the incoming value, divided by the
                    // new quantity: 10 at 2.00 plus 5 at 3.50 give 37.50 / 15 = 2.50. A negative
                    // quantity on hand counts as zero, so the incoming cost then becomes the
                    // average.
                    Currency g;
                    // Keeps the division below from a zero quantity. A row of type AV with
                    // quantity zero is let through, since it brings value without stock.
                    if (CurrIsZero(a + quantity) && !(av && CurrIsZero(quantity))) {
                        g = Currency();
                    } else {
                        // At the very start with nothing on hand, avg itself is taken as the
                        // opening value, because multiplying by zero would lose it.
                        const Currency b = (firstAV && a.Raw() == 0) ? avg : a * avg;
                        // For type AV without a quantity, Cost is a whole amount and not a unit
                        // cost: 10 on hand at 2.00 and an amount of 5.00 give 25.00 / 10 = 2.50.
                        const Currency v = (av && quantity.Raw() == 0) ? cost : quantity * cost;
                        // The quantity can be zero here just for such an AV row on empty stock;
                        // the sum is then kept undivided.
                        g = (a + quantity).Raw() == 0 ? b + v : (b + v) / (a + quantity);
                    }
                    // The row receives this average together with the average and quantity that
                    // held before it, in PrevCost and PrevQty. They must be queued before avg and
                    // r move on.
                    const Currency newAvr = salesReturn ? avg : g;
                    // A row that holds these values already is not written again.
                    if (fCostAvr.IsNull() || fPrevCost.IsNull() || fPrevQty.IsNull() || costAvr.Raw() != newAvr.Raw() ||
                        RcCurrency(fPrevCost).Raw() != avg.Raw() || RcCurrency(fPrevQty).Raw() != r.Raw())
                        averages.Add(id, {RcCur(newAvr), RcCur(avg), RcCur(r)});
                    if (!salesReturn)
                        avg = g;
                    firstAV = false;
                } else {
                    // The unit cost on which the row's journal amount rests so far.
                    Currency c0 = costAvr;
                    // RevalueUnbilledReturn may already have moved part of the journal amount. The
                    // unit change it returns is added to the base, so that part is not posted
                    // again below.
                    if (type == QLatin1String("DPI"))
                        c0 += RevalueUnbilledReturn(w, itemNo, id, quantity, inventorySide);
                    // When the average has not changed for this row, neither the row nor its
                    // journal is touched.
                    if (CurrDiffers(avg, c0)) {
                        const Currency n = -quantity;
                        // The row keeps its cost in the form its posting wrote it under the
                        // average: the unit cost taken out, as the history's readers value it
                        // (quantity times cost); a purchase return the cost of its quantity.
                        outgoing.Add(id, {RcCur(isReturnD ? n * avg : avg), RcCur(avg)});
                        // For quantity -5, an old unit cost of 2.00 and a new one of 2.50 give
                        // 10.00 and 12.50, so AdjustJournal moves 2.50.
                        const Currency oldAmount = n * c0;
                        const Currency newAmount = n * avg;
                        // A job-costing sheet rolled over to items may read and change history rows.
                        if (type == QLatin1String("J"))
                            flushAll();
                        if (AdjustJournal(w, type, invoiceID, id, txDate, oldAmount, newAmount, counter, inventorySide) &&
                            type == QLatin1String("SD"))
                            PropagateDeliveryCost(w, transit, cogs, oldAmount, newAmount, quantity, id, invoiceID);
                    }
                }
                // 5. The running quantity.
                if (!CurrIsZero(x) && CurrDiffers(x, r))
                    r = x + quantity;
                else
                    r = r + quantity + x;
                // Replaces a remainder within the tolerance by an exact zero, because later tests
                // compare raw values.
                if (CurrIsZero(r))
                    r = Currency();
                // The replacement balance applies to the first row handled; from then on
                // quantities simply add up.
                x = Currency();
            }
            commits.RowDone();
            if (step)
                step();
        }
        // The result is closed before Finish, whose commit does not retain cursors.
        rows.Close();
        commits.Finish();
    } catch (...) {
        // Updates still queued are not sent: the next pass that takes the batches drops them when
        // it binds them.
        finish();
        throw;
    }
    finish();
}

// Sets the cost of goods returned by a customer to the current average and moves the difference in
// the return's journal. The result is the cost the row now has, which the caller goes on with.
Currency TRecalc_Cost::RevalueSalesReturn(TIBSQL& w, int itemHistID, int invoiceID, Currency quantity, Currency cost,
                                          Currency average, const QString& cogsAccount, const QString& inventoryAccount)
{
    TRecalcStatements& s = Work(w);
    // For 2 pieces returned at 3.00 with an average of 3.50 this is 1.00: inventory gains it and
    // cost of goods sold gives it up.
    const Currency diff = (average - cost) * quantity;
    if (CurrIsZero(diff))
        return cost;
    s.Run(QStringLiteral("update ItemHist set Cost = ? where ItemHistID = ?"), {RcCur(average), itemHistID});
    int journal = 0;
    s.First(QStringLiteral("select GLHistID from ARRefund where ARRefundID = ?"), {invoiceID},
            [&journal](TIBSQL& q) { journal = RcInt(q.Fields(0), 0); });
    if (journal > 0) {
        int dept = -1, project = -1;
        s.First(QStringLiteral("select DeptID, ProjectID from ARRefDet where ARRefundID = ? and ItemHistID = ?"),
                {invoiceID, itemHistID}, [&](TIBSQL& q) {
                    dept = RcInt(q.Fields(0));
                    project = RcInt(q.Fields(1));
                });
        const int inventoryLine = UniqueLineNoDeptProject(w, journal, inventoryAccount);
        // Creates the cost of goods sold line with amount zero if the journal lacks one, so that
        // the search below can find it. It has to run before that search.
        EnsureJournalLine(w, cogsAccount, project, dept, journal);
        QVariantList values{journal, cogsAccount};
        // The department condition must be built before the project condition, since both append
        // to the same list of values.
        QString where = RcWhere(QStringLiteral("DeptID"), dept, values);
        where += RcWhere(QStringLiteral("ProjectID"), project, values);
        std::vector<int> seqs;
        TIBSQL& q = s.Run(QStringLiteral("select Seq from GLHist where GLHistID = ? and GLAccount = ?") + where, values);
        for (; !q.Eof(); q.Next())
            seqs.push_back(q.Fields(0).AsInteger());
        q.Close();
        // The amount may go to one line alone; with none or several the pass stops instead of
        // choosing.
        if (seqs.size() != 1)
            RcFail(Format(STR_RcLineByWhere.Text(), {journal, cogsAccount, where}));
        MoveBetweenLines(w, journal, inventoryLine, seqs.front(), diff);
    }
    return average;
}

// Brings a return whose purchase invoice is not posted yet to the cost the database gives now. The
// result is the change per unit, or zero when nothing was moved.
Currency TRecalc_Cost::RevalueUnbilledReturn(TIBSQL& w, const QString& itemNo, int itemHistID, Currency quantity,
                                             const QString& inventoryAccount)
{
    TRecalcStatements& s = Work(w);
    int returnID = 0;
    Currency stored;
    s.First(QStringLiteral("select InvoiceID, Cost from ItemHist where ItemHistID = ?"), {itemHistID}, [&](TIBSQL& q) {
        returnID = RcInt(q.Fields(0), 0);
        stored = RcCurrency(q.Fields(1));
    });
    int found = 0, posted = 0;
    {
        TIBSQL& q = s.Run(QStringLiteral("select i.Posted from APReturn r inner join APInv i on i.APInvoiceID = "
                                         "r.APInvoiceID where r.APReturnID = ?"),
                          {returnID});
        for (; !q.Eof(); q.Next()) {
            ++found;
            posted = RcInt(q.Fields(0), 0);
        }
        q.Close();
    }
    // Unlike the FIFO pass, which treats a missing invoice as posted, this requires exactly one.
    if (found != 1)
        RcFail(Format(STR_RcNoPurchaseInvoice.Text(), {returnID}));
    // Once the invoice is posted the return no longer rests on the unbilled goods account, so
    // there is nothing to do here.
    if (posted == 1)
        return Currency();
    int rows = 0;
    Currency unit;
    {
        TIBSQL& q = s.Run(QStringLiteral("select P_Cost from Get_Purchase_Ret_Cost(?, ?)"), {itemHistID, returnID});
        for (; !q.Eof(); q.Next()) {
            ++rows;
            unit = RcCurrency(q.Fields(0));
        }
        q.Close();
    }
    if (rows != 1)
        RcFail(STR_RcAssertion.Text());
    if (CurrEquals(unit, stored))
        return Currency();
    s.Run(QStringLiteral("update ItemHist set Cost = ? where ItemHistID = ?"), {RcCur(unit), itemHistID});
    int journal = 0;
    s.First(QStringLiteral("select GLHistID from APReturn where APReturnID = ?"), {returnID},
            [&journal](TIBSQL& q) { journal = RcInt(q.Fields(0), 0); });
    if (journal > 0) {
        const QString unbilled = RcItemAccounts(s, itemNo).Unbilled;
        if (unbilled.isEmpty())
            RcFail(Format(STR_RcNoUnbilledAccount.Text(), {itemNo}));
        // Both lines are looked up before anything moves; if either is missing or not unique, an
        // error is raised and no half correction is made.
        const int unbilledLine = UniqueLineNoDeptProject(w, journal, unbilled);
        const int inventoryLine = UniqueLineNoDeptProject(w, journal, inventoryAccount);
        const Currency n = -quantity;
        // For quantity -3, a stored cost of 4.00 and a new one of 5.00 this is 15.00 - 12.00 =
        // 3.00, added to the unbilled line and taken from the inventory line.
        const Currency delta = unit * n - stored * n;
        MoveBetweenLines(w, journal, unbilledLine, inventoryLine, delta);
    }
    return unit - stored;
}

// ------------------------------------------------------------------ journal correction

int TRecalc_Cost::UniqueLineNoDeptProject(TIBSQL& w, int journal, const QString& account)
{
    // Collects the matching lines and accepts exactly one. Lines that carry a department or a
    // project do not count, so a general line beside them is still unique.
    std::vector<int> seqs;
    TIBSQL& q = Work(w).Run(QStringLiteral("select Seq from GLHist where GLHistID = ? and GLAccount = ? and DeptID is "
                                            "null and ProjectID is null"),
                             {journal, account});
    for (; !q.Eof(); q.Next())
        seqs.push_back(q.Fields(0).AsInteger());
    q.Close();
    if (seqs.size() != 1)
        RcFail(Format(STR_RcLineByAccount.Text(), {journal, account}));
    return seqs.front();
}

// One line gains what the other loses, in a single correction, so the journal's sum does not
// change. With a negative amount the direction turns round.
void TRecalc_Cost::MoveBetweenLines(TIBSQL& w, int journal, int toSeq, int fromSeq, Currency amount)
{
    TJournalCorrection correction(journal);
    correction.Change(toSeq, amount);
    correction.Change(fromSeq, -amount);
    PostCorrection(w, correction);
}

void TRecalc_Cost::PostCorrection(TIBSQL& w, const TJournalCorrection& correction)
{
    FCorrector.Post(w, correction);
}

// Makes sure that a later search for the account finds a line. A department or project of -1 sets
// no condition, so a line with some department counts as present.
void TRecalc_Cost::EnsureJournalLine(TIBSQL& w, const QString& account, int projectID, int deptID, int journal)
{
    // No account (neither the item nor the company names one): no line to add; the lines are
    // then not found and the journal is left as it is.
    if (account.isEmpty())
        return;
    TRecalcStatements& s = Work(w);
    QVariantList values{journal, account};
    QString where;
    if (deptID != -1) {
        where += QStringLiteral(" and DeptID = ?");
        values << deptID;
    }
    if (projectID != -1) {
        where += QStringLiteral(" and ProjectID = ?");
        values << projectID;
    }
    if (s.Count(QStringLiteral("select count(*) from GLHist where GLHistID = ? and GLAccount = ?") + where, values) > 0)
        return;
    // The maximum is null for a journal without lines and is read as 0, so the new line gets
    // number 1.
    int maxSeq = 0;
    s.First(QStringLiteral("select max(Seq) from GLHist where GLHistID = ?"), {journal},
            [&maxSeq](TIBSQL& q) { maxSeq = RcInt(q.Fields(0), 0); });
    TJournalCorrection correction(journal);
    // The amount is zero, so adding the line leaves the journal's balance as it is; the caller
    // moves the real amount afterwards.
    correction.Add({maxSeq + 1, account, Currency(), deptID, projectID});
    PostCorrection(w, correction);
}

// Finds the document's journal, department, project and counter account by type, then moves the
// difference from the inventory line to the counter line. The key is an ItemHistID, except for
// Statement and ReturDO, where it is the Seq of the document's line. True means the journal was
// changed.
bool TRecalc_Cost::AdjustJournal(TIBSQL& w, const QString& type, int invoiceID, int key, TDateTime date,
                                 Currency oldAmount, Currency newAmount, QString counterAccount,
                                 const QString& inventoryAccount)
{
    if (CurrEquals(oldAmount, newAmount))
        return false;
    TRecalcStatements& s = Work(w);
    int journal = 0, dept = -1, project = -1;
    // Header lookups by kind: 1 sales invoice, 2 sales return, 3 purchase return, 4 item
    // adjustment, 5 and 6 material releases, 7 material used in a project.
    const auto header = [&](int kind, const QString& sql, int projectColumn, int accountColumn) {
        const TJournalHeader& h = Header(w, kind, sql, invoiceID, projectColumn, accountColumn);
        journal = h.Journal;
        // Adjustments and material releases name their own counter account, which replaces the one
        // the caller passed.
        if (h.Found && accountColumn >= 0)
            counterAccount = h.Account;
        // Returned as a copy, because a later insert into the header cache may move the entry it
        // came from.
        return h;
    };
    const auto line = [&](const QString& sql, const QVariantList& values) {
        if (journal <= 0)
            return; // no journal to correct: the line does not matter
        s.First(sql, values, [&](TIBSQL& q) {
            dept = RcInt(q.Fields(0));
            project = RcInt(q.Fields(1));
        });
    };
    const QString salesInvoice = QStringLiteral("select GLHistID, ProjectID from ARInv where ARInvoiceID = ?");
    if (type == QLatin1String("S") || type == QLatin1String("SD")) {
        const int headerProject = header(1, salesInvoice, 1, -1).Project;
        line(QStringLiteral("select DeptID, ProjectID from ARInvDet where ARInvoiceID = ? and ItemHistID = ?"),
             {invoiceID, key});
        // A project on the invoice header takes precedence over the one on its line.
        if (headerProject != -1)
            project = headerProject;
    } else if (type == QLatin1String("Statement")) {
        header(1, salesInvoice, 1, -1);
        // A billing line is found by Seq, since the ItemHistID it holds is the delivery's and
        // several lines could share it.
        line(QStringLiteral("select DeptID, ProjectID from ARInvDet where ARInvoiceID = ? and Seq = ?"), {invoiceID, key});
    } else if (type == QLatin1String("ReturDO")) {
        header(2, QStringLiteral("select GLHistID from ARRefund where ARRefundID = ?"), -1, -1);
        line(QStringLiteral("select DeptID, ProjectID from ARRefDet where ARRefundID = ? and Seq = ?"), {invoiceID, key});
        // The counter line is added if it is missing, because the search below gives up without
        // one.
        if (journal > 0)
            EnsureJournalLine(w, counterAccount, project, dept, journal);
    } else if (type == QLatin1String("D") || type == QLatin1String("DPI")) {
        header(3, QStringLiteral("select GLHistID from APReturn where APReturnID = ?"), -1, -1);
        line(QStringLiteral("select DeptID, ProjectID from APRetDet where APReturnID = ? and ItemHistID = ?"),
             {invoiceID, key});
        if (journal > 0)
            EnsureJournalLine(w, counterAccount, project, dept, journal);
    } else if (type == QLatin1String("A")) {
        header(4, QStringLiteral("select GLHistID, AdjAccount from ItemAdj where ItemAdjID = ?"), -1, 1);
        line(QStringLiteral("select DeptID, ProjectID from ItAdjDet where ItemAdjID = ? and ItemHistID = ?"),
             {invoiceID, key});
    } else if (type == QLatin1String("MR")) {
        // A release has no line to look up here, so department and project stay unset and the
        // search begins with lines that have neither.
        header(5, QStringLiteral("select GLHistID, WIPAccount from MatRls where ID = ?"), -1, 1);
    } else if (type == QLatin1String("M3")) {
        header(6, QStringLiteral("select GLHistID, WIPActualAccnt from MaterialRelease where ID = ?"), -1, 1);
    } else if (type == QLatin1String("IU")) {
        const TJournalHeader& h =
            header(7, QStringLiteral("select GLHistId, ProjectId, PdpAccount from MatInUsed where ID = ?"), 1, 2);
        if (h.Found)
            project = h.Project;
    } else if (type == QLatin1String("J")) {
        // Fills in the sheet's journal and work-in-process account, and carries the change on to
        // wherever a finished sheet was rolled over.
        if (!AdjustJobCostRollOver(w, invoiceID, oldAmount, newAmount, journal, counterAccount))
            return false;
    } else {
        // Other types have no journal amount that is corrected from here.
        return false;
    }
    if (journal <= 0)
        return false;
    // Searches first with department and project, then by account and date alone. Either attempt
    // has to give exactly one line; if neither does, the answer is -1.
    const auto find = [&](const QString& account) {
        QVariantList values{journal, account, RcDate(date)};
        QString where = RcWhere(QStringLiteral("DeptID"), dept, values);
        where += RcWhere(QStringLiteral("ProjectID"), project, values);
        const QString base = QStringLiteral("select Seq from GLHist where GLHistID = ? and GLAccount = ? and TransDate = ?");
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::vector<int> seqs;
            TIBSQL& q = attempt == 0 ? s.Run(base + where, values) : s.Run(base, {journal, account, RcDate(date)});
            // Reading stops at the second match, which already shows that the line is not unique.
            for (; !q.Eof() && seqs.size() < 2; q.Next())
                seqs.push_back(q.Fields(0).AsInteger());
            q.Close();
            if (seqs.size() == 1)
                return seqs.front();
        }
        return -1;
    };
    const int counterSeq = find(counterAccount);
    // A missing line is not an error here: the journal stays as it was, while the history row
    // keeps its new cost.
    if (counterSeq < 0)
        return false;
    const int inventorySeq = find(inventoryAccount);
    if (inventorySeq < 0)
        return false;
    // The counter account gains what inventory loses: from 10.00 to 12.50 the counter line gets
    // +2.50 and the inventory line -2.50.
    MoveBetweenLines(w, journal, counterSeq, inventorySeq, newAmount - oldAmount);
    return true;
}

// A delivery parks its cost in transit, and the invoices that bill it move it on to cost of goods
// sold. When the delivery's cost changes, their journals get a share by quantity: a change of
// 10.00 on 5 delivered gives 4.00 to an invoice for 2.
void TRecalc_Cost::PropagateDeliveryCost(TIBSQL& w, const QString& transitAccount, const QString& cogsAccount,
                                         Currency oldAmount, Currency newAmount, Currency quantity, int itemHistID,
                                         int deliveryID)
{
    TRecalcStatements& s = Work(w);
    const Currency d = newAmount - oldAmount;
    const Currency n = -quantity;
    struct Line {
        int Doc, Seq;
        Currency Qty, Ratio;
        TDateTime Date;
    };
    // Reads the lines completely and closes the result before journals are changed. A line without
    // a unit ratio counts with ratio 1.
    const auto collect = [&](const QString& sql, const QVariantList& values) {
        std::vector<Line> lines;
        TIBSQL& q = s.Run(sql, values);
        for (; !q.Eof(); q.Next())
            lines.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), RcCurrency(q.Fields(2)),
                             q.Fields(3).IsNull() ? Currency::FromRaw(10000) : RcCurrency(q.Fields(3)),
                             q.Fields(4).AsDateTime()});
        q.Close();
        return lines;
    };
    // 1. Invoices billing the delivery.
    for (const Line& l : collect(QStringLiteral("select d.ARInvoiceID, d.Seq, d.Quantity, d.UnitRatio, i.InvoiceDate from "
                                                "ARInvDet d inner join ARInv i on i.ARInvoiceID = d.ARInvoiceID where "
                                                "d.ItemHistID = ? and d.ARInvoiceID <> ?"),
                                 {itemHistID, deliveryID}))
        AdjustJournal(w, QStringLiteral("Statement"), l.Doc, l.Seq, l.Date, Currency(), RcShare(d, l.Qty * l.Ratio, n),
                      cogsAccount, transitAccount);
    // 2. Returns of the delivery.
    int doSeq = -1;
    s.First(QStringLiteral("select Seq from ARInvDet where ARInvoiceID = ? and ItemHistID = ?"), {deliveryID, itemHistID},
            [&doSeq](TIBSQL& q) { doSeq = q.Fields(0).AsInteger(); });
    // Return lines refer to the delivery by its line number; without that number there is nothing
    // to match them with.
    if (doSeq < 0)
        return;
    for (const Line& l : collect(QStringLiteral("select d.ARRefundID, d.Seq, d.Quantity, d.UnitRatio, r.InvoiceDate from "
                                                "ARRefDet d inner join ARRefund r on r.ARRefundID = d.ARRefundID where "
                                                "r.ARInvoiceID = ? and d.InvDO = ? and d.InvoiceSeq = ?"),
                                 {deliveryID, deliveryID, doSeq}))
        AdjustJournal(w, QStringLiteral("ReturDO"), l.Doc, l.Seq, l.Date, Currency(), RcShare(d, l.Qty * l.Ratio, n),
                      cogsAccount, transitAccount);
}

// Gives back the sheet's journal and account through the last two parameters, for AdjustJournal to
// correct. False means the sheet does not exist.
bool TRecalc_Cost::AdjustJobCostRollOver(TIBSQL& w, int mfID, Currency oldAmount, Currency newAmount, int& journal,
                                         QString& counterAccount)
{
    TRecalcStatements& s = Work(w);
    int finished = 0;
    if (!s.First(QStringLiteral("select GLHistID, WIPAccount, Finished from MfSht where MfID = ?"), {mfID}, [&](TIBSQL& q) {
            journal = RcInt(q.Fields(0), 0);
            counterAccount = RcText(q.Fields(1));
            finished = RcInt(q.Fields(2), 0);
        }))
        return false;
    // A sheet that is not finished has passed its cost on to nothing, so correcting its own
    // journal is enough.
    if (finished != 1 || !CurrDiffers(oldAmount, newAmount))
        return true;
    int roType = 0, roRef = 0, rows = 0;
    {
        TIBSQL& q = s.Run(QStringLiteral("select ROType, ROReffID from MFShtRO where MfID = ?"), {mfID});
        for (; !q.Eof(); q.Next()) {
            ++rows;
            roType = RcInt(q.Fields(0), 0);
            roRef = RcInt(q.Fields(1), 0);
        }
        q.Close();
    }
    // The amount can follow one destination alone, so exactly one roll-over row is required.
    if (rows != 1)
        RcFail(Format(STR_RcNoRollOver.Text(), {mfID}));
    const Currency d = newAmount - oldAmount;
    if (roType == 1) {
        int jvRows = 0, jvJournal = 0;
        {
            TIBSQL& q = s.Run(QStringLiteral("select GLHistID from JV where JVID = ?"), {roRef});
            for (; !q.Eof(); q.Next()) {
                ++jvRows;
                jvJournal = RcInt(q.Fields(0), 0);
            }
            q.Close();
        }
        if (jvRows != 1)
            RcFail(Format(STR_RcNoJV.Text(), {roRef}));
        s.Run(QStringLiteral("update JV set JVAmount = coalesce(JVAmount, 0) + ? where JVID = ?"), {RcCur(d), roRef});
        s.Run(QStringLiteral("update JVDet set GLAmount = coalesce(GLAmount, 0) + ?, PrimeAmount = coalesce(PrimeAmount, 0) "
                             "+ ? where JVID = ? and Seq = 0"),
              {RcCur(d), RcCur(d), roRef});
        s.Run(QStringLiteral("update JVDet set GLAmount = coalesce(GLAmount, 0) - ?, PrimeAmount = coalesce(PrimeAmount, 0) "
                             "- ? where JVID = ? and Seq = 1"),
              {RcCur(d), RcCur(d), roRef});
        if (jvJournal <= 0)
            RcFail(Format(STR_RcNoJV.Text(), {roRef}));
        // Both journal lines are checked before the move, because it addresses them by fixed
        // numbers 0 and 1.
        for (int seq = 0; seq <= 1; ++seq)
            if (s.Count(QStringLiteral("select count(*) from GLHist where GLHistID = ? and Seq = ?"), {jvJournal, seq}) != 1)
                RcFail(Format(STR_RcLineBySeq.Text(), {jvJournal, seq}));
        MoveBetweenLines(w, jvJournal, 0, 1, d);
    } else if (roType == 2) {
        // Other roll-over types have no follow-up; for them just the sheet's own journal is
        // corrected.
        AdjustRollOverToItems(w, roRef, d);
    }
    return true;
}

// Carries the changed cost of a job into the stock adjustment it was rolled over to. Depending on
// a company setting, the difference goes to a roll-over account or is spread over the adjustment's
// lines by their allocation.
void TRecalc_Cost::AdjustRollOverToItems(TIBSQL& w, int adjID, Currency d)
{
    TRecalcStatements& s = Work(w);
    if (s.Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = ?"), {adjID}) < 1)
        RcFail(Format(STR_RcNoItemAdj.Text(), {adjID}));
    // Has to come before the query below, which reads TotalValue with the difference already
    // included.
    s.Run(QStringLiteral("update ItemAdj set TotalValue = coalesce(TotalValue, 0) + ? where ItemAdjID = ?"), {RcCur(d), adjID});
    QString adjAccount, roAccount;
    int journal = 0, accountType = 0, rows = 0;
    Currency total, diffRO;
    {
        TIBSQL& q = s.Run(QStringLiteral("select a.AdjAccount, a.GLHistID, a.TotalValue, g.AccountType, a.ROAccount, "
                                         "a.DIFFROAMOUNT from ItemAdj a inner join GLAccnt g on g.GLAccount = "
                                         "a.AdjAccount where a.ItemAdjID = ?"),
                          {adjID});
        for (; !q.Eof(); q.Next()) {
            ++rows;
            adjAccount = RcText(q.Fields(0));
            journal = RcInt(q.Fields(1), 0);
            total = RcCurrency(q.Fields(2));
            accountType = RcInt(q.Fields(3), 0);
            roAccount = RcText(q.Fields(4));
            diffRO = RcCurrency(q.Fields(5));
        }
        q.Close();
    }
    // The inner join gives no row when the adjustment's account is missing from the chart of
    // accounts, and this ends the pass as well.
    if (rows != 1)
        RcFail(STR_RcAssertion.Text());
    QString flags;
    s.First(QStringLiteral("select Reserved1 from Company"), {}, [&flags](TIBSQL& q) { flags = RcText(q.Fields(0)); });
    // The setting is the 25th character of Reserved1. A shorter or empty text counts as switched
    // off, and the size test keeps the access within the string.
    const bool toAccount = flags.size() >= 25 && flags.at(24) == QLatin1Char('1');
    if (toAccount) {
        if (roAccount.isEmpty()) {
            // The account found is stored on the adjustment, so later changes of the same job go
            // to the same account even if the default changes.
            roAccount = GetRolloverJCAccount(w);
            if (roAccount.isEmpty())
                RcFail(STR_RcNoRollOverAccount.Text());
            s.Run(QStringLiteral("update ItemAdj set DIFFROTOACC = 1, ROAccount = ? where ItemAdjID = ?"), {roAccount, adjID});
        }
        // Adds up what has gone to the roll-over account so far. The spreading further down
        // subtracts it from the total, so that part does not reach the items.
        s.Run(QStringLiteral("update ItemAdj set DIFFROAMOUNT = coalesce(DIFFROAMOUNT, 0) + ? where ItemAdjID = ?"),
              {RcCur(d), adjID});
        if (journal <= 0)
            return;
        // The adjustment's account gives the difference to the roll-over account: on lines the
        // journal has (the roll-over account's when it is the last line), or on new lines
        // queued for the balances; one correction, balanced.
        const auto newLine = [&](int seq, const QString& account, Currency amount) {
            TJournalCorrection::TNewLine l{seq, account, amount};
            l.ThroughBalanceTemp = true;
            return l;
        };
        int maxSeq = 0;
        s.First(QStringLiteral("select max(Seq) from GLHist where GLHistID = ?"), {journal},
                [&maxSeq](TIBSQL& q) { maxSeq = RcInt(q.Fields(0), 0); });
        // The first line of the adjustment's account without department and project gives the
        // amount; -1 means that it has to be added.
        int adjSeq = -1;
        s.First(QStringLiteral("select first 1 Seq from GLHist where GLHistID = ? and GLAccount = ? and DeptID is null "
                               "and ProjectID is null order by Seq"),
                {journal, adjAccount}, [&adjSeq](TIBSQL& q) { adjSeq = q.Fields(0).AsInteger(); });
        TJournalCorrection correction(journal);
        if (adjSeq >= 0) {
            // For a difference of 10.00 the adjustment's line gets -10.00 and the roll-over line
            // +10.00, so the correction sums to zero.
            correction.Change(adjSeq, -d);
            const bool lastIsRollOver =
                s.Count(QStringLiteral("select count(*) from GLHist where GLHistID = ? and Seq = ? and GLAccount = ? and "
                                       "DeptID is null and ProjectID is null"),
                        {journal, maxSeq, roAccount}) == 1;
            if (lastIsRollOver)
                correction.Change(maxSeq, d);
            else
                correction.Add(newLine(maxSeq + 1, roAccount, d));
        } else if (adjAccount == roAccount) {
            // The new last line is the roll-over account's own: it takes both sides.
            correction.Add(newLine(maxSeq + 1, adjAccount, Currency()));
        } else {
            // Neither side can reuse a line, so two are added behind the last one, numbered one
            // after the other.
            correction.Add(newLine(maxSeq + 1, adjAccount, -d));
            correction.Add(newLine(maxSeq + 2, roAccount, d));
        }
        try {
            PostCorrection(w, correction);
        } catch (const Exception& e) {
            // A foreign key error while posting is reported as the account being in use by another
            // user; other errors go on unchanged.
            if (IsForeignKeyError(e))
                throw Exception(Format(STR_RcSavedByOther.Text(), {STR_RcGLAccount.Text()}));
            throw;
        }
        return;
    }
    // Spread over the adjustment's lines.
    struct AdjLine {
        int Seq, ItemHistID, Dept, Project;
        Currency QtyDiff, Allocated;
        QString Inventory;
    };
    // The lines are read into memory first, since the loop below runs many statements and lets
    // window messages through. Here 0 stands for no department or project, not -1.
    std::vector<AdjLine> lines;
    {
        TIBSQL& q = s.Run(QStringLiteral("select d.Seq, d.ItemHistID, d.DeptID, d.ProjectID, d.QtyDifference, d.Allocated, "
                                         "i.InventoryGLAccnt from ItAdjDet d inner join Item i on i.ItemNo = d.ItemNo "
                                         "where d.ItemAdjID = ? order by d.Seq"),
                          {adjID});
        for (; !q.Eof(); q.Next())
            lines.push_back({q.Fields(0).AsInteger(), RcInt(q.Fields(1)), RcInt(q.Fields(2), 0), RcInt(q.Fields(3), 0),
                             RcCurrency(q.Fields(4)), RcCurrency(q.Fields(5)), RcText(q.Fields(6))});
        q.Close();
    }
    // The raw value 1000000 is 100.0000 with four decimals: Allocated is a percentage.
    const Currency hundred = Currency::FromRaw(1000000);
    for (const AdjLine& l : lines) {
        LetMessagesThrough();
        if (s.Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = ? and Seq = ?"), {adjID, l.Seq}) != 1)
            RcFail(Format(STR_RcNoItemAdjDet.Text(), {adjID, l.Seq}));
        // The line's share of the value that belongs to the items: total 250.00, of which 50.00
        // went to the roll-over account, with 25 percent allocated gives 50.00.
        const Currency value = RawRatio({(total - diffRO).Raw(), l.Allocated.Raw()}, {hundred.Raw()},
                                        RoundingPolicy::InventoryRollOverShare);
        s.Run(QStringLiteral("update ItAdjDet set ValueDifference = ? where ItemAdjID = ? and Seq = ?"),
              {RcCur(value), adjID, l.Seq});
        // The share per piece: 50.00 over 4 pieces is 12.50. A line without a quantity gets zero,
        // which avoids the division.
        const Currency unit = CurrIsZero(l.QtyDiff) ? Currency() : value / l.QtyDiff;
        // Queues the history row with the same old and new quantity and the same old and new
        // warehouse, so that the entry states a change of cost and no movement of stock.
        s.Run(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, GLYear, GLPeriod, TransType, "
                             "TransDate, Description, SellingPrice, OldWareHouse, NewWareHouse, InvoiceID, QtyControl, "
                             "Cost, CostAvr) select ItemHistID, ItemNo, Quantity, Quantity, GLYear, GLPeriod, TxType, "
                             "TxDate, Description, SellingPrice, WareHouseID, WareHouseID, InvoiceID, QtyControl, ?, ? "
                             "from ItemHist where ItemHistID = ?"),
              {RcCur(unit), RcCur(unit), l.ItemHistID});
        if (journal <= 0)
            continue;
        const int inventoryLine = UniqueLineNoDeptProject(w, journal, l.Inventory);
        int adjLine = -1;
        // For account types 17 to 21 the line must match the department and project of the
        // adjustment line and be unique. For other types the account's first line serves all
        // adjustment lines.
        if (accountType >= 17 && accountType <= 21) {
            QVariantList values{journal, adjAccount};
            // The comma expression appends the value before it yields the text, so the values stay
            // in the order of the question marks, department before project.
            QString where = l.Dept == 0 ? QStringLiteral(" and DeptID is null")
                                        : (values << l.Dept, QStringLiteral(" and DeptID = ?"));
            where += l.Project == 0 ? QStringLiteral(" and ProjectID is null")
                                    : (values << l.Project, QStringLiteral(" and ProjectID = ?"));
            std::vector<int> seqs;
            TIBSQL& q = s.Run(QStringLiteral("select Seq from GLHist where GLHistID = ? and GLAccount = ?") + where, values);
            for (; !q.Eof(); q.Next())
                seqs.push_back(q.Fields(0).AsInteger());
            q.Close();
            if (seqs.size() != 1)
                RcFail(Format(STR_RcLineByWhere.Text(), {journal, adjAccount, where}));
            adjLine = seqs.front();
        } else {
            s.First(QStringLiteral("select first 1 Seq from GLHist where GLHistID = ? and GLAccount = ? order by Seq"),
                    {journal, adjAccount}, [&adjLine](TIBSQL& q) { adjLine = q.Fields(0).AsInteger(); });
            if (adjLine < 0)
                RcFail(Format(STR_RcNoLine.Text(), {journal, adjAccount}));
        }
        // The journal already holds the earlier shares, so just the line's part of the difference
        // is moved: 25 percent of 10.00 is 2.50. The value written to the line above is the full
        // share instead.
        MoveBetweenLines(w, journal, inventoryLine, adjLine,
                         RawRatio({d.Raw(), l.Allocated.Raw()}, {hundred.Raw()}, RoundingPolicy::InventoryRollOverShare));
    }
}
