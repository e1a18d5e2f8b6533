#include "file_actions/DesktopMove.h"

#include "file_actions/OpenFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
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

// True where an item of the open folder is spelled exactly as the name,
// byte for byte, as the disk lists it.
bool listedExactly(int folder, const QByteArray& name)
{
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = own < 0 ? nullptr : ::fdopendir(own);
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    bool listed = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (name == entry->d_name) {
            listed = true;
            break;
        }
    }
    ::closedir(listing);
    return listed;
}

// Moves the item `from` of the open folder to `to` by way of a free name of
// the folder: where the disk matches names its own way (letter case on FAT
// and exFAT, by a table of its own), only the disk can tell whether what it
// finds at `to` is the item itself. Once the item has left its name, a `to`
// that is still taken is another item's: the item goes back to its own name
// and the move is refused with EEXIST.
int moveByWayOfAFreeName(int folder, const QByteArray& from, const QByteArray& to)
{
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        const QByteArray free =
            ".talvoren-rename-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int away = moveWithoutReplacing(folder, from, folder, free);
        if (away == EEXIST)
            continue;
        if (away != 0)
            return away;
        const int moved = moveWithoutReplacing(folder, free, folder, to);
        if (moved == 0)
            return 0;
        // Where even its own name was taken meanwhile, the item stays at
        // the free name, and that is the failure told.
        const int back = moveWithoutReplacing(folder, free, folder, from);
        return back == 0 ? moved : back;
    }
    return EEXIST;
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
    const QFileInfo before(oldPath);
    const QFileInfo after(newPath);
    if (code != EEXIST || before.absolutePath() != after.absolutePath())
        return code;
    // The disk finds the new name taken. Where no item of the folder is
    // spelled so, it matched the name its own way, perhaps to the item
    // itself (a new spelling of its name): the disk decides.
    const QByteArray folderPath = QFile::encodeName(before.absolutePath());
    const OpenFolder folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return errno;
    const QByteArray oldName = QFile::encodeName(before.fileName());
    const QByteArray newName = QFile::encodeName(after.fileName());
    return listedExactly(folder.fd(), newName) ? EEXIST : moveByWayOfAFreeName(folder.fd(), oldName, newName);
}

}  // namespace file_actions
