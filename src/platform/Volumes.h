#pragma once
// The desktop computer's own disks: the mounted volumes, the folder each of
// them opens in a pane, and the listing of a folder.
//
// How a volume becomes a folder depends on the platform, and is one of three
// forms:
//   MountPoints  Linux: a volume is its mount point. The pane moves to the
//                mount point; a stored folder belongs to the one volume whose
//                mount point is its longest leading path.
//   MacVolumes   macOS: a volume is "/Volumes/" + its name; a stored folder
//                belongs to every volume whose name occurs in it.
//   DriveNames   Windows: a volume's name is its root ("C:\"); a stored
//                folder belongs to every volume whose name occurs in it.

#include <QList>
#include <QString>

#include <optional>

namespace platform {

struct Volume {
    QString name;  // what the volume popups show
    QString root;  // where it is mounted
};

// One item of a folder: a file or a folder inside it.
struct FolderItem {
    QString name;
    bool isFolder = false;
};

enum class VolumeForm { MountPoints, MacVolumes, DriveNames };

// The mounted volumes, the folder a new preferences file points the panes
// at, and the folders on them.
class Volumes {
public:
    virtual ~Volumes() = default;
    virtual QList<Volume> list() const = 0;
    // The default folder of the Unix-family edition.
    virtual QString defaultFolder() const = 0;
    virtual VolumeForm form() const = 0;

    // The items of the folder a path names, in the order the file system
    // lists them (no sorting), names beginning with "." included; nothing
    // when the path names no folder. An empty path names no folder.
    virtual std::optional<QList<FolderItem>> folderItems(const QString& path) const;

    // The folder a pane moves to when the volume is chosen.
    QString folderOf(const Volume& volume) const;
    // The folder a pane without a folder starts in on the volume: the
    // volume's users folder ("/Volumes/<name>/users" on macOS, the home
    // folders on Linux, the volume itself on Windows).
    QString startFolderOn(const Volume& volume) const;
    // The positions in `volumes` of the volumes a stored folder path belongs
    // to, in the order the volume popup selects them.
    QList<qsizetype> volumesOf(const QList<Volume>& volumes, const QString& path) const;
};

// The mounted file systems of a Linux desktop: real, ready ones only.
class RealVolumes : public Volumes {
public:
    QList<Volume> list() const override;
    QString defaultFolder() const override;
    VolumeForm form() const override;
};

}  // namespace platform
