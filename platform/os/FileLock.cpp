/*
 * Takes a non-blocking exclusive flock on a descriptor that FHandle owns while it is not negative;
 * a move hands it over and leaves -1 behind, so it is closed once.
 */
#include "os/FileLock.h"
#include <QtCore/QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

TExclusiveFileLock::~TExclusiveFileLock()
{
    Release();
}

TExclusiveFileLock::TExclusiveFileLock(TExclusiveFileLock&& other) noexcept
    : FHandle(std::exchange(other.FHandle, -1)), FMissing(other.FMissing)
{
}

TExclusiveFileLock& TExclusiveFileLock::operator=(TExclusiveFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        FHandle = std::exchange(other.FHandle, -1);
        FMissing = other.FMissing;
    }
    return *this;
}

bool TExclusiveFileLock::Acquire(const QString& path)
{
    // The lock held so far is given up first, even if taking the new one then fails.
    Release();
    FMissing = false;
    // Read access is enough for the lock, and a folder opens no other way.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Stays false when the path exists but cannot be opened or is locked by another holder.
        FMissing = errno == ENOENT;
        return false;
    }
    int rc;
    // LOCK_NB fails at once on a held lock; only an interrupting signal causes another try.
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        ::close(fd);
        return false;
    }
    FHandle = fd;
    return true;
}

void TExclusiveFileLock::Release()
{
    if (FHandle >= 0) {
        ::flock(FHandle, LOCK_UN);
        ::close(FHandle);
        FHandle = -1;
    }
}
