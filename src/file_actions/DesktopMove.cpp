#include "file_actions/DesktopMove.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace file_actions {

// The link's errors that say the file system makes no second name at all
// (FAT and exFAT, and many FUSE and network file systems, say EPERM).
bool noSecondNames(int code)
{
    return code == EPERM || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

int moveWithoutReplacing(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a second name, which
    // never replaces an item, then the old name dropped.
    if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) == 0) {
        if (::unlinkat(fromFolder, from.constData(), 0) == 0)
            return 0;
        const int code = errno;
        ::unlinkat(toFolder, to.constData(), 0);
        return code;
    }
    if (!noSecondNames(errno))
        return errno;
    // Nor a second name: the new name is seen free, never through a link,
    // and the item renamed.
    struct stat standing {};
    if (::fstatat(toFolder, to.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

int renameWithoutReplacing(const QString& oldPath, const QString& newPath)
{
    return moveWithoutReplacing(AT_FDCWD, QFile::encodeName(oldPath), AT_FDCWD, QFile::encodeName(newPath));
}

}  // namespace file_actions
