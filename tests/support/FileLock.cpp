/*
 * Holds an exclusive flock on a file, created with owner-only permissions if missing, for the
 * object's lifetime.
 */
#include "support/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testing_support {

FileLock::FileLock(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    // If flock fails, the descriptor is closed and fd_ becomes -1, so held() reports false.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing releases the lock
}

}  // namespace testing_support
