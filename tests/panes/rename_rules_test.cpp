// The rename's pure parts: the device name rules with the name field, the
// entry rewrite, the name clash on a drive and the desktop path.

#include "panes/Rename.h"

#include "protocol/DriveIndex.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using panes::RenameRefusal;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST(RenameNameRules, TypedTextGivesTheNewNameAndItsFieldOrARefusal)
{
    const struct {
        QString typed;
        QString name;   // accepted: the rename new name
        QString field;  // accepted: the name field
        std::optional<RenameRefusal> refusal;
    } cases[] = {
        // Accepted.
        {"abc", "ABC.", "ABC" + blanks(5) + "." + blanks(3), {}},
        {"game.b", "GAME.B", "GAME" + blanks(4) + ".B" + blanks(2), {}},
        {"my prog.bas", "MYPROG.BAS", "MYPROG" + blanks(2) + ".BAS", {}},
        {"abcdefg.bas", "ABCDEFG.BAS", "ABCDEFG" + blanks(1) + ".BAS", {}},
        {"abcdefgh", "ABCDEFGH.", "ABCDEFGH." + blanks(3), {}},
        {"abcdefgh.bas", "ABCDEFGH.BAS", "ABCDEFGH.BAS", {}},
        {"a.b.c", "A.B.C", "A" + blanks(7) + ".B.C", {}},
        {".bas", ".BAS", ".BAS" + blanks(8), {}},
        {"game", "GAME.", "GAME" + blanks(4) + "." + blanks(3), {}},
        {QString::fromUtf8("\xC3\xA4" "b.\xC3\xA9"), QString::fromUtf8("\xC3\xA4" "B.\xC3\xA9"),
         QString::fromUtf8("\xC3\xA4" "B      .\xC3\xA9  "), {}},
        {"Prog1.Ba", "PROG1.BA", "PROG1   .BA ", {}},
        // The dot after position 9, blanks counted.
        {"abcdefghi.bas", "ABCDEFGHI.BAS", "", RenameRefusal::TooLong},
        {"abcd efgh.bas", "ABCDEFGH.BAS", "", RenameRefusal::TooLong},
        {"abcdefghijkl", "ABCDEFGHIJKL.", "", RenameRefusal::TooLong},
        // Over 12 characters once the blanks are gone; over 3 after the ".".
        {"abcdefgh.basic", "ABCDEFGH.BASIC", "", RenameRefusal::TooLong},
        {"x.basic", "X.BASIC", "", RenameRefusal::TooLong},
        {"x.bas ", "X.BAS", "X" + blanks(7) + ".BAS", {}},
        // Characters the device name cannot hold.
        {"", ".", "", RenameRefusal::NotAllowed},
        {"  ", ".", "", RenameRefusal::NotAllowed},
        {"..", "..", "", RenameRefusal::NotAllowed},
        {"a/b", "A/B.", "", RenameRefusal::NotAllowed},
        {"a\\b.c", "A\\B.C", "", RenameRefusal::NotAllowed},
        {"a,p.bas", "A,P.BAS", "", RenameRefusal::NotAllowed},
        {"a\tb", "A\tB.", "", RenameRefusal::NotAllowed},
        {"ab\r\n", "AB\r\n.", "", RenameRefusal::NotAllowed},
        {"ab.c\r", "AB.C\r", "", RenameRefusal::NotAllowed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const panes::DeviceRenameName got = panes::deviceRenameName(c.typed);
        EXPECT_EQ(got.refusal, c.refusal);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.field, c.field);
        if (!c.refusal) {
            EXPECT_EQ(got.field.size(), 12);
        }
    }
}

TEST(RenameEntryRewrite, NewFieldKeepsTheOldTail)
{
    const QString game = "GAME" + blanks(4) + "." + blanks(3);
    const struct {
        QString oldEntry;
        QString renamed;
    } cases[] = {
        // A dated entry keeps everything from its first ",".
        {"PROG    .BAS, 12/13/26 10:15", game + ", 12/13/26 10:15"},
        {"PROG    .BAS,P12/13/26 10:15\r", game + ",P12/13/26 10:15\r"},
        // A short entry without ",": from its character 13 on.
        {"PROG    .BAS" + blanks(12), game + blanks(12)},
        // An entry the program booked itself holds the bare name: no tail.
        {"PROG.BAS", game},
        {"", game},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldEntry.toStdString());
        EXPECT_EQ(panes::renamedEntry(c.oldEntry, game), c.renamed);
    }
}

TEST(RenameEntryRewrite, EveryEqualEntryAndOnlyThoseAreRewrittenInTheirPlaces)
{
    const QString game = "GAME" + blanks(4) + "." + blanks(3);
    const QString prog = "PROG    .BAS, 12/13/26 10:15";
    const QString other = "OTHER   .DAT, 12/13/26 10:16";
    const QString progGame = game + ", 12/13/26 10:15";
    const struct {
        QStringList entries;
        QString old;
        QStringList after;
        QList<qint64> positions;
    } cases[] = {
        {{other, prog}, prog, {other, progGame}, {2}},
        // Two equal entries: both take the new field and the tail of the
        // pending entry.
        {{prog, other, prog}, prog, {progGame, other, progGame}, {1, 3}},
        // An entry that differs in letter case only is another file; it is
        // rewritten only when none is equal exactly.
        {{prog, other, prog.toLower()}, prog, {progGame, other, prog.toLower()}, {1}},
        {{prog.toLower(), other}, prog, {progGame, other}, {1}},
        // None equal: nothing changes.
        {{other}, prog, {other}, {}},
        {{"PROG.BAS", other}, "PROG.BAS", {game, other}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.join('|').toStdString());
        Module1::DriveIndex index;
        for (const QString& e : c.entries)
            device::appendEntry(index, e, 700);
        index.mem = 5000;
        EXPECT_EQ(panes::rewriteEntries(index, c.old, game), c.positions);
        QStringList after;
        for (qint64 i = 1; i <= index.count; ++i) {
            after << index.entries.at(i);
            EXPECT_EQ(index.sizes.at(i), 700);
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(index.count, c.entries.size());
        EXPECT_EQ(index.mem, 5000);
    }
}

TEST(RenameNameClash, AnotherEntryWithTheNameRefusesItButTheRenamedEntryDoesNot)
{
    Module1::DriveIndex index;
    device::appendEntry(index, "PROG    .BAS, 12/13/26 10:15", 512);
    device::appendEntry(index, "GAME.BAS", 512);                      // unpadded, booked by the program
    device::appendEntry(index, "README      , 12/13/26 10:15", 512);  // a name field without "."
    device::appendEntry(index, "DATA    .DAT" + blanks(12), 512);
    const QString old = "PROG    .BAS, 12/13/26 10:15";
    const struct {
        QString name;
        bool taken;
    } cases[] = {
        {"GAME.BAS", true}, {"game.bas", true}, {"README.", true}, {"DATA.DAT", true},
        {"PROG.BAS", false},  // the renamed file itself
        {"PROG.BA", false},   {"GAME.", false},   {"NEW.BAS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(panes::nameTakenOnDrive(index, old, c.name), c.taken);
    }
}

TEST(RenameDesktopPath, FolderSeparatorAndOldNameByEdition)
{
    testing_support::TestEnvironment env;
    const struct {
        const char* edition;
        QString folder;
        QString path;
    } cases[] = {
        {"Mac", "/Volumes/Data/Users", "/Volumes/Data/Users/old name.txt"},
        {"mac", "/", "/old name.txt"},
        {"Win", "C:\\Users\\me", "C:\\Users\\me\\old name.txt"},
        {"win", "C:\\", "C:\\old name.txt"},
        {"Amiga", "/x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        Module1::OSystem = QString::fromLatin1(c.edition);
        EXPECT_EQ(panes::desktopRenamePath(c.folder, "old name.txt"), c.path);
    }
}

}  // namespace
