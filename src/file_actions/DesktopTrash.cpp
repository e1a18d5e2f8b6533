#include "file_actions/DesktopTrash.h"

#include "panes/Rename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

#include <filesystem>

namespace file_actions {

namespace {

const QString kFiles = QStringLiteral("files");
const QString kInfo = QStringLiteral("info");

// The trashes an item of the folder may go to, as the system's trash move
// chooses them: the home's trash, where its data folder is (the place the
// standard paths give for shared data, so it follows their test mode
// too), and the two per-user trashes of the folder's mount.
QStringList trashesFor(const QString& folder)
{
    const QString uid = QString::number(::getuid());
    QStringList trashes{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash")};
    const QStorageInfo mount(folder);
    if (mount.isValid())
        trashes << mount.rootPath() + QStringLiteral("/.Trash/") + uid << mount.rootPath() + QStringLiteral("/.Trash-") + uid;
    for (QString& trash : trashes)
        trash = QDir::cleanPath(trash);
    return trashes;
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
    QFile::remove(QFileInfo(moved.path()).path() + QLatin1Char('/') + kInfo + QLatin1Char('/') + moved.fileName() +
                  QStringLiteral(".trashinfo"));
    return {};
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
    std::error_code error;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), error);
    return error;
}

}  // namespace file_actions
