#pragma once
// The main() of every benchmark: the program's heap settings, a Qt core application for the
// database events, then Google Benchmark. Comparisons run through RunAlternating, so that both
// sides are measured alike: a warm-up of each, then rounds in alternating order, medians and
// the ratio printed.
#include "fb/IBSQL.h"
#include "rtl/Heap.h"
#include <benchmark/benchmark.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

// Runs a statement the client must not scan for parameters (an execute block, whose own
// variables carry colons) and closes it.
inline void RunStatementWithoutParams(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetParamCheck(false);
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
    q.SetParamCheck(true);
}

// The check the continuous integration makes of every bench (--check): each bench is run at its
// smallest size, its sides set up and compared as before any timing, one round of each timed,
// and the program exits with 1 when a comparison failed, so that a bench whose sides no longer
// do the same work is seen at once. The timings of such a run mean nothing.
inline bool& BenchCheckMode()
{
    static bool check = false;
    return check;
}
// The rounds a comparison takes: one in the check.
inline int BenchCheckRounds(int rounds) { return BenchCheckMode() ? 1 : rounds; }

// The output format asked on the command line (--benchmark_format=...), console without one.
inline std::string& BenchOutputFormat()
{
    static std::string format = "console";
    return format;
}

// The check runs as the tests do, with the settings of a new installation: HOME and the XDG
// folders point at a temporary folder of its own, removed at exit, so that the settings the
// modules remember stay out of the user's folders and checks run side by side do not share them.
inline void BenchUsePrivateHome()
{
    static std::unique_ptr<QTemporaryDir> home;
    if (home)
        return;
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrova-bench-home-XXXXXX"));
    if (!home->isValid())
        throw std::runtime_error("the check cannot make a home folder of its own");
    const QByteArray h = home->path().toUtf8();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", QByteArray(h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", QByteArray(h + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", QByteArray(h + "/.cache").constData(), 1);
}

// Takes --check out of the arguments (sets BenchCheckMode, and gives the check its own home);
// the output format asked is noted for BenchRunSpecified and left in them for Google Benchmark.
inline void BenchTakeCheckFlag(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            BenchOutputFormat() = argv[i] + 19;
        if (std::strcmp(argv[i], "--check") == 0)
            BenchCheckMode() = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (BenchCheckMode())
        BenchUsePrivateHome();
}

// A benchmark left out on purpose (a server run with --no-server, or in the check): skipped
// with its reason, not counted as a failure.
inline const char* BenchNotRunMark() { return "not run: "; }
inline void BenchNotRun(benchmark::State& state, const std::string& why)
{
    state.SkipWithError((BenchNotRunMark() + why).c_str());
}

// The report of the runs (on the console, or in JSON when --benchmark_format asks), counting those that
// stopped with an error (a comparison that failed, a side that raised) apart from those left out
// on purpose.
class TBenchFailureCounter : public benchmark::BenchmarkReporter {
public:
    explicit TBenchFailureCounter(const std::string& format)
    {
        if (format == "json")
            FInner = std::make_unique<benchmark::JSONReporter>();
        else
            FInner = std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_Tabular);
    }
    bool ReportContext(const Context& context) override { return FInner->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.error_occurred && r.error_message.rfind(BenchNotRunMark(), 0) != 0)
                ++Failed;
        FInner->ReportRuns(runs);
    }
    void Finalize() override { FInner->Finalize(); }
    int Failed = 0;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> FInner;
};

// Runs the benchmarks given on the command line (after benchmark::Initialize) and shuts the
// library down: 0 when none failed, else 1 (printed with their count).
inline int BenchRunSpecified()
{
    TBenchFailureCounter reporter(BenchOutputFormat());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Failed > 0) {
        std::fprintf(stderr, "%d benchmark(s) failed\n", reporter.Failed);
        return 1;
    }
    return 0;
}

// One side of a comparison: an untimed preparation, then the timed work.
struct TBenchSide {
    std::string Name;
    std::function<void()> Setup;
    std::function<void()> Run;
    // One document of the work, for the comparisons that take the sides in turn document by
    // document (RunAlternatingWithFloor with interleavedDocs); Run is then not used.
    std::function<void()> One = {};
};

inline double BenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// One round of a side: its preparation untimed, then its work timed, in milliseconds.
inline double BenchTimeOnce(const TBenchSide& side)
{
    if (side.Setup)
        side.Setup();
    const auto start = std::chrono::steady_clock::now();
    side.Run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the reference side and the measured side: one warm-up round each, then rounds whose
// order alternates (reference first, then measured first, ...). Prints the medians in
// milliseconds and measured/reference, and reports them as counters.
inline void RunAlternating(benchmark::State& state, const char* what, const TBenchSide& reference, const TBenchSide& measured,
                           int rounds = 6)
{
    rounds = BenchCheckRounds(rounds);
    for (auto _ : state) {
        if (!BenchCheckMode()) {
            BenchTimeOnce(reference);
            BenchTimeOnce(measured);
        }
        std::vector<double> ref, mes;
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                ref.push_back(BenchTimeOnce(reference));
                mes.push_back(BenchTimeOnce(measured));
            } else {
                mes.push_back(BenchTimeOnce(measured));
                ref.push_back(BenchTimeOnce(reference));
            }
        }
        const double a = BenchMedian(ref), b = BenchMedian(mes);
        state.counters[reference.Name + "_ms"] = a;
        state.counters[measured.Name + "_ms"] = b;
        state.counters["ratio"] = a > 0 ? b / a : 0;
        std::printf("%s: %s median %.1f ms, %s median %.1f ms, ratio %.3g\n", what, reference.Name.c_str(), a,
                    measured.Name.c_str(), b, a > 0 ? b / a : 0.0);
        std::fflush(stdout);
    }
}

// The orders in which three or four sides take their turns, one order a document, the list read
// round and round: over a whole list each side takes each place equally often and follows each
// other side equally often, never itself, the list's last order followed by its first. What one
// side leaves behind (pages to write, a version to clean up) then falls on every other side alike.
// The lists are checked when first asked for.
inline const std::vector<std::vector<int>>& BenchBalancedOrders(size_t sides)
{
    static const std::vector<std::vector<int>> three = {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}};
    static const std::vector<std::vector<int>> four = {{3, 1, 0, 2}, {0, 3, 1, 2}, {3, 0, 2, 1}, {0, 1, 3, 2},
                                                       {3, 0, 2, 1}, {2, 1, 0, 3}, {0, 2, 1, 3}, {2, 3, 1, 0},
                                                       {1, 2, 3, 0}, {1, 3, 2, 0}, {1, 2, 0, 3}, {2, 0, 3, 1}};
    if (sides != 3 && sides != 4)
        throw std::logic_error("sides in turn document by document: three or four sides");
    const std::vector<std::vector<int>>& orders = sides == 3 ? three : four;
    static const bool checked = [] {
        for (const auto* list : {&three, &four}) {
            const size_t n = list->front().size();
            std::vector<int> flat;
            for (const std::vector<int>& o : *list)
                flat.insert(flat.end(), o.begin(), o.end());
            std::vector<int> follows(n * n, 0), places(n * n, 0);
            for (size_t i = 0; i < flat.size(); ++i) {
                ++follows[size_t(flat[i]) * n + size_t(flat[(i + 1) % flat.size()])];
                ++places[(i % n) * n + size_t(flat[i])];
            }
            const int follow = int(flat.size() / (n * (n - 1))), place = int(list->size() / n);
            for (size_t a = 0; a < n; ++a)
                for (size_t b = 0; b < n; ++b)
                    if (follows[a * n + b] != (a == b ? 0 : follow) || places[a * n + b] != place)
                        throw std::logic_error("the orders of the sides are not balanced");
        }
        return true;
    }();
    (void)checked;
    return orders;
}

// One round of sides taken in turn document by document: each side's preparation untimed, then
// docs documents of every side, one each in turn, in the orders of BenchBalancedOrders (from the
// document count next, which goes on from round to round), the sides' numbers in them shifted by
// the round's, so that the side that opens a round (the first after the preparations) changes
// from round to round. Returns each side's time for its documents, in milliseconds. Slow moments
// of the machine (the commit's synchronous writes above all) then fall on every side alike, not
// on one side's sample. With docs a multiple of the list (12 for four sides, 6 for three) every
// round reads it whole.
inline std::vector<double> BenchInterleavedRound(const std::vector<const TBenchSide*>& sides, int docs, size_t& next,
                                                 int round)
{
    const size_t n = sides.size();
    const std::vector<std::vector<int>>& orders = BenchBalancedOrders(n);
    for (const TBenchSide* side : sides)
        if (side->Setup)
            side->Setup();
    std::vector<double> times(n, 0.0);
    for (int d = 0; d < docs; ++d, ++next)
        for (const int side : orders[next % orders.size()]) {
            const size_t k = (size_t(side) + size_t(round)) % n;
            const auto start = std::chrono::steady_clock::now();
            sides[k]->One();
            times[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    return times;
}

// Docs documents of each of the given sides (each one document of its side), taken in turn as in
// one round of BenchInterleavedRound, the first round's orders, after setup: for what is counted
// or timed around each document by the sides themselves.
inline void BenchInTurn(const std::vector<std::function<void()>>& ones, int docs, const std::function<void()>& setup = {})
{
    if (setup)
        setup();
    std::vector<TBenchSide> wrapped;
    for (const std::function<void()>& one : ones)
        wrapped.push_back(TBenchSide{"", {}, nullptr, one});
    std::vector<const TBenchSide*> order;
    for (const TBenchSide& side : wrapped)
        order.push_back(&side);
    size_t next = 0;
    BenchInterleavedRound(order, docs, next, 0);
}

// As RunAlternating, with a third side between the two: the least work the measured side has
// to do by its nature (the same writes made bare, say), so that what the measured side costs
// beyond it shows apart from what the database itself costs. The three run in turn, their order
// rotating from round to round; prints the medians, measured/reference, floor/reference and
// measured/floor. A guarded floor, when given, is the floor with the safeguards the program adds
// to what the rules ask (named by guards): it runs in the same rotation, and what those cost
// and the measured side over that floor are printed beside the rest.
// With interleavedDocs, every side's One is timed document by document in turn
// (BenchInterleavedRound), interleavedDocs documents of each side a round, instead of each side's
// Run timed whole.
inline void RunAlternatingWithFloor(benchmark::State& state, const char* what, const TBenchSide& reference,
                                    const TBenchSide& floor, const TBenchSide& measured, int rounds = 6,
                                    const TBenchSide* guardedFloor = nullptr, const char* guards = nullptr,
                                    int interleavedDocs = 0)
{
    std::vector<const TBenchSide*> sides = {&reference, &floor, &measured};
    if (guardedFloor)
        sides.push_back(guardedFloor);
    const int n = int(sides.size());
    rounds = BenchCheckRounds(rounds);
    for (auto _ : state) {
        std::vector<std::vector<double>> times(sides.size());
        if (interleavedDocs > 0) {
            size_t next = 0;
            if (!BenchCheckMode())
                BenchInterleavedRound(sides, interleavedDocs, next, 0);
            for (int r = 0; r < rounds; ++r) {
                const std::vector<double> round = BenchInterleavedRound(sides, interleavedDocs, next, r);
                for (int i = 0; i < n; ++i)
                    times[size_t(i)].push_back(round[size_t(i)]);
            }
        } else {
            if (!BenchCheckMode())
                for (const TBenchSide* side : sides)
                    BenchTimeOnce(*side);
            for (int r = 0; r < rounds; ++r)
                for (int i = 0; i < n; ++i) {
                    const int k = (r + i) % n;
                    times[size_t(k)].push_back(BenchTimeOnce(*sides[size_t(k)]));
                }
        }
        const double a = BenchMedian(times[0]), f = BenchMedian(times[1]), b = BenchMedian(times[2]);
        for (int i = 0; i < n; ++i)
            state.counters[sides[size_t(i)]->Name + "_ms"] = BenchMedian(times[size_t(i)]);
        state.counters["ratio"] = a > 0 ? b / a : 0;
        state.counters["floor_ratio"] = a > 0 ? f / a : 0;
        state.counters["over_floor"] = f > 0 ? b / f : 0;
        std::printf("%s: %s median %.1f ms, %s median %.1f ms, %s median %.1f ms; ratio %.3g (the floor alone %.3g, "
                    "measured over the floor %.3g)\n",
                    what, reference.Name.c_str(), a, floor.Name.c_str(), f, measured.Name.c_str(), b, a > 0 ? b / a : 0.0,
                    a > 0 ? f / a : 0.0, f > 0 ? b / f : 0.0);
        if (guardedFloor) {
            const double g = BenchMedian(times[3]);
            state.counters["guarded_floor_ratio"] = a > 0 ? g / a : 0;
            state.counters["over_guarded_floor"] = g > 0 ? b / g : 0;
            std::printf("  %s median %.1f ms: %s cost %.2f ms per sample (%.3g of the raw side); that floor alone %.3g, "
                        "measured over it %.3g\n",
                        guardedFloor->Name.c_str(), g, guards ? guards : "its safeguards", g - f, a > 0 ? (g - f) / a : 0.0,
                        a > 0 ? g / a : 0.0, g > 0 ? b / g : 0.0);
        }
        std::fflush(stdout);
    }
}

#define KESTROVA_BENCHMARK_MAIN()                         \
    int main(int argc, char** argv)                       \
    {                                                     \
        ConfigureProcessHeap(); /* as the program does */ \
        BenchTakeCheckFlag(argc, argv);                   \
        QCoreApplication app(argc, argv);                 \
        benchmark::Initialize(&argc, argv);               \
        return BenchRunSpecified();                       \
    }

// A number the bench takes from its command line ("--rows=N"), kept to at least Least.
struct TBenchOption {
    const char* Name; // with its "=": "--rows="
    int* Value;
    int Least = INT_MIN;
};
// A switch the bench takes from its command line ("--no-server"): sets Value to Set.
struct TBenchFlag {
    const char* Name;
    bool* Value;
    bool Set;
};

// The main() of a bench: heap settings, the bench's own options taken out of the arguments
// (and --check), a Qt core application (unless the bench made an application already), the
// benchmarks that depend on the options registered (registerBenchmarks, when given), then
// Google Benchmark with the rest; 1 when a benchmark failed.
inline int BenchMain(int argc, char** argv, std::initializer_list<TBenchOption> options,
                     std::initializer_list<TBenchFlag> flags = {}, const std::function<void()>& registerBenchmarks = {})
{
    ConfigureProcessHeap();
    BenchTakeCheckFlag(argc, argv);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool taken = false;
        for (const TBenchOption& o : options) {
            const size_t n = std::strlen(o.Name);
            if (std::strncmp(argv[i], o.Name, n) == 0) {
                *o.Value = std::max(o.Least, std::atoi(argv[i] + n));
                taken = true;
                break;
            }
        }
        for (const TBenchFlag& f : flags) {
            if (!taken && std::strcmp(argv[i], f.Name) == 0) {
                *f.Value = f.Set;
                taken = true;
            }
        }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
    // A bench that shows windows made its widgets' application before.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    return BenchRunSpecified();
}
