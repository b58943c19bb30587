// The memory a generated report holds: the general-ledger detail, made by the report generator
// from the report class's own definition, over 1,000,000 ledger rows and 2,000 accounts (40
// parents of 49 detail accounts, the postings over 2024; --rows=N for another count).
//   rows: the generator's statement of one month read into the report's dataset, beside the
//   same rows as the engine gives them (the floor: each value's own bytes, numbers and dates at
//   the engine's sizes, texts their bytes) and beside the rows kept as a list of variants each
//   (how report datasets kept them before):
//     bytes a row the dataset holds / the engine's bytes a row               (target: at most 2)
//   pages: that month prepared (the statement, the pages, what the report keeps once prepared),
//   the heap a page holds beside the printed text of a page (the floor):
//     the month of 1,000,000 rows (2,453 pages)                              (target: under 60 MiB)
//     freed: the heap the report held that is not given back                 (target: under 1 MiB)
//   fixed: the detail of a month without postings, the heap the report holds and the time it is
//   built and prepared in, beside the raw engine running its statement (what every report costs)
//   listing: the detail of the whole year, every posting of the ledger: the peak resident size
//   the preparation adds to the process's                                    (target: under 400 MB)
// Before anything is measured the sides are compared: the dataset's rows value by value against
// the engine's own reading of the statement, and the postings each prepared report shows (its
// lines of a posting's description) against the engine's count of them. Memory is the heap in
// use (the allocator's count) and, for the peak, the resident size the system counts; the first
// report of the session is not counted. The preparation of a month of rows is timed against
// the raw statements in bench_report_ledger.
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

int Rows = 1000000;
constexpr int Parents = 40;
constexpr int Children = 49;
int Rounds = 1;

// A chart of 40 parents with 49 detail accounts each, its tree bounds kept; the postings fall on
// the detail accounts only, over 2024.
struct Company : TGeneratedReportCompany {
    Company()
    {
        WriteLedgerChartAndPostings(Rows, Parents, Children);
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

double Mib(double bytes) { return bytes / 1048576.0; }

double HeapBytes()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd);
}

// A figure of /proc/self/status in bytes (VmRSS, VmHWM).
double StatusBytes(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double v = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':')
            v = std::atof(line + n + 1) * 1024.0;
    std::fclose(f);
    return v;
}

// Starts the peak resident size again from the present one; false where the system cannot.
bool ResetPeak()
{
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// The ledger detail of the dates as the program defines it.
QByteArray DetailDefinition(int fromMonth, int toMonth)
{
    return ReportClassDefinition<TNvxReportGLDetail>(EncodeDate(2024, fromMonth, 1),
                                                     EncodeDate(2024, toMonth, QDate(2024, toMonth, 1).daysInMonth()));
}

// The generator's statement of the definition with its dates written in.
QString DetailStatement(Company& c, const QByteArray& definition, const QString& from, const QString& to)
{
    QString sql = GeneratorStatement(c.Db.get(), c.Tr.get(), definition).Sql;
    return sql.replace(QStringLiteral(":PARAMDATE1"), from).replace(QStringLiteral(":PARAMDATE2"), to);
}

// Each value's own bytes as the engine gives it: a number or date at the engine's size, a
// text its bytes (and its length), nothing for a null.
double EngineBytes(const TRawSelect& s)
{
    double n = 0;
    for (unsigned c = 0; c < s.Columns(); ++c) {
        if (s.IsNull(c))
            continue;
        switch (s.Type(c)) {
        case SQL_SHORT: n += 2; break;
        case SQL_LONG: case SQL_FLOAT: case SQL_TYPE_DATE: case SQL_TYPE_TIME: n += 4; break;
        case SQL_VARYING: case SQL_TEXT: n += 2 + double(s.Text(c).size()); break;
        case SQL_BOOLEAN: n += 1; break;
        default: n += 8; break;
        }
    }
    return n;
}

// The month's rows three ways: the engine's, the report dataset's, a list of variants each.
void BM_Rows(benchmark::State& state)
{
    Company& c = TheCompany();
    const QString sql = DetailStatement(c, DetailDefinition(3, 3), QStringLiteral("DATE '2024-03-01'"), QStringLiteral("DATE '2024-03-31'"));
    for (auto _ : state) {
        // The engine's rows.
        double engine = 0;
        int64_t engineRows = 0;
        ReadRawRows(*c.Db, sql.toUtf8(), [&](TRawSelect& s) {
            engine += EngineBytes(s);
            ++engineRows;
        });
        // The report's dataset, opened as a report opens it.
        TfrxReport report;
        auto* db = new TfrxNvIBDatabase(report.DataPage());
        db->SetName(QStringLiteral("NvxDatabase"));
        db->SetDatabase(c.Db.get(), c.Tr.get());
        auto* q = new TfrxIBXQuery(report.DataPage());
        q->SetName(QStringLiteral("Rows"));
        q->SetDatabase(db);
        q->SetSQLText(sql);
        malloc_trim(0);
        const double before = HeapBytes();
        QElapsedTimer t;
        t.start();
        q->Open();
        const double openMs = double(t.nsecsElapsed()) / 1e6;
        const double datasetHeap = HeapBytes() - before;
        const double held = double(q->HeldBytes());
        // The same rows read by the program's statement, value by value against the dataset's,
        // and kept as a list of variants a row.
        const QStringList fields = q->FieldNames();
        size_t differing = 0, compared = 0;
        double listHeap = 0;
        {
            const double listBefore = HeapBytes();
            std::vector<QVariantList> list;
            q->First();
            ReadProgramRows(c, sql.toUtf8(), [&](TIBSQL& r) {
                QVariantList row;
                row.reserve(r.FieldCount());
                for (int i = 0; i < r.FieldCount(); ++i) {
                    row << r.Fields(i).AsVariant();
                    const QVariant mine = q->Eof() ? QVariant() : q->Value(fields[i]);
                    const QVariant theirs = row.back();
                    if (mine.metaType() != theirs.metaType() || (!VarIsNull(theirs) && mine != theirs))
                        ++differing;
                }
                list.push_back(std::move(row));
                ++compared;
                q->Next();
            });
            listHeap = HeapBytes() - listBefore;
        }
        const bool alike = differing == 0 && int64_t(compared) == engineRows && q->RecordCount() == engineRows && q->Eof();
        std::printf("the month's rows: engine %lld, dataset %d, program's statement %zu, %s\n", static_cast<long long>(engineRows),
                    q->RecordCount(), compared, alike ? "every value alike" : "the values differ");
        if (!alike) {
            state.SkipWithError("the dataset's rows are not the engine's");
            return;
        }
        const double rows = std::max<double>(1, double(engineRows));
        std::printf("  bytes a row: the engine's values %.1f, the dataset %.1f (its own count %.1f), a list of variants %.1f; "
                    "dataset/engine %.3g, variants/engine %.3g; opened in %.1f ms\n",
                    engine / rows, datasetHeap / rows, held / rows, listHeap / rows, datasetHeap / std::max(1.0, engine),
                    listHeap / std::max(1.0, engine), openMs);
        state.counters["rows"] = double(engineRows);
        state.counters["engine_bytes_row"] = engine / rows;
        state.counters["dataset_bytes_row"] = datasetHeap / rows;
        state.counters["variants_bytes_row"] = listHeap / rows;
        state.counters["ratio"] = datasetHeap / std::max(1.0, engine);
        q->Close();
        if (q->HeldBytes() != 0) {
            state.SkipWithError("a closed dataset keeps its rows");
            return;
        }
    }
}

// The rows the datasets of a prepared report still hold.
double DatasetHeld(TfrxReport& report)
{
    double held = 0;
    for (const TfrxMemoryDataSet* ds : report.DataPage()->findChildren<TfrxMemoryDataSet*>())
        held += double(ds->HeldBytes());
    return held;
}

// The postings a prepared report shows: its lines that print a posting's description.
int64_t PostingsShown(const TfrxReport& report)
{
    int64_t n = 0;
    for (int p = 0; p < report.PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : report.PreparedPages().PageCopy(p).Items)
            n += item.Text.startsWith(QLatin1String("Posting ")) ? 1 : 0;
    return n;
}

// The month's postings as the engine counts them.
int64_t PostingsOf(Company& c, const QString& from, const QString& to)
{
    int64_t n = 0;
    ReadRawRows(*c.Db, QStringLiteral("SELECT COUNT(*) FROM GLHIST WHERE TRANSDATE BETWEEN %1 AND %2").arg(from, to).toUtf8(),
                [&](TRawSelect& s) { n = s.Integer(0); });
    return n;
}

// The month prepared: what the report holds, a page, and what it leaves once freed.
void BM_Pages(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray def = DetailDefinition(3, 3);
    const int64_t postings = PostingsOf(c, QStringLiteral("DATE '2024-03-01'"), QStringLiteral("DATE '2024-03-31'"));
    for (auto _ : state) {
        for (int round = 0; round < BenchCheckRounds(Rounds) + 1; ++round) {
            malloc_trim(0);
            const double before = HeapBytes();
            double held = 0, pagesHeld = 0, text = 0, ms = 0, datasets = 0;
            int pages = 0;
            int64_t shown = 0;
            {
                TfrxReport report;
                TNvReportGenerator g;
                g.DefinitionDoc.LoadFromXml(def);
                g.Report = &report;
                g.Database = c.Db.get();
                g.Transaction = c.Tr.get();
                QElapsedTimer t;
                t.start();
                g.BuildReport();
                report.PrepareReport();
                ms = double(t.nsecsElapsed()) / 1e6;
                held = HeapBytes() - before;
                pagesHeld = double(report.PreparedPages().HeldBytes());
                pages = report.PreparedPages().Count();
                datasets = DatasetHeld(report);
                if (round == 0)
                    shown = PostingsShown(report);
                for (int p = 0; p < pages; ++p)
                    for (const TfrxPreparedItem& item : report.PreparedPages().PageCopy(p).Items)
                        text += double(item.Text.toUtf8().size());
            }
            malloc_trim(0);
            const double left = HeapBytes() - before;
            if (round == 0) {
                // The first round: the check, and the session's first definitions and caches.
                std::printf("the month prepared: %d pages showing %lld postings, the engine counts %lld\n", pages,
                            static_cast<long long>(shown), static_cast<long long>(postings));
                if (pages < 1 || shown != postings) {
                    state.SkipWithError("the report does not show the month's postings");
                    return;
                }
                continue;
            }
            const double perPage = held / std::max(1, pages);
            std::printf("  prepared in %.1f ms: the report holds %.1f MiB (its pages %.1f MiB, its datasets' rows %.1f MiB), "
                        "%.1f KB a page beside %.1f KB of printed text a page (%.3g times); freed, %.2f MiB not given back\n",
                        ms, Mib(held), Mib(pagesHeld), Mib(datasets), perPage / 1024, text / std::max(1, pages) / 1024,
                        text > 0 ? held / text : 0.0, Mib(left));
            state.counters["pages"] = pages;
            state.counters["held_MiB"] = Mib(held);
            state.counters["page_KB"] = perPage / 1024;
            state.counters["text_page_KB"] = text / std::max(1, pages) / 1024;
            state.counters["left_MiB"] = Mib(left);
        }
    }
}

// What a report costs whatever its rows: the detail of a month without postings built and
// prepared, the heap it holds and its time, beside the raw engine running its statement.
void BM_Fixed(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray def = ReportClassDefinition<TNvxReportGLDetail>(EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31));
    const QString from = QStringLiteral("DATE '2025-01-01'"), to = QStringLiteral("DATE '2025-01-31'");
    const QByteArray sql = DetailStatement(c, def, from, to).toUtf8();
    const int64_t postings = PostingsOf(c, from, to);
    for (auto _ : state) {
        std::vector<double> held, prepareMs, rawMs;
        int64_t rawRows = 0, shown = -1;
        int pages = 0;
        for (int round = 0; round < BenchCheckRounds(5) + 1; ++round) {
            malloc_trim(0);
            const double before = HeapBytes();
            QElapsedTimer t;
            t.start();
            {
                TfrxReport report;
                TNvReportGenerator g;
                g.DefinitionDoc.LoadFromXml(def);
                g.Report = &report;
                g.Database = c.Db.get();
                g.Transaction = c.Tr.get();
                g.BuildReport();
                report.PrepareReport();
                prepareMs.push_back(double(t.nsecsElapsed()) / 1e6);
                held.push_back(HeapBytes() - before);
                pages = report.PreparedPages().Count();
                if (round == 0)
                    shown = PostingsShown(report);
            }
            t.restart();
            rawRows = 0;
            ReadRawRows(*c.Db, sql, [&](TRawSelect&) { ++rawRows; });
            rawMs.push_back(double(t.nsecsElapsed()) / 1e6);
            if (round == 0) {
                // The first round, the session's first report, is not counted.
                held.clear();
                prepareMs.clear();
                rawMs.clear();
            }
        }
        std::printf("a month without postings: %d page(s) showing %lld postings, the engine reads %lld rows and counts %lld postings\n",
                    pages, static_cast<long long>(shown), static_cast<long long>(rawRows), static_cast<long long>(postings));
        if (pages < 1 || shown != postings || postings != 0) {
            state.SkipWithError("the empty month's report is not the engine's");
            return;
        }
        const double h = BenchMedian(held), p = BenchMedian(prepareMs), r = BenchMedian(rawMs);
        std::printf("  the report's fixed cost: it holds %.2f MiB, built and prepared in %.1f ms beside the raw statement's %.2f ms "
                    "(%.3g times)\n",
                    Mib(h), p, r, r > 0 ? p / r : 0.0);
        state.counters["held_MiB"] = Mib(h);
        state.counters["prepare_ms"] = p;
        state.counters["raw_ms"] = r;
        state.counters["ratio"] = r > 0 ? p / r : 0;
    }
}

// The whole year, every posting: the peak resident size the preparation adds.
void BM_Listing(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray def = DetailDefinition(1, 12);
    const int64_t postings = PostingsOf(c, QStringLiteral("DATE '2024-01-01'"), QStringLiteral("DATE '2024-12-31'"));
    for (auto _ : state) {
        malloc_trim(0);
        const double rss = StatusBytes("VmRSS");
        const bool peakKnown = ResetPeak();
        double peak = 0;
        int pages = 0;
        int64_t shown = 0;
        double ms = 0, held = 0, datasets = 0;
        {
            TfrxReport report;
            TNvReportGenerator g;
            g.DefinitionDoc.LoadFromXml(def);
            g.Report = &report;
            g.Database = c.Db.get();
            g.Transaction = c.Tr.get();
            QElapsedTimer t;
            t.start();
            g.BuildReport();
            report.PrepareReport();
            ms = double(t.nsecsElapsed()) / 1e6;
            pages = report.PreparedPages().Count();
            held = double(report.PreparedPages().HeldBytes());
            datasets = DatasetHeld(report);
            peak = StatusBytes("VmHWM") - rss;
            shown = PostingsShown(report);
        }
        malloc_trim(0);
        const double after = StatusBytes("VmRSS") - rss;
        std::printf("every posting: %d pages showing %lld postings, the engine counts %lld\n", pages, static_cast<long long>(shown),
                    static_cast<long long>(postings));
        if (pages < 1 || shown != postings) {
            state.SkipWithError("the report does not show every posting");
            return;
        }
        std::printf("  prepared in %.1f ms, its pages %.1f MiB, its datasets' rows %.1f MiB; the peak resident size it adds %s%.1f MB; "
                    "freed, %.1f MB resident beyond the start\n",
                    ms, Mib(held), Mib(datasets), peakKnown ? "" : "(not known here) ", peak / 1e6, after / 1e6);
        state.counters["pages"] = pages;
        state.counters["peak_MB"] = peakKnown ? peak / 1e6 : -1;
        state.counters["after_MB"] = after / 1e6;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, 10000, [] {
        RegisterBusinessObjects();
        RegisterLedgerReports();
        RegisterComparison("LedgerDetail/Fixed", &BM_Fixed);
        RegisterComparison("LedgerDetail/Rows", &BM_Rows);
        RegisterComparison("LedgerDetail/Pages", &BM_Pages);
        RegisterComparison("LedgerDetail/Listing", &BM_Listing);
    });
}
