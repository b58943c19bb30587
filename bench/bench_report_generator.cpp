// A general-ledger listing made by the report generator from a definition: the postings of a
// company grouped by account (a group header, a footer with the account's total), the date,
// source, description and amount of every posting, a column header, a grand total and page
// numbers. Built and prepared over 10,000 and 100,000 postings (--rows=N for the larger count,
// 1,000,000 say), beside the raw query loop over the same rows: the generator's own statement
// run through the client library's object API, every column of every row read. Between them a
// floor, the least a report of these rows must do: the raw loop that also makes the printed
// text of every value (dates and amounts formatted as the report shows them), the account
// totals and the grand total. Before anything is timed both sides count their rows, the
// report's printed rows are compared with the raw side's figure by figure, and its grand total
// with the raw side's sum. Each comparison runs a warm-up of every side, then the sides in turn,
// their order rotating; medians, the ratio beside the floor.
//   prepare / raw query loop                          (target: at most 5)
//   per-row time from 10,000 to the larger count      (linear: the ratio of the two near 1)
// The wide report: the chart of accounts with 400 and with 2,000 columns over 100 rows, built
// and prepared; the time grows with the columns, no faster:
//   prepare 2,000 columns / prepare 400 columns        (target: at most 6)
// The comparisons with the raw side run embedded and again through a private Firebird server on
// loopback (the fixture of the tests), where every client call is a round trip ("/server").
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 5); BENCH_REPORT_CASE=columns runs the wide
// report only, BENCH_REPORT_CASE=listing the listing only.
#include "GeneratedReportBench.h"
#include "ReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Heap.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int SmallRows = 10000;
int LargeRows = 100000;
constexpr int Accounts = 200;
constexpr int Types = 50;
int Rounds = 5;

const QString AmountFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const QString DateFormat = QStringLiteral("dd/mm/yyyy");

// The accounts and postings the reports read.
struct Company : TReportBenchCompany {
    explicit Company(bool onServer) : TReportBenchCompany(onServer)
    {
        InsertBenchAccounts(*this, std::max(Accounts, WideRowsNeeded()), Types);
        InsertBenchPostings(*this, LargeRows, Accounts);
    }
    static int WideRowsNeeded();
};

TReportDefinition BaseDefinition()
{
    TReportDefinition def = BenchDefinition();
    const TRptNode r = def.Root();
    r.SetText("FORMATDATE", DateFormat);
    r.Child("COLUMHEADER").SetFlag("VISIBLE", true);
    r.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    r.Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", QStringLiteral("Total"));
    return def;
}

// The ledger listing over the postings numbered below rows.
TReportDefinition LedgerDefinition(int rows)
{
    TReportDefinition def = BaseDefinition();
    const TRptNode r = def.Root();
    TRptNode h = r.Child("REPORTHEADERS").List("HEADER").Add();
    h.SetInteger("HEADERTYPE", 2);
    h.SetText("TITLE", QStringLiteral("General ledger"));
    r.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLHIST"));
    BenchColumn(def, "GLHIST.GLACCOUNT", "Account", 0, 60, false);
    BenchColumn(def, "GLHIST.GLHISTID", "No.", 1, 40).SetText("ORDER", QStringLiteral("ASC"));
    def.Root().Child("USEDCOLUMNS").List("COLUMN")[1].List("FILTERS").AddFilterLine(QStringLiteral("GLHIST.GLHISTID < '%1'").arg(rows));
    BenchColumn(def, "GLHIST.TRANSDATE", "Date", 3, 60);
    BenchColumn(def, "GLHIST.SOURCE", "Source", 0, 30);
    BenchColumn(def, "GLHIST.TRANSDESCRIPTION", "Description", 0, 200);
    BenchColumn(def, "GLHIST.BASEAMOUNT", "Amount", 2, 90);
    const TRptNode g = r.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", QStringLiteral("GLHIST.GLACCOUNT"));
    g.SetFlag("SHOWGROUPHEADER", true);
    g.SetFlag("SHOWGROUPFOOTER", true);
    const TRptNode t = g.List("GROUPCOLUMNTOTAL").Add();
    t.SetText("ALIASNAME", QStringLiteral("GLHIST.BASEAMOUNT"));
    t.SetInteger("TOTALTYPE", 1);
    return def;
}

// The chart of accounts: number, name and amount of each account over the first rows accounts.
TReportDefinition ChartDefinition(int rows)
{
    TReportDefinition def = BaseDefinition();
    def.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLACCNT"));
    BenchColumn(def, "GLACCNT.GLACCOUNT", "Account", 0, 60).SetText("ORDER", QStringLiteral("ASC"));
    BenchColumn(def, "GLACCNT.ACCOUNTNAME", "Name", 0, 200);
    BenchColumn(def, "GLACCNT.CURRENCYID", "Amount", 2, 90)
        .List("FILTERS")
        .AddFilterLine(QStringLiteral("GLACCNT.CURRENCYID < '%1'").arg(rows));
    BenchColumn(def, "GLACCNT.ACCOUNTTYPE", "Type", 1, 40);
    return def;
}

constexpr int WideRows = 100;
constexpr int FewColumns = 400;
constexpr int ManyColumns = 2000;

// The chart of accounts with `columns` columns: the account's fields again and again, each
// column with its own title, over the first WideRows accounts.
TReportDefinition WideDefinition(int columns)
{
    TReportDefinition def = ChartDefinition(WideRows);
    const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
    const char* const fields[] = {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "GLACCNT.CURRENCYID", "GLACCNT.ACCOUNTTYPE"};
    for (int i = cols.Count(); i < columns; ++i) {
        const TRptNode c = cols.AddColumn(QLatin1String(fields[i % 4]));
        c.SetText("TITLE", QStringLiteral("Column %1").arg(i + 1));
        c.SetInteger("WIDTH", 40);
    }
    return def;
}

int Company::WideRowsNeeded() { return WideRows; }

struct Built {
    TfrxReport Report;
    TNvReportGenerator Generator;
};

// Builds the report of a definition; its statement's lines in sql when asked.
void BuildReport(Company& c, Built& b, const TReportDefinition& def)
{
    b.Generator.DefinitionDoc.LoadFromXml(def.ToXml());
    b.Generator.Report = &b.Report;
    b.Generator.Database = c.Db.get();
    b.Generator.Transaction = c.Tr.get();
    b.Generator.BuildReport();
}

// Builds and prepares a report; returns the pages made.
int Prepare(Company& c, const TReportDefinition& def)
{
    Built b;
    BuildReport(c, b, def);
    b.Report.PrepareReport();
    return b.Report.PreparedPages().Count();
}

// The generator's statement of the listing, its parameter a place of the object API.
QByteArray LedgerSql(Company& c, int rows)
{
    Built b;
    BuildReport(c, b, LedgerDefinition(rows));
    return b.Generator.SqlLines.join(QLatin1Char('\n')).replace(QStringLiteral(":FILTERVALUE_1"), QStringLiteral("?")).toUtf8();
}

struct TRawTally {
    int64_t Rows = 0;
    Currency Grand;
    qsizetype Chars = 0;
};

// The raw query loop: every column of every row read; with texts, also the printed text of
// every value, the account totals and the grand total (the floor).
TRawTally RawLedger(Company& c, const QByteArray& sql, int rows, bool texts)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), sql);
    s.BindInt(0, rows);
    s.Open(run.Tr.Handle());
    // The columns by name: COLUMNVALUE_1 account, _2 number, _3 date, _4 source, _5 text, _6 amount.
    TRawTally t;
    Currency group;
    QByteArray account;
    const TFormatSettings& fs = FormatSettings();
    while (s.Next()) {
        ++t.Rows;
        const QByteArrayView acc = s.Text(0);
        const int64_t no = s.Integer(1);
        const TDateTime date = s.Date(2);
        const QByteArrayView source = s.Text(3), text = s.Text(4);
        const Currency amount = s.Amount(5);
        t.Grand += amount;
        if (!texts) {
            t.Chars += acc.size() + source.size() + text.size() + (no & 1) + qsizetype(date.Days() & 1);
            continue;
        }
        if (acc != QByteArrayView(account)) {
            if (!account.isEmpty())
                t.Chars += FormatCurrUnits(AmountFormat, group.Raw(), fs).size();
            account = acc.toByteArray();
            group = Currency();
            t.Chars += QString::fromUtf8(acc).size();
        }
        group += amount;
        t.Chars += QString::number(no).size() + FormatDateTime(DateFormat, date, fs).size() + QString::fromUtf8(source).size()
            + QString::fromUtf8(text).size() + FormatCurrUnits(AmountFormat, amount.Raw(), fs).size();
    }
    if (texts)
        t.Chars += FormatCurrUnits(AmountFormat, group.Raw(), fs).size() + FormatCurrUnits(AmountFormat, t.Grand.Raw(), fs).size();
    s.Close();
    run.Tr.Commit();
    return t;
}

// The listing's rows as the raw side reads them, each as the report prints its figures: the
// number, date, source, description and amount (in the report's own formats).
std::vector<QStringList> RawLedgerRows(Company& c, const QByteArray& sql, int rows)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), sql);
    s.BindInt(0, rows);
    s.Open(run.Tr.Handle());
    const TFormatSettings& fs = FormatSettings();
    std::vector<QStringList> read;
    while (s.Next())
        read.push_back({QString::number(s.Integer(1)), FormatDateTime(DateFormat, s.Date(2), fs),
                        QString::fromUtf8(s.Text(3)), QString::fromUtf8(s.Text(4)),
                        FormatCurrUnits(AmountFormat, s.Amount(5).Raw(), fs)});
    s.Close();
    run.Tr.Commit();
    return read;
}

// The rows the report printed, page by page: the texts of its master-data band's columns (the
// visible ones, the number to the amount), a row to each band printed.
std::vector<QStringList> PrintedLedgerRows(const TfrxReport& report)
{
    static const QStringList columns = {QStringLiteral("Column2"), QStringLiteral("Column3"), QStringLiteral("Column4"),
                                        QStringLiteral("Column5"), QStringLiteral("Column6")};
    std::vector<QStringList> printed;
    for (int p = 0; p < report.PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(p).Items) {
            const qsizetype place = columns.indexOf(item.Style->Name);
            if (place < 0)
                continue;
            if (place == 0)
                printed.push_back(QStringList(columns.size(), QString()));
            if (!printed.empty())
                printed.back()[place] = item.Text;
        }
    return printed;
}

// The rows the report prints, value by value against the raw side's rows, and whether it
// prints the grand total the raw side sums: checked before anything is timed.
void CheckLedgerRows(Company& c, int rows, const QByteArray& sql)
{
    const TRawTally raw = RawLedger(c, sql, rows, true);
    const std::vector<QStringList> rawRows = RawLedgerRows(c, sql, rows);
    Built b;
    BuildReport(c, b, LedgerDefinition(rows));
    b.Report.PrepareReport();
    const std::vector<QStringList> printed = PrintedLedgerRows(b.Report);
    const QString grand = FormatCurrUnits(AmountFormat, raw.Grand.Raw(), FormatSettings());
    bool grandShown = false;
    for (int p = 0; p < b.Report.PreparedPages().Count() && !grandShown; ++p)
        for (const TfrxPreparedItem& item : b.Report.PreparedPages().Page(p).Items)
            grandShown = grandShown || item.Text == grand;
    size_t differing = 0;
    while (differing < std::min(printed.size(), rawRows.size()) && printed[differing] == rawRows[differing])
        ++differing;
    const bool alike = printed.size() == rawRows.size() && differing == rawRows.size();
    std::printf("listing over %d postings: raw rows %lld, report rows %zu, %s, grand total %s %s\n", rows,
                static_cast<long long>(raw.Rows), printed.size(),
                alike ? "every printed row's figures those of the raw row" : "the rows differ", qPrintable(grand),
                grandShown ? "printed" : "NOT printed");
    if (!alike && differing < std::min(printed.size(), rawRows.size()))
        std::printf("  row %zu: printed [%s], raw [%s]\n", differing + 1, qPrintable(printed[differing].join(QLatin1String(" | "))),
                    qPrintable(rawRows[differing].join(QLatin1String(" | "))));
    if (!alike || raw.Rows != int64_t(rawRows.size()) || raw.Rows != rows || !grandShown)
        throw std::runtime_error("the sides do not read the same rows");
}

Company& TheCompany(bool onServer = false)
{
    if (onServer) {
        static Company c(true);
        return c;
    }
    static Company c(false);
    return c;
}

void BM_Listing(benchmark::State& state, int rows, bool onServer)
{
    Company& c = TheCompany(onServer);
    const QByteArray sql = LedgerSql(c, rows);
    CheckLedgerRows(c, rows, sql);
    const TReportDefinition def = LedgerDefinition(rows);
    qsizetype sink = 0;
    const std::string what = "general-ledger listing over " + std::to_string(rows) + " postings, " + c.Where();
    RunAlternatingWithFloor(state, what.c_str(), {"raw query loop", nullptr, [&] { sink += RawLedger(c, sql, rows, false).Chars; }},
                            {"raw loop with printed texts", nullptr, [&] { sink += RawLedger(c, sql, rows, true).Chars; }},
                            {"generator build and prepare", nullptr, [&] { sink += Prepare(c, def); }}, Rounds);
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(sink);
}

void BM_WideReport(benchmark::State& state)
{
    Company& c = TheCompany();
    qsizetype sink = 0;
    RunAlternating(state, "wide report over 100 rows",
                   {"400 columns", nullptr, [&] { sink += Prepare(c, WideDefinition(FewColumns)); }},
                   {"2000 columns", nullptr, [&] { sink += Prepare(c, WideDefinition(ManyColumns)); }}, Rounds);
    std::printf("  prepare %d / prepare %d columns: the ratio above (at most 6)\n", ManyColumns, FewColumns);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    return GeneratedReportBenchMain(argc, argv, Rounds, LargeRows, SmallRows, [] {
        const QString only = qEnvironmentVariable("BENCH_REPORT_CASE");
        if (only != QLatin1String("columns")) {
            for (const bool onServer : BenchCheckMode() ? std::vector<bool>{false} : std::vector<bool>{false, true})
                for (const int rows : BenchCheckMode() ? std::vector<int>{LargeRows} : std::vector<int>{SmallRows, LargeRows})
                    benchmark::RegisterBenchmark(("Listing/" + std::to_string(rows) + (onServer ? "/server" : "")).c_str(),
                                                 [rows, onServer](benchmark::State& s) { BM_Listing(s, rows, onServer); })
                        ->Iterations(1)->Unit(benchmark::kMillisecond);
        }
        if (only != QLatin1String("listing"))
            benchmark::RegisterBenchmark("WideReport", BM_WideReport)->Iterations(1)->Unit(benchmark::kMillisecond);
    });
}
