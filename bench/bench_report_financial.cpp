// The balance sheet and the twelve-month profit and loss, made by the report generator from the
// report classes' own definitions on the company's default layouts, over 1,000,000 ledger rows
// on 1,800 accounts of six types (60 parents of 30 sub-accounts; --rows=N for another row
// count), each beside the raw SQL that computes the same account amounts in one pass over the
// ledger grouped by account (the parents' sums added up by the client):
//   the statement: the generator's statement read into every account row's amounts, beside the
//   raw statement read into the same amounts                 (target: at most 3)
// Before anything is timed both sides' amounts are compared account by account. The statement
// evaluates every layout line in the database: an account's postings are read for its own row,
// its parent's and its type line (totals read back the line amounts the statement has worked
// out); the bench prints how many times the layout reads each posting for each raw reading
// beside the ratio.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
//
// Measured in one run over 1,000,000 rows (Release build, shared machine): balance sheet 2.31,
// twelve-month profit and loss 2.13, multi-period profit and loss 2.26.
#include "AccountTreeCompany.h"
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialCompareReports.h"
#include "reports/financial/FinancialReports.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

int Rows = 1000000;
constexpr int Types[] = {7, 10, 13, 16, 17, 19};
int Rounds = 3;

struct Company : TAccountTreeCompany {
    Company() : TAccountTreeCompany(Types, Rows)
    {
        EnsureDefaultBalanceSheet(Db.get());
        EnsureDefaultIncomeStatement(Db.get());
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

template <class T>
QByteArray Definition(int split)
{
    TheCompany();
    return ReportClassDefinition<T>(split < 0 ? EncodeDate(2024, 12, 31) : EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31),
                                    [&](const TRptNode& root) {
                                        if (split >= 0)
                                            root.SetInteger("SPLITAMOUNT", split);
                                    });
}

// The generator's statement with the dates written in, the place of the account and of each
// amount column.
struct TStatement {
    QByteArray Sql;
    unsigned Account = 0;
    std::vector<unsigned> Amounts;
};

TStatement GeneratedStatement(Company& c, const QByteArray& definition)
{
    TGeneratorStatement g = GeneratorStatement(c.Db.get(), c.Tr.get(), definition);
    TStatement s;
    s.Sql = g.Sql.replace(QStringLiteral(":PARAMDATE1"), QStringLiteral("DATE '2024-12-31'")).toUtf8();
    for (unsigned k = 0; k < unsigned(g.SelectList.size()); ++k) {
        const QString& entry = g.SelectList[int(k)];
        if (entry.startsWith(QLatin1String("FS_MAIN_GLACCOUNT.GLACCOUNT COLUMNVALUE_")))
            s.Account = k;
        else if (entry.startsWith(QLatin1String("GET_FS_BALANCE")) && entry.contains(QLatin1String(".BALANCE COLUMNVALUE_")))
            s.Amounts.push_back(k);
    }
    if (s.Amounts.empty())
        throw std::runtime_error("the generated statement has no amount column");
    return s;
}

using TFigures = std::map<QByteArray, std::vector<Currency>>;

// Account rows with an amount other than 0.
TFigures ReadStatement(Company& c, const TStatement& st)
{
    TFigures figures;
    ReadRawRows(*c.Db, st.Sql, [&](TRawSelect& s) {
        if (s.IsNull(st.Account))
            return;
        std::vector<Currency> v;
        bool any = false;
        for (unsigned a : st.Amounts) {
            v.push_back(s.Amount(a));
            any = any || v.back() != Currency();
        }
        if (any)
            figures[s.Text(st.Account).toByteArray()] = v;
    });
    return figures;
}

// One pass over the ledger grouped by account (and month for the profit and loss), each sum
// then added to the account and to its parent: every account's amount with its sub-accounts, on
// its type's side.
TFigures ReadRaw(Company& c, bool profitLoss)
{
    const QByteArray sql = profitLoss
        ? QByteArrayLiteral("SELECT H.GLACCOUNT, A.ACCOUNTTYPE, EXTRACT(MONTH FROM H.TRANSDATE), SUM(H.BASEAMOUNT), A.PARENTACCOUNT "
                            "FROM GLHIST H JOIN GLACCNT A ON A.GLACCOUNT = H.GLACCOUNT WHERE A.ACCOUNTTYPE BETWEEN 17 AND 21 AND "
                            "H.TRANSDATE BETWEEN DATE '2024-01-01' AND DATE '2024-12-31' GROUP BY 1, 2, 3, 5")
        : QByteArrayLiteral("SELECT H.GLACCOUNT, A.ACCOUNTTYPE, 0, SUM(H.BASEAMOUNT), A.PARENTACCOUNT FROM GLHIST H JOIN GLACCNT A "
                            "ON A.GLACCOUNT = H.GLACCOUNT WHERE A.ACCOUNTTYPE BETWEEN 6 AND 16 AND H.TRANSDATE <= DATE '2024-12-31' "
                            "GROUP BY 1, 2, 3, 5");
    TFigures figures;
    ReadRawRows(*c.Db, sql, [&](TRawSelect& s) {
        const int type = int(s.Integer(1));
        const Currency v = ((type >= 13 && type <= 17) || type == 21) ? -s.Amount(3) : s.Amount(3);
        for (const QByteArray& account : {s.Text(0).toByteArray(), s.Text(4).toByteArray()}) {
            if (account.isEmpty())
                continue;
            auto& f = figures[account];
            f.resize(profitLoss ? 13 : 1);
            if (profitLoss) {
                f[size_t(s.Integer(2) - 1)] += v;
                f[12] += v;
            } else {
                f[0] += v;
            }
        }
    });
    for (auto it = figures.begin(); it != figures.end();)
        it = std::all_of(it->second.begin(), it->second.end(), [](Currency x) { return x == Currency(); }) ? figures.erase(it) : ++it;
    return figures;
}

void Compare(Company& c, const TStatement& st, bool profitLoss, const char* what)
{
    const TFigures generated = ReadStatement(c, st), raw = ReadRaw(c, profitLoss);
    std::printf("%s over %d ledger rows: %zu accounts from the statement, %zu from the raw statement, %s\n", what, Rows, generated.size(),
                raw.size(), generated == raw ? "every amount equal" : "AMOUNTS DIFFER");
    if (generated != raw)
        throw std::runtime_error("the sides do not compute the same amounts");
}

// How many times the statement reads the ledger for each time the raw statement reads it: a
// posting of an account of type t is read for the account's row and its parent's row (the
// default layouts list their accounts) and once for every line that adds up type t (a total
// reads back the amounts of its lines that the statement has worked out already), once per
// amount column that covers its date (the month's and the year's in the twelve-month profit and
// loss); the raw statement reads the postings of the statement's own types once. Postings are
// spread evenly over the six types.
double ReadsPerRawRead(Company& c, bool profitLoss)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    double reads = 0;
    int ownTypes = 0;
    for (const int type : Types) {
        q.SetSQLText(QStringLiteral("select l.LINETYPE, (select count(*) from FSTMTLTO t where t.STMTLINID = l.STMTLINID) from FSTMTLIN l "
                                    "join FSTMT s on s.STMTID = l.STMTID where s.ISDEFAULT = 1 and s.FORMATINDEX = %1 and exists (select 1 "
                                    "from FSTMTLAC a where a.STMTLINID = l.STMTLINID and a.ACCOUNTTYPE = %2)")
                         .arg(profitLoss ? 1 : 6)
                         .arg(type));
        double k = 0;
        for (q.ExecQuery(); !q.Eof(); q.Next())
            k += 1 + (q.Fields(0).AsString() == QLatin1String("ListDetail") ? 2 : 0);
        q.Close();
        reads += k * (profitLoss ? 2 : 1);
        ownTypes += profitLoss ? (type >= 17) : (type <= 16);
    }
    return reads / ownTypes;
}

void BM_Statement(benchmark::State& state, bool profitLoss, bool multiPeriod = false)
{
    Company& c = TheCompany();
    const TStatement st = GeneratedStatement(c, multiPeriod  ? Definition<TNvxReportProfitLoss_MultiPeriod>(0)
                                                : profitLoss ? Definition<TNvxReportProfitLoss_Standard>(3)
                                                             : Definition<TNvxReportBalanceSheet_Standard>(-1));
    const char* what = multiPeriod ? "multi-period profit and loss" : profitLoss ? "twelve-month profit and loss" : "balance sheet";
    Compare(c, st, profitLoss, what);
    // Why the ratio stands where it does: each posting is read that many times by the layout's
    // rows, each read an index range of one account, where the raw statement reads each once in
    // one scan.
    std::printf("  the layout reads each posting %.2f times for each time the raw statement reads it\n", ReadsPerRawRead(c, profitLoss));
    TimeBothSides(state, what, "raw statement", [&] { return ReadRaw(c, profitLoss).size(); },
                  [&] { return ReadStatement(c, st).size(); }, Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterFinancialReports();
        RegisterComparison("BalanceSheet/Statement", [](benchmark::State& s) { BM_Statement(s, false); });
        RegisterComparison("ProfitLossTwelveMonths/Statement", [](benchmark::State& s) { BM_Statement(s, true); });
        RegisterComparison("ProfitLossMultiPeriod/Statement", [](benchmark::State& s) { BM_Statement(s, true, true); });
    });
}
