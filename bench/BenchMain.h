#pragma once
// The main() of every benchmark: the program's heap settings, a Qt core application for the
// database events, then Google Benchmark. Comparisons run through RunAlternating, so that both
// sides are measured alike: a warm-up of each, then rounds in alternating order, medians and
// the ratio printed.
#include "rtl/Heap.h"
#include <benchmark/benchmark.h>
#include <QtCore/QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One side of a comparison: an untimed preparation, then the timed work.
struct TBenchSide {
    std::string Name;
    std::function<void()> Setup;
    std::function<void()> Run;
};

inline double BenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Runs the reference side and the measured side: one warm-up round each, then rounds whose
// order alternates (reference first, then measured first, ...). Prints the medians in
// milliseconds and measured/reference, and reports them as counters.
inline void RunAlternating(benchmark::State& state, const char* what, const TBenchSide& reference, const TBenchSide& measured,
                           int rounds = 6)
{
    auto timeOnce = [](const TBenchSide& side) {
        if (side.Setup)
            side.Setup();
        const auto start = std::chrono::steady_clock::now();
        side.Run();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        timeOnce(reference);
        timeOnce(measured);
        std::vector<double> ref, mes;
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                ref.push_back(timeOnce(reference));
                mes.push_back(timeOnce(measured));
            } else {
                mes.push_back(timeOnce(measured));
                ref.push_back(timeOnce(reference));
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

#define KESTROVA_BENCHMARK_MAIN()                         \
    int main(int argc, char** argv)                       \
    {                                                     \
        ConfigureProcessHeap(); /* as the program does */ \
        QCoreApplication app(argc, argv);                 \
        benchmark::Initialize(&argc, argv);               \
        benchmark::RunSpecifiedBenchmarks();              \
        benchmark::Shutdown();                            \
        return 0;                                         \
    }
