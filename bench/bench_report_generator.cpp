// A report made by the report generator from a definition: the accounts of a company's chart
// of accounts grouped by account type (a group header and a footer with the amount total per
// type), a column header, a grand total and page numbers, prepared over 10,000 and 100,000
// accounts, beside a plain loop through the program's statement layer (TIBSQL) that runs the
// generator's own statement with its bound parameter, reads and formats the same rows and sums
// the same groups. One run: a warm-up, then the sides alternate; the medians give three ratios:
//   prepare 100,000 rows / raw loop over them           (target: at most 15)
//   prepare 100,000 rows / prepare 10,000 rows          (target: at most 11)
//   memory growth per row from 10,000 to 100,000 rows: the heap a prepared report holds when
//   preparing ends, report and rows included            (target: under 1 KB)
// and a wide report: the same accounts with 400 and with 2,000 columns over 100 rows, built and
// prepared; the time grows with the columns, no faster:
//   prepare 2,000 columns / prepare 400 columns        (target: at most 6)
//
// BENCH_REPORT_ROUNDS=<n> sets the number of alternating rounds (default 5);
// BENCH_REPORT_CASE=columns runs the wide report only.
#include "ReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Format.h"
#include "rtl/Heap.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int SmallRows = 10000;
constexpr int LargeRows = 100000;
constexpr int Types = 50;

// The accounts the report reads, LargeRows of them.
struct Company : TReportBenchCompany {
    Company() { InsertBenchAccounts(*this, LargeRows, Types); }
};

// The definition: number, name and amount of each account, grouped by type; rows limited by
// a filter value that the statement binds.
TReportDefinition Definition(int rows)
{
    TReportDefinition def;
    const TRptNode r = def.Root();
    for (const char* m : {"LEFTMARGIN", "TOPMARGIN", "RIGHTMARGIN", "BOTTOMMARGIN"})
        r.SetInteger(m, 10);
    r.SetInteger("PAPERSIZE", 9);
    r.SetInteger("NEGATIFNUMOPTION", 2);
    r.SetFlag("NEGATIFPRINTINRED", true);
    const TRptList headers = r.Child("REPORTHEADERS").List("HEADER");
    TRptNode h = headers.Add();
    h.SetInteger("HEADERTYPE", 2);
    h.SetText("TITLE", QStringLiteral("Chart of accounts"));
    r.Child("COLUMHEADER").SetFlag("VISIBLE", true);
    r.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    r.Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", QStringLiteral("Total"));
    r.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GLACCNT"));
    const TRptList cols = r.Child("USEDCOLUMNS").List("COLUMN");
    TRptNode c = cols.AddColumn(QStringLiteral("GLACCNT.GLACCOUNT"));
    c.SetText("TITLE", QStringLiteral("Account"));
    c.SetText("ORDER", QStringLiteral("ASC"));
    c = cols.AddColumn(QStringLiteral("GLACCNT.ACCOUNTNAME"));
    c.SetText("TITLE", QStringLiteral("Name"));
    c.SetInteger("WIDTH", 200);
    c = cols.AddColumn(QStringLiteral("GLACCNT.CURRENCYID"));
    c.SetText("TITLE", QStringLiteral("Amount"));
    c.SetInteger("DATATYPE", 2);
    c.List("FILTERS").AddFilterLine(QStringLiteral("GLACCNT.CURRENCYID < '%1'").arg(rows));
    c = cols.AddColumn(QStringLiteral("GLACCNT.ACCOUNTTYPE"));
    c.SetText("TITLE", QStringLiteral("Type"));
    c.SetFlag("VISIBLEONVIEW", false);
    const TRptNode g = r.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", QStringLiteral("GLACCNT.ACCOUNTTYPE"));
    g.SetFlag("SHOWGROUPHEADER", true);
    g.SetFlag("SHOWGROUPFOOTER", true);
    const TRptNode t = g.List("GROUPCOLUMNTOTAL").Add();
    t.SetText("ALIASNAME", QStringLiteral("GLACCNT.CURRENCYID"));
    t.SetInteger("TOTALTYPE", 0);
    t.SetInteger("TOTALSTYLE", 0);
    return def;
}

constexpr int WideRows = 100;
constexpr int FewColumns = 400;
constexpr int ManyColumns = 2000;

// The chart of accounts with `columns` columns: the account's fields again and again, each
// column with its own title, over the first WideRows accounts.
TReportDefinition WideDefinition(int columns)
{
    TReportDefinition def = Definition(WideRows);
    const TRptList cols = def.Root().Child("USEDCOLUMNS").List("COLUMN");
    const char* const fields[] = {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "GLACCNT.CURRENCYID", "GLACCNT.ACCOUNTTYPE"};
    for (int i = cols.Count(); i < columns; ++i) {
        const TRptNode c = cols.AddColumn(QLatin1String(fields[i % 4]));
        c.SetText("TITLE", QStringLiteral("Column %1").arg(i + 1));
        c.SetInteger("WIDTH", 40);
    }
    return def;
}

struct Built {
    TfrxReport Report;
    TNvReportGenerator Generator;
};

// Builds and prepares the report over `rows` accounts; returns the pages made. With `heldKb`,
// the heap the prepared report and its data hold when preparing ends.
int Prepare(Company& c, int rows, double* heldKb = nullptr, QStringList* sql = nullptr, int columns = 0)
{
    const double before = heldKb ? HeapInUseKb() : 0;
    Built b;
    b.Generator.DefinitionDoc.LoadFromXml((columns > 0 ? WideDefinition(columns) : Definition(rows)).ToXml());
    b.Generator.Report = &b.Report;
    b.Generator.Database = c.Db.get();
    b.Generator.Transaction = c.Tr.get();
    b.Generator.BuildReport();
    if (sql)
        *sql = b.Generator.SqlLines;
    b.Report.PrepareReport();
    if (heldKb)
        *heldKb = HeapInUseKb() - before;
    return b.Report.PreparedPages().Count();
}

// The raw side: the generator's statement with its parameter bound, read row by row, each
// amount formatted as the memo shows it, the texts of the other columns taken, the group
// totals and the grand total summed.
qsizetype RawLoop(Company& c, const QStringList& sql, int rows)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetSQLText(sql.join(QLatin1Char('\n')));
    q.ParamByName(QStringLiteral("FILTERVALUE_1")).SetAsString(QString::number(rows));
    q.ExecQuery();
    const QString format = QStringLiteral("#,##0.00;(#,##0.00)");
    qsizetype chars = 0;
    Currency total, grand;
    int group = -1;
    while (!q.Eof()) {
        const int g = q.Fields(3).AsInteger();
        if (g != group) {
            if (group >= 0)
                chars += FormatCurrUnits(format, total.Raw(), FormatSettings()).size();
            group = g;
            total = Currency();
            chars += q.Fields(3).AsString().size();
        }
        const Currency amount = q.Fields(2).AsCurrency();
        total += amount;
        grand += amount;
        chars += q.Fields(0).AsString().size() + q.Fields(1).AsString().size()
            + FormatCurrUnits(format, amount.Raw(), FormatSettings()).size();
        q.Next();
    }
    q.Close();
    return chars + grand.Raw() % 2;
}

} // namespace

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") : 5);
    Company c;
    const bool onlyColumns = qEnvironmentVariable("BENCH_REPORT_CASE") == QLatin1String("columns");
    std::vector<double> few, many;
    qsizetype wideSink = 0;
    for (int i = 0; i < rounds; ++i) {
        few.push_back(TimeMs([&] { wideSink += Prepare(c, WideRows, nullptr, nullptr, FewColumns); }));
        many.push_back(TimeMs([&] { wideSink += Prepare(c, WideRows, nullptr, nullptr, ManyColumns); }));
    }
    const double fewMs = Median(few), manyMs = Median(many);
    std::printf("wide report (%d rounds, %d rows, checksum %lld)\n", rounds, WideRows, static_cast<long long>(wideSink % 1000));
    std::printf("  build and prepare, %d columns:   %9.1f ms\n", FewColumns, fewMs);
    std::printf("  build and prepare, %d columns:  %9.1f ms\n", ManyColumns, manyMs);
    std::printf("  prepare %d / prepare %d columns: %6.2fx (at most 6)\n", ManyColumns, FewColumns, manyMs / fewMs);
    if (onlyColumns)
        return 0;
    // Warm-up: the statement, the fonts, the script's caches.
    QStringList sql;
    const int pages = Prepare(c, SmallRows, nullptr, &sql);
    RawLoop(c, sql, LargeRows);
    std::vector<double> raw, small, large, smallMem, largeMem;
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        raw.push_back(TimeMs([&] { sink += RawLoop(c, sql, LargeRows); }));
        double held = 0;
        large.push_back(TimeMs([&] { sink += Prepare(c, LargeRows, &held); }));
        largeMem.push_back(held);
        small.push_back(TimeMs([&] { sink += Prepare(c, SmallRows, &held); }));
        smallMem.push_back(held);
    }
    const double rawMs = Median(raw), smallMs = Median(small), largeMs = Median(large);
    const double perRowKb = (Median(largeMem) - Median(smallMem)) / double(LargeRows - SmallRows);
    std::printf("report generator benchmark (%d rounds, %d pages for %d rows, checksum %lld)\n", rounds, pages, SmallRows,
                static_cast<long long>(sink % 1000));
    std::printf("  plain TIBSQL loop, %d rows:  %9.1f ms\n", LargeRows, rawMs);
    std::printf("  build and prepare, %d rows:   %9.1f ms\n", SmallRows, smallMs);
    std::printf("  build and prepare, %d rows:  %9.1f ms\n", LargeRows, largeMs);
    std::printf("  prepare %d / plain TIBSQL loop:  %6.2fx (at most 15)\n", LargeRows, largeMs / rawMs);
    std::printf("  prepare %d / prepare %d:   %6.2fx (at most 11)\n", LargeRows, SmallRows, largeMs / smallMs);
    std::printf("  memory growth per row:               %6.3f KB (under 1)\n", perRowKb);
    return 0;
}
