// The financial ratios and highlights of a year against the year before, as the two reports read
// them (VIEW_FINANRATIO and VIEW_FINANHIGH), and the ledger month by month of the net worth,
// liquidity and return graphs (ACCOUNT_ANALYSISMONTH), over 1,000,000 ledger rows on 2,480 accounts of
// eight types (--rows=N for another row count), beside the raw SQL that sums the same ledger by
// account type up to the end of each of the two years (two passes over the ledger):
//   the ratios: every ratio row read, beside the two raw sums        (target: at most 3)
//   the highlights: every highlight row read, beside the same sums    (target: at most 3)
//   the account analysis of the monthly graphs over twelve months, beside the raw sums of the
//   ledger by account type and month                                  (target: at most 3)
//   the statement of retained earnings of the year (RS_MAIN), beside the same sums
//                                                                      (target: at most 3)
// Both ratio procedures read each year's figures once; the ratios and highlights are worked from
// them. The monthly analysis reads the balances before its first month once and adds each
// month's movements, read account by account over the month's dates, as the retained earnings
// read each month's net income.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "AccountTreeCompany.h"
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "model/NvModelRegistration.h"

namespace {

int Rows = 1000000;
constexpr int Types[] = {7, 8, 9, 13, 16, 17, 18, 19};
int Rounds = 3;

struct Company : TAccountTreeCompany {
    Company() : TAccountTreeCompany(Types, Rows) {}
};

Company& TheCompany()
{
    static Company c;
    return c;
}

size_t ReadAll(Company& c, const QByteArray& sql)
{
    size_t n = 0;
    ReadRawRows(*c.Db, sql, [&](auto&) { ++n; });
    return n;
}

// The ledger by account type up to the end of the year and the year before: what the
// procedures' figures are made of.
size_t ReadRaw(Company& c)
{
    size_t n = 0;
    for (const char* year : {"2024", "2023"})
        n += ReadAll(c, QByteArray(QByteArray("select A.ACCOUNTTYPE, sum(H.BASEAMOUNT), sum(iif(H.TRANSDATE < DATE '") + year +
                            "-01-01', H.BASEAMOUNT, 0)) from GLHIST H join GLACCNT A on A.GLACCOUNT = H.GLACCOUNT where H.TRANSDATE <= DATE '" +
                            year + "-12-31' group by A.ACCOUNTTYPE"));
    return n;
}

// The ledger by account type and month up to the end of the year: what the monthly balances and
// net incomes are made of.
size_t ReadRawByMonth(Company& c)
{
    return ReadAll(c, "select A.ACCOUNTTYPE, extract(month from H.TRANSDATE), sum(H.BASEAMOUNT) from GLHIST H join GLACCNT A "
                      "on A.GLACCOUNT = H.GLACCOUNT where H.TRANSDATE <= DATE '2024-12-31' group by 1, 2");
}

void BM_Ratios(benchmark::State& state)
{
    Company& c = TheCompany();
    TimeBothSides(state, "financial ratios", "raw sums", [&] { return ReadRaw(c); },
                  [&] { return ReadAll(c, "select * from VIEW_FINANRATIO(2024)"); }, Rounds);
}

void BM_Highlights(benchmark::State& state)
{
    Company& c = TheCompany();
    TimeBothSides(state, "financial highlights", "raw sums", [&] { return ReadRaw(c); },
                  [&] { return ReadAll(c, "select * from VIEW_FINANHIGH(2024)"); }, Rounds);
}

void BM_Months(benchmark::State& state)
{
    Company& c = TheCompany();
    TimeBothSides(state, "account analysis by month", "raw sums",
                  [&] { return ReadRawByMonth(c); },
                  [&] { return ReadAll(c, "select * from ACCOUNT_ANALYSISMONTH(1, 2024, 12, 2024)"); }, Rounds);
}

void BM_Retained(benchmark::State& state)
{
    Company& c = TheCompany();
    TimeBothSides(state, "retained earnings", "raw sums",
                  [&] { return ReadRawByMonth(c); },
                  [&] { return ReadAll(c, "select * from RS_MAIN(2024)"); }, Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterComparison("FinancialRatios/Statement", [](benchmark::State& s) { BM_Ratios(s); });
        RegisterComparison("FinancialHighlights/Statement", [](benchmark::State& s) { BM_Highlights(s); });
        RegisterComparison("AccountAnalysisTwelveMonths/Statement", [](benchmark::State& s) { BM_Months(s); });
        RegisterComparison("RetainedEarnings/Statement", [](benchmark::State& s) { BM_Retained(s); });
    });
}
