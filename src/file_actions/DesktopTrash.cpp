#include "file_actions/DesktopTrash.h"

#include "file_actions/DesktopMove.h"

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
const QString kInfoEnding = QStringLiteral(".trashinfo");

// The user's data folder: the place the standard paths give for shared
// data (so it follows their test mode too), but "~/.local/share" where that
// is relative: a relative XDG_DATA_HOME counts as not set.
QString dataFolder()
{
    const QString given = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::isAbsolutePath(given) ? given : QDir::homePath() + QStringLiteral("/.local/share");
}

// The home's trash: in the user's data folder.
QString homeTrash()
{
    return QDir::cleanPath(dataFolder() + QStringLiteral("/Trash"));
}

// The two per-user trashes at the top of a mount: the user's folder in the
// mount's shared ".Trash", and the mount's ".Trash-<uid>".
QStringList topTrashes(const QString& root)
{
    const QString uid = QString::number(::getuid());
    return {QDir::cleanPath(root + QStringLiteral("/.Trash/") + uid), QDir::cleanPath(root + QStringLiteral("/.Trash-") + uid)};
}

// An item's place in the trash's files folder, and its information file.
QString fileIn(const QString& trash, const QString& name)
{
    return trash + QLatin1Char('/') + kFiles + QLatin1Char('/') + name;
}
QString infoFileIn(const QString& trash, const QString& name)
{
    return trash + QLatin1Char('/') + kInfo + QLatin1Char('/') + name + kInfoEnding;
}

// The longest name, in bytes, the file system of the folder takes: 255
// where it does not say.
qsizetype nameLimit(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

// The name (in the file system's encoding) cut to at most `room` bytes
// where it is longer: its end kept, its part before the extension
// shortened, never within a character. Empty where nothing fits.
QByteArray shortened(const QByteArray& name, qsizetype room)
{
    if (name.size() <= room)
        return name;
    // The extension is kept where it leaves room for a character (up to 4
    // bytes) before it.
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray extension = dot > 0 && name.size() - dot + 4 <= room ? name.mid(dot) : QByteArray();
    qsizetype cut = room - extension.size();
    while (cut > 0 && (static_cast<uchar>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return cut > 0 ? name.left(cut) + extension : QByteArray();
}

bool isThere(const QFileInfo& item)
{
    return item.exists() || item.isSymLink();
}

// The item at the path as it stands: a link itself, never what it leads to.
std::optional<struct stat> standing(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// What a folder of a trash must be for the trash to be used.
enum class FolderRule {
    AFolder,        // a folder, or a link to one (the home's trash)
    ARealFolder,    // a folder, never a link
    TheUsersOwn,    // a real folder the user owns
    TheUsersAlone,  // a real folder the user owns, closed to group and others
};

// A folder at the path, made (for the user alone) where there is none;
// true when what stands there then meets the rule.
bool madeFolder(const QString& path, FolderRule rule)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (rule == FolderRule::AFolder)
        return QFileInfo(path).isDir();
    const std::optional<struct stat> st = standing(path);
    return st && S_ISDIR(st->st_mode) && (rule == FolderRule::ARealFolder || st->st_uid == ::getuid()) &&
           (rule != FolderRule::TheUsersAlone || (st->st_mode & 077) == 0);
}

// A trash ready to take an item: its folder, with "files" and "info" in it,
// and the folder its information files give the item's place from (empty:
// they give it whole).
struct Trash {
    QString folder;
    QString placesFrom;
};

// The trash for an item of the folder, made where it is missing, as the
// desktop's trash is laid out: the home's trash for a folder on the file
// system of the user's data folder; elsewhere a per-user trash at the top
// of the folder's mount that is the user's own, each folder of it seen by
// lstat (never through a link): the user's folder in the mount's shared
// ".Trash" when that is a real folder with the sticky bit and the user's
// folder in it is the user's; else the mount's ".Trash-<uid>" when it is
// the user's and closed to everyone else. Their "files" and "info" are
// real folders. Nothing where none can be made: a trash that is not the
// user's own gets nothing written into it.
std::optional<Trash> trashToMake(const QString& folder)
{
    // A home that has no data folder yet gets one, as its trash lies in it.
    const QString dataPath = dataFolder();
    QDir().mkpath(dataPath);
    struct stat data {};
    struct stat place {};
    if (::stat(QFile::encodeName(dataPath).constData(), &data) != 0 ||
        ::stat(QFile::encodeName(folder).constData(), &place) != 0)
        return std::nullopt;
    QList<std::pair<QString, FolderRule>> candidates;
    QString placesFrom;
    FolderRule inside = FolderRule::AFolder;
    if (place.st_dev == data.st_dev) {
        candidates.append({homeTrash(), FolderRule::AFolder});
    } else {
        const QStorageInfo mount(folder);
        if (!mount.isValid())
            return std::nullopt;
        placesFrom = mount.rootPath();
        inside = FolderRule::ARealFolder;
        const QStringList top = topTrashes(placesFrom);
        const std::optional<struct stat> shared = standing(placesFrom + QStringLiteral("/.Trash"));
        if (shared && S_ISDIR(shared->st_mode) && (shared->st_mode & S_ISVTX))
            candidates.append({top.first(), FolderRule::TheUsersOwn});
        candidates.append({top.last(), FolderRule::TheUsersAlone});
    }
    for (const auto& [trash, rule] : candidates) {
        if (madeFolder(trash, rule) && madeFolder(QDir(trash).filePath(kFiles), inside) &&
            madeFolder(QDir(trash).filePath(kInfo), inside))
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

// The item itself (a link included, never what it leads to) goes into the
// trash of its folder: under its own name, or where that is taken in
// "files" or "info" the first free of "<name>-0001", "<name>-0002" ...; the
// name shortened where it, its number and ".trashinfo" would be longer than
// the trash's file system takes (its information file keeps the place
// whole). The information file is made first (never over another), and
// goes again when the item cannot be moved. False when the item stayed:
// where there is no trash, or its information file cannot be made (a trash
// the user may not write into), or the move fails.
//
// Qt's trash move is not used: where the information file cannot be made
// for another reason than a taken name, it tries name after name for ever.
bool moveIntoTrash(const QString& path)
{
    const QFileInfo item(path);
    const std::optional<Trash> trash = trashToMake(item.absolutePath());
    if (!trash)
        return false;
    const QByteArray info = trashInfo(*trash, QDir::cleanPath(item.absoluteFilePath()));
    const QByteArray ownName = QFile::encodeName(item.fileName());
    const qsizetype room = nameLimit(QDir(trash->folder).filePath(kInfo)) - QFile::encodeName(kInfoEnding).size();
    for (int counter = 0;; ++counter) {
        const QByteArray number = counter == 0 ? QByteArray() : '-' + QByteArray::number(counter).rightJustified(4, '0');
        const QByteArray fitting = shortened(ownName, room - number.size());
        if (fitting.isEmpty())
            return false;
        const QString name = QFile::decodeName(fitting + number);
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
        if (::close(fd) == 0 && written && renameWithoutReplacing(path, trashed) == 0)
            return true;
        QFile::remove(infoPath);
        return false;
    }
}

}  // namespace

std::error_code discardDesktopItem(const QString& path)
{
    if (moveIntoTrash(path))
        return {};
    std::error_code error;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), error);
    return error;
}

}  // namespace file_actions
