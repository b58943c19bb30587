// The balance rebuild beside the raw engine, in one run:
// - folding the queued ledger rows (GLHist_Update) into GLActual and PersonBalance, the rows
//   deleted afterwards, beside one raw GROUP BY over the same rows;
// - recalculating the costs of one item from its first movement (first in, first out, and
//   moving average) in the recalculator's own transaction, committed in groups as the rebuild
//   does, beside one raw ordered scan of the item's movements.
// Each is also measured beside its floor: the same rows read and the same writes made by bare
// statements in the same pattern of transactions (the grouped totals of the queue, their
// balance rows and the delete of the queue; the ordered scan and the rewrite of the same columns
// of the same rows with the values the recalculation gives, committed in the same groups),
// which is what the database costs whatever the program does. The ratio to the raw read is what
// the targets speak of; the ratio to the floor is what the program adds. The old versions every
// side's writes leave are collected before the next side's clock starts.
// Sizes: --rows=N queued ledger rows (default 1000000), --moves=N movements of the item
// (default 100000), --rounds=N timed rounds per side (default 3).

#include "BenchMain.h"
#include "RawStatement.h"

#include "posting/UpdateThread.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/RecalcCost.h"
#include "support/LedgerFixture.h"
#include "support/CompanyFixture.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

using namespace ledgertest;

namespace {

int BenchRows = 1000000;
int BenchMoves = 100000;
int BenchRounds = 3;

using Session = testsupport::CompanySession;

// A statement in a transaction like the rebuild's ("concurrency", "nowait"), started.
struct PassSession {
    explicit PassSession(TIBDatabase& db)
    {
        T.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
        T.SetDefaultDatabase(&db);
        T.StartTransaction();
        Q.SetDatabase(&db);
        Q.SetTransaction(&T);
    }
    TIBTransaction T;
    TIBSQL Q;
};

// Fills GLHist_Update with the rows posting would queue: accounts of every kind, receivable and
// payable lines with their persons, three years of twelve periods, some rows taken back.
void FillLedgerQueue(TIBDatabase& db, int rows)
{
    Session s(db);
    RunStatementWithoutParams(s.Q, QStringLiteral(
                      "execute block as declare i integer = 0; declare a varchar(30); declare p integer; "
                      "declare y integer; declare m integer; declare v numeric(18,4); declare s integer; begin "
                      "while (i < %1) do begin "
                      "a = decode(mod(i, 8), 0, '1101', 1, '1201', 2, '2101', 3, '4101', 4, '6201', 5, '1202', 6, '2102', '5101'); "
                      "p = decode(mod(i, 8), 1, 10 + mod(i / 8, 2), 2, 20 + mod(i / 8, 2), 5, 11, 6, 21, null); "
                      "y = 2024 + mod(i / 13, 3); m = 1 + mod(i / 7, 12); v = mod(i * 7919, 1000000) / 100.0; "
                      "s = iif(mod(i, 10) = 9, -1, 1); "
                      "insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, PERSONID, "
                      "TRANSTYPE) values (:a, :y, :m, :v, :v, :s, :p, 'JV'); "
                      "i = i + 1; end end")
                      .arg(rows));
    s.T.Commit();
}

// Every row of a query read, one of its amounts added up (so that nothing is left unread).
Currency ReadAndTotal(TIBSQL& q, const QString& sql, int column)
{
    q.SetSQLText(sql);
    q.ExecQuery();
    Currency total;
    for (; !q.Eof(); q.Next())
        total += q.Fields(column).AsCurrency();
    q.Close();
    return total;
}

// The raw side's read: the account totals of the queue, grouped by the database.
Currency SumRawTotals(TIBSQL& q)
{
    return ReadAndTotal(q,
                        QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, sum(INVERT * BASEAMOUNT), sum(INVERT * PRIMEAMOUNT) "
                                       "from GLHIST_UPDATE group by GLACCOUNT, GLYEAR, GLPERIOD"),
                        3);
}

int QueuedRows(TIBDatabase& db)
{
    Session s(db);
    const int n = SelectInteger(s.Q, QStringLiteral("select count(*) from GLHIST_UPDATE"));
    s.T.Commit();
    return n;
}

void BM_FoldLedgerQueue(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        s.T.Commit();
    }
    const auto refill = [&] {
        if (QueuedRows(*db) != BenchRows) {
            Session s(*db);
            ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
            s.T.Commit();
            FillLedgerQueue(*db, BenchRows);
        }
    };
    TBenchSide raw{"raw GROUP BY", refill, [&] {
        Session s(*db);
        Currency total = SumRawTotals(s.Q);
        s.T.Commit();
        benchmark::DoNotOptimize(total);
    }};
    TBenchSide fold{"ledger pass", refill, [&] {
        PassSession pass(*db);
        TIBTransaction& t = pass.T;
        TIBSQL& q = pass.Q;
        TGLHist_Update ledger;
        TItemHist_Update items;
        if (!items.TryLock(q) || !ledger.ApplyGLHistUpdates(q, nullptr))
            std::abort();
        t.Commit();
    }};
    // The floor, in a transaction like the pass's: the lock row taken, the queue read as the
    // pass reads it (totals by account, year, period and person), the account and person totals
    // added to their balance rows by bare keyed updates (one prepared statement per period), and
    // the queue's rows deleted. Left out: the pass's look-ups of the few accounts and persons
    // and the insert of a balance row that does not exist yet (none after the warm-up).
    TBenchSide floor{"grouped read, balance writes and delete", refill, [&] {
        PassSession pass(*db);
        TIBTransaction& t = pass.T;
        TIBSQL& q = pass.Q;
        ExecSQLValues(q, QStringLiteral("update LOCK_TABLE set ID = ID"));
        q.SetSQLText(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, PERSONID, sum(INVERT * BASEAMOUNT), sum(INVERT * "
                                    "PRIMEAMOUNT) from GLHIST_UPDATE group by GLACCOUNT, GLYEAR, GLPERIOD, PERSONID"));
        q.ExecQuery();
        std::map<std::tuple<QString, int, int>, std::pair<Currency, Currency>> accounts;
        std::map<std::tuple<int, int, int>, Currency> persons;
        for (; !q.Eof(); q.Next()) {
            const int year = q.Fields(1).AsInteger(), period = q.Fields(2).AsInteger();
            const Currency base = q.Fields(4).AsCurrency(), prime = q.Fields(5).AsCurrency();
            auto& a = accounts[{q.Fields(0).AsString(), year, period}];
            a.first += base;
            a.second += prime;
            if (!q.Fields(3).IsNull())
                persons[{q.Fields(3).AsInteger(), year, period}] += prime;
        }
        q.Close();
        std::map<QString, std::unique_ptr<TIBSQL>> prepared;
        const auto run = [&](const QString& text, const QVariantList& values) {
            std::unique_ptr<TIBSQL>& w = prepared[text];
            if (!w) {
                w = std::make_unique<TIBSQL>();
                w->SetDatabase(db.get());
                w->SetTransaction(&t);
                w->SetSQLText(text);
            }
            for (int i = 0; i < values.size(); ++i)
                w->Params(i).SetAsVariant(values[i]);
            w->ExecQuery();
            w->Close();
        };
        for (const auto& [k, v] : accounts)
            run(QStringLiteral("update GLACTUAL set BASEAMOUNT%1 = BASEAMOUNT%1 + ?, PRIMEAMOUNT%1 = PRIMEAMOUNT%1 + ? where "
                               "GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'A'")
                    .arg(std::get<2>(k)),
                {QVariant::fromValue(v.first), QVariant::fromValue(v.second), std::get<0>(k), std::get<1>(k)});
        for (const auto& [k, v] : persons)
            run(QStringLiteral("update PERSONBALANCE set AMOUNT%1 = AMOUNT%1 + ? where PERSONID = ? and GLYEAR = ?")
                    .arg(std::get<2>(k)),
                {QVariant::fromValue(v), std::get<0>(k), std::get<1>(k)});
        prepared.clear();
        ExecSQLValues(q, QStringLiteral("delete from GLHIST_UPDATE"));
        t.Commit();
    }};
    // Run 0 compares the fold alone; run 1 the fold with the clean-up of what it deleted.
    if (state.range(0) == 0) {
        RunAlternatingWithFloor(state, "fold queued ledger rows", raw, floor, fold, BenchRounds);
        state.counters["rows"] = BenchRows;
        return;
    }

    // The rows a fold deletes are cleaned up by the engine on the next read of the queue (its
    // garbage collection). Above, that read is the next round's untimed refill. Here it is in
    // the clock: the program's rebuild reads its emptied queue itself right after the fold, in
    // its own connection (TGLHist_Update::SweepQueue), and the floor does the same read after its
    // delete. What remains for a user is timed apart: the first read of the queue by another
    // connection after the rebuild has finished.
    const auto sweep = [&] {
        PassSession after(*db);
        if (TGLHist_Update::SweepQueue(after.Q) != 0)
            std::abort();
        after.T.Commit();
    };
    std::vector<double> userReads;
    const auto userRead = [&] {
        auto other = testsupport::OpenCompany(company.Path());
        Session s(*other);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from GLHIST_UPDATE")));
        userReads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        s.T.Commit();
    };
    TBenchSide foldAndSweep{"ledger pass and its clean-up read", refill, [&] {
        fold.Run();
        sweep();
    }};
    TBenchSide floorAndSweep{"floor and the same read", refill, [&] {
        floor.Run();
        sweep();
    }};
    RunAlternatingWithFloor(state, "fold queued ledger rows with the clean-up of the deleted rows", raw, floorAndSweep,
                            foldAndSweep, BenchRounds);
    // What remains: a user's first read of the queue once the rebuild has finished, without the
    // rebuild's clean-up read (the user pays for the clean-up) and with it.
    const auto userReadsAfter = [&](bool withSweep) {
        userReads.clear();
        for (int r = 0; r < BenchRounds; ++r) {
            refill();
            (withSweep ? foldAndSweep : fold).Run();
            userRead();
        }
        return BenchMedian(userReads);
    };
    const double paidByUser = userReadsAfter(false);
    const double remaining = userReadsAfter(true);
    std::printf("a user's first read of the queue after a fold of %d rows: median %.1f ms when the rebuild leaves the "
                "clean-up to it, %.1f ms after the rebuild's own clean-up read (what remains)\n",
                BenchRows, paidByUser, remaining);
    std::fflush(stdout);
    state.counters["user_read_ms"] = remaining;
    state.counters["rows"] = BenchRows;
}

// One stock item with the given number of movements: purchases of 10 and sales of 7 in turn,
// a day apart, written straight into the history.
void FillItemHistory(TIBDatabase& db, int moves)
{
    Session s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGLACCNT, COGSGLACCNT) values ('X', 0, "
                                      "'1301', '5101')"));
    s.T.Commit();
    s.T.StartTransaction();
    RunStatementWithoutParams(s.Q, QStringLiteral(
                      "execute block as declare i integer = 0; declare d date; declare q numeric(18,4); "
                      "declare c numeric(18,4); declare t varchar(3); begin while (i < %1) do begin "
                      "d = dateadd(i / 4 day to date '2000-01-01'); q = iif(mod(i, 2) = 0, 10, -7); "
                      "c = iif(mod(i, 2) = 0, 1000 + mod(i * 37, 500), 0); t = iif(mod(i, 2) = 0, 'P', 'S'); "
                      "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE, GLYEAR, GLPERIOD, "
                      "WAREHOUSEID, INVOICEID) values (:i + 1, 'X', :d, :q, :c, 0, :t, 2000, 1, 1, -1); "
                      "i = i + 1; end end")
                      .arg(moves));
    ExecSQLValues(s.Q, QStringLiteral("delete from ITEMHIST_UPDATE"));
    s.T.Commit();
}

// The raw side's read: the item's movements in the order costs are worked out.
Currency ScanItemHistory(TIBSQL& q)
{
    return ReadAndTotal(q,
                        QStringLiteral("select ITEMHISTID, TXTYPE, INVOICEID, COST, QUANTITY, FIFOHISTID, FIFOSTART, TXDATE from "
                                       "ITEMHIST where ITEMNO = 'X' order by TXDATE, ITEMHISTID"),
                        4);
}

// Keyed updates of ItemHist rows sent bare: one block statement of 64 updates at a time, the
// cheapest way the client library offers to send many keyed updates. The block is prepared
// once on the object API (bench/RawStatement.h) and its input message written in place: a
// flush writes the values of the rows it holds and marks the unused places null, nothing else.
class TBareWriter {
public:
    static constexpr int PerBlock = 64;
    // columns: the names with their types ("COST", "NUMERIC(18,4)").
    TBareWriter(TIBDatabase& db, TIBTransaction& t, const std::vector<std::pair<QString, QString>>& columns)
        : FColumns(int(columns.size())), FTransaction(t)
    {
        QString params, body;
        for (int r = 0; r < PerBlock; ++r) {
            QString set;
            for (int c = 0; c < FColumns; ++c) {
                params += QStringLiteral("V%1_%2 %3 = ?, ").arg(r).arg(c).arg(columns[size_t(c)].second);
                set += (c ? QStringLiteral(", ") : QString()) +
                       QStringLiteral("%1 = :V%2_%3").arg(columns[size_t(c)].first).arg(r).arg(c);
            }
            params += QStringLiteral("K%1 INTEGER = ?").arg(r) + (r + 1 < PerBlock ? QStringLiteral(", ") : QString());
            body += QStringLiteral("IF (:K%1 IS NOT NULL) THEN UPDATE ITEMHIST SET %2 WHERE ITEMHISTID = :K%1; ").arg(r).arg(set);
        }
        const QByteArray sql =
            (QStringLiteral("EXECUTE BLOCK (") + params + QStringLiteral(") AS BEGIN ") + body + QStringLiteral("END")).toUtf8();
        FBlock = std::make_unique<TRawStatement>(db.Handle(), t.Handle(), sql.constData(), FCounts);
        for (int i = 0; i < PerBlock * (FColumns + 1); ++i)
            FBlock->SetNull(unsigned(i));
    }
    void Add(int id, const QVariantList& values)
    {
        const unsigned base = unsigned(FCount * (FColumns + 1));
        for (int c = 0; c < FColumns; ++c) {
            const QVariant& v = values[c];
            if (v.isNull())
                FBlock->SetNull(base + unsigned(c));
            else if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
                FBlock->SetAmount(base + unsigned(c), v.value<Currency>());
            else
                FBlock->SetInt(base + unsigned(c), v.toLongLong());
        }
        FBlock->SetInt(base + unsigned(FColumns), id);
        if (++FCount == PerBlock)
            Flush();
    }
    void Flush()
    {
        if (FCount == 0)
            return;
        // The places of rows not given this time are null (the block skips them).
        for (int r = FCount; r < FLastCount; ++r)
            FBlock->SetNull(unsigned(r * (FColumns + 1) + FColumns));
        FBlock->Execute(FTransaction.Handle());
        FLastCount = FCount;
        FCount = 0;
    }

private:
    int FColumns;
    int FCount = 0;
    int FLastCount = 0;
    TIBTransaction& FTransaction;
    TRawCounts FCounts;
    std::unique_ptr<TRawStatement> FBlock;
};

// One row as the recalculation leaves it: its key, whether it is incoming, and the values of
// the columns the recalculation writes on a row of its kind.
struct TRowValues {
    int ID = 0;
    bool Incoming = false;
    QVariantList Values;
};

void BM_RecalcItemCosts(benchmark::State& state, bool fifo)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        s.T.Commit();
    }
    FillItemHistory(*db, BenchMoves);
    // The old versions a side's writes leave are collected before the next side's clock starts
    // (a read of every row does it), so that no side is charged with another's.
    const auto settle = [&] {
        Session s(*db);
        benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from ITEMHIST where COST = 1")));
        s.T.Commit();
    };
    TBenchSide raw{"raw ordered scan", settle, [&] {
        Session s(*db);
        Currency total = ScanItemHistory(s.Q);
        s.T.Commit();
        benchmark::DoNotOptimize(total);
    }};
    // Every round starts from costs that differ from the result, so that every row is written:
    // the cost and average of the sales, and the average and the cost before them of the
    // purchases (which the moving average writes; the purchases' own costs stay, they are the
    // input). The old versions the spoiling leaves are collected before the clock starts.
    const auto spoil = [&] {
        Session s(*db);
        ExecSQLValues(s.Q, QStringLiteral("update ITEMHIST set COST = 1, COSTAVR = 1 where ITEMNO = 'X' and TXTYPE = 'S'"));
        ExecSQLValues(s.Q, QStringLiteral("update ITEMHIST set COSTAVR = 1, PREVCOST = 1 where ITEMNO = 'X' and TXTYPE = 'P'"));
        s.T.Commit();
        settle();
    };
    const auto recalculate = [&] {
        Session s(*db);
        if (fifo) {
            TRecalc_FIFO engine;
            engine.RecalcFIFO(s.Q, QStringLiteral("X"), -1, -1, -1, EncodeDate(1900, 1, 1), {}, nullptr);
        } else {
            TRecalc_AVR engine;
            engine.RecalcAverage(s.Q, QStringLiteral("X"), EncodeDate(2000, 1, 1), 1, {}, nullptr);
        }
        s.T.Commit();
    };
    TBenchSide recalc{fifo ? "FIFO recalculation" : "average recalculation", spoil, recalculate};
    // The floor: the raw side's scan, then the columns the recalculation writes on each kind of
    // row written bare, row by row by key in blocks, in the order of the movements, with the
    // values it gives (taken from one recalculation first): first in first out the cost and the
    // layer position of the outgoing rows; the moving average the average, the cost before and
    // the quantity before of the incoming rows and the cost and average of the outgoing ones.
    // Committed as the recalculation commits: in groups by count of movements and by time,
    // keeping the transaction, then at the end.
    using TColumns = std::vector<std::pair<QString, QString>>;
    const QString number = QStringLiteral("NUMERIC(18,4)");
    const TColumns outgoing = fifo ? TColumns{{QStringLiteral("COST"), number}, {QStringLiteral("FIFOHISTID"), QStringLiteral("INTEGER")},
                                              {QStringLiteral("FIFOSTART"), number}}
                                   : TColumns{{QStringLiteral("COST"), number}, {QStringLiteral("COSTAVR"), number}};
    const TColumns incoming = fifo ? TColumns{}
                                   : TColumns{{QStringLiteral("COSTAVR"), number}, {QStringLiteral("PREVCOST"), number},
                                              {QStringLiteral("PREVQTY"), number}};
    spoil();
    recalculate();
    std::vector<TRowValues> results;
    {
        Session s(*db);
        s.Q.SetSQLText(QStringLiteral("select ITEMHISTID, TXTYPE, COST, COSTAVR, PREVCOST, PREVQTY, FIFOHISTID, FIFOSTART from "
                                      "ITEMHIST where ITEMNO = 'X' order by TXDATE, ITEMHISTID"));
        s.Q.ExecQuery();
        for (; !s.Q.Eof(); s.Q.Next()) {
            TRowValues row;
            row.ID = s.Q.Fields(0).AsInteger();
            row.Incoming = s.Q.Fields(1).AsString() == QLatin1String("P");
            for (const auto& [column, type] : row.Incoming ? incoming : outgoing)
                row.Values.push_back(s.Q.FieldByName(column).AsVariant());
            results.push_back(std::move(row)); // a row with nothing to write still counts for the commit groups
        }
        s.Q.Close();
        s.T.Commit();
    }
    const TRecalc_FIFO groups;
    TBenchSide floor{"scan and bare rewrite", spoil, [&] {
        Session s(*db);
        Currency total = ScanItemHistory(s.Q);
        std::unique_ptr<TBareWriter> in;
        if (!incoming.empty())
            in = std::make_unique<TBareWriter>(*db, s.T, incoming);
        TBareWriter out(*db, s.T, outgoing);
        int pending = 0;
        auto clock = std::chrono::steady_clock::now();
        for (const TRowValues& row : results) {
            if (!row.Values.isEmpty())
                (row.Incoming ? *in : out).Add(row.ID, row.Values);
            if (++pending >= groups.CommitRows ||
                std::chrono::steady_clock::now() - clock >= std::chrono::milliseconds(groups.CommitMilliseconds)) {
                if (in)
                    in->Flush();
                out.Flush();
                s.T.CommitRetaining();
                pending = 0;
                clock = std::chrono::steady_clock::now();
            }
        }
        if (in)
            in->Flush();
        out.Flush();
        s.T.Commit();
        benchmark::DoNotOptimize(total);
    }};
    RunAlternatingWithFloor(state, fifo ? "recalculate one item, first in first out" : "recalculate one item, moving average",
                            raw, floor, recalc, BenchRounds);
    state.counters["movements"] = BenchMoves;
}

void BM_RecalcItemCostsFIFO(benchmark::State& state) { BM_RecalcItemCosts(state, true); }
void BM_RecalcItemCostsAverage(benchmark::State& state) { BM_RecalcItemCosts(state, false); }

} // namespace

BENCHMARK(BM_FoldLedgerQueue)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcItemCostsFIFO)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcItemCostsAverage)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchRows}, {"--moves=", &BenchMoves}, {"--rounds=", &BenchRounds, 1}});
}
