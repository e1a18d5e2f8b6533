// The desktop delete from its three entry points (the single-file delete,
// the context Delete on "Intern HD", a drop on the trash can): the file of
// the row exactly as listed, and the desktop's trash that takes it or, where
// there is none, its removal; nothing is ever left anywhere else.

#include "ContextFixture.h"

#include "file_actions/DesktopTrash.h"
#include "file_actions/OpenFolder.h"
#include "support/FileLock.h"
#include "support/Files.h"
#include "support/RemovableDisks.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace context_testing {
namespace {

using testing_support::fileBytes;

enum class EntryPoint { SingleDelete, ContextDelete, TrashDrop };

const struct {
    const char* name;
    EntryPoint entry;
} kEntryPoints[] = {
    {"the single-file delete", EntryPoint::SingleDelete},
    {"the context Delete", EntryPoint::ContextDelete},
    {"a drop on the trash can", EntryPoint::TrashDrop},
};

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The places a trash move that went wrong writes into: the program's
// working folder and the folder of the test program (the build folder).
// Their items, and below them every item of or in a "files" or "info"
// folder.
QStringList elsewhere()
{
    QStringList items;
    for (const QString& folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        QDirIterator it(folder, kEverything, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(folder).relativeFilePath(it.next());
            const QStringList parts = relative.split(QLatin1Char('/'));
            if (parts.size() == 1 || parts.contains(QStringLiteral("files")) || parts.contains(QStringLiteral("info")))
                items << folder + QLatin1Char('/') + relative;
        }
    }
    items.sort();
    return items;
}

// Every item below a folder, as paths relative to it, sorted.
QStringList everythingBelow(const QString& folder)
{
    QStringList items;
    for (QDirIterator it(folder, kEverything, QDirIterator::Subdirectories); it.hasNext();)
        items << QDir(folder).relativeFilePath(it.next());
    items.sort();
    return items;
}

// A file at the path holding the text; false when it cannot be written.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// The program's working folder on a fresh folder under `base` for the
// scope's life.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& base = QDir::tempPath())
        : dir_(base + QStringLiteral("/talvoren-work-XXXXXX")), previous_(QDir::currentPath())
    {
        EXPECT_TRUE(dir_.isValid());
        EXPECT_TRUE(QDir::setCurrent(dir_.path()));
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

struct DesktopBench : ContextBench {
    // The folder the source pane lists: the bench's own, or the one given.
    explicit DesktopBench(const QString& listed = {}) : folder(listed.isEmpty() ? desk.path() : listed) {}

    QDir folder;
    const QStringList elsewhereBefore = elsewhere();

    void make(const QString& name, const QByteArray& bytes) { testing_support::writeFileBytes(folder.filePath(name), bytes); }
    QStringList items() const
    {
        return folder.entryList(kEverything, QDir::Name);
    }
    QStringList trashed() const { return QDir(env.home.trashFiles()).entryList(kEverything, QDir::Name); }
    // The information file the trash keeps for an item it holds.
    QByteArray trashInfo(const QString& name) const
    {
        return fileBytes(env.home.trashFiles() + "/../info/" + name + ".trashinfo");
    }
    void link(const QString& name, const QString& target)
    {
        std::filesystem::create_symlink(target.toStdString(), folder.filePath(name).toStdString());
    }
    // The source pane lists the folder; the row is the only one selected;
    // the delete runs from the entry point.
    void deleteRow(EntryPoint entry, const QString& row)
    {
        showDesktop(PaneId::Quelle, folder.path());
        ASSERT_TRUE(sourceRows().contains(row)) << sourceRows().join('|').toStdString();
        selectRows({sourceRows().indexOf(row)});
        switch (entry) {
        case EntryPoint::SingleDelete:
            record([&] { w->DoDeleteFileQuelle(); });
            break;
        case EntryPoint::ContextDelete:
            pick("Delete");
            break;
        case EntryPoint::TrashDrop:
            dropOnTrash({row}, true);
            break;
        }
    }
};

TEST(DesktopDeleteName, TheRowsNameIsUsedExactlyAsListed)
{
    const QString crName = QStringLiteral("notes.txt\r");
    for (const auto& e : kEntryPoints) {
        SCOPED_TRACE(e.name);
        DesktopBench b;
        Module1::Language = QStringLiteral("eng");
        b.make("notes.txt", "the notes");
        b.make(crName, "the other file");

        b.deleteRow(e.entry, crName);

        // Its CR is part of the name: refused as any control character is,
        // and the file that only looks like it stays.
        EXPECT_EQ(b.linesStartingWith("box "), QStringList{"box File name not allowed : notes.txt?"});
        EXPECT_EQ(fileBytes(b.folder.filePath("notes.txt")), "the notes");
        EXPECT_EQ(fileBytes(b.folder.filePath(crName)), "the other file");
        EXPECT_TRUE(b.trashed().isEmpty());
        EXPECT_TRUE(b.linesStartingWith("log ").isEmpty());
    }
}

TEST(DesktopDeleteTrash, TheDeletedFileGoesToTheTrashWhereThereIsOne)
{
    for (const bool trash : {true, false}) {
        for (const auto& e : kEntryPoints) {
            SCOPED_TRACE(std::string(e.name) + (trash ? ", a trash" : ", no trash"));
            DesktopBench b;
            Module1::Language = QStringLiteral("eng");
            if (!trash)
                b.env.home.takeAwayTheTrash();
            b.make("a.txt", "kept");
            b.make("b.txt", QByteArray("deleted \0 bytes", 15));

            b.deleteRow(e.entry, "b.txt");

            EXPECT_EQ(b.items(), QStringList{"a.txt"});
            EXPECT_EQ(fileBytes(b.folder.filePath("a.txt")), "kept");
            if (trash) {
                EXPECT_EQ(b.trashed(), QStringList{"b.txt"});
                EXPECT_EQ(fileBytes(b.env.home.trashFiles() + "/b.txt"), QByteArray("deleted \0 bytes", 15));
                EXPECT_TRUE(b.trashInfo("b.txt").contains("Path=" + QFile::encodeName(b.folder.filePath("b.txt"))));
            } else {
                EXPECT_FALSE(QFileInfo(b.env.home.trashFiles()).exists());
            }
            // Neither the working folder nor the build folder took it.
            EXPECT_EQ(elsewhere(), b.elsewhereBefore);
            EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log b.txt deleting was successful ."});
            EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
        }
    }
}

// A link that leads to a folder is listed as a folder and passed over as a
// folder is: the link, the folder and what it holds stay, and the trash
// takes nothing.
TEST(DesktopDeleteTrash, ALinkToAFolderIsPassedOverAsAFolderIs)
{
    for (const auto& e : kEntryPoints) {
        SCOPED_TRACE(e.name);
        DesktopBench b;
        Module1::Language = QStringLiteral("eng");
        QTemporaryDir target;
        testing_support::writeFileBytes(target.filePath("inside.txt"), "kept");
        b.link("linked", target.path());

        b.deleteRow(e.entry, "linked");

        EXPECT_TRUE(QFileInfo(b.folder.filePath("linked")).isSymLink());
        EXPECT_EQ(fileBytes(target.filePath("inside.txt")), "kept");
        EXPECT_TRUE(b.trashed().isEmpty());
        EXPECT_TRUE(b.linesStartingWith("log ").isEmpty());
    }
}

enum class Item { File, LinkToFile, LinkToNothing };
enum class WorkingFolderHolds { Nothing, TrashFolders };
// What the trash holds before the delete: nothing, an earlier item of the
// name with its information file, or only one of the two.
enum class TrashHolds { Nothing, TheName, OnlyAnItemOfTheName, OnlyAnInfoFileOfTheName };

// Where a deleted item ends up: in the home's trash with its information
// file, or, where the trash's place is taken by a file, gone. A link goes
// itself and its target stays; a link that leads nowhere goes into the
// trash as it stands, still leading nowhere. A name the trash already holds
// (in "files" or in "info") is not taken again: the item gets the next free
// one, and what the trash held stays as it was. The working folder (a fresh
// one, or one that already has "files" and "info" folders of its own) and
// the build folder take nothing.
TEST(DesktopDeleteTrash, TheItemGoesIntoTheTrashOrIsGoneAndNothingIsLeftElsewhere)
{
    const struct {
        const char* name;
        Item item;
        bool trash;
        WorkingFolderHolds working;
        bool trashed;
        TrashHolds holds = TrashHolds::Nothing;
        QString itemName = "item";
        // Where trashed: its name in the trash, and its place as its
        // information file gives it after the folder's path.
        QString trashName = "item";
        QByteArray placeInInfo = "item";
    } kCases[] = {
        {"a file, a trash", Item::File, true, WorkingFolderHolds::Nothing, true},
        {"a file, the trash's place taken", Item::File, false, WorkingFolderHolds::Nothing, false},
        {"a file, the trash's place taken, the working folder with files/ and info/", Item::File, false,
         WorkingFolderHolds::TrashFolders, false},
        {"a file, the trash holding one of its name", Item::File, true, WorkingFolderHolds::Nothing, true,
         TrashHolds::TheName, "item", "item-0001"},
        {"a link to a file, a trash", Item::LinkToFile, true, WorkingFolderHolds::Nothing, true},
        {"a link to a file, the trash's place taken", Item::LinkToFile, false, WorkingFolderHolds::Nothing, false},
        {"a link that leads nowhere, a trash", Item::LinkToNothing, true, WorkingFolderHolds::Nothing, true},
        {"a link that leads nowhere, the trash holding one of its name", Item::LinkToNothing, true,
         WorkingFolderHolds::Nothing, true, TrashHolds::TheName, "item", "item-0001"},
        {"a link that leads nowhere, the trash holding only an item of its name", Item::LinkToNothing, true,
         WorkingFolderHolds::Nothing, true, TrashHolds::OnlyAnItemOfTheName, "item", "item-0001"},
        {"a link that leads nowhere, the trash holding only an information file of its name", Item::LinkToNothing,
         true, WorkingFolderHolds::Nothing, true, TrashHolds::OnlyAnInfoFileOfTheName, "item", "item-0001"},
        {"a link that leads nowhere, named with a blank and a percent sign, a trash", Item::LinkToNothing, true,
         WorkingFolderHolds::Nothing, true, TrashHolds::Nothing, "an item%", "an item%", "an%20item%25"},
        {"a link that leads nowhere, the trash's place taken", Item::LinkToNothing, false,
         WorkingFolderHolds::Nothing, false},
        {"a link that leads nowhere, the trash's place taken, the working folder with files/ and info/",
         Item::LinkToNothing, false, WorkingFolderHolds::TrashFolders, false},
    };
    for (const auto& c : kCases) {
        for (const auto& e : kEntryPoints) {
            SCOPED_TRACE(std::string(c.name) + ", " + e.name);
            WorkingFolder working;
            if (c.working == WorkingFolderHolds::TrashFolders) {
                ASSERT_TRUE(QDir(working.path()).mkpath("files/kept"));
                ASSERT_TRUE(QDir(working.path()).mkpath("info/kept"));
            }
            const QStringList workingBefore = everythingBelow(working.path());
            DesktopBench b;
            Module1::Language = QStringLiteral("eng");
            if (!c.trash)
                b.env.home.takeAwayTheTrash();
            const QString trashInfoFolder = b.env.home.trashFiles() + "/../info";
            const bool earlierItem = c.holds == TrashHolds::TheName || c.holds == TrashHolds::OnlyAnItemOfTheName;
            const bool earlierInfo = c.holds == TrashHolds::TheName || c.holds == TrashHolds::OnlyAnInfoFileOfTheName;
            QStringList earlier;
            if (c.holds != TrashHolds::Nothing) {
                ASSERT_TRUE(QDir().mkpath(b.env.home.trashFiles()) && QDir().mkpath(trashInfoFolder));
            }
            if (earlierItem) {
                ASSERT_TRUE(writeText(b.env.home.trashFiles() + "/item", "the earlier item"));
                earlier << "item";
            }
            if (earlierInfo) {
                ASSERT_TRUE(writeText(trashInfoFolder + "/item.trashinfo", "the earlier item's"));
            }
            b.make("target.txt", "target");
            const QString target = b.folder.filePath(c.item == Item::LinkToNothing ? "nothing.txt" : "target.txt");
            if (c.item == Item::File)
                b.make(c.itemName, "the item");
            else
                b.link(c.itemName, target);

            b.deleteRow(e.entry, c.itemName);

            EXPECT_EQ(b.items(), QStringList{"target.txt"});
            EXPECT_EQ(fileBytes(b.folder.filePath("target.txt")), "target");
            const QFileInfo inTrash(b.env.home.trashFiles() + "/" + c.trashName);
            if (c.trashed) {
                EXPECT_EQ(b.trashed(), QStringList(earlier) << c.trashName);
                const QRegularExpression info(
                    "^\\[Trash Info\\]\nPath=" +
                    QRegularExpression::escape(b.folder.path() + "/" + QString::fromLatin1(c.placeInInfo)) +
                    "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n?$");
                EXPECT_TRUE(info.match(QString::fromUtf8(b.trashInfo(c.trashName))).hasMatch())
                    << b.trashInfo(c.trashName).toStdString();
                if (c.item == Item::File) {
                    EXPECT_EQ(fileBytes(inTrash.filePath()), "the item");
                } else {
                    EXPECT_TRUE(inTrash.isSymLink());
                    EXPECT_EQ(std::filesystem::read_symlink(inTrash.filePath().toStdString()), target.toStdString());
                }
            } else {
                EXPECT_TRUE(b.trashed().isEmpty());
            }
            if (earlierItem) {
                EXPECT_EQ(fileBytes(b.env.home.trashFiles() + "/item"), "the earlier item");
            }
            if (earlierInfo) {
                EXPECT_EQ(fileBytes(trashInfoFolder + "/item.trashinfo"), "the earlier item's");
            }
            EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log " + c.itemName + " deleting was successful ."});
            EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
            EXPECT_EQ(everythingBelow(working.path()), workingBefore);
            EXPECT_EQ(elsewhere(), b.elsewhereBefore);
        }
    }
}

// A trash whose information folder cannot take the item's information file
// under any name ("info" is no folder, as a trash the user may not write
// into refuses it): the delete ends in the removal, and the trash keeps
// what it held.
TEST(DesktopDeleteTrash, ATrashThatCannotTakeTheInformationFileEndsInTheRemoval)
{
    DesktopBench b;
    Module1::Language = QStringLiteral("eng");
    const QString trashInfoFolder = QDir::cleanPath(b.env.home.trashFiles() + "/../info");
    ASSERT_TRUE(QDir().mkpath(b.env.home.trashFiles()));
    ASSERT_TRUE(writeText(trashInfoFolder, "no folder"));
    b.make("b.txt", "the item");

    b.deleteRow(EntryPoint::SingleDelete, "b.txt");

    EXPECT_TRUE(b.items().isEmpty());
    EXPECT_TRUE(b.trashed().isEmpty());
    EXPECT_EQ(fileBytes(trashInfoFolder), "no folder");
    EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log b.txt deleting was successful ."});
    EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
    EXPECT_EQ(elsewhere(), b.elsewhereBefore);
}

// Names of 240 to 255 bytes, each deleted three times (a new item of the
// name each time, the trash holding the earlier ones): every time the item
// goes into the trash, under its own name where that fits with its number
// and ".trashinfo", else under one shortened before its extension and
// never within a character; its information file beside it gives its place
// whole.
TEST(DesktopDeleteTrash, ALongNameGoesToTheTrashEveryTime)
{
    const QString twoBytes(125, QChar(0xE4));    // "ä": 2 bytes each
    const QString threeBytes(85, QChar(0x20AC));  // "€": 3 bytes each
    const struct {
        const char* name;
        QString itemName;
        QString extension;
    } kCases[] = {
        {"240 bytes", QString(240, QLatin1Char('n')), ""},
        {"241 bytes", QString(241, QLatin1Char('n')), ""},
        {"245 bytes", QString(245, QLatin1Char('n')), ""},
        {"250 bytes", QString(250, QLatin1Char('n')), ""},
        {"250 bytes with an extension", QString(246, QLatin1Char('n')) + ".txt", ".txt"},
        {"255 bytes", QString(255, QLatin1Char('n')), ""},
        {"255 bytes of two-byte characters with an extension", "x" + twoBytes + ".txt", ".txt"},
        {"255 bytes of three-byte characters", threeBytes, ""},
    };
    constexpr qsizetype kNameLimit = 255;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::TempHome home;
        QTemporaryDir desk(home.path() + "/desk-XXXXXX");
        const QString path = desk.filePath(c.itemName);
        const QString infoFolder = home.trashFiles() + "/../info";
        QStringList earlier;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            const QByteArray bytes = "round " + QByteArray::number(round);
            ASSERT_TRUE(writeText(path, bytes));

            EXPECT_FALSE(file_actions::discardDesktopItem(path));

            EXPECT_FALSE(QFileInfo::exists(path));
            QStringList added = QDir(home.trashFiles()).entryList(kEverything);
            for (const QString& name : earlier)
                added.removeOne(name);
            ASSERT_EQ(added.size(), 1) << added.join('|').toStdString();
            const QString name = added.first();
            earlier << name;
            EXPECT_LE(QFile::encodeName(name + ".trashinfo").size(), kNameLimit);
            EXPECT_EQ(fileBytes(home.trashFiles() + "/" + name), bytes);
            const QString number = round == 1 ? QString() : QString("-%1").arg(round - 1, 4, 10, QLatin1Char('0'));
            ASSERT_TRUE(name.endsWith(number)) << name.toStdString();
            const QString kept = name.chopped(number.size());
            if (QFile::encodeName(c.itemName + number + ".trashinfo").size() <= kNameLimit) {
                EXPECT_EQ(kept, c.itemName);
            }
            EXPECT_TRUE(kept.endsWith(c.extension)) << kept.toStdString();
            EXPECT_TRUE(c.itemName.startsWith(kept.chopped(c.extension.size()))) << kept.toStdString();
            const QByteArray info = fileBytes(infoFolder + "/" + name + ".trashinfo");
            const QRegularExpressionMatch place =
                QRegularExpression("^Path=(.*)$", QRegularExpression::MultilineOption).match(QString::fromLatin1(info));
            ASSERT_TRUE(place.hasMatch()) << info.toStdString();
            EXPECT_EQ(QByteArray::fromPercentEncoding(place.captured(1).toLatin1()), QFile::encodeName(path));
        }
        EXPECT_EQ(QDir(infoFolder).entryList(kEverything).size(), 3);
    }
}

// A new user's home that has no data folder yet: the delete makes it, and
// the home's trash in it, and the item goes there rather than for good.
TEST(DesktopDeleteTrash, AHomeWithoutADataFolderGetsATrash)
{
    testing_support::TempHome home;
    const QString data = home.path() + "/data";
    ASSERT_TRUE(QDir(data).removeRecursively());
    QTemporaryDir desk(home.path() + "/desk-XXXXXX");
    const QString path = desk.filePath("b.txt");
    ASSERT_TRUE(writeText(path, "the item"));

    EXPECT_FALSE(file_actions::discardDesktopItem(path));

    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(fileBytes(home.trashFiles() + "/b.txt"), "the item");
    EXPECT_TRUE(QFileInfo::exists(data + "/Trash/info/b.txt.trashinfo"));
}

// A relative XDG_DATA_HOME counts as not set: the home's trash is the one
// in "~/.local/share". A whole XDG_DATA_HOME holds the home's trash though
// HOME is no whole path. Nothing goes below the working folder.
TEST(DesktopDeleteTrash, AWholeDataHomeIsUsedAndARelativeOneIgnored)
{
    const struct {
        const char* name;
        bool relativeDataHome;  // else a relative HOME
        const char* trash;      // below the home
    } kCases[] = {
        {"XDG_DATA_HOME relative: the trash in ~/.local/share", true, "/.local/share/Trash"},
        {"HOME relative, XDG_DATA_HOME whole: the trash in XDG_DATA_HOME", false, "/data/Trash"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::TempHome home;
        WorkingFolder working;
        if (c.relativeDataHome)
            qputenv("XDG_DATA_HOME", "relative/data");
        else
            qputenv("HOME", QFile::encodeName(QDir(working.path()).relativeFilePath(home.path())));
        QTemporaryDir desk(home.path() + "/desk-XXXXXX");
        const QString path = desk.filePath("b.txt");
        ASSERT_TRUE(writeText(path, "the item"));

        EXPECT_FALSE(file_actions::discardDesktopItem(path));

        EXPECT_FALSE(QFileInfo::exists(path));
        const QString trash = home.path() + c.trash;
        EXPECT_EQ(fileBytes(trash + "/files/b.txt"), "the item");
        EXPECT_TRUE(QFileInfo::exists(trash + "/info/b.txt.trashinfo"));
        EXPECT_TRUE(QDir(working.path()).isEmpty(kEverything));
    }
}

// A folder on another file system than the temporary folder's, where the
// machine has one: a fixture folder made below it lies apart from the
// others.
const QString kOtherFileSystem = QStringLiteral("/dev/shm");
bool otherFileSystemThanTemp()
{
    struct stat other {};
    struct stat temp {};
    return ::stat(QFile::encodeName(kOtherFileSystem).constData(), &other) == 0 &&
           ::stat(QFile::encodeName(QDir::tempPath()).constData(), &temp) == 0 && other.st_dev != temp.st_dev;
}

// Where the trash's place is taken, with the working folder on another file
// system than the item: the item is removed, and the working folder takes
// nothing, not even a "files" or "info" folder for a moment.
TEST(DesktopDeleteTrash, AMoveThatFailsAcrossFileSystemsLeavesNothingInTheWorkingFolder)
{
    if (!otherFileSystemThanTemp())
        GTEST_SKIP() << "no file system apart from the temporary folder's at " << kOtherFileSystem.toStdString();
    WorkingFolder working(kOtherFileSystem);
    DesktopBench b;
    Module1::Language = QStringLiteral("eng");
    b.env.home.takeAwayTheTrash();
    b.make("b.txt", "deleted");

    b.deleteRow(EntryPoint::SingleDelete, "b.txt");

    EXPECT_TRUE(b.items().isEmpty());
    EXPECT_TRUE(QDir(working.path()).entryList(kEverything).isEmpty());
    EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log b.txt deleting was successful ."});
    EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
}

// A folder at the path with the mode (the umask left out).
bool folderWithMode(const QString& path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

using testing_support::RemovableDisk;

// The user's trash folder at a top.
QString numberedTrash(const QString& top)
{
    return top + QStringLiteral("/.Trash-") + QString::number(::getuid());
}

// A folder of the fixture mounted at the path for the scope's life: a
// second mount of a folder (a bind mount), or a fresh tmpfs.
class MountFor {
public:
    MountFor(const QString& from, const QString& at) : at_(QFile::encodeName(at))
    {
        QDir().mkpath(at);
        const QByteArray source = QFile::encodeName(from);
        mounted_ = from.isEmpty() ? ::mount("tmpfs", at_.constData(), "tmpfs", 0, nullptr) == 0
                                  : ::mount(source.constData(), at_.constData(), nullptr, MS_BIND, nullptr) == 0;
        EXPECT_TRUE(mounted_) << "mount at " << at_.toStdString() << ": " << std::strerror(errno);
    }
    ~MountFor()
    {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }
    MountFor(const MountFor&) = delete;
    MountFor& operator=(const MountFor&) = delete;

private:
    QByteArray at_;
    bool mounted_ = false;
};

// The layouts in which the trash that can take an item is not the one its
// folder's st_dev alone would choose.
enum class Layout {
    TheHomesOwnMount,           // the item on the home's own mount
    ASecondMount,               // the item reached through a second mount of the home's disk
    ADataFolderBelowAFile,      // XDG_DATA_HOME below a regular file
    TheHomeTrashLinkedAway,     // the home's trash a link onto another disk; the item on the home's
    WhereTheHomeTrashLeadsTo,   // the same; the item on the disk the trash lies on
    TheHomeTrashLinkedNowhere,  // the home's trash a link onto a disk not plugged in
    ASubvolume,                 // the item in a btrfs subvolume made in a folder
};

// The trash that takes an item is on the item's own mount and file system,
// as a rename never leaves either: the home's trash where it really lies
// there, else the top of the item's file system within its mount. The item
// goes there with its record, its place given from that top (never with
// ".."), or whole in the home's trash; no other trash takes anything, and
// nothing is removed for good.
TEST(DesktopDeleteTrash, TheTrashIsOnTheItemsOwnMountAndFileSystem)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnDisks({RemovableDisk::Tmpfs, RemovableDisk::Btrfs});
        return;
    }
    const struct {
        const char* name;
        RemovableDisk disk;
        Layout layout;
    } kCases[] = {
        {"the home's own mount: the home's trash", RemovableDisk::Tmpfs, Layout::TheHomesOwnMount},
        {"a second mount of the home's disk: the trash at its top", RemovableDisk::Tmpfs, Layout::ASecondMount},
        {"a data folder that cannot be made: the disk's trash", RemovableDisk::Tmpfs, Layout::ADataFolderBelowAFile},
        {"the home's trash linked onto another disk, an item of the home's disk: the disk's trash",
         RemovableDisk::Tmpfs, Layout::TheHomeTrashLinkedAway},
        {"the home's trash linked onto another disk, an item of that disk: the home's trash", RemovableDisk::Tmpfs,
         Layout::WhereTheHomeTrashLeadsTo},
        {"the home's trash a link that leads nowhere: the disk's trash", RemovableDisk::Tmpfs,
         Layout::TheHomeTrashLinkedNowhere},
        {"a btrfs subvolume in a folder: the trash at the subvolume's top", RemovableDisk::Btrfs, Layout::ASubvolume},
    };
    for (const auto& c : kCases) {
        if (c.disk != testing_support::mountedDiskKind())
            continue;
        SCOPED_TRACE(c.name);
        QTemporaryDir row(disk + "/row-XXXXXX");
        testing_support::TempHome home(row.path());
        const QString desk = home.path() + "/desk";
        ASSERT_TRUE(QDir().mkpath(desk));
        const QString homeTrash = home.path() + "/data/Trash";
        QString item = desk + "/item";
        QString top;  // the trash's top; none: the home's trash
        std::optional<MountFor> mounted;
        switch (c.layout) {
        case Layout::TheHomesOwnMount:
            break;
        case Layout::ASecondMount:
            mounted.emplace(desk, row.filePath("bound"));
            item = row.filePath("bound/item");
            top = row.filePath("bound");
            break;
        case Layout::ADataFolderBelowAFile:
            ASSERT_TRUE(writeText(row.filePath("file"), "a file"));
            qputenv("XDG_DATA_HOME", QFile::encodeName(row.filePath("file/data")));
            top = disk;
            break;
        case Layout::TheHomeTrashLinkedAway:
        case Layout::WhereTheHomeTrashLeadsTo:
            mounted.emplace(QString(), row.filePath("other"));
            ASSERT_TRUE(QDir().mkpath(row.filePath("other/Trash")) && QDir().mkpath(row.filePath("other/desk")));
            ASSERT_TRUE(QFile::link(row.filePath("other/Trash"), homeTrash));
            if (c.layout == Layout::TheHomeTrashLinkedAway) {
                top = disk;
            } else {
                item = row.filePath("other/desk/item");
            }
            break;
        case Layout::TheHomeTrashLinkedNowhere:
            ASSERT_TRUE(QFile::link(row.filePath("unplugged/Trash"), homeTrash));
            top = disk;
            break;
        case Layout::ASubvolume:
            ASSERT_EQ(QProcess::execute("btrfs", {"-q", "subvolume", "create", row.filePath("vol")}), 0);
            ASSERT_TRUE(QDir().mkpath(row.filePath("vol/desk")));
            item = row.filePath("vol/desk/item");
            top = row.filePath("vol");
            break;
        }
        const auto noTrashAtTheDisksTop = qScopeGuard([&] { QDir(numberedTrash(disk)).removeRecursively(); });
        ASSERT_TRUE(writeText(item, "the item"));

        EXPECT_FALSE(file_actions::discardDesktopItem(item));

        EXPECT_FALSE(QFileInfo::exists(item));
        const QString trash = top.isEmpty() ? homeTrash : numberedTrash(top);
        EXPECT_EQ(everythingBelow(trash), QStringList({"files", "files/item", "info", "info/item.trashinfo"}));
        EXPECT_EQ(fileBytes(trash + "/files/item"), "the item");
        const QString place = top.isEmpty() ? item : QDir(top).relativeFilePath(item);
        const QByteArray info = fileBytes(trash + "/info/item.trashinfo");
        EXPECT_TRUE(info.contains("\nPath=" + QFile::encodeName(place).toPercentEncoding("/") + "\n"))
            << info.toStdString();
        // No other trash took anything.
        if (!top.isEmpty()) {
            EXPECT_TRUE(QDir(homeTrash + "/files").isEmpty(kEverything));
        }
        if (top != disk) {
            EXPECT_FALSE(QFileInfo::exists(numberedTrash(disk)));
        }
    }
}

// An item the trash cannot take (a file with another mounted over it,
// which neither moves nor goes): the delete fails and says so, the item
// stays, and the record made for it in the trash goes again.
TEST(DesktopDeleteTrash, AnItemTheTrashCannotTakeLeavesNoRecord)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnDisks({RemovableDisk::Tmpfs});
        return;
    }
    testing_support::TempHome home(disk);
    const QString item = home.path() + "/item";
    ASSERT_TRUE(writeText(item, "the item") && writeText(disk + "/over", "mounted over it"));
    const MountFor over(disk + "/over", item);

    EXPECT_EQ(file_actions::discardDesktopItem(item), std::error_code(EBUSY, std::generic_category()));

    EXPECT_EQ(fileBytes(item), "mounted over it");
    EXPECT_EQ(everythingBelow(home.path() + "/data/Trash"), QStringList({"files", "info"}));
}

// A disk where every item made reads back as another user's (a stick
// mounted by root for everyone): the trash folders the delete makes there
// are refused and taken away again, in the shared ".Trash" too; the item is
// removed for good, and nothing is left at the disk's top.
TEST(DesktopDeleteTrash, ARefusedTrashFolderIsNotLeftBehind)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnDisks({RemovableDisk::OthersOwn});
        return;
    }
    for (const bool sharedTrash : {false, true}) {
        SCOPED_TRACE(sharedTrash ? "a sticky .Trash at the top" : "nothing at the top");
        testing_support::TempHome home;
        if (sharedTrash) {
            ASSERT_TRUE(folderWithMode(disk + "/.Trash", 01777));
        }
        const QStringList before = everythingBelow(disk);
        ASSERT_TRUE(QDir(disk).mkdir("desk"));
        ASSERT_TRUE(writeText(disk + "/desk/item", "the item"));

        EXPECT_FALSE(file_actions::discardDesktopItem(disk + "/desk/item"));

        EXPECT_EQ(everythingBelow(disk), QStringList(before) << "desk");
        ASSERT_TRUE(QDir(disk + "/desk").removeRecursively());
        QDir(disk + "/.Trash").removeRecursively();
    }
}

// 24 folders of 200 bytes, one in the other, below the folder `in`, the
// owner's: the link `deep` leads to the 12th, and "deeper" in that one 12
// further down, so "<deep>/deeper" is a folder whose real path is longer
// than the system takes (PATH_MAX) while the path to it is short.
bool aRealPathTooLong(const QString& in, const QString& deep, uid_t owner)
{
    const QByteArray name(200, 'd');
    const QByteArray twelve = QByteArrayList(12, name).join('/');
    file_actions::OpenFolder folder(::open(QFile::encodeName(in).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int depth = 1; depth <= 24; ++depth) {
        if (!folder || ::mkdirat(folder.fd(), name.constData(), 0755) != 0 ||
            ::fchownat(folder.fd(), name.constData(), owner, owner, 0) != 0)
            return false;
        folder = file_actions::OpenFolder(::openat(folder.fd(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (depth == 12 && (!folder || ::symlinkat(twelve.constData(), folder.fd(), "deeper") != 0))
            return false;
    }
    return folder &&
           ::symlink((QFile::encodeName(in) + '/' + twelve).constData(), QFile::encodeName(deep).constData()) == 0;
}

// Where the item's folder, or where it really lies, cannot be looked at (its
// real path is longer than the system takes), the item stays and each entry
// point shows the system's error; nothing goes to a trash.
TEST(DesktopDeleteTrash, AnItemWhoseFolderCannotBeLookedAtStaysAndTheErrorIsShown)
{
    for (const auto& e : kEntryPoints) {
        SCOPED_TRACE(e.name);
        QTemporaryDir place;
        // Its own removal takes paths whole: rm takes a folder at a time.
        const auto removeTheFolders = qScopeGuard([&] { QProcess::execute("rm", {"-rf", place.path()}); });
        ASSERT_TRUE(aRealPathTooLong(place.path(), place.filePath("deep"), ::getuid()));
        DesktopBench b(place.filePath("deep/deeper"));
        Module1::Language = QStringLiteral("eng");
        b.make("item", "kept");

        b.deleteRow(e.entry, "item");

        EXPECT_EQ(fileBytes(b.folder.filePath("item")), "kept");
        EXPECT_EQ(b.linesStartingWith("box "), QStringList{"box  Error " + QString::number(ENAMETOOLONG)});
        EXPECT_FALSE(b.linesStartingWith("log ").contains("log item deleting was successful ."));
        EXPECT_TRUE(b.trashed().isEmpty());
        EXPECT_EQ(elsewhere(), b.elsewhereBefore);
    }
}

// Who deletes in the rows below: root, or an ordinary user with no folder
// of their own on the machine.
constexpr uid_t kRoot = 0;
constexpr uid_t kUser = 65534;

// Deletes the item in a process of its own run as `uid` in the working
// folder, with the home given (and no XDG_DATA_HOME, so the data folder is
// "~/.local/share"): the error the delete gives (0 when the item is gone
// from its place), or -1 where that process could not be run so.
int discardAs(uid_t uid, const QString& home, const QString& working, const QString& item)
{
    const QByteArray homeBefore = qgetenv("HOME");
    const std::optional<QByteArray> dataBefore =
        qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt;
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_DATA_HOME");
    const pid_t child = ::fork();
    if (child == 0) {
        if (uid != ::getuid() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0))
            ::_exit(255);
        if (::chdir(QFile::encodeName(working).constData()) != 0)
            ::_exit(255);
        ::prctl(PR_SET_DUMPABLE, 1);
        ::_exit(file_actions::discardDesktopItem(item).value());
    }
    int status = 0;
    const bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
    qputenv("HOME", homeBefore);
    if (dataBefore)
        qputenv("XDG_DATA_HOME", *dataBefore);
    return ended && WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// A folder at the path (as the disk spells it) that is the user's, with
// the mode.
bool usersFolder(const QByteArray& path, mode_t mode = 0755)
{
    return ::mkdir(path.constData(), mode) == 0 && ::chown(path.constData(), kUser, kUser) == 0 &&
           ::chmod(path.constData(), mode) == 0;
}
bool usersFolder(const QString& path, mode_t mode = 0755)
{
    return usersFolder(QFile::encodeName(path), mode);
}

// Every record below the folder (an information file in an "info" folder)
// with the place it gives, as written: the record's path relative to the
// folder -> the place.
std::map<std::string, std::string> recordsBelow(const QString& folder)
{
    std::map<std::string, std::string> records;
    for (QDirIterator it(folder, kEverything, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".trashinfo")) || QFileInfo(path).dir().dirName() != QLatin1String("info"))
            continue;
        const QRegularExpressionMatch place = QRegularExpression("^Path=(.*)$", QRegularExpression::MultilineOption)
                                                  .match(QString::fromLatin1(fileBytes(path)));
        records[QDir(folder).relativeFilePath(path).toStdString()] = place.captured(1).toStdString();
    }
    return records;
}

// Where a shared disk's keeper, a user's older system or root leaves the
// trash to find.
enum class SharedLayout {
    OwnTrashInATopOthersMayEnter,     // a top of root's, 0711, with the user's .Trash-<uid>
    StickyTrashInATopOthersMayEnter,  // a top of root's, 0711, with a sticky .Trash of 1777
    ATrashOthersMayNotList,           // a top of 0755 with a sticky .Trash of 1733
    ALatin1FolderThroughALink,        // a folder named in Latin-1, reached from the home through a link
    ARealPathTooLong,                 // a folder reached through links, its real path longer than PATH_MAX
    AFolderTheUserMayNotWrite,        // the item in a folder of root's (0755)
    TheUsersHome,                     // a home of the user's, without a data folder
    TheUsersHomeWithRootsDataFolder,  // the same with ~/.local/share of root's (left by an earlier root run)
    TheUsersHomeWithRootsTrash,       // the same with the user's ~/.local/share, and a Trash of root's in it
    ARelativeHome,                    // a home of the user's, given as a path from the working folder
    ARootsHomeWithTheUsersTrash,      // a home of root's (0755), its ~/.local/share and Trash the user's
    ARootsHomeWithTheUsersDataFolder, // the same without a Trash yet
};

// Where the row's home lies: beside the row's disk, on it, or that disk's
// top itself (homes mounted one per user).
enum class HomeAt { BesideTheTop, OnTheTop, TheTop };

// One delete of a row: who deletes which item (below the row's folder),
// and the trash that takes it (below the row's folder) with the place its
// record gives, "<row>" standing for the row's folder; no trash: the item
// stays, and the delete gives the error.
struct RowDelete {
    uid_t as;
    QString item;
    QString trash;
    QByteArray place;
    int error = 0;
};

// A trash is found on shared disks and in homes as the desktop's trash is
// laid out: a top and a shared ".Trash" need only be entered, never listed.
// Each row in a fresh tmpfs (the row's "top"), the home beside it or on it;
// each delete run as root or as an ordinary user. Every item ends in the
// trash the row gives, with its record and exact place; no other trash takes
// anything; nothing is removed for good; what the delete makes in the home
// is the user's, for the user alone (0700), but root's trash where the home
// is the top of its disk.
TEST(DesktopDeleteTrash, TheTrashOnSharedDisksAndInHomes)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnDisks({RemovableDisk::Tmpfs});
        return;
    }
    const struct {
        const char* name;
        SharedLayout layout;
        HomeAt homeAt;
        std::vector<RowDelete> deletes;
    } kRows[] = {
        {"(a) a top others may enter but not list, the user's own .Trash-<uid>",
         SharedLayout::OwnTrashInATopOthersMayEnter, HomeAt::BesideTheTop,
         {{kUser, "top/desk/item", "top/.Trash-65534", "desk/item"}}},
        {"(a') a top others may enter but not list, a sticky .Trash",
         SharedLayout::StickyTrashInATopOthersMayEnter, HomeAt::BesideTheTop,
         {{kUser, "top/desk/item", "top/.Trash/65534", "desk/item"}}},
        {"(b) a sticky .Trash others may enter but not list", SharedLayout::ATrashOthersMayNotList,
         HomeAt::BesideTheTop,
         {{kUser, "top/desk/item", "top/.Trash/65534", "desk/item"}}},
        {"a Latin-1 folder through a UTF-8 link, the home on its disk: the home's trash, the place as reached",
         SharedLayout::ALatin1FolderThroughALink, HomeAt::OnTheTop,
         {{kUser, "top/home/Musik-\u00fc/item", "top/home/.local/share/Trash", "<row>/top/home/Musik-\xC3\xBC/item"}}},
        {"a Latin-1 folder through a UTF-8 link from a home on another disk: the disk's trash, the place as the "
         "disk spells it",
         SharedLayout::ALatin1FolderThroughALink, HomeAt::BesideTheTop,
         {{kUser, "home/Musik-\u00fc/item", "top/.Trash-65534", "Musik-\xFC/item"}}},
        {"a folder whose real path is longer than the system takes: the item stays, the error given",
         SharedLayout::ARealPathTooLong, HomeAt::BesideTheTop,
         {{kUser, "home/deep/deeper/item", {}, {}, ENAMETOOLONG}}},
        {"a file the user may neither move nor remove: the item stays, the error given",
         SharedLayout::AFolderTheUserMayNotWrite, HomeAt::BesideTheTop, {{kUser, "top/desk/item", {}, {}, EACCES}}},
        {"root with the user's HOME, then the user, then root again: root's items in root's trash at the disk's top",
         SharedLayout::TheUsersHome, HomeAt::OnTheTop,
         {{kRoot, "top/home/desk/root-item", "top/.Trash-0", "home/desk/root-item"},
          {kUser, "top/home/desk/user-item", "top/home/.local/share/Trash", "<row>/top/home/desk/user-item"},
          {kRoot, "top/home/desk/root-again", "top/.Trash-0", "home/desk/root-again"}}},
        {"a fresh home: the home's trash and its data folders made for the user alone", SharedLayout::TheUsersHome,
         HomeAt::OnTheTop, {{kUser, "top/home/desk/item", "top/home/.local/share/Trash", "<row>/top/home/desk/item"}}},
        {"a data folder of root's in the user's home: root's item and the user's each in their trash at the "
         "disk's top",
         SharedLayout::TheUsersHomeWithRootsDataFolder, HomeAt::OnTheTop,
         {{kRoot, "top/home/desk/root-item", "top/.Trash-0", "home/desk/root-item"},
          {kUser, "top/home/desk/user-item", "top/.Trash-65534", "home/desk/user-item"}}},
        {"a home's trash of root's in the user's data folder: the user's item in the user's trash at the disk's top",
         SharedLayout::TheUsersHomeWithRootsTrash, HomeAt::OnTheTop,
         {{kUser, "top/home/desk/item", "top/.Trash-65534", "home/desk/item"}}},
        {"a HOME that is no whole path: no home's trash, the disk's trash", SharedLayout::ARelativeHome,
         HomeAt::OnTheTop, {{kUser, "top/home/desk/item", "top/.Trash-65534", "home/desk/item"}}},
        {"a home of root's with the user's own data folder and trash: the user's item there, root's at the disk's "
         "top",
         SharedLayout::ARootsHomeWithTheUsersTrash, HomeAt::OnTheTop,
         {{kUser, "top/home/desk/user-item", "top/home/.local/share/Trash", "<row>/top/home/desk/user-item"},
          {kRoot, "top/home/desk/root-item", "top/.Trash-0", "home/desk/root-item"}}},
        {"a home of root's with the user's own data folder, no trash yet: the trash made for the user alone",
         SharedLayout::ARootsHomeWithTheUsersDataFolder, HomeAt::OnTheTop,
         {{kUser, "top/home/desk/item", "top/home/.local/share/Trash", "<row>/top/home/desk/item"}}},
        {"a home that is a mount of its own: root's item in root's trash at its top, the user's in the home's trash",
         SharedLayout::TheUsersHome, HomeAt::TheTop,
         {{kRoot, "top/desk/root-item", "top/.Trash-0", "desk/root-item"},
          {kUser, "top/desk/user-item", "top/.local/share/Trash", "<row>/top/desk/user-item"}}},
    };
    int number = 0;
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.name);
        const QString row = disk + QStringLiteral("/row-%1").arg(++number);
        ASSERT_TRUE(folderWithMode(row, 0755));
        const QString top = row + "/top";
        const MountFor topMount(QString(), top);
        const QString home = r.homeAt == HomeAt::BesideTheTop ? row + "/home"
                             : r.homeAt == HomeAt::OnTheTop   ? top + "/home"
                                                              : top;
        ASSERT_TRUE(folderWithMode(home, 0755) && ::chown(QFile::encodeName(home).constData(), kUser, kUser) == 0);
        switch (r.layout) {
        case SharedLayout::OwnTrashInATopOthersMayEnter:
            ASSERT_TRUE(usersFolder(top + "/.Trash-65534", 0700));
            ASSERT_TRUE(usersFolder(top + "/desk") && folderWithMode(top, 0711));
            break;
        case SharedLayout::StickyTrashInATopOthersMayEnter:
            ASSERT_TRUE(folderWithMode(top + "/.Trash", 01777));
            ASSERT_TRUE(usersFolder(top + "/desk") && folderWithMode(top, 0711));
            break;
        case SharedLayout::ATrashOthersMayNotList:
            ASSERT_TRUE(folderWithMode(top + "/.Trash", 01733));
            ASSERT_TRUE(usersFolder(top + "/desk") && folderWithMode(top, 0755));
            break;
        case SharedLayout::ALatin1FolderThroughALink: {
            // "Musik-" and the Latin-1 byte of "ü", as an older system named it.
            const QByteArray latin1 = QFile::encodeName(top) + "/Musik-\xFC";
            ASSERT_TRUE(usersFolder(latin1));
            ASSERT_EQ(::symlink(latin1.constData(), QFile::encodeName(home + "/Musik-\u00fc").constData()), 0);
            break;
        }
        case SharedLayout::ARealPathTooLong:
            ASSERT_TRUE(aRealPathTooLong(top, home + "/deep", kUser));
            break;
        case SharedLayout::AFolderTheUserMayNotWrite:
            ASSERT_TRUE(folderWithMode(top + "/desk", 0755));
            break;
        case SharedLayout::TheUsersHome:
        case SharedLayout::ARelativeHome:
            ASSERT_TRUE(usersFolder(home + "/desk"));
            break;
        case SharedLayout::TheUsersHomeWithRootsDataFolder:
            ASSERT_TRUE(usersFolder(home + "/desk") && QDir().mkpath(home + "/.local/share"));
            break;
        case SharedLayout::TheUsersHomeWithRootsTrash:
            ASSERT_TRUE(usersFolder(home + "/desk") && usersFolder(home + "/.local") &&
                        usersFolder(home + "/.local/share") && QDir().mkpath(home + "/.local/share/Trash/files") &&
                        QDir().mkpath(home + "/.local/share/Trash/info"));
            break;
        case SharedLayout::ARootsHomeWithTheUsersTrash:
        case SharedLayout::ARootsHomeWithTheUsersDataFolder:
            // The machine's keeper locked the home and gave the user a data
            // folder of their own in it.
            ASSERT_EQ(::chown(QFile::encodeName(home).constData(), kRoot, kRoot), 0);
            ASSERT_TRUE(usersFolder(home + "/desk") && folderWithMode(home + "/.local", 0755) &&
                        usersFolder(home + "/.local/share", 0700));
            if (r.layout == SharedLayout::ARootsHomeWithTheUsersTrash) {
                ASSERT_TRUE(usersFolder(home + "/.local/share/Trash", 0700) &&
                            usersFolder(home + "/.local/share/Trash/files", 0700) &&
                            usersFolder(home + "/.local/share/Trash/info", 0700));
            }
            break;
        }
        for (const RowDelete& d : r.deletes) {
            const QString item = row + "/" + d.item;
            ASSERT_TRUE(writeText(item, d.item.toUtf8()));
            ASSERT_EQ(::chown(QFile::encodeName(item).constData(), kUser, kUser), 0);
        }
        const QStringList inTheHome = everythingBelow(home);

        std::map<std::string, std::string> records;
        for (const RowDelete& d : r.deletes) {
            SCOPED_TRACE(d.item.toStdString());
            const QString item = row + "/" + d.item;
            const QString homeGiven = r.layout == SharedLayout::ARelativeHome ? QDir(row).relativeFilePath(home) : home;
            EXPECT_EQ(discardAs(d.as, homeGiven, row, item), d.error);
            if (d.trash.isEmpty()) {
                EXPECT_EQ(fileBytes(item).toStdString(), d.item.toStdString());
                continue;
            }
            EXPECT_FALSE(QFileInfo::exists(item) || QFileInfo(item).isSymLink());
            const QString name = QFileInfo(item).fileName();
            EXPECT_EQ(fileBytes(row + "/" + d.trash + "/files/" + name).toStdString(), d.item.toStdString());
            QByteArray place = d.place;
            records[(d.trash + "/info/" + name + ".trashinfo").toStdString()] =
                place.replace("<row>", QFile::encodeName(row)).toPercentEncoding("/").toStdString();
        }
        // No other trash took anything: the records are these alone.
        EXPECT_EQ(recordsBelow(row), records);
        // What the deletes made in the home is the user's alone, but root's
        // trash at the top of the disk where the home is that top.
        const auto rootsTrash = [&](const QString& made) {
            return std::any_of(r.deletes.begin(), r.deletes.end(), [&](const RowDelete& d) {
                return d.as == kRoot && (home + "/" + made + "/").startsWith(row + "/" + d.trash + "/");
            });
        };
        for (const QString& made : everythingBelow(home)) {
            if (inTheHome.contains(made) || rootsTrash(made))
                continue;
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(home + "/" + made).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, kUser) << made.toStdString();
            if (S_ISDIR(st.st_mode)) {
                EXPECT_EQ(st.st_mode & 07777, 0700U) << made.toStdString();
            }
        }
    }
}

// What stands at the top of the other file system's mount before a delete
// there: its shared ".Trash" and the user's folder in it, and its
// ".Trash-<uid>".
enum class Shared { None, Sticky, NotSticky };
enum class InShared { None, Own, OtherOwner, Link, OpenWithTheirFolders };
enum class Numbered {
    None,
    Own,
    Link,
    OtherOwner,
    Open0777,
    Open0750,
    FilesLink,
    InfoLink,
    FilesTheirs,
    InfoTheirs,
    SwappedAfterItsChecks,
};
// Where the deleted item ends up: in one of the two trashes, in the
// ".Trash-<uid>" that was checked and then moved aside, or gone.
enum class EndsIn { SharedTrash, NumberedTrash, CheckedTrash, Gone };

// The per-mount trashes at a mount's top, that this test made and takes
// away again. Unusable (the test skips) where the mount already has one.
class MountTrashes {
public:
    explicit MountTrashes(const QString& top)
        : lock_(QDir::tempPath() + QStringLiteral("/talvoren-mount-trash-tests.lock")),
          shared_(top + QStringLiteral("/.Trash")),
          numbered_(numberedTrash(top))
    {
    }
    ~MountTrashes()
    {
        if (!alreadyThere_) {
            std::error_code ignored;
            std::filesystem::remove_all(shared_.toStdString(), ignored);
            std::filesystem::remove_all(numbered_.toStdString(), ignored);
        }
    }
    MountTrashes(const MountTrashes&) = delete;
    MountTrashes& operator=(const MountTrashes&) = delete;

    bool alreadyThere() const { return alreadyThere_; }
    QString shared() const { return shared_; }
    QString inShared() const { return shared_ + QLatin1Char('/') + QString::number(::getuid()); }
    QString numbered() const { return numbered_; }

private:
    // Tests that ctest runs side by side share the mount's trashes: each
    // holds them, from the look whether they are already there to taking
    // them away.
    testing_support::FileLock lock_;
    QString shared_;
    QString numbered_;
    bool alreadyThere_ = QFileInfo(shared_).exists() || QFileInfo(shared_).isSymLink() ||
                         QFileInfo(numbered_).exists() || QFileInfo(numbered_).isSymLink();
};

// An item on another file system than the user's data folder goes to a
// per-mount trash only where that is the user's own, each folder opened
// itself, never through a link, and checked on what was opened: the shared
// ".Trash" a real folder with the sticky bit and the user's folder in it
// theirs; else ".Trash-<uid>" theirs, or made by the delete; the "files" and
// "info" in it real folders of the user's. Group and other bits are not
// asked. Where neither trash passes, the item is removed for good. A folder
// that fails, what a link leads to, and a folder swapped in after the
// checks take nothing.
TEST(DesktopDeleteTrash, APerMountTrashIsUsedOnlyWhereItIsTheUsersOwn)
{
    if (!otherFileSystemThanTemp())
        GTEST_SKIP() << "no file system apart from the temporary folder's at " << kOtherFileSystem.toStdString();
    const struct {
        const char* name;
        Shared shared;
        InShared inShared;
        Numbered numbered;
        EndsIn endsIn;
    } kCases[] = {
        {"nothing there: .Trash-<uid> made", Shared::None, InShared::None, Numbered::None, EndsIn::NumberedTrash},
        {"the user's own .Trash-<uid>, 0700", Shared::None, InShared::None, Numbered::Own, EndsIn::NumberedTrash},
        {"a sticky .Trash: the user's folder made in it", Shared::Sticky, InShared::None, Numbered::None,
         EndsIn::SharedTrash},
        {".Trash-<uid> a link to a folder", Shared::None, InShared::None, Numbered::Link, EndsIn::Gone},
        {".Trash-<uid> another user's", Shared::None, InShared::None, Numbered::OtherOwner, EndsIn::Gone},
        {".Trash-<uid> the user's, 0777", Shared::None, InShared::None, Numbered::Open0777, EndsIn::NumberedTrash},
        {".Trash-<uid> the user's, 0750", Shared::None, InShared::None, Numbered::Open0750, EndsIn::NumberedTrash},
        {".Trash-<uid> with files/ a link to a folder", Shared::None, InShared::None, Numbered::FilesLink,
         EndsIn::Gone},
        {".Trash-<uid> with info/ a link to a folder", Shared::None, InShared::None, Numbered::InfoLink,
         EndsIn::Gone},
        {".Trash-<uid> with files/ another user's", Shared::None, InShared::None, Numbered::FilesTheirs,
         EndsIn::Gone},
        {".Trash-<uid> with info/ another user's", Shared::None, InShared::None, Numbered::InfoTheirs, EndsIn::Gone},
        {".Trash without the sticky bit, the user's folder in it", Shared::NotSticky, InShared::Own, Numbered::None,
         EndsIn::NumberedTrash},
        {"a sticky .Trash, the user's folder in it a link", Shared::Sticky, InShared::Link, Numbered::None,
         EndsIn::NumberedTrash},
        {"a sticky .Trash, the user's folder in it another user's", Shared::Sticky, InShared::OtherOwner,
         Numbered::None, EndsIn::NumberedTrash},
        {"a sticky .Trash, the user's folder in it left open, with files/ and info/ another user's", Shared::Sticky,
         InShared::OpenWithTheirFolders, Numbered::None, EndsIn::NumberedTrash},
        {".Trash-<uid> swapped for a link to another user's folder after its checks", Shared::None, InShared::None,
         Numbered::SwappedAfterItsChecks, EndsIn::CheckedTrash},
    };
    const QString top = QStorageInfo(kOtherFileSystem).rootPath();
    const auto otherOwner = [](const QString& path) {
        return ::chown(QFile::encodeName(path).constData(), 54321, 54321) == 0;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::TempHome home;
        QTemporaryDir place(top + QStringLiteral("/talvoren-mount-XXXXXX"));
        ASSERT_TRUE(place.isValid());
        MountTrashes trashes(top);
        if (trashes.alreadyThere())
            GTEST_SKIP() << top.toStdString() << " already has a trash of its own";
        // What a link leads to: a folder of someone else's.
        const QString theirs = place.filePath("theirs");
        ASSERT_TRUE(QDir().mkpath(theirs));
        otherOwner(theirs);
        // The folders that must take nothing.
        QStringList untouched{theirs};
        // A folder of the user's made for the row, given to another user.
        const auto theirFolder = [&](const QString& path) {
            if (!QDir().mkpath(path) || !otherOwner(path))
                return false;
            untouched << path;
            return true;
        };
        bool rowMade = true;

        if (c.shared != Shared::None) {
            ASSERT_TRUE(folderWithMode(trashes.shared(), c.shared == Shared::Sticky ? 01777 : 0777));
            if (c.shared == Shared::NotSticky)
                untouched << trashes.shared();
        }
        switch (c.inShared) {
        case InShared::None:
            break;
        case InShared::Own:
            ASSERT_TRUE(folderWithMode(trashes.inShared(), 0700));
            break;
        case InShared::OtherOwner:
            rowMade = theirFolder(trashes.inShared());
            break;
        case InShared::Link:
            ASSERT_TRUE(QFile::link(theirs, trashes.inShared()));
            break;
        case InShared::OpenWithTheirFolders:
            ASSERT_TRUE(folderWithMode(trashes.inShared(), 0777));
            rowMade = theirFolder(trashes.inShared() + "/files") && theirFolder(trashes.inShared() + "/info");
            break;
        }
        switch (c.numbered) {
        case Numbered::None:
            break;
        case Numbered::Link:
            ASSERT_TRUE(QFile::link(theirs, trashes.numbered()));
            break;
        case Numbered::OtherOwner:
            rowMade = theirFolder(trashes.numbered());
            break;
        case Numbered::Open0777:
        case Numbered::Open0750:
            ASSERT_TRUE(folderWithMode(trashes.numbered(), c.numbered == Numbered::Open0777 ? 0777 : 0750));
            break;
        case Numbered::Own:
        case Numbered::SwappedAfterItsChecks:
            ASSERT_TRUE(folderWithMode(trashes.numbered(), 0700));
            break;
        case Numbered::FilesLink:
        case Numbered::InfoLink:
            ASSERT_TRUE(folderWithMode(trashes.numbered(), 0700));
            ASSERT_TRUE(QFile::link(theirs, trashes.numbered() + (c.numbered == Numbered::FilesLink ? "/files" : "/info")));
            break;
        case Numbered::FilesTheirs:
        case Numbered::InfoTheirs:
            ASSERT_TRUE(folderWithMode(trashes.numbered(), 0700));
            rowMade = theirFolder(trashes.numbered() + (c.numbered == Numbered::FilesTheirs ? "/files" : "/info"));
            break;
        }
        if (!rowMade) {
            std::cout << "row skipped, no other owner can be given: " << c.name << '\n';
            continue;
        }
        // Between the checks and the first write, another user who may
        // write into the mount's top moves the checked trash aside and puts
        // a link to their folder in its place.
        const QString checked = place.filePath("checked-trash");
        if (c.numbered == Numbered::SwappedAfterItsChecks) {
            file_actions::setAfterTrashChecks([&] {
                EXPECT_TRUE(QDir().rename(trashes.numbered(), checked));
                EXPECT_TRUE(QFile::link(theirs, trashes.numbered()));
            });
        }
        const auto noMoreSwaps = qScopeGuard([] { file_actions::setAfterTrashChecks({}); });
        QList<QStringList> before;
        for (const QString& folder : untouched)
            before << everythingBelow(folder);
        ASSERT_TRUE(QDir().mkpath(place.filePath("desk")));
        const QString path = place.filePath("desk/item");
        ASSERT_TRUE(writeText(path, "the item"));

        EXPECT_FALSE(file_actions::discardDesktopItem(path));

        EXPECT_FALSE(QFileInfo::exists(path));
        for (qsizetype i = 0; i < untouched.size(); ++i)
            EXPECT_EQ(everythingBelow(untouched[i]), before[i]) << untouched[i].toStdString();
        if (c.endsIn != EndsIn::Gone) {
            const QString trash = c.endsIn == EndsIn::SharedTrash     ? trashes.inShared()
                                  : c.endsIn == EndsIn::CheckedTrash ? checked
                                                                     : trashes.numbered();
            EXPECT_EQ(everythingBelow(trash), QStringList({"files", "files/item", "info", "info/item.trashinfo"}));
            EXPECT_EQ(fileBytes(trash + "/files/item"), "the item");
            EXPECT_TRUE(fileBytes(trash + "/info/item.trashinfo")
                            .contains("\nPath=" + QFile::encodeName(QDir(top).relativeFilePath(path)) + "\n"));
        }
        EXPECT_TRUE(QDir(home.trashFiles()).isEmpty());
    }
}

// An item reached through a link (a folder of the user's linked onto another
// disk) gets its place in the disk's trash from where its folder really is:
// below the mount's top, never climbing out of it with "..".
TEST(DesktopDeleteTrash, APlaceInAPerMountTrashIsGivenFromWhereTheItemReallyIs)
{
    if (!otherFileSystemThanTemp())
        GTEST_SKIP() << "no file system apart from the temporary folder's at " << kOtherFileSystem.toStdString();
    const QString top = QStorageInfo(kOtherFileSystem).rootPath();
    testing_support::TempHome home;
    QTemporaryDir place(top + QStringLiteral("/talvoren-mount-XXXXXX"));
    MountTrashes trashes(top);
    if (trashes.alreadyThere())
        GTEST_SKIP() << top.toStdString() << " already has a trash of its own";
    ASSERT_TRUE(QDir().mkpath(place.filePath("desk")));
    ASSERT_TRUE(writeText(place.filePath("desk/item"), "the item"));
    QTemporaryDir linkedFrom(home.path() + "/links-XXXXXX");
    ASSERT_TRUE(QFile::link(place.filePath("desk"), linkedFrom.filePath("desk")));

    EXPECT_FALSE(file_actions::discardDesktopItem(linkedFrom.filePath("desk/item")));

    EXPECT_FALSE(QFileInfo::exists(place.filePath("desk/item")));
    EXPECT_EQ(fileBytes(trashes.numbered() + "/files/item"), "the item");
    const QByteArray info = fileBytes(trashes.numbered() + "/info/item.trashinfo");
    const QByteArray relative = QFile::encodeName(QDir(top).relativeFilePath(place.filePath("desk/item")));
    EXPECT_FALSE(relative.contains(".."));
    EXPECT_TRUE(info.contains("\nPath=" + relative + "\n")) << info.toStdString();
}

// A disk that keeps no file modes (every folder reads 0755) and that
// cannot move an item without replacing: a USB stick's exFAT, or a file
// system seen through FUSE. Every delete from every entry point goes into
// the disk's trash, two items whose names differ only in case included;
// none is removed for good, none takes the other's place.
TEST(DesktopDeleteOnRemovableDisks, EveryDeleteGoesIntoTheDisksTrash)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnEveryDisk();
        return;
    }
    // What the disk is: it gives the modes it likes, and exFAT neither
    // renames without replacing nor gives an item a second name.
    ASSERT_TRUE(writeText(disk + "/probe", "probe"));
    if (testing_support::mountedDiskKind() == testing_support::RemovableDisk::ExFat) {
        EXPECT_NE(::renameat2(AT_FDCWD, QFile::encodeName(disk + "/probe").constData(), AT_FDCWD,
                              QFile::encodeName(disk + "/probed").constData(), RENAME_NOREPLACE),
                  0);
        EXPECT_NE(::link(QFile::encodeName(disk + "/probe").constData(), QFile::encodeName(disk + "/probed").constData()),
                  0);
    }
    ASSERT_TRUE(QFile::remove(disk + "/probe"));

    std::map<std::string, std::string> deleted;  // place in the trash's record -> what the item held
    int round = 0;
    for (const auto& e : kEntryPoints) {
        for (const QString& name : {QStringLiteral("Notes.txt"), QStringLiteral("notes.TXT")}) {
            SCOPED_TRACE(std::string(e.name) + ", " + name.toStdString());
            const QString folder = QStringLiteral("desk-%1").arg(++round);
            ASSERT_TRUE(QDir(disk).mkdir(folder));
            DesktopBench b(disk + "/" + folder);
            Module1::Language = QStringLiteral("eng");
            b.make(name, folder.toUtf8());

            b.deleteRow(e.entry, name);

            EXPECT_TRUE(b.items().isEmpty());
            EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log " + name + " deleting was successful ."});
            EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
            EXPECT_TRUE(b.trashed().isEmpty());
            deleted[(folder + "/" + name).toStdString()] = folder.toStdString();
        }
    }
    // The trash holds each item with its record.
    const QString trash = disk + "/.Trash-" + QString::number(::getuid());
    std::map<std::string, std::string> held;
    const QStringList records = QDir(trash + "/info").entryList(kEverything);
    for (const QString& record : records) {
        const QRegularExpressionMatch place = QRegularExpression("^Path=(.*)$", QRegularExpression::MultilineOption)
                                                  .match(QString::fromLatin1(fileBytes(trash + "/info/" + record)));
        held[QByteArray::fromPercentEncoding(place.captured(1).toLatin1()).toStdString()] =
            fileBytes(trash + "/files/" + record.chopped(QStringLiteral(".trashinfo").size())).toStdString();
    }
    EXPECT_EQ(held, deleted);
    EXPECT_EQ(QDir(trash + "/files").entryList(kEverything).size(), records.size());
    // The trash the delete made for the user alone reads back open to others.
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(trash).constData(), &made), 0);
    EXPECT_NE(made.st_mode & 077, 0U);
}

}  // namespace
}  // namespace context_testing
