#pragma once
// Two clerks saving at the same moment: the second saves on another thread while the first's
// commit is about to run (its save written, its rows held), given a moment to meet those rows.

#include <QtCore/QString>
#include <QtCore/QThread>

#include <functional>
#include <thread>

namespace testsupport {

// Runs firstSave; in its module's OnBeforeCommit, second starts on another thread, and thenInCommit
// (when given) runs after the moment (it may throw, refusing the first's commit). Returns what
// second answered (its outcome, as the test words it) once both are done; firstSave's own error
// goes on to the caller after the second is done.
template <class TModule>
QString SaveDuringCommit(TModule& first, const std::function<void()>& firstSave, const std::function<QString()>& second,
                         const std::function<void()>& thenInCommit = {})
{
    QString outcome;
    std::thread other;
    first.OnBeforeCommit = [&] {
        if (!other.joinable())
            other = std::thread([&] { outcome = second(); });
        QThread::msleep(600);
        if (thenInCommit)
            thenInCommit();
    };
    const auto done = [&] {
        if (other.joinable())
            other.join();
        first.OnBeforeCommit = nullptr;
    };
    try {
        firstSave();
    } catch (...) {
        done();
        throw;
    }
    done();
    return outcome;
}

} // namespace testsupport
