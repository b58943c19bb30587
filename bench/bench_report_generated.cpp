// A trial balance shown as a cross-tab, made by the report generator from an analysis
// definition: the postings of a company summed by account (down) and period (across), with
// row, column and grand totals. Over 10,000 and 100,000 postings (--rows=N for the larger
// count) it stands beside the raw SQL that computes the same figures, a GROUP BY run through
// the client library's object API:
//   the statement: the generator's own statement run through the object API and its rows made
//   into the figures of the cells (summed by account and period where the rows are postings),
//   beside the raw GROUP BY read into the same cells          (target: at most 1.5)
//   the whole preparation (statement, cross-tab, pages) beside the raw GROUP BY read, with the
//   floor of the raw GROUP BY that also makes the printed text of every cell and total
// Before anything is timed the two statements' figures are compared cell by cell and the
// report's grand total is checked against the raw side's. Each comparison runs a warm-up of
// every side, then the sides in turn, their order rotating; medians, the ratio beside the floor.
// The comparisons with the raw side run embedded and again through a private Firebird server on
// loopback (the fixture of the tests), where every client call is a round trip ("/server").
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 5).
#include "GeneratedReportBench.h"
#include "ReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Format.h"
#include "rtl/Heap.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

constexpr int SmallRows = 10000;
int LargeRows = 100000;
constexpr int Accounts = 200;
int Rounds = 5;

const QString AmountFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const char* const RawSql = "SELECT GLHIST.GLACCOUNT, GLHIST.GLPERIOD, SUM(GLHIST.BASEAMOUNT) FROM GLHIST "
                           "WHERE GLHIST.GLHISTID < ? GROUP BY GLHIST.GLACCOUNT, GLHIST.GLPERIOD";

struct Company : TReportBenchCompany {
    explicit Company(bool onServer) : TReportBenchCompany(onServer)
    {
        InsertBenchAccounts(*this, Accounts, 10);
        InsertBenchPostings(*this, LargeRows, Accounts);
    }
};

Company& TheCompany(bool onServer)
{
    if (onServer) {
        static Company c(true);
        return c;
    }
    static Company c(false);
    return c;
}

// The trial balance over the postings numbered below rows.
TReportDefinition TrialBalance(int rows)
{
    TReportDefinition def = BenchDefinition();
    const TRptNode r = def.Root();
    r.SetFlag("SHOWREPORTASANALYSIS", true);
    r.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLHIST"));
    BenchColumn(def, "GLHIST.GLACCOUNT", "Account", 0, 60);
    BenchColumn(def, "GLHIST.GLPERIOD", "Period", 1, 40);
    BenchColumn(def, "GLHIST.BASEAMOUNT", "Amount", 2, 90);
    BenchColumn(def, "GLHIST.GLHISTID", "No.", 1, 40).List("FILTERS").AddFilterLine(QStringLiteral("GLHIST.GLHISTID < '%1'").arg(rows));
    const TRptNode af = r.Child("ANALYSISFIELDS");
    af.SetInteger("ANALYSISTYPE", 0);
    af.SetInteger("COLUMNWIDTH", 200);
    af.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GLHIST.GLACCOUNT"));
    af.Child("VERTICALOPTION").SetFlag("SHOWGRANDTOTAL", true);
    af.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GLHIST.GLPERIOD"));
    af.Child("HORIZONTALOPTION").SetFlag("SHOWGRANDTOTAL", true);
    af.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("GLHIST.BASEAMOUNT"));
    return def;
}

struct Built {
    TfrxReport Report;
    TNvReportGenerator Generator;
};

void BuildReport(Company& c, Built& b, int rows)
{
    b.Generator.DefinitionDoc.LoadFromXml(TrialBalance(rows).ToXml());
    b.Generator.Report = &b.Report;
    b.Generator.Database = c.Db.get();
    b.Generator.Transaction = c.Tr.get();
    b.Generator.BuildReport();
}

int Prepare(Company& c, int rows)
{
    Built b;
    BuildReport(c, b, rows);
    b.Report.PrepareReport();
    return b.Report.PreparedPages().Count();
}

// The generator's statement, its parameter a place of the object API; and the output columns
// of the account, the period and the amount in it.
struct TGeneratedSql {
    QByteArray Sql;
    unsigned Account = 0, Period = 0, Amount = 0;
};

TGeneratedSql GeneratedSql(Company& c, int rows)
{
    Built b;
    BuildReport(c, b, rows);
    TGeneratedSql g;
    g.Sql = b.Generator.SqlLines.join(QLatin1Char('\n')).replace(QStringLiteral(":FILTERVALUE_1"), QStringLiteral("?")).toUtf8();
    // COLUMNVALUE_n names the used columns in order: account 1, period 2, amount 3.
    const auto place = [&](const char* name) {
        const QString text = QString::fromUtf8(g.Sql);
        unsigned k = 0;
        for (const QString& entry : b.Generator.SelectList) {
            if (entry.contains(QLatin1String(name)))
                return k;
            ++k;
        }
        throw std::runtime_error("the generated statement has no " + std::string(name) + ": " + text.toStdString());
    };
    g.Account = place("COLUMNVALUE_1");
    g.Period = place("COLUMNVALUE_2");
    g.Amount = place("COLUMNVALUE_3");
    return g;
}

using TCells = QHash<QPair<QByteArray, int64_t>, Currency>;

// A statement read through the object API into the figures of the cells: the amount of each
// row added to its account's and period's cell.
TCells ReadCells(Company& c, const QByteArray& sql, unsigned account, unsigned period, unsigned amount, int rows,
                 int64_t* fetched = nullptr)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), sql);
    s.BindInt(0, rows);
    s.Open(run.Tr.Handle());
    TCells cells;
    int64_t n = 0;
    while (s.Next()) {
        ++n;
        cells[{s.Text(account).toByteArray(), s.Integer(period)}] += s.Amount(amount);
    }
    s.Close();
    run.Tr.Commit();
    if (fetched)
        *fetched = n;
    return cells;
}

TCells RawCells(Company& c, int rows, int64_t* fetched = nullptr) { return ReadCells(c, RawSql, 0, 1, 2, rows, fetched); }

// The raw GROUP BY with the printed text of every cell, of the row and column totals and of the
// grand total: the least the cross-tab must do with the figures.
qsizetype RawPrintedCells(Company& c, int rows)
{
    const TCells cells = RawCells(c, rows);
    std::map<QByteArray, Currency> byAccount;
    std::map<int64_t, Currency> byPeriod;
    Currency grand;
    qsizetype chars = 0;
    const TFormatSettings& fs = FormatSettings();
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        byAccount[it.key().first] += it.value();
        byPeriod[it.key().second] += it.value();
        grand += it.value();
        chars += FormatCurrUnits(AmountFormat, it.value().Raw(), fs).size();
    }
    for (const auto& [account, v] : byAccount)
        chars += QString::fromUtf8(account).size() + FormatCurrUnits(AmountFormat, v.Raw(), fs).size();
    for (const auto& [period, v] : byPeriod)
        chars += QString::number(period).size() + FormatCurrUnits(AmountFormat, v.Raw(), fs).size();
    return chars + FormatCurrUnits(AmountFormat, grand.Raw(), fs).size();
}

// The two statements give the same cells, and the report prints the raw side's grand total:
// checked before anything is timed.
void CheckFigures(Company& c, int rows, const TGeneratedSql& g)
{
    int64_t rawRows = 0, generatedRows = 0;
    const TCells raw = RawCells(c, rows, &rawRows);
    const TCells generated = ReadCells(c, g.Sql, g.Account, g.Period, g.Amount, rows, &generatedRows);
    Currency grand;
    for (const Currency& v : raw)
        grand += v;
    Built b;
    BuildReport(c, b, rows);
    b.Report.PrepareReport();
    const QString grandText = FormatCurrUnits(AmountFormat, grand.Raw(), FormatSettings());
    bool shown = false;
    for (int p = 0; p < b.Report.PreparedPages().Count() && !shown; ++p)
        for (const TfrxPreparedItem& item : b.Report.PreparedPages().Page(p).Items)
            shown = shown || item.Text == grandText;
    std::printf("trial balance over %d postings: raw GROUP BY %lld cells, the generator's statement %lld rows giving %lld "
                "cells, %s; grand total %s %s\n",
                rows, static_cast<long long>(rawRows), static_cast<long long>(generatedRows),
                static_cast<long long>(generated.size()), raw == generated ? "every cell equal" : "CELLS DIFFER",
                qPrintable(grandText), shown ? "printed" : "NOT printed");
    if (raw != generated || !shown)
        throw std::runtime_error("the sides do not compute the same figures");
}

void BM_Statement(benchmark::State& state, int rows, bool onServer)
{
    Company& c = TheCompany(onServer);
    const TGeneratedSql g = GeneratedSql(c, rows);
    CheckFigures(c, rows, g);
    qsizetype sink = 0;
    const std::string statement = "trial-balance statement over " + std::to_string(rows) + " postings, " + c.Where();
    RunAlternating(state, statement.c_str(), {"raw GROUP BY", nullptr, [&] { sink += RawCells(c, rows).size(); }},
                   {"generator's statement", nullptr,
                    [&] { sink += ReadCells(c, g.Sql, g.Account, g.Period, g.Amount, rows).size(); }},
                   Rounds);
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(sink);
}

void BM_Preparation(benchmark::State& state, int rows, bool onServer)
{
    Company& c = TheCompany(onServer);
    qsizetype sink = 0;
    const std::string whole = "trial-balance cross-tab over " + std::to_string(rows) + " postings, " + c.Where();
    RunAlternatingWithFloor(state, whole.c_str(), {"raw GROUP BY", nullptr, [&] { sink += RawCells(c, rows).size(); }},
                            {"raw GROUP BY with printed texts", nullptr, [&] { sink += RawPrintedCells(c, rows); }},
                            {"generator build and prepare", nullptr, [&] { sink += Prepare(c, rows); }}, Rounds);
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    return GeneratedReportBenchMain(argc, argv, Rounds, LargeRows, SmallRows, [] {
        for (const bool onServer : BenchCheckMode() ? std::vector<bool>{false} : std::vector<bool>{false, true})
            for (const int rows : BenchCheckMode() ? std::vector<int>{LargeRows} : std::vector<int>{SmallRows, LargeRows}) {
                const std::string where = onServer ? "/server" : "";
                benchmark::RegisterBenchmark(("Statement/" + std::to_string(rows) + where).c_str(),
                                             [rows, onServer](benchmark::State& s) { BM_Statement(s, rows, onServer); })
                    ->Iterations(1)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("Preparation/" + std::to_string(rows) + where).c_str(),
                                             [rows, onServer](benchmark::State& s) { BM_Preparation(s, rows, onServer); })
                    ->Iterations(1)->Unit(benchmark::kMillisecond);
            }
    });
}
