#pragma once
// Runs a piece of work while this process may write no file past a given size, as on a disk
// that fills up part way through a write: each write beyond the size fails (no signal ends the
// test). The earlier limit and signal handling are back before it returns.

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

template <typename F>
auto WithFileSizeLimit(rlim_t bytes, F&& work)
{
    struct rlimit keep {};
    getrlimit(RLIMIT_FSIZE, &keep);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct Restore {
        rlimit Limit;
        void (*Handler)(int);
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &Limit);
            std::signal(SIGXFSZ, Handler);
        }
    } restore{keep, handler};
    struct rlimit small = keep;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    return work();
}

} // namespace testsupport
