// The rename of a desktop file, in a temporary folder shown in a pane: the
// name typed into the real cell editor and committed with the keypad Enter.

#include "panes/RenameBench.h"
#include "support/RemovableDisks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using namespace rename_testing;

struct DesktopRename : RenameBench {
    QTemporaryDir desk;

    // The folder in the temporary folder, or below the one given.
    explicit DesktopRename(const QString& below = QDir::tempPath()) : desk(below + "/desk-XXXXXX")
    {
        make("old.txt", "old content");
        make("taken.txt", "taken content");
        QDir(desk.path()).mkdir("folder");
        QDir(desk.path()).mkdir("other");
        make("other/inside.txt", "inside");
        showDesktop(PaneId::Ziel, desk.path());
    }
    void make(const QString& name, const QByteArray& content)
    {
        QFile f(desk.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray contentOf(const QString& name)
    {
        QFile f(desk.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Every item of the folder, hidden ones too (nothing left at a name the
    // rename went by).
    QStringList items()
    {
        return QDir(desk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    void rename(const QString& oldName, const QString& typed)
    {
        start(PaneId::Ziel, oldName, oldName);
        typeAndCommit(PaneId::Ziel, typed);
    }
};

TEST(RenameOnDesktop, TheFileTakesTheTypedNameAndTheLogSaysSo)
{
    const struct {
        const char* language;
        QString logLine;
    } languages[] = {
        {"eng", "New Name New Name.TXT was changed ."},
        {"ger", QString::fromUtf8("Dateiname in New Name.TXT ge\xC3\xA4ndert .")},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        DesktopRename b;
        Module1::Language = QString::fromLatin1(l.language);
        b.rename("old.txt", "New Name.TXT");

        EXPECT_EQ(b.items(), (QStringList{"New Name.TXT", "folder", "other", "taken.txt"}));
        EXPECT_EQ(b.contentOf("New Name.TXT"), "old content");
        EXPECT_EQ(b.logLines(), QStringList{l.logLine});
        EXPECT_TRUE(b.boxes().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "folder", "New Name.TXT", "other", "taken.txt"}));
        QStringList index;
        for (qint64 i = 0; i < Module1::pane(Module1::PaneId::Ziel).hdCount; ++i)
            index << Module1::pane(Module1::PaneId::Ziel).hdIndex.at(i);
        EXPECT_TRUE(index.contains("New Name.TXT"));
        EXPECT_FALSE(index.contains("old.txt"));
        EXPECT_TRUE(b.deviceLines().isEmpty());
    }
}

TEST(RenameOnDesktop, WhatIsNotRenamed)
{
    const QStringList before{"folder", "old.txt", "other", "taken.txt"};
    const struct {
        const char* what;
        QString oldName;
        QString typed;
        QStringList boxes;
    } cases[] = {
        {"a folder", "folder", "renamed", {}},
        {"onto an existing file", "old.txt", "taken.txt", {" Error 17"}},
        {"onto an existing folder", "old.txt", "other", {" Error 17"}},
        {"up a folder", "old.txt", "../x", {"File name not allowed : ../x"}},
        {"into a folder", "old.txt", "other/x", {"File name not allowed : other/x"}},
        {"an empty name", "old.txt", "", {"File name not allowed : "}},
        {"a control character", "old.txt", "a\tb", {"File name not allowed : a?b"}},
        {"a trailing CR, part of the typed name", "old.txt", "new.txt\r", {"File name not allowed : new.txt?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopRename b;
        b.rename(c.oldName, c.typed);
        EXPECT_EQ(b.boxes(), c.boxes);
        EXPECT_EQ(b.items(), before);
        EXPECT_EQ(b.contentOf("old.txt"), "old content");
        EXPECT_EQ(b.contentOf("taken.txt"), "taken content");
        EXPECT_EQ(b.contentOf("other/inside.txt"), "inside");
        EXPECT_FALSE(QFile::exists(QFileInfo(b.desk.path()).dir().filePath("x")));
        EXPECT_TRUE(b.logLines().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "folder", "old.txt", "other", "taken.txt"}));
    }
}

// On a disk that can neither rename without replacing nor give an item a
// second name and matches names by its own table (exFAT), on one that
// renames only with replacing (a FUSE file system), and on a plain tmpfs:
// the rename still takes a free name and still refuses a taken one, on
// exFAT a name taken but for its letter case too. Whether a name is taken
// is the disk's to say: exFAT keeps a sign apart from the capital letter it
// looks like, and renaming the sign to the capital's small letter meets the
// capital, which stays whole; a new spelling of the file's own name is made
// everywhere.
TEST(RenameOnDesktop, OnADiskThatCannotMoveWithoutReplacingNothingIsReplaced)
{
    const QString disk = testing_support::mountedDisk();
    if (disk.isEmpty()) {
        testing_support::runOnDisks({testing_support::RemovableDisk::ExFat, testing_support::RemovableDisk::FixedModes,
                                     testing_support::RemovableDisk::Tmpfs});
        return;
    }
    const bool caseBlind = testing_support::mountedDiskKind() == testing_support::RemovableDisk::ExFat;
    const struct {
        const char* what;
        QString file;
        // Another file made beside it where the disk takes it as one of
        // its own (exFAT folds "NOTES.txt" into "notes.txt").
        QString beside;
        QString typed;
        bool refusedOnExFat;
        bool refusedElsewhere;
    } cases[] = {
        {"a free name", "old.txt", "", "new.txt", false, false},
        {"onto an existing file", "old.txt", "", "taken.txt", true, true},
        {"onto an existing folder", "old.txt", "", "other", true, true},
        {"onto an existing file but for its letter case", "old.txt", "", "TAKEN.txt", true, false},
        {"the letter case of its own name", "old.txt", "", "OLD.txt", false, false},
        {"the KELVIN SIGN beside a K, to k", QString(QChar(0x212A)) + ".txt", "K.txt", "k.txt", true, false},
        {"the OHM SIGN beside an omega, to a small omega", QString(QChar(0x2126)) + ".txt",
         QString(QChar(0x03A9)) + ".txt", QString(QChar(0x03C9)) + ".txt", true, false},
        {"the ANGSTROM SIGN beside an A with a ring, to a small one", QString(QChar(0x212B)) + ".txt",
         QString(QChar(0x00C5)) + ".txt", QString(QChar(0x00E5)) + ".txt", true, false},
        {"notes.txt beside NOTES.txt, to NOTES.txt", "notes.txt", "NOTES.txt", "NOTES.txt", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopRename b(disk);
        Module1::Language = QStringLiteral("eng");
        if (c.file != "old.txt")
            b.make(c.file, "the file");
        bool besideMade = false;
        if (!c.beside.isEmpty()) {
            QFile beside(b.desk.filePath(c.beside));
            besideMade = beside.open(QIODevice::WriteOnly | QIODevice::NewOnly) && beside.write("the other") == 9;
        }
        b.showDesktop(PaneId::Ziel, b.desk.path());
        const QByteArray content = b.contentOf(c.file);
        const QStringList before = b.items();
        const bool refused = caseBlind ? c.refusedOnExFat : c.refusedElsewhere;

        b.rename(c.file, c.typed);

        EXPECT_EQ(b.contentOf("taken.txt"), "taken content");
        EXPECT_EQ(b.contentOf("other/inside.txt"), "inside");
        if (besideMade) {
            EXPECT_EQ(b.contentOf(c.beside), "the other");
        }
        if (refused) {
            EXPECT_EQ(b.boxes(), QStringList{" Error 17"});
            EXPECT_EQ(b.items(), before);
            EXPECT_EQ(b.contentOf(c.file), content);
            EXPECT_TRUE(b.logLines().isEmpty());
        } else {
            EXPECT_TRUE(b.boxes().isEmpty());
            EXPECT_EQ(b.contentOf(c.typed), content);
            QStringList after = before;
            after.replace(after.indexOf(c.file), c.typed);
            after.sort();
            QStringList items = b.items();
            items.sort();
            EXPECT_EQ(items, after);
            EXPECT_EQ(b.logLines(), QStringList{"New Name " + c.typed + " was changed ."});
        }
    }
}

TEST(RenameOnDesktop, TheSameNameCountsAsDoneAndAVanishedFileGivesError2)
{
    {
        DesktopRename b;
        b.rename("old.txt", "old.txt");
        EXPECT_TRUE(b.boxes().isEmpty());
        EXPECT_EQ(b.logLines(), QStringList{"New Name old.txt was changed ."});
        EXPECT_EQ(b.contentOf("old.txt"), "old content");
    }
    {
        DesktopRename b;
        b.start(PaneId::Ziel, "old.txt", "old.txt");
        QFile::remove(b.desk.filePath("old.txt"));
        b.typeAndCommit(PaneId::Ziel, "new.txt");
        EXPECT_EQ(b.boxes(), QStringList{" Error 2"});
        EXPECT_TRUE(b.logLines().isEmpty());
        EXPECT_FALSE(QFile::exists(b.desk.filePath("new.txt")));
        EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "folder", "other", "taken.txt"}));
    }
}

TEST(RenameOnDesktop, WithNothingPendingTheKeyRebuildsAndClearsTheMark)
{
    DesktopRename b;
    b.make("late.txt", "");
    b.w->Remove = 5;
    EXPECT_FALSE(b.w->ListboxZiel_CellKeyDown(1, 0, QString(QChar(3))));
    EXPECT_EQ(b.w->Remove, 0);
    EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "folder", "late.txt", "old.txt", "other", "taken.txt"}));
    EXPECT_TRUE(b.boxes().isEmpty());
    EXPECT_TRUE(b.logLines().isEmpty());
    EXPECT_EQ(b.items(), (QStringList{"folder", "late.txt", "old.txt", "other", "taken.txt"}));
}

}  // namespace
