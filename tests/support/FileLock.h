#pragma once
// An exclusive lock on a file, held for a scope: it orders test processes
// that ctest runs side by side where they share something of the machine's.

#include <QString>

namespace testing_support {

class FileLock {
public:
    // Waits until the lock is had; the file is made where it is missing.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace testing_support
