#include "file_actions/DesktopMove.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace file_actions {

int moveWithoutReplacing(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a second name, which
    // never replaces an item, then the old name dropped.
    if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) != 0)
        return errno;
    if (::unlinkat(fromFolder, from.constData(), 0) != 0) {
        const int code = errno;
        ::unlinkat(toFolder, to.constData(), 0);
        return code;
    }
    return 0;
}

int renameWithoutReplacing(const QString& oldPath, const QString& newPath)
{
    return moveWithoutReplacing(AT_FDCWD, QFile::encodeName(oldPath), AT_FDCWD, QFile::encodeName(newPath));
}

}  // namespace file_actions
