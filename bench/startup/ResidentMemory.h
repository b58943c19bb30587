#pragma once
// The resident memory of this process in kilobytes, as the kernel counts it (VmRSS); 0 when it
// cannot be read. Qt alone: the bare window of the start-up bench includes it too.
#include <QtCore/QFile>

#include <cstdlib>
#include <ctime>

inline long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Milliseconds since the bench started this process: the parent hands its clock (CLOCK_MONOTONIC,
// in nanoseconds) at the start in KESTROVA_BENCH_LAUNCH_NS; -1 without it.
inline double MsSinceLaunch()
{
    const char* launch = std::getenv("KESTROVA_BENCH_LAUNCH_NS");
    if (!launch)
        return -1;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    return double(ns - std::atoll(launch)) / 1e6;
}

// Whether a library whose file name holds part is mapped into this process.
inline bool LibraryMapped(const char* part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}
