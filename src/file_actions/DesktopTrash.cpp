#include "file_actions/DesktopTrash.h"

#include "file_actions/DesktopMove.h"
#include "file_actions/OpenFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace file_actions {

namespace {

const QByteArray kInfoEnding = QByteArrayLiteral(".trashinfo");

// The user's data folder: the place the standard paths give for shared
// data (so it follows their test mode too), but "~/.local/share" where that
// is relative: a relative XDG_DATA_HOME counts as not set. None (empty)
// where the home is no whole path either: nothing is made relative to the
// working folder.
QString dataFolder()
{
    const QString given = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isAbsolutePath(given))
        return given;
    const QString home = QDir::homePath();
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.local/share") : QString();
}

// The folder at the whole path, and every folder missing on its way, made
// for the user alone, as the data folders are meant to be; false where it
// cannot be had.
bool makeForTheUserAlone(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat st {};
    for (qsizetype end = path.indexOf('/', 1);; end = path.indexOf('/', end + 1)) {
        const QByteArray way = end < 0 ? path : path.left(end);
        if (::stat(way.constData(), &st) != 0 && ::mkdir(way.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end < 0)
            break;
    }
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The home's trash: in the user's data folder.
QString homeTrash()
{
    return QDir::cleanPath(dataFolder() + QStringLiteral("/Trash"));
}

// The longest name, in bytes, the file system of the open folder takes, at
// most 255: the kernel's FAT and exFAT say 1530 (255 characters of up to six
// bytes) but take 255 characters, which 255 bytes never exceed.
qsizetype nameLimit(int folder)
{
    constexpr qsizetype kMost = 255;
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? std::min<qsizetype>(limit, kMost) : kMost;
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

// Folders the delete made for a trash, taken away again (those still empty)
// unless the trash is taken into use: a trash folder made and then refused
// is not left behind.
class MadeFolders {
public:
    MadeFolders() = default;
    ~MadeFolders()
    {
        for (auto made = made_.rbegin(); made != made_.rend(); ++made)
            ::unlinkat(made->in ? made->in.fd() : AT_FDCWD, made->name.constData(), AT_REMOVEDIR);
    }
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    // The folder of that name made in the open folder `in` (AT_FDCWD for a
    // whole path): the folder `in` is held open till then.
    void add(int in, const QByteArray& name)
    {
        OpenFolder held(in == AT_FDCWD ? -1 : ::fcntl(in, F_DUPFD_CLOEXEC, 0));
        if (in == AT_FDCWD || held)
            made_.push_back({std::move(held), name});
    }
    void keep() { made_.clear(); }

private:
    struct Made {
        OpenFolder in;  // none: the name is a whole path
        QByteArray name;
    };
    std::vector<Made> made_;
};

// What an opened folder of a trash must be. Group and other bits are not
// asked: FAT and exFAT disks cannot set them.
enum class Rule {
    TheUsersOwn,   // the user's, who may read, write and search it
    SharedSticky,  // a mount's shared ".Trash": with the sticky bit, whoever's it is
};

// How a folder is opened: to be listed, or to be searched alone. Nothing in
// a mount's top or its shared ".Trash" is listed, so one that others may
// enter but not list (0711, 1733) still holds the user's trash.
constexpr int kToList = O_RDONLY;
constexpr int kToSearch = O_PATH;

// Whether a link at the folder's own name is followed on the way in.
enum class AtItsName { LinkFollowed, NoLink };

// The folder of that name in the open folder `in` (AT_FDCWD for a whole
// path), opened and checked on what was opened; nothing where it fails.
// Where `made` is given, a missing folder is made for the user alone and
// recorded there.
OpenFolder checkedFolder(int in, const QByteArray& name, Rule rule, AtItsName link, MadeFolders* made)
{
    // A folder that is there already may be in one the user cannot write
    // into: whether it is there, the open tells.
    if (made && ::mkdirat(in, name.constData(), 0700) == 0)
        made->add(in, name);
    const int flags = (rule == Rule::SharedSticky ? kToSearch : kToList) | O_DIRECTORY | O_CLOEXEC |
                      (link == AtItsName::NoLink ? O_NOFOLLOW : 0);
    OpenFolder folder(::openat(in, name.constData(), flags));
    struct stat st {};
    if (!folder || ::fstat(folder.fd(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const bool meets = rule == Rule::SharedSticky
                           ? (st.st_mode & S_ISVTX) != 0
                           : st.st_uid == ::getuid() && (st.st_mode & S_IRWXU) == S_IRWXU;
    return meets ? std::move(folder) : OpenFolder();
}

// A trash ready to take an item: its "files" and "info" folders, open and
// checked, and the folder its information files give the item's place from
// (empty: they give it whole).
struct Trash {
    OpenFolder files;
    OpenFolder info;
    QByteArray placesFrom;
};

// The trash of that name in the open folder `in`, and its "files" and
// "info", each made where missing, opened and checked. Nothing where one
// fails, and what was made for it goes again.
std::optional<Trash> trashIn(int in, const QByteArray& name, Rule rule, AtItsName link, const QByteArray& placesFrom)
{
    MadeFolders made;
    const OpenFolder trash = checkedFolder(in, name, rule, link, &made);
    if (!trash)
        return std::nullopt;
    OpenFolder files = checkedFolder(trash.fd(), "files", Rule::TheUsersOwn, AtItsName::NoLink, &made);
    if (!files)
        return std::nullopt;
    OpenFolder info = checkedFolder(trash.fd(), "info", Rule::TheUsersOwn, AtItsName::NoLink, &made);
    if (!info)
        return std::nullopt;
    made.keep();
    return Trash{std::move(files), std::move(info), placesFrom};
}

// Runs between a trash's checks and its first use; set by tests alone.
std::function<void()>& afterChecks()
{
    static std::function<void()> step;
    return step;
}

// Where a folder lies: its file system and the mount it is seen through. A
// rename never leaves either, and a second mount of a disk or a btrfs
// subvolume is a place of its own. With it, what the folder is and whose.
struct Site {
    dev_t device = 0;
    std::optional<quint64> mount;  // where the system tells it
    bool folder = false;
    uid_t owner = 0;

    bool sameAs(const Site& other) const
    {
        return device == other.device && (!mount || !other.mount || *mount == *other.mount);
    }
};

// The site of the path in the open folder `in` (the open folder itself for
// an empty path); a link at the path is followed unless told otherwise.
// Nothing where it cannot be looked at, and the system's error code in
// `error` where asked. Where the system tells no mount (kernels before 5.8,
// sandboxes that refuse statx), the file system alone is compared.
std::optional<Site> siteOf(int in, const QByteArray& path, int flags = 0, int* error = nullptr)
{
    flags |= path.isEmpty() ? AT_EMPTY_PATH : 0;
    struct statx sx {};
    if (::statx(in, path.constData(), flags, STATX_TYPE | STATX_UID | STATX_MNT_ID, &sx) == 0) {
        Site site{makedev(sx.stx_dev_major, sx.stx_dev_minor), std::nullopt, S_ISDIR(sx.stx_mode), sx.stx_uid};
        if (sx.stx_mask & STATX_MNT_ID)
            site.mount = sx.stx_mnt_id;
        return site;
    }
    struct stat st {};
    if ((errno == ENOSYS || errno == EPERM) && ::fstatat(in, path.constData(), &st, flags) == 0)
        return Site{st.st_dev, std::nullopt, S_ISDIR(st.st_mode), st.st_uid};
    if (error)
        *error = errno;
    return std::nullopt;
}

std::optional<Site> siteOf(const QString& path, int flags = 0, int* error = nullptr)
{
    const QByteArray encoded = QFile::encodeName(path);
    return siteOf(AT_FDCWD, encoded, flags, error);
}

// The nearest folder on the way to the path that is there (the path itself
// where it is there), its links followed; nothing where a file stands on
// the way or the way cannot be searched.
std::optional<Site> nearestOnTheWay(const QString& path)
{
    for (QString way = path;; way = QFileInfo(way).path()) {
        int error = 0;
        if (std::optional<Site> site = siteOf(way, 0, &error))
            return site->folder ? site : std::nullopt;
        if ((error != ENOENT && error != ENOTDIR) || QFileInfo(way).isRoot())
            return std::nullopt;
    }
}

// Where the home's trash lies, its links resolved; where it is not there
// yet, where it would be made: the nearest folder on its way that is there.
// Nothing where it cannot be had: a link at its place leads nowhere (onto a
// disk not plugged in), a file stands on its way, or the way cannot be
// searched; nor where it would not be the user's own: where the data
// folder (while it is not there, the nearest folder on its way) or a trash
// folder already there is another user's, as for a program run as root
// with a user's HOME (or after one that made it). Run as root, the home the
// data folder lies in counts too: root makes nothing in a user's home, even
// where an earlier run left root's data folders there. An ordinary user's
// own data folder counts in a home of root's (an account its keeper locked).
// The home's trash is then out of the question.
std::optional<Site> homeTrashSite()
{
    const auto usersOwn = [](const std::optional<Site>& site) { return site && site->owner == ::getuid(); };
    const QString data = QDir::cleanPath(dataFolder());
    if (data.isEmpty())
        return std::nullopt;
    const std::optional<Site> way = nearestOnTheWay(data);
    const QString home = QDir::cleanPath(QDir::homePath());
    const bool inAnothersHome =
        ::getuid() == 0 && data.startsWith(home + QLatin1Char('/')) && !usersOwn(siteOf(home));
    if (!usersOwn(way) || inAnothersHome)
        return std::nullopt;
    const QString trash = homeTrash();
    if (std::optional<Site> site = siteOf(trash))
        return usersOwn(site) ? site : std::nullopt;
    if (siteOf(trash, AT_SYMLINK_NOFOLLOW))
        return std::nullopt;
    return way;
}

// The folder a whole path lies in: all before its last "/"; "/" for "/"
// itself and for what lies in it.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The top of the folder's own file system within its mount: from the folder
// (its links resolved) upwards while the folder above lies on the same site.
QByteArray fileSystemTop(const QByteArray& folder, const Site& site)
{
    QByteArray top = folder;
    for (QByteArray above = folderOf(top); above != top; above = folderOf(top)) {
        const std::optional<Site> aboveSite = siteOf(AT_FDCWD, above);
        if (!aboveSite || !aboveSite->sameAs(site))
            break;
        top = above;
    }
    return top;
}

// The trash for an item of the folder (its links resolved), made where it
// is missing, as the desktop's trash is laid out, on the folder's own site,
// as a rename never leaves it: the home's trash where it lies there (a home
// whose data folder cannot be made has none); elsewhere a per-user trash at
// the top of the folder's file system within its mount: the user's folder
// in the shared ".Trash" there when that is a real folder with the sticky
// bit, else ".Trash-<uid>". Each folder is opened once, never through a
// link (but for the home's trash, in the user's own data folder), and
// counts only as the user's own; "files" and "info" too. Nothing where none
// passes: a trash that is not the user's own gets nothing written into it.
std::optional<Trash> trashToMake(const QByteArray& folder, const Site& site)
{
    if (const std::optional<Site> home = homeTrashSite(); home && home->sameAs(site) && makeForTheUserAlone(dataFolder())) {
        return trashIn(AT_FDCWD, QFile::encodeName(homeTrash()), Rule::TheUsersOwn, AtItsName::LinkFollowed, {});
    }
    const QByteArray top = fileSystemTop(folder, site);
    const OpenFolder topFolder(::open(top.constData(), kToSearch | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const std::optional<Site> topSite = topFolder ? siteOf(topFolder.fd(), {}) : std::nullopt;
    if (!topSite || !topSite->sameAs(site))
        return std::nullopt;
    const QByteArray uid = QByteArray::number(::getuid());
    const OpenFolder shared = checkedFolder(topFolder.fd(), ".Trash", Rule::SharedSticky, AtItsName::NoLink, nullptr);
    if (shared) {
        if (std::optional<Trash> trash = trashIn(shared.fd(), uid, Rule::TheUsersOwn, AtItsName::NoLink, top))
            return trash;
    }
    return trashIn(topFolder.fd(), ".Trash-" + uid, Rule::TheUsersOwn, AtItsName::NoLink, top);
}

// The item's place as its information file gives it, as the disk spells
// it: whole in the home's trash, as the item was reached; in a per-mount
// trash from the mount's top where the item's real folder (its links
// resolved) lies below it (never with ".."), else whole.
QByteArray placeOf(const Trash& trash, const QFileInfo& item, const QByteArray& realFolder, const QByteArray& name)
{
    if (trash.placesFrom.isEmpty())
        return QFile::encodeName(QDir::cleanPath(item.absoluteFilePath()));
    const QByteArray real = (realFolder.endsWith('/') ? realFolder : realFolder + '/') + name;
    const QByteArray top = trash.placesFrom.endsWith('/') ? trash.placesFrom : trash.placesFrom + '/';
    return real.startsWith(top) ? real.mid(top.size()) : real;
}

// The information file of an item trashed from the place: the place
// percent-encoded and the local time of the delete.
QByteArray trashInfo(const QByteArray& place)
{
    return "[Trash Info]\nPath=" + place.toPercentEncoding("/") + "\nDeletionDate=" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")).toUtf8() + '\n';
}

// What became of an item given to the trash: it went in, or no trash of its
// site can take it, or its folder could not be looked at (the system's
// error code with it), which leaves the item where it is.
struct TrashMove {
    enum Kind { Taken, NoTrash, Unseen } kind;
    int error = 0;
};

// The item itself (a link included, never what it leads to) goes into the
// trash of its folder: under its own name, or where that is taken in
// "files" or "info" the first free of "<name>-0001", "<name>-0002" ...; the
// name shortened where it, its number and ".trashinfo" would be longer than
// the trash's file system takes (its information file keeps the place
// whole). The information file is made first (never over another), which
// claims the name, and goes again when the item cannot be moved. NoTrash
// where there is none, or its information file cannot be made (a trash the
// user may not write into), or the move fails.
//
// Qt's trash move is not used: where the information file cannot be made
// for another reason than a taken name, it tries name after name for ever.
TrashMove moveIntoTrash(const QString& path)
{
    const QFileInfo item(path);
    // The item's real folder as the disk spells it: a folder reached
    // through a link may have a name that is not UTF-8.
    const std::unique_ptr<char, decltype(&::free)> resolved(
        ::realpath(QFile::encodeName(item.absolutePath()).constData(), nullptr), &::free);
    if (!resolved)
        return {TrashMove::Unseen, errno};
    const QByteArray realFolder(resolved.get());
    int error = 0;
    const std::optional<Site> site = siteOf(AT_FDCWD, realFolder, 0, &error);
    if (!site)
        return {TrashMove::Unseen, error};
    const std::optional<Trash> trash = trashToMake(realFolder, *site);
    if (!trash)
        return {TrashMove::NoTrash};
    if (afterChecks())
        afterChecks()();
    const QByteArray ownName = QFile::encodeName(item.fileName());
    const QByteArray info = trashInfo(placeOf(*trash, item, realFolder, ownName));
    const QByteArray itemPath = QFile::encodeName(path);
    const qsizetype room = nameLimit(trash->info.fd()) - kInfoEnding.size();
    for (int counter = 0;; ++counter) {
        const QByteArray number = counter == 0 ? QByteArray() : '-' + QByteArray::number(counter).rightJustified(4, '0');
        const QByteArray fitting = shortened(ownName, room - number.size());
        if (fitting.isEmpty())
            return {TrashMove::NoTrash};
        const QByteArray name = fitting + number;
        struct stat standing {};
        if (::fstatat(trash->files.fd(), name.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return {TrashMove::NoTrash};
        const QByteArray infoName = name + kInfoEnding;
        const int fd = ::openat(trash->info.fd(), infoName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {TrashMove::NoTrash};
        const bool written = ::write(fd, info.constData(), info.size()) == info.size();
        const int moved = ::close(fd) == 0 && written
                              ? moveWithoutReplacing(AT_FDCWD, itemPath, trash->files.fd(), name)
                              : EIO;
        if (moved == 0)
            return {TrashMove::Taken};
        ::unlinkat(trash->info.fd(), infoName.constData(), 0);
        // An item that came to stand at the name meanwhile keeps it.
        if (moved != EEXIST)
            return {TrashMove::NoTrash};
    }
}

}  // namespace

void setAfterTrashChecks(std::function<void()> step)
{
    afterChecks() = std::move(step);
}

std::error_code discardDesktopItem(const QString& path)
{
    // Removed for good only once the trash of the item's site was found
    // unable to take it.
    const TrashMove move = moveIntoTrash(path);
    if (move.kind == TrashMove::Taken)
        return {};
    if (move.kind == TrashMove::Unseen)
        return std::error_code(move.error, std::generic_category());
    std::error_code error;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), error);
    return error;
}

}  // namespace file_actions
