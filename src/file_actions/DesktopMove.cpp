#include "file_actions/DesktopMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace file_actions {

namespace {

// The link's errors that say the file system makes no second name at all
// (FAT and exFAT, and many FUSE and network file systems, say EPERM).
bool noSecondNames(int code)
{
    return code == EPERM || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

// True where the new name differs from the old one in its folder only by
// letter case and no item of the folder is spelled exactly as the new name:
// what stands at the new name is then the item itself, seen by a file
// system that ignores letter case (FAT, exFAT).
bool onlyTheCaseChanges(const QString& oldPath, const QString& newPath)
{
    const QFileInfo before(oldPath);
    const QFileInfo after(newPath);
    if (before.absolutePath() != after.absolutePath() || before.fileName() == after.fileName() ||
        before.fileName().compare(after.fileName(), Qt::CaseInsensitive) != 0)
        return false;
    const QStringList items = QDir(after.absolutePath())
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return !items.contains(after.fileName()) && items.contains(before.fileName());
}

}  // namespace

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
    const QByteArray from = QFile::encodeName(oldPath);
    const QByteArray to = QFile::encodeName(newPath);
    const int code = moveWithoutReplacing(AT_FDCWD, from, AT_FDCWD, to);
    // A new spelling of the same name on a disk that ignores letter case.
    if (code == EEXIST && onlyTheCaseChanges(oldPath, newPath))
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    return code;
}

}  // namespace file_actions
