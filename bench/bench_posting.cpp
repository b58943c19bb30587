// Sales invoices of five lines saved and posted end to end through the invoice data module the
// window uses (numbering, lines, stock check, journal, item history, transaction history, one
// commit each), the module made once as a clerk's open window is, 200 invoices a sample; against
// the same rows written by prepared raw statements on the client library's object API
// (bench/SalesInvoiceSides.h) with a commit each. Before the clock starts one invoice of each
// side is saved and the rows each adds to every table are counted and compared value by value:
// the bench stops when the sides do not write the same rows with the same values. Before every
// sample the program's balance rebuild folds what the earlier samples left waiting, untimed, as
// the program runs it on its own thread. Same company file, the two sides alternate after a
// warm-up; medians; the client calls per invoice of both sides are printed. They run embedded
// and through a private Firebird server on loopback (the fixture of the tests).
//
// A trial balance of one year over 1,000,000 posted ledger rows on 200 accounts over three
// years: read from the balance table GLACTUAL after the program's balance rebuild (its ledger
// pass and its clean-up read) folded the postings into it, against the database grouping
// GLHIST itself (GROUP BY on the server, the rows read in their natural order and sorted, on
// the object API). The movements of 2024 per account must agree, for all
// 200 accounts.
// The check (--check) saves 6 invoices a sample and posts 20,000 ledger rows.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"
#include "SalesInvoiceSides.h"

#include "support/LedgerFixture.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/UpdateThread.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/SignInRebuild.h"

#include <QtCore/QFile>

#include <algorithm>
#include <map>
#include <string>

using namespace ledgertest;

namespace {

// Invoices per sample (a few in the check).
int DocumentsPerSample() { return BenchCheckMode() ? 6 : 200; }

using Session = testsupport::CompanySession;

void RunSalesInvoices(benchmark::State& state, const QString& databaseName, const char* where)
{
    using namespace salesinvoicebench;
    auto db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    // The module's first invoice also makes its numbering row; the raw side takes the history's
    // kind and status the module gave its second, and numbers from a row of its own.
    module.SaveOne();
    module.SaveOne();
    const TBenchHistoryKind history = BenchLastHistoryKind(*db);
    RawSide raw(*db, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")), history);
    raw.SaveOne();
    const QString differ =
        CompanySidesDiffer(*db, SalesMasked, {{"module", [&] { module.SaveOne(); }}, {"raw side", [&] { raw.SaveOne(); }}});
    if (!BenchSidesWriteAlike(state, differ))
        return;
    std::printf("%s: the raw side writes the module's rows with the same values\n", where);
    std::fflush(stdout);
    const auto fold = [&databaseName] {
        const QString error = testsupport::SignInRebuildError(databaseName);
        if (!error.isEmpty())
            throw Exception(QStringLiteral("the balance rebuild failed: ") + error);
    };
    int rawDocs = 0, programDocs = 0;
    const TRawCounts rawStart = raw.Counts;
    TBenchSide rawSide{"raw object API", fold, [&] {
        for (int d = 0; d < DocumentsPerSample(); ++d)
            raw.SaveOne();
        rawDocs += DocumentsPerSample();
    }};
    TIBDatabase::TCallCounts programCalls;
    TBenchSide programSide{"invoice module", fold, [&] {
        const TIBDatabase::TCallCounts c0 = db->CallCounts();
        for (int d = 0; d < DocumentsPerSample(); ++d)
            module.SaveOne();
        programCalls.Prepares += db->CallCounts().Prepares - c0.Prepares;
        programCalls.Executes += db->CallCounts().Executes - c0.Executes;
        programCalls.Fetches += db->CallCounts().Fetches - c0.Fetches;
        programDocs += DocumentsPerSample();
    }};
    const std::string what = "sales invoices of five lines, commit each (" + std::to_string(DocumentsPerSample()) +
                             " per sample), " + where;
    RunAlternating(state, what.c_str(), rawSide, programSide);
    const TRawCounts rawCalls{raw.Counts.Prepares - rawStart.Prepares, raw.Counts.Executes - rawStart.Executes,
                              raw.Counts.Fetches - rawStart.Fetches};
    const double p = double(programCalls.Total()) / programDocs, r = double(rawCalls.Total()) / rawDocs;
    std::printf("  client calls: program %.1f per invoice (prepares %.2f, executions %.1f, fetches %.1f), raw %.1f "
                "(starts and commits of transactions count as executions), ratio %.2f\n",
                p, double(programCalls.Prepares) / programDocs, double(programCalls.Executes) / programDocs,
                double(programCalls.Fetches) / programDocs, r, r > 0 ? p / r : 0.0);
    std::fflush(stdout);
    state.counters["calls_ratio"] = r > 0 ? p / r : 0.0;
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID "
                                              "having sum(BASEAMOUNT) <> 0)")) != 0)
        state.SkipWithError("unbalanced journal");
}

void BM_SalesInvoicePosting(benchmark::State& state) { RunBenchEmbedded(state, RunSalesInvoices); }

// The same through a private Firebird server on loopback, where every client call is a round trip.
void BM_SalesInvoicePostingServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunSalesInvoices, QStringLiteral("sales.fdb"), true);
}

BENCHMARK(BM_SalesInvoicePosting)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoicePostingServer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The ledger of the trial balance (a smaller one in the check).
int TrialBalanceRows() { return BenchCheckMode() ? 20000 : 1000000; }
constexpr int RowsPerBlock = 50000;
constexpr int TrialBalanceAccounts = 200;

// Two hundred accounts (T001 to T200) beside the seeded ones; the journals post to them.
void AddTrialBalanceAccounts(TIBDatabase& db)
{
    Session s(db);
    TRowEventsSuspension quiet(s.T);
    ExecSQLValues(s.Q, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                      "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('T' || "
                                      "lpad(:i, 3, '0'), 'Trial ' || :i, iif(:i <= 100, 10, 19)); i = i + 1; end end")
                           .arg(TrialBalanceAccounts));
    s.T.Commit();
}

// Posts the rows through GLBalanceTemp (the database folds them into GLHIST and GLHIST_UPDATE):
// journals of four lines on the two hundred accounts over the thirty-six periods of 2022 to
// 2024, each balanced.
void PostLedgerRows(TIBDatabase& db)
{
    Session s(db);
    TRowEventsSuspension quiet(s.T);
    const int journals = TrialBalanceRows() / 4, block = std::min(RowsPerBlock, TrialBalanceRows()) / 4;
    for (int first = 0; first < journals; first += block) {
        ExecSQLValues(s.Q, QStringLiteral(
            "execute block as declare variable j integer; declare variable p integer; declare variable y integer; "
            "declare variable a numeric(18,4); declare variable k integer; declare variable s integer; "
            "begin j = %1; while (j < %2) do begin p = mod(j, 12) + 1; y = 2022 + mod(j / 12, 3); "
            "a = mod(j, 997) * 1000 + 0.25; s = 0; while (s < 4) do begin "
            "k = mod(j * 7 + s * 53, 200) + 1; "
            "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
            "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values "
            "(:j, :s, 'T' || lpad(:k, 3, '0'), :y, :p, iif(:s < 2, :a, -:a), 0, iif(:s < 2, :a, -:a), 0, 'GL', 'JV', "
            "'Bench', dateadd(:p - 1 month to cast(:y || '-01-15' as date)), 1); s = s + 1; end "
            "j = j + 1; end end")
                                  .arg(first + 1)
                                  .arg(first + 1 + std::min(block, journals - first)));
        s.T.Commit();
        s.T.StartTransaction();
    }
}

// The program's balance rebuild folds the queued ledger rows into GLACTUAL (its ledger pass,
// in a transaction like its own), then reads the emptied queue as it does.
void RebuildBalances(TIBDatabase& db)
{
    TIBTransaction t;
    t.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    t.SetDefaultDatabase(&db);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&t);
    TGLHist_Update ledger;
    TItemHist_Update items;
    if (!items.TryLock(q) || !ledger.ApplyGLHistUpdates(q, nullptr))
        throw Exception(QStringLiteral("the rebuild folded nothing"));
    t.Commit();
    t.StartTransaction();
    TGLHist_Update::SweepQueue(q);
    t.Commit();
}

void BM_TrialBalance(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    {
        Session s(*db);
        LedgerTest::SeedCompany(s.Q);
        s.T.Commit();
    }
    AddTrialBalanceAccounts(*db);
    PostLedgerRows(*db);
    RebuildBalances(*db);
    Session reader(*db);
    if (SelectInteger(reader.Q, QStringLiteral("select count(*) from GLHIST")) != TrialBalanceRows()) {
        state.SkipWithError("the ledger rows were not all posted");
        return;
    }
    std::map<QString, Currency> fromHistory, fromBalances;
    // The reference on the object API: the ledger read in its natural order and sorted for the
    // grouping (the optimizer would walk the account index instead, a page read for nearly every
    // row, several times slower than the plain read).
    TRawCounts rawCalls;
    TRawTransaction rawT(db->Handle(), rawCalls);
    TRawStatement grouped(db->Handle(), rawT.Handle(),
                          "select GLACCOUNT, sum(BASEAMOUNT) from GLHIST where GLYEAR = 2024 group by GLACCOUNT "
                          "plan sort (GLHIST natural)",
                          rawCalls);
    TBenchSide raw{"raw GROUP BY of GLHIST (object API, natural order)", nullptr, [&] {
        fromHistory.clear();
        grouped.ForEachRow(rawT.Handle(), [&] {
            fromHistory[QString::fromUtf8(grouped.TextColumn(0))] += Currency::FromRaw(grouped.Column(1));
        });
        rawT.Commit();
        rawT.Start();
    }};
    TBenchSide balances{"balance table after the rebuild", nullptr, [&] {
        fromBalances.clear();
        QString columns;
        for (int p = 1; p <= 12; ++p)
            columns += QStringLiteral(" + coalesce(BASEAMOUNT%1, 0)").arg(p);
        ExecSQLValues(reader.Q, QStringLiteral("select GLACCOUNT, 0%1 from GLACTUAL where GLYEAR = 2024 and "
                                               "ACTUALBUDGET = 'A'")
                                    .arg(columns));
        for (; !reader.Q.Eof(); reader.Q.Next())
            if (reader.Q.Fields(1).AsCurrency() != Currency() || fromHistory.count(reader.Q.Fields(0).AsString()))
                fromBalances[reader.Q.Fields(0).AsString()] += reader.Q.Fields(1).AsCurrency();
        reader.Q.Close();
    }};
    const std::string what =
        "trial balance of 2024 over " + std::to_string(TrialBalanceRows()) + " ledger rows (200 accounts, 2022 to 2024)";
    RunAlternating(state, what.c_str(), raw, balances);
    if (fromHistory != fromBalances || int(fromHistory.size()) != TrialBalanceAccounts)
        state.SkipWithError("the balance table and the ledger history disagree");
}

BENCHMARK(BM_TrialBalance)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KESTROVA_BENCHMARK_MAIN()
