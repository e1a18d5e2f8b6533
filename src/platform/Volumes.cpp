/*
 * Lists folders and maps volumes to folders by platform form: folderOf, startFolderOn and
 * volumesOf each branch on the form() the subclass gives. RealVolumes filters Qt's mounted volumes
 * and picks its form when it is compiled.
 */
#include "platform/Volumes.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

// True when the mount point is the path itself or one of its leading folders.
bool mountPointHolds(const QString& root, const QString& path)
{
    if (root.isEmpty() || !path.startsWith(root))
        return false;
    // The character after root must be a separator, so "/mnt" holds "/mnt/usb" but not "/mntx"; a
    // root ending in "/", such as "/", holds every path that starts with it.
    return path.size() == root.size() || root.endsWith(QLatin1Char('/')) || path.at(root.size()) == QLatin1Char('/');
}

}  // namespace

std::optional<QList<FolderItem>> Volumes::folderItems(const QString& path) const
{
    // An empty path, or one that is no directory, gives nullopt, unlike an empty folder, which
    // gives an empty list.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    QList<FolderItem> items;
    // Hidden and System bring in dot names and special files; NoDotAndDotDot keeps "." and ".."
    // out.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        items.append({info.fileName(), info.isDir()});
    }
    return items;
}

QString Volumes::folderOf(const Volume& volume) const
{
    switch (form()) {
    case VolumeForm::MountPoints:
        return volume.root;
    case VolumeForm::MacVolumes:
        return QStringLiteral("/Volumes/") + volume.name;
    case VolumeForm::DriveNames:
        break;
    }
    return volume.name;
}

QString Volumes::startFolderOn(const Volume& volume) const
{
    switch (form()) {
    case VolumeForm::MountPoints:
        // The home folders live on the root file system; another volume
        // has no users folder of its own.
        return volume.root.isEmpty() || volume.root == QLatin1String("/") ? defaultFolder() : volume.root;
    case VolumeForm::MacVolumes:
        return QStringLiteral("/Volumes/") + volume.name + QStringLiteral("/users");
    case VolumeForm::DriveNames:
        break;
    }
    return volume.name;
}

QList<qsizetype> Volumes::volumesOf(const QList<Volume>& volumes, const QString& path) const
{
    QList<qsizetype> found;
    if (form() == VolumeForm::MountPoints) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < volumes.size(); ++i) {
            // The strict comparison keeps the longest holding root, the first one on ties: with
            // "/" and "/home", "/home/a" gives only the index of "/home".
            if (mountPointHolds(volumes[i].root, path) && (best < 0 || volumes[i].root.size() > volumes[best].root.size()))
                best = i;
        }
        if (best >= 0)
            found.append(best);
        return found;
    }
    // In the other forms every volume whose name appears anywhere in the path, ignoring case, is
    // taken in list order, so several can match.
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        if (path.contains(volumes[i].name, Qt::CaseInsensitive))
            found.append(i);
    }
    return found;
}

QList<Volume> RealVolumes::list() const
{
    static const QStringList pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs",
        "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs",
        "binfmt_misc", "autofs", "bpf", "overlay", "squashfs", "nsfs", "ramfs", "efivarfs"};
    QList<Volume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady())
            continue;
        // A pseudo file system type is skipped unless it is mounted at "/", so a root on overlay
        // still shows.
        if (pseudo.contains(QString::fromLatin1(info.fileSystemType())) && info.rootPath() != "/")
            continue;
        QString name = info.displayName();
        // The root volume shows its label, or "/" when it has none.
        if (info.rootPath() == "/")
            name = info.name().isEmpty() ? QStringLiteral("/") : info.name();
        volumes.append({name, info.rootPath()});
    }
    return volumes;
}

QString RealVolumes::defaultFolder() const
{
    return QStringLiteral("/home");
}

VolumeForm RealVolumes::form() const
{
#if defined(Q_OS_MACOS)
    return VolumeForm::MacVolumes;
#elif defined(Q_OS_WIN)
    return VolumeForm::DriveNames;
#else
    return VolumeForm::MountPoints;
#endif
}

}  // namespace platform
