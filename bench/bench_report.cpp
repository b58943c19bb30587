// Preparing a grouped report of 10,000 rows (about 200 pages: page header and footer with
// page numbers, group headers, detail rows, group totals) through the report engine, exporting
// the prepared report to PDF, and the same rows read and summed per group by the raw loop of
// the client library's object API, on one company file in one run (the rows of both sides
// counted first); the comparison runs again through a private Firebird server on loopback (the
// fixture of the tests), where every client call is a round trip. Every benchmark reports the peak resident memory of
// its own run (VmHWM, reset before it starts) as the counter peak_rss_mb.
//
// BENCH_REPORT_ROWS=<n> runs it over fewer rows (for a profiler run).
#include "BenchMain.h"
#include "ReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "rtl/Heap.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

const int Rows = [] {
    const int n = qEnvironmentVariableIntValue("BENCH_REPORT_ROWS");
    return n > 0 ? n : 10000;
}();
constexpr int Groups = 50;

struct ReportBenchCompany : TReportBenchCompany {
    explicit ReportBenchCompany(bool onServer = false) : TReportBenchCompany(onServer)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("recreate table BENCH_RPT (ID integer not null primary key, GRP integer, "
                                    "NAME varchar(40), AMOUNT numeric(18,2))"));
        q.ExecQuery();
        Tr->Commit();
        Tr->StartTransaction();
        q.SetSQLText(QStringLiteral("insert into BENCH_RPT (ID, GRP, NAME, AMOUNT) values (:ID, :GRP, :NAME, :AMOUNT)"));
        for (int i = 0; i < Rows; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("GRP")).SetAsInteger(int(int64_t(i) * Groups / Rows));
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Customer %1").arg(i));
            q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(Currency::FromRaw(int64_t(i % 997) * 12345));
            q.ExecQuery();
        }
        Tr->Commit();
        Tr->StartTransaction();
    }
    static ReportBenchCompany& Get()
    {
        static ReportBenchCompany c;
        return c;
    }
    // The same company through a private server on loopback.
    static ReportBenchCompany& GetOnServer()
    {
        static ReportBenchCompany c(true);
        return c;
    }
};

TfrxMemoView* BenchMemo(TfrxComponent* band, const QString& name, double left, double width, const QString& text)
{
    auto* m = new TfrxMemoView(band);
    m->SetName(name);
    m->SetLeft(left);
    m->SetWidth(width);
    m->SetHeight(18);
    m->SetText(text);
    return m;
}

template <class B> B* BenchBand(TfrxReportPage* page, const QString& name, double top, double height)
{
    auto* b = new B(page);
    b->SetName(name);
    b->SetTop(top);
    b->SetHeight(height);
    return b;
}

void BuildBenchReport(TfrxReport& r, ReportBenchCompany& c)
{
    auto* db = new TfrxNvIBDatabase(r.DataPage());
    db->SetName(QStringLiteral("NvxDatabase"));
    db->SetDatabase(c.Db.get(), c.Tr.get());
    auto* q = new TfrxIBXQuery(r.DataPage());
    q->SetName(QStringLiteral("Q"));
    q->SetDatabase(db);
    q->SetSQLText(QStringLiteral("select ID, GRP, NAME, AMOUNT from BENCH_RPT order by GRP, ID"));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    BenchMemo(BenchBand<TfrxPageHeader>(page, QStringLiteral("PageHeader1"), 1, 20), QStringLiteral("Title"), 0, 300,
              QStringLiteral("Customers by group"));
    auto* gh = BenchBand<TfrxGroupHeader>(page, QStringLiteral("GroupHeader1"), 2, 20);
    gh->SetCondition(QStringLiteral("<Q.\"GRP\">"));
    BenchMemo(gh, QStringLiteral("GroupTitle"), 0, 200, QStringLiteral("Group [<Q.\"GRP\">]"));
    auto* md = BenchBand<TfrxMasterData>(page, QStringLiteral("MasterData1"), 3, 18);
    md->SetDataSetName(QStringLiteral("Q"));
    BenchMemo(md, QStringLiteral("IdMemo"), 0, 60, QStringLiteral("[<Q.\"ID\">]"));
    BenchMemo(md, QStringLiteral("NameMemo"), 70, 200, QStringLiteral("[<Q.\"NAME\">]"));
    auto* amount = BenchMemo(md, QStringLiteral("AmountMemo"), 280, 100, QStringLiteral("[<Q.\"AMOUNT\">]"));
    amount->SetHAlign(haRight);
    amount->DisplayFormat()->SetKind(fkNumeric);
    amount->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    auto* gf = BenchBand<TfrxGroupFooter>(page, QStringLiteral("GroupFooter1"), 4, 20);
    auto* total = BenchMemo(gf, QStringLiteral("GroupTotal"), 280, 100, QStringLiteral("[SUM(<Q.\"AMOUNT\">,MasterData1)]"));
    total->DisplayFormat()->SetKind(fkNumeric);
    total->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    BenchMemo(BenchBand<TfrxPageFooter>(page, QStringLiteral("PageFooter1"), 5, 20), QStringLiteral("PageNo"), 0, 200,
              QStringLiteral("Page [<Page#>] of [<TotalPages#>]"));
}

// Peak resident memory of the process (kB) since the last ResetPeakMemory.
double PeakMemoryKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Starts the peak over from the current resident size (writing 5 to clear_refs).
void ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void ReportPeakMemory(benchmark::State& state)
{
    state.counters["peak_rss_mb"] = PeakMemoryKb() / 1024.0;
}

void BM_PrepareGroupedReport(benchmark::State& state)
{
    ReportBenchCompany& c = ReportBenchCompany::Get();
    ResetPeakMemory();
    int pages = 0;
    for (auto _ : state) {
        TfrxReport r;
        BuildBenchReport(r, c);
        r.PrepareReport();
        pages = r.PreparedPages().Count();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    ReportPeakMemory(state);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The prepared report (prepared once, outside the timing) written to a PDF file.
void BM_ExportGroupedReportToPdf(benchmark::State& state)
{
    ReportBenchCompany& c = ReportBenchCompany::Get();
    TfrxReport r;
    BuildBenchReport(r, c);
    r.PrepareReport();
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.pdf"));
    ResetPeakMemory();
    for (auto _ : state)
        frxExportToPdf(r.PreparedPages(), fileName);
    state.counters["pages"] = r.PreparedPages().Count();
    state.counters["pdf_kb"] = QFile(fileName).size() / 1024.0;
    ReportPeakMemory(state);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The reference: the same rows read by the raw loop of the client library's object API (no
// statement layer of the program between), group totals summed by hand; returns the rows read.
int64_t PlainRawLoop(ReportBenchCompany& c)
{
    TRawReadRun run(c.Db->Handle());
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), "select ID, GRP, NAME, AMOUNT from BENCH_RPT order by GRP, ID");
    s.Open(run.Tr.Handle());
    Currency total;
    int64_t group = -1, groups = 0, rows = 0;
    qsizetype chars = 0;
    while (s.Next()) {
        ++rows;
        const int64_t g = s.Integer(1);
        if (g != group) {
            group = g;
            ++groups;
            total = Currency();
        }
        chars += QString::fromUtf8(s.Text(2)).size();
        total += s.Amount(3);
    }
    s.Close();
    run.Tr.Commit();
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(groups);
    return rows;
}

// The rows the report prints (its detail bands, in the pass that prints) beside the rows the
// raw side reads: both sides must do the same work before they are compared.
void CheckSameRows(ReportBenchCompany& c)
{
    const int64_t raw = PlainRawLoop(c);
    TfrxReport r;
    BuildBenchReport(r, c);
    int64_t printed = 0;
    r.OnBeforePrintHost = [&](TfrxComponent* sender) {
        if (r.Engine()->FinalPass() && sender->Name() == QLatin1String("MasterData1"))
            ++printed;
    };
    r.PrepareReport();
    std::printf("grouped report, %s: raw side %lld rows, report %lld rows\n", c.Where(), static_cast<long long>(raw),
                static_cast<long long>(printed));
    if (raw != printed || raw != Rows)
        throw std::runtime_error("the sides do not read the same rows");
}

void BM_PlainRawLoop(benchmark::State& state)
{
    ReportBenchCompany& c = ReportBenchCompany::Get();
    ResetPeakMemory();
    for (auto _ : state)
        PlainRawLoop(c);
    ReportPeakMemory(state);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The ratio: preparing the grouped report beside the plain loop over the same rows, alternating.
void PrepareAgainstPlainLoop(benchmark::State& state, ReportBenchCompany& c)
{
    CheckSameRows(c);
    const std::string what = std::string("grouped report prepared, beside the raw object-API loop over its rows, ") + c.Where();
    RunAlternating(state, what.c_str(),
                   {"raw object-API loop", nullptr, [&] { PlainRawLoop(c); }},
                   {"report prepared", nullptr, [&] {
                        TfrxReport r;
                        BuildBenchReport(r, c);
                        r.PrepareReport();
                        benchmark::DoNotOptimize(r.PreparedPages().Count());
                    }});
}

void BM_PrepareAgainstPlainLoop(benchmark::State& state) { PrepareAgainstPlainLoop(state, ReportBenchCompany::Get()); }
void BM_PrepareAgainstPlainLoopServer(benchmark::State& state)
{
    PrepareAgainstPlainLoop(state, ReportBenchCompany::GetOnServer());
}

BENCHMARK(BM_PrepareGroupedReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGroupedReportToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRawLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareAgainstPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareAgainstPlainLoopServer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The report engine measures text and the PDF export draws it: both need the GUI side of Qt
// (offscreen unless a platform is chosen).
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    BenchTakeCheckFlag(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return BenchRunSpecified();
}
