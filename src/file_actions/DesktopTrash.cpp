#include "file_actions/DesktopTrash.h"

#include "panes/Rename.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace file_actions {

namespace {

const QString kFiles = QStringLiteral("files");
const QString kInfo = QStringLiteral("info");

// The home's trash: in the user's data folder (the place the standard
// paths give for shared data, so it follows their test mode too).
QString homeTrash()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"));
}

// The two per-user trashes at the top of a mount: the user's folder in the
// mount's shared ".Trash", and the mount's ".Trash-<uid>".
QStringList topTrashes(const QString& root)
{
    const QString uid = QString::number(::getuid());
    return {QDir::cleanPath(root + QStringLiteral("/.Trash/") + uid), QDir::cleanPath(root + QStringLiteral("/.Trash-") + uid)};
}

// The trashes an item of the folder may go to, as the system's trash move
// chooses them: the home's trash and the per-user trashes of the folder's
// mount.
QStringList trashesFor(const QString& folder)
{
    QStringList trashes{homeTrash()};
    const QStorageInfo mount(folder);
    if (mount.isValid())
        trashes << topTrashes(mount.rootPath());
    return trashes;
}

// An item's place in the trash's files folder, and its information file.
QString fileIn(const QString& trash, const QString& name)
{
    return trash + QLatin1Char('/') + kFiles + QLatin1Char('/') + name;
}
QString infoFileIn(const QString& trash, const QString& name)
{
    return trash + QLatin1Char('/') + kInfo + QLatin1Char('/') + name + QStringLiteral(".trashinfo");
}

bool isThere(const QFileInfo& item)
{
    return item.exists() || item.isSymLink();
}

// What the system's trash move may leave in the working folder. Where it
// cannot make the home's trash, that move takes the working folder for the
// trash: it makes "files" and "info" there, moves the item into "files",
// writes its information file into "info", and reports the item's new
// place relative to the working folder.
class WorkingFolderTrash {
public:
    WorkingFolderTrash()
        : folder_(QDir::currentPath()),
          hadFiles_(isThere(QFileInfo(folder_, kFiles))),
          hadInfo_(isThere(QFileInfo(folder_, kInfo)))
    {
    }

    // The absolute path of a place the move reported.
    QString absolute(const QString& reported) const { return QDir::cleanPath(QDir(folder_).absoluteFilePath(reported)); }

    // The "files" and "info" folders the move made here go again, as long
    // as they hold nothing.
    void clearUp() const
    {
        QDir folder(folder_);
        if (!hadFiles_)
            folder.rmdir(kFiles);
        if (!hadInfo_)
            folder.rmdir(kInfo);
    }

private:
    QString folder_;
    bool hadFiles_;
    bool hadInfo_;
};

// Puts an item back where it was, from a place outside any trash where a
// move put it, without replacing anything that took its name meanwhile;
// then the information file the move wrote for it goes: the one of the same
// name in the "info" folder beside its "files" folder.
std::error_code putBack(const QString& from, const QString& to)
{
    if (const int code = panes::renameWithoutReplacing(from, to); code != 0)
        return {code, std::generic_category()};
    const QFileInfo moved(from);
    QFile::remove(infoFileIn(QFileInfo(moved.path()).path(), moved.fileName()));
    return {};
}

// A folder at the path, made (for the user alone) where there is none.
bool madeFolder(const QString& path)
{
    return (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST) && QFileInfo(path).isDir();
}

// A trash ready to take an item: its folder, with "files" and "info" in it,
// and the folder its information files give the item's place from (empty:
// they give it whole).
struct Trash {
    QString folder;
    QString placesFrom;
};

// The trash the system's trash move uses for an item of the folder, made
// where it is missing: the home's trash for a folder on the file system of
// the user's data folder; elsewhere a per-user trash at the top of the
// folder's mount, in its shared ".Trash" when that is a real folder (no
// link) with the sticky bit, else its ".Trash-<uid>". Nothing where none
// can be made.
std::optional<Trash> trashToMake(const QString& folder)
{
    struct stat data {};
    struct stat place {};
    if (::stat(QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).constData(),
               &data) != 0 ||
        ::stat(QFile::encodeName(folder).constData(), &place) != 0)
        return std::nullopt;
    QStringList candidates;
    QString placesFrom;
    if (place.st_dev == data.st_dev) {
        candidates << homeTrash();
    } else {
        const QStorageInfo mount(folder);
        if (!mount.isValid())
            return std::nullopt;
        placesFrom = mount.rootPath();
        const QStringList top = topTrashes(placesFrom);
        struct stat shared {};
        if (::lstat(QFile::encodeName(placesFrom + QStringLiteral("/.Trash")).constData(), &shared) == 0 &&
            S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX))
            candidates << top.first();
        candidates << top.last();
    }
    for (const QString& trash : candidates) {
        if (madeFolder(trash) && madeFolder(QDir(trash).filePath(kFiles)) && madeFolder(QDir(trash).filePath(kInfo)))
            return Trash{trash, placesFrom};
    }
    return std::nullopt;
}

// The information file of an item trashed from the place: the place
// percent-encoded (given from the trash's base, where it has one) and the
// local time of the delete.
QByteArray trashInfo(const Trash& trash, const QString& place)
{
    const QString given = trash.placesFrom.isEmpty() ? place : QDir(trash.placesFrom).relativeFilePath(place);
    return "[Trash Info]\nPath=" + QFile::encodeName(given).toPercentEncoding("/") + "\nDeletionDate=" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")).toUtf8() + '\n';
}

// The system's trash move looks through a link and refuses one that leads
// nowhere; such a link itself goes into the trash that move would have
// used, as it would: under its own name, or where that is taken in "files"
// or "info" the first free of "<name>-0001", "<name>-0002" ...; its
// information file is made first (never over another), and goes again
// when the link cannot be moved. False when the link stayed.
bool moveLinkIntoTrash(const QString& path)
{
    const QFileInfo link(path);
    const std::optional<Trash> trash = trashToMake(link.absolutePath());
    if (!trash)
        return false;
    const QByteArray info = trashInfo(*trash, QDir::cleanPath(link.absoluteFilePath()));
    for (int counter = 0;; ++counter) {
        const QString name = counter == 0 ? link.fileName()
                                          : link.fileName() + QStringLiteral("-%1").arg(counter, 4, 10, QLatin1Char('0'));
        const QString trashed = fileIn(trash->folder, name);
        if (isThere(QFileInfo(trashed)))
            continue;
        const QString infoPath = infoFileIn(trash->folder, name);
        const int fd = ::open(QFile::encodeName(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        const bool written = ::write(fd, info.constData(), info.size()) == info.size();
        if (::close(fd) == 0 && written && panes::renameWithoutReplacing(path, trashed) == 0)
            return true;
        QFile::remove(infoPath);
        return false;
    }
}

}  // namespace

bool liesInTrashFiles(const QString& trashed, const QString& folder)
{
    if (!QDir::isAbsolutePath(trashed))
        return false;
    const QFileInfo files(QFileInfo(QDir::cleanPath(trashed)).path());
    return files.fileName() == kFiles && trashesFor(folder).contains(files.path());
}

bool systemTrashMove(const QString& path, QString* pathInTrash)
{
    return QFile::moveToTrash(path, pathInTrash);
}

std::error_code discardDesktopItem(const QString& path, TrashMove move)
{
    const WorkingFolderTrash working;
    QString trashed;
    const bool moved = move(path, &trashed);
    if (moved && liesInTrashFiles(trashed, QFileInfo(path).absolutePath()))
        return {};
    // Anywhere else the item comes back first: should that fail, it stays
    // where it is, and the delete fails.
    if (moved) {
        if (const std::error_code error = putBack(working.absolute(trashed), path))
            return error;
    }
    working.clearUp();
    if (const QFileInfo item(path); item.isSymLink() && !item.exists() && moveLinkIntoTrash(path))
        return {};
    std::error_code error;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), error);
    return error;
}

}  // namespace file_actions
