// Bulk work and the per-row database events: --accounts=N accounts (default 100,000) inserted
// in one transaction, one prepared insert, committed once. The reference is the same inserts with
// the account table's event trigger switched off; the measured side is the program's bulk path
// (the trigger on, the transaction's row events suspended, one REFRESH_ALL posted). The per-row
// events themselves (the trigger on, nothing suspended: what bulk work cost before) are timed
// once beside them at --before=N accounts (default 20,000; 0 skips them), their cost grows with
// the square of the rows. The accounts are deleted, and the deletions cleaned up, before each
// round's clock starts (their deletion as bulk work too).

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"

#include <cstdlib>
#include <cstring>

namespace {

int BenchAccounts = 100000;
int BeforeAccounts = 20000;

using Session = testsupport::CompanySession;

void SetTrigger(TIBDatabase& db, bool active)
{
    Session s(db);
    ExecSQLValues(s.Q, QStringLiteral("alter trigger GLACCNT_EVENT %1").arg(active ? "active" : "inactive"));
    s.T.Commit();
}

void Clear(TIBDatabase& db)
{
    Session s(db);
    // Bulk work of its own: with the trigger on, an event per deleted row would cost as much
    // again as the inserts with an event per row.
    s.T.SetRowEventsSuspended(true);
    ExecSQLValues(s.Q, QStringLiteral("delete from GLACCNT where ACCOUNTNAME = 'Bulk'"));
    s.T.Commit();
    s.T.SetRowEventsSuspended(false);
    s.T.StartTransaction();
    benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from GLACCNT")));
    s.T.Commit();
}

void InsertAccounts(TIBDatabase& db, int count, bool suspended)
{
    Session s(db);
    if (suspended)
        s.T.SetRowEventsSuspended(true);
    s.Q.SetSQLText(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values (?, 'Bulk', 19)"));
    for (int i = 0; i < count; ++i) {
        s.Q.Params(0).SetAsString(QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0')));
        s.Q.ExecQuery();
    }
    s.Q.Close();
    s.T.Commit();
}

void BM_BulkAccountInserts(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    TBenchSide bare{"without the event trigger", [&] {
                        Clear(*db);
                        SetTrigger(*db, false);
                    },
                    [&] { InsertAccounts(*db, BenchAccounts, false); }};
    TBenchSide bulk{"row events suspended", [&] {
                        Clear(*db);
                        SetTrigger(*db, true);
                    },
                    [&] { InsertAccounts(*db, BenchAccounts, true); }};
    const std::string what = QStringLiteral("%1 accounts inserted in one transaction").arg(BenchAccounts).toStdString();
    RunAlternating(state, what.c_str(), bare, bulk, 4);
    if (BeforeAccounts > 0) {
        // Before: the same inserts with an event per row, beside the bare inserts at that size.
        Clear(*db);
        SetTrigger(*db, false);
        const auto start = std::chrono::steady_clock::now();
        InsertAccounts(*db, BeforeAccounts, false);
        const double bareMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Clear(*db);
        SetTrigger(*db, true);
        const auto start2 = std::chrono::steady_clock::now();
        InsertAccounts(*db, BeforeAccounts, false);
        const double rowMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start2).count();
        std::printf("before, with an event per row: %d accounts in one transaction %.1f ms against %.1f ms without the "
                    "trigger, ratio %.3g (one round each)\n",
                    BeforeAccounts, rowMs, bareMs, bareMs > 0 ? rowMs / bareMs : 0.0);
        std::fflush(stdout);
        state.counters["before_ratio"] = bareMs > 0 ? rowMs / bareMs : 0.0;
    }
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from GLACCNT where ACCOUNTNAME = 'Bulk'")) !=
        (BeforeAccounts > 0 ? BeforeAccounts : BenchAccounts))
        state.SkipWithError("the accounts were not all inserted");
    check.T.Commit();
}

} // namespace

BENCHMARK(BM_BulkAccountInserts)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--accounts=", &BenchAccounts, 1}, {"--before=", &BeforeAccounts, 0}});
}
