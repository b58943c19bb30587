// The monthly indirect statement of cash flows over twelve months, made by the report generator
// from the report class's own definition, over 1,000,000 ledger rows on 1,800 accounts of six
// types (60 parents of 30 sub-accounts; --rows=N for another row count), beside the raw SQL that
// computes the same account balances in one pass over the ledger grouped by account and month
// (the client adds up the cash accounts' running balances, the months' net income and opening
// cash):
//   the statement: the generator's statement read into every line's twelve amounts, beside the
//   raw statement read into the same amounts                 (target: at most 3)
// Before anything is timed both sides' amounts are compared line by line. The statement asks
// GETSALDOACC_PERIOD once per line and month, each an index range of one account; the cash
// accounts' closing balances and the opening cash read every cash posting up to the month
// again, which the bench counts beside the ratio.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "AccountTreeCompany.h"
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "model/NvModelRegistration.h"
#include "reports/financial/CashFlowReports.h"
#include "reports/financial/FinancialReports.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

int Rows = 1000000;
constexpr int Types[] = {7, 8, 13, 16, 17, 19};
int Rounds = 3;

struct Company : TAccountTreeCompany {
    Company() : TAccountTreeCompany(Types, Rows) {}
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// The generator's statement and the places of each line's account key and twelve balances.
struct TStatement {
    QByteArray Sql;
    unsigned Account = 0;
    std::vector<unsigned> Amounts;
};

TStatement GeneratedStatement(Company& c)
{
    const QByteArray definition = ReportClassDefinition<TNvxReportCashFlowIndirect_Detail_Monthly>(
        EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), [](const TRptNode& root) { root.SetFlag("INCLUDEZEROBALANCE", true); });
    TGeneratorStatement g = GeneratorStatement(c.Db.get(), c.Tr.get(), definition);
    TStatement s;
    s.Sql = g.Sql.replace(QStringLiteral(":PARAMDATE1"), QStringLiteral("DATE '2024-01-01'"))
                .replace(QStringLiteral(":PARAMDATE2"), QStringLiteral("DATE '2024-12-31'"))
                .toUtf8();
    bool account = false;
    std::map<QString, unsigned> periods;
    for (unsigned k = 0; k < unsigned(g.SelectList.size()); ++k) {
        const QString& entry = g.SelectList[int(k)];
        if (entry.startsWith(QLatin1String("ACCOUNT_CASHFLOW.GLACCOUNT "))) {
            s.Account = k;
            account = true;
        } else if (entry.startsWith(QLatin1String("GETSALDOACC_PERIOD")) && entry.contains(QLatin1String(".BALANCE COLUMNVALUE_"))) {
            periods[entry.left(entry.indexOf(u'.'))] = k;
        }
    }
    // The months in their order: GETSALDOACC_PERIOD_1 .. _11, then the last month's own name.
    for (int m = 1; m < 12; ++m)
        if (periods.count(QStringLiteral("GETSALDOACC_PERIOD_%1").arg(m)))
            s.Amounts.push_back(periods[QStringLiteral("GETSALDOACC_PERIOD_%1").arg(m)]);
    if (periods.count(QStringLiteral("GETSALDOACC_PERIOD")))
        s.Amounts.push_back(periods[QStringLiteral("GETSALDOACC_PERIOD")]);
    if (!account || s.Amounts.size() != 12) {
        for (const QString& e : g.SelectList)
            std::printf("  %s\n", qPrintable(e));
        throw std::runtime_error("the generated statement has no account or not twelve months");
    }
    return s;
}

using TFigures = std::map<QByteArray, std::vector<Currency>>;

TFigures ReadStatement(Company& c, const TStatement& st)
{
    TFigures figures;
    ReadRawRows(*c.Db, st.Sql, [&](TRawSelect& s) {
        std::vector<Currency> v;
        for (unsigned a : st.Amounts)
            v.push_back(s.Amount(a));
        figures[s.Text(st.Account).toByteArray()] = v;
    });
    return figures;
}

// One pass over the ledger grouped by account and month: the accounts' movements negated, the
// cash accounts' running balances, the months' net income and opening cash.
TFigures ReadRaw(Company& c)
{
    TFigures figures;
    std::vector<Currency> cashMoves(12);
    std::map<QByteArray, std::vector<Currency>> cash;
    ReadRawRows(*c.Db, QByteArrayLiteral("SELECT H.GLACCOUNT, A.ACCOUNTTYPE, EXTRACT(MONTH FROM H.TRANSDATE), SUM(H.BASEAMOUNT) FROM GLHIST H "
                                         "JOIN GLACCNT A ON A.GLACCOUNT = H.GLACCOUNT WHERE H.TRANSDATE BETWEEN DATE '2024-01-01' AND "
                                         "DATE '2024-12-31' GROUP BY 1, 2, 3"),
                [&](TRawSelect& s) {
                    const int type = int(s.Integer(1));
                    const size_t m = size_t(s.Integer(2) - 1);
                    const Currency v = s.Amount(3);
                    if (type >= 17 && type <= 21) {
                        auto& f = figures["*NETINCOME"];
                        f.resize(12);
                        f[m] -= v;
                    } else if (type == 7) {
                        auto& f = cash[s.Text(0).toByteArray()];
                        f.resize(12);
                        f[m] += v;
                        cashMoves[m] += v;
                    } else {
                        auto& f = figures[s.Text(0).toByteArray()];
                        f.resize(12);
                        f[m] -= v;
                    }
                });
    for (auto& [account, moves] : cash) {
        std::vector<Currency> closing(12);
        Currency run;
        for (size_t m = 0; m < 12; ++m)
            closing[m] = run += moves[m];
        figures[account] = closing;
    }
    std::vector<Currency> opening(12);
    Currency run;
    for (size_t m = 0; m < 12; ++m) {
        opening[m] = run;
        run += cashMoves[m];
    }
    figures["*OPENINGCASH"] = opening;
    return figures;
}

void BM_Statement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TStatement st = GeneratedStatement(c);
    TFigures generated = ReadStatement(c, st), raw = ReadRaw(c);
    // Lines without a posting in the year: zero on the statement, absent from the raw pass.
    for (auto it = generated.begin(); it != generated.end();)
        it = raw.count(it->first) == 0 && std::all_of(it->second.begin(), it->second.end(), [](Currency x) { return x == Currency(); })
                 ? generated.erase(it)
                 : ++it;
    std::printf("monthly indirect cash flow over %d ledger rows: %zu lines from the statement, %zu from the raw statement, %s\n", Rows,
                generated.size(), raw.size(), generated == raw ? "every amount equal" : "AMOUNTS DIFFER");
    if (generated != raw)
        throw std::runtime_error("the sides do not compute the same amounts");
    // Each month reads its own postings once; the cash lines and the opening cash read every
    // cash posting up to the month again (cash is one type in six).
    const double cashShare = 1.0 / 6.0;
    double reads = 1.0;
    for (int m = 1; m <= 12; ++m)
        reads += 2 * cashShare * (m / 12.0);
    std::printf("  the statement reads each posting %.2f times for each time the raw statement reads it\n", reads);
    TimeBothSides(state, "monthly indirect cash flow", "raw statement", [&] { return ReadRaw(c).size(); },
                  [&] { return ReadStatement(c, st).size(); }, Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterFinancialReports();
        RegisterComparison("CashFlowIndirectTwelveMonths/Statement", [](benchmark::State& s) { BM_Statement(s); });
    });
}
