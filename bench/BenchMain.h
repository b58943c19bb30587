#pragma once
// The main() of every benchmark: the program's heap settings, a Qt core application for the
// database events, then Google Benchmark.
#include "rtl/Heap.h"
#include <benchmark/benchmark.h>
#include <QtCore/QCoreApplication>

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
