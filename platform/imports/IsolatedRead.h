#pragma once
// The file libraries of the import readers trust a file more than an outside file deserves: they
// read in a process of their own, so that a file that makes one fault, stall or claim all memory
// ends that process only and the program goes on. The reading process has its error output shut,
// may take no more memory than the program held when it began plus one gigabyte, hands back the
// bytes its work returns over a pipe and ends without running the program's own shut-down.

#include <QtCore/QByteArray>
#include <functional>

enum class TIsolatedOutcome {
    Done,      // the work ran and its bytes came back
    NoPipe,    // no pipe could be made
    NoProcess, // no process could be started
    Stalled,   // the work did not end within the time given; its process was killed
    Failed     // the process ended otherwise than by handing its bytes back (a fault, a throw)
};

// Runs work in a process of its own and gives back what it returned in out (Done only). work
// reports its own refusals in the bytes it returns; anything it throws ends it as Failed.
TIsolatedOutcome RunIsolated(const std::function<QByteArray()>& work, int timeoutMs, QByteArray& out);
