/*
 * Runs a function in a forked child and brings its bytes back to the parent through a pipe.
 * RunInChild ends the child with status 0 only when every byte was written. The parent reads until
 * the pipe ends or the time runs out, then collects that status. The status alone tells a whole
 * result from a cut one, so the bytes gathered count only once it is known.
 */
#include "imports/IsolatedRead.h"

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteAllToPipe(int fd, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + at, size_t(data.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

[[noreturn]] void RunInChild(int fd, const std::function<QByteArray()>& work)
{
    // What the C library says while a broken file brings the reader down stays unseen.
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0)
        ::dup2(devNull, STDERR_FILENO);
#if !defined(__SANITIZE_ADDRESS__)
    // A file that asks the library for more memory than any sheet or table needs gets none.
    long pages = 0;
    long dataPages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long dummy = 0;
        if (std::fscanf(statm, "%ld %ld %ld %ld %ld %ld", &pages, &dummy, &dummy, &dummy, &dummy, &dataPages) == 6) {
            // The limit builds on what the child inherited: 5000 data pages of 4096 bytes give
            // 20480000 + 1073741824 = 1094221824 bytes.
            const rlim_t limit = rlim_t(dataPages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_DATA, &r);
        }
        std::fclose(statm);
    }
#endif
    bool written = false;
    try {
        written = WriteAllToPipe(fd, work());
    } catch (...) {
        written = false;
    }
    // _exit does not flush the stdio buffers copied from the parent, whose text would otherwise be
    // written twice.
    _exit(written ? 0 : 1);
}

} // namespace

TIsolatedOutcome RunIsolated(const std::function<QByteArray()>& work, int timeoutMs, QByteArray& out)
{
    out.clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return TIsolatedOutcome::NoPipe;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return TIsolatedOutcome::NoProcess;
    }
    if (pid == 0) {
        ::close(fds[0]);
        RunInChild(fds[1], work);
    }
    ::close(fds[1]);
    // With the parent's write end closed, reading 0 bytes means that the child has closed its end.
    QElapsedTimer clock;
    clock.start();
    bool stalled = false;
    for (;;) {
        // The time given covers the whole run, not each read; zero or less counts as stalled at
        // once.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            stalled = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::min<qint64>(left, 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        char buf[65536];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    ::close(fds[0]);
    // The kill comes before the wait, which would otherwise last until the stalled work ended by
    // itself.
    if (stalled)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stalled) {
        out.clear();
        return TIsolatedOutcome::Stalled;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        out.clear();
        return TIsolatedOutcome::Failed;
    }
    return TIsolatedOutcome::Done;
}
