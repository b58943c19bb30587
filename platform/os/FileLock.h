#pragma once
// An exclusive advisory lock on a file or a folder (flock), held from a successful Acquire until
// the object goes. Programs that lock the same file the same way never hold it at once; the lock
// goes with the process, so a program that ends leaves nothing locked.

#include <QtCore/QString>

class TExclusiveFileLock {
public:
    TExclusiveFileLock() = default;
    ~TExclusiveFileLock();
    TExclusiveFileLock(const TExclusiveFileLock&) = delete;
    TExclusiveFileLock& operator=(const TExclusiveFileLock&) = delete;
    TExclusiveFileLock(TExclusiveFileLock&& other) noexcept;
    TExclusiveFileLock& operator=(TExclusiveFileLock&& other) noexcept;

    // Takes the lock without waiting. False when another holder has it, or when the path
    // cannot be opened (Missing() then tells which).
    bool Acquire(const QString& path);
    void Release();
    bool Held() const { return FHandle >= 0; }
    bool Missing() const { return FMissing; }

private:
    int FHandle = -1;
    bool FMissing = false;
};
