// The drive index helpers: entry forms, names, sizes, lookups, bookings and
// the check of names that go onto the wire or into a desktop path.

#include "protocol/DriveIndex.h"

#include "main_window/DeviceBoxes.h"
#include "support/TestEnvironment.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace {

using device::DriveCode;
using Module1::DriveIndex;

QString blanks(int n)
{
    // The entry texts below depend on exact column widths, so blanks are counted out.
    return QString(n, QLatin1Char(' '));
}

std::string show(const QString& text)
{
    // Wraps the text in quotes with each CR shown as <CR>, so trailing blanks and CRs stay visible
    // in a failing case's trace.
    QString visible = text;
    visible.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    return '"' + visible.toStdString() + '"';
}

// One entry text with what each helper is expected to give for it; nameField is also the input to
// spacelessName and compactName.
struct EntryCase {
    QString entry;
    QString nameField;
    QString spaceless;
    QString compact;
    bool writeProtected;
    bool dated;
    QChar protectFlag;
    QString savedAt;
};

TEST(DriveIndexEntry, FormsAndTestsOfAnEntry)
{
    // savedAtText is expected to give up to 26 characters from the sixteenth on. The first case
    // has savedAt and a CR there, 27 characters, and loses the CR. "01/02 03:04\r" is shorter and
    // keeps its CR, and the GAME entry gives seven blanks and ",p".
    const QString savedAt = QStringLiteral("12/13 14:30") + blanks(15);  // 26 characters
    // The name field is up to twelve characters, stopping at a CR, so "AB.BAS\r" gives "AB.BAS".
    // The protect flag is character 14, null when the text is shorter, as for the 13 of "README
    // \r". GAME is protected by ",p" though its flag is a blank.
    const EntryCase cases[] = {
        // A listed, dated, protected entry with its CR.
        {QStringLiteral("MORVO   .DAT,P ") + savedAt + QStringLiteral("\r"), QStringLiteral("MORVO   .DAT"),
         QStringLiteral("MORVO.DAT"), QStringLiteral("MORVO.DAT"), true, true, QLatin1Char('P'), savedAt},
        // The save-as form: a dated entry with a blank protect flag and a short date.
        {QStringLiteral("LETTER  .TXT,   12/24 09:07"), QStringLiteral("LETTER  .TXT"), QStringLiteral("LETTER.TXT"),
         QStringLiteral("LETTER.TXT"), false, true, QLatin1Char(' '), QStringLiteral(" 12/24 09:07")},
        // Blanks inside the base.
        {QStringLiteral("MY PROG .BAS,  01/02 03:04\r"), QStringLiteral("MY PROG .BAS"), QStringLiteral("MYPROG.BAS"),
         QStringLiteral("MYPROG.BAS"), false, true, QLatin1Char(' '), QStringLiteral("01/02 03:04\r")},
        // No extension: the compact name ends with ".".
        {QStringLiteral("README      \r"), QStringLiteral("README      "), QStringLiteral("README"),
         QStringLiteral("README."), false, false, QChar(), QString()},
        // A short listed entry: its CR is not part of the name.
        {QStringLiteral("AB.BAS\r"), QStringLiteral("AB.BAS"), QStringLiteral("AB.BAS"), QStringLiteral("AB.BAS"), false,
         false, QChar(), QString()},
        // An upload name of eleven characters is its own name field.
        {QStringLiteral("PROGRAM.BAS"), QStringLiteral("PROGRAM.BAS"), QStringLiteral("PROGRAM.BAS"),
         QStringLiteral("PROGRAM.BAS"), false, false, QChar(), QString()},
        // A short entry protected by its suffix, in lower case.
        {QStringLiteral("GAME    .BAS") + blanks(10) + QStringLiteral(",p"), QStringLiteral("GAME    .BAS"),
         QStringLiteral("GAME.BAS"), QStringLiteral("GAME.BAS"), true, false, QLatin1Char(' '), blanks(7) + ",p"},
        // Blanks only, and nothing at all.
        {blanks(12) + QStringLiteral("\r"), blanks(12), QString(), QStringLiteral("."), false, false, QChar(), QString()},
        {QString(), QString(), QString(), QStringLiteral("."), false, false, QChar(), QString()},
        // A text shorter than the protect flag's column.
        {QStringLiteral("A/B"), QStringLiteral("A/B"), QStringLiteral("A/B"), QStringLiteral("A/B."), false, true, QChar(),
         QString()},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(show(c.entry));
        const QString field = device::nameField(c.entry);
        EXPECT_EQ(field, c.nameField);
        EXPECT_EQ(device::spacelessName(field), c.spaceless);
        EXPECT_EQ(device::compactName(field), c.compact);
        EXPECT_EQ(device::isWriteProtected(c.entry), c.writeProtected);
        EXPECT_EQ(device::isDatedEntry(c.entry), c.dated);
        EXPECT_EQ(device::protectFlag(c.entry), c.protectFlag);
        EXPECT_EQ(device::savedAtText(c.entry), c.savedAt);
    }
}

// With "," at character 13, setting puts "P" at 14. Otherwise the entry is rebuilt as its name
// plus ten blanks and ",P", and clearing gives the name plus twelve blanks. "1/2" counts as dated,
// like "A/B" above, so it is padded to character 14 with no ",".
TEST(DriveIndexEntry, ProtectionChangesCharacter14OrTheSuffix)
{
    struct Case {
        QString entry;
        QString set;
        QString cleared;
        QString clearedAfterSet;
    };
    const QString morvo = QStringLiteral("MORVO   .DAT");
    const Case cases[] = {
        {QStringLiteral("LETTER  .TXT,   12/24 09:07"), QStringLiteral("LETTER  .TXT,P  12/24 09:07"),
         QStringLiteral("LETTER  .TXT,   12/24 09:07"), QStringLiteral("LETTER  .TXT,   12/24 09:07")},
        {QStringLiteral("LETTER  .TXT,P  12/24 09:07\r"), QStringLiteral("LETTER  .TXT,P  12/24 09:07\r"),
         QStringLiteral("LETTER  .TXT,   12/24 09:07\r"), QStringLiteral("LETTER  .TXT,   12/24 09:07\r")},
        {morvo + QStringLiteral("\r"), morvo + blanks(10) + ",P", morvo + blanks(12), morvo + blanks(12)},
        {morvo + blanks(10) + ",P", morvo + blanks(10) + ",P", morvo + blanks(12), morvo + blanks(12)},
        // A name without "." keeps the name up to its first blank.
        {QStringLiteral("README      \r"), QStringLiteral("README") + blanks(10) + ",P",
         QStringLiteral("README") + blanks(12), QStringLiteral("README") + blanks(12)},
        {QStringLiteral("NOTES       ,P"), QStringLiteral("NOTES") + blanks(10) + ",P", QStringLiteral("NOTES") + blanks(12),
         QStringLiteral("NOTES") + blanks(12)},
        // Names the program booked itself: an extension longer than three
        // characters is kept whole, up to a blank, a "," or the CR.
        {QStringLiteral("PICTURE.BIN"), QStringLiteral("PICTURE.BIN") + blanks(10) + ",P",
         QStringLiteral("PICTURE.BIN") + blanks(12), QStringLiteral("PICTURE.BIN") + blanks(12)},
        {QStringLiteral("A.TEXT"), QStringLiteral("A.TEXT") + blanks(10) + ",P", QStringLiteral("A.TEXT") + blanks(12),
         QStringLiteral("A.TEXT") + blanks(12)},
        {QStringLiteral("A.TEXT      ,P\r"), QStringLiteral("A.TEXT") + blanks(10) + ",P",
         QStringLiteral("A.TEXT") + blanks(12), QStringLiteral("A.TEXT") + blanks(12)},
        {QStringLiteral("LONGNAME.TEXT\r"), QStringLiteral("LONGNAME.TEXT") + blanks(10) + ",P",
         QStringLiteral("LONGNAME.TEXT") + blanks(12), QStringLiteral("LONGNAME.TEXT") + blanks(12)},
        // A booked name with a short extension: the third character after
        // the "." is a blank of the suffix once it has been set.
        {QStringLiteral("AB.C\r"), QStringLiteral("AB.C") + blanks(10) + ",P", QStringLiteral("AB.C") + blanks(12),
         QStringLiteral("AB.C") + blanks(14)},
        {QStringLiteral("1/2"), QStringLiteral("1/2") + blanks(10) + "P", QStringLiteral("1/2") + blanks(11),
         QStringLiteral("1/2") + blanks(11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.entry));
        const QString set = device::withProtection(c.entry, true);
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(device::withProtection(c.entry, false), c.cleared);
        EXPECT_EQ(device::withProtection(set, false), c.clearedAfterSet);
        EXPECT_FALSE(device::isWriteProtected(c.cleared));
        // The name the device is sent stays the same through every change.
        const QString name = device::compactName(device::nameField(c.entry));
        for (const QString& changed : {set, c.cleared, c.clearedAfterSet})
            EXPECT_EQ(device::compactName(device::nameField(changed)), name) << show(changed);
    }
}

// Expected sizes are floor(n / 512) + 1 blocks of 512, so an exact multiple takes one block more.
// 512 gives 1024, and 24000 gives 46 + 1 = 47 blocks, 24064. The same floor gives 0 for -1 and
// -512 and -512 for -513. The largest qint64 is expected back unchanged instead of overflowing.
TEST(DriveIndexEntry, OccupiedSizeBooksWholeBlocksAndOneMoreOnAMultiple)
{
    const std::pair<qint64, qint64> cases[] = {
        {0, 512},       {1, 512},       {511, 512},     {512, 1024}, {1023, 1024},
        {1024, 1536},   {24000, 24064}, {-1, 0},        {-512, 0},   {-513, -512},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
    };
    for (const auto& [n, occupied] : cases)
        EXPECT_EQ(device::occupiedSize(n), occupied) << n;
}

TEST(DriveIndexEntry, CopyNames)
{
    // Everything from the first "." is replaced by ".COP", so "REPORT.OLD.TXT" gives "REPORT.COP".
    // A name without "." gets ".COP" added, and a ".COP" name comes back as it is.
    const std::pair<const char*, const char*> copyNames[] = {
        {"PROG.BAS", "PROG.COP"}, {"REPORT.OLD.TXT", "REPORT.COP"}, {"README.", "README.COP"},
        {".BAS", ".COP"},         {"README", "README.COP"},          {"NAME.COP", "NAME.COP"},
    };
    for (const auto& [name, copy] : copyNames)
        EXPECT_EQ(device::copyName(QString::fromLatin1(name)), QString::fromLatin1(copy)) << name;

    // The name field the device lists a copy under, from the copy name: an
    // item booked unpadded ("AB.BAS") gives the listed form, not "AB.BAS.COP".
    const std::pair<const char*, const char*> padded[] = {
        {"PROG.COP", "PROG    .COP"}, {"AB.COP", "AB      .COP"}, {".COP", "        .COP"},
        {"ABCDEFGH.COP", "ABCDEFGH.COP"},
    };
    for (const auto& [copy, field] : padded)
        EXPECT_EQ(device::paddedCopyName(QString::fromLatin1(copy)), QString::fromLatin1(field)) << copy;
}

TEST(DriveIndexDrives, TheTextsThatNameADrive)
{
    QStringList lines;
    // Each drive in kAllDrives, in the order S1, S2, X, must round-trip. Its code text plus ":" is
    // its drive line, and its popup text is that line behind a fixed prefix. Both are found again
    // from lower case, so the reverse lookups ignore case; unknown or empty text gives nullopt.
    for (DriveCode drive : device::kAllDrives) {
        const QString line = device::driveLine(drive);
        lines << line;
        EXPECT_EQ(device::drivePopupText(drive), QStringLiteral("PC-1600 ") + line);
        EXPECT_EQ(device::driveCodeText(drive) + QLatin1Char(':'), line);
        EXPECT_EQ(device::driveFromCodeText(device::driveCodeText(drive).toLower()), drive);
        EXPECT_EQ(device::driveFromPopupText(device::drivePopupText(drive).toLower()), drive);
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("S1:"), QStringLiteral("S2:"), QStringLiteral("X:")}));
    EXPECT_EQ(device::driveFromCodeText(QStringLiteral("Mac")), std::nullopt);
    EXPECT_EQ(device::driveFromCodeText(QString()), std::nullopt);
    EXPECT_EQ(device::driveFromPopupText(QStringLiteral("Intern HD")), std::nullopt);
}

// A drive as a connect and two later bookings leave it.
DriveIndex sampleDrive()
{
    // Four entries in different forms: a listed dated one at 1, a short one with a CR at 2, an
    // unpadded name at 3, and at 4 a lower-case twin of entry 1, protected by its suffix.
    DriveIndex index;
    device::appendEntry(index, QStringLiteral("MORVO   .DAT,  12/13 14:30\r"), 1024);
    device::appendEntry(index, QStringLiteral("AB.BAS\r"), 100);
    device::appendEntry(index, QStringLiteral("CAB.BAS"), 2048);
    device::appendEntry(index, QStringLiteral("morvo   .dat          ,P"), 512);
    return index;
}

TEST(DriveIndexLookup, RowLookupGivesTheLastEqualNameField)
{
    // "MORVO   .DAT" (1) and "morvo   .dat" (4) are two files: a row finds
    // its own entry; only a row equal to neither exactly takes the last
    // entry equal with case ignored.
    const DriveIndex index = sampleDrive();
    // Rows are compared with name fields, so "ab.bas" finds "AB.BAS\r" at 2, while "MORVO.DAT"
    // without its blanks finds nothing. 0 means no entry, and "Morvo   .dat" takes 4, the later of
    // 1 and 4.
    const std::pair<const char*, qint64> cases[] = {
        {"MORVO   .DAT", 1}, {"morvo   .dat", 4}, {"Morvo   .dat", 4}, {"AB.BAS", 2}, {"ab.bas", 2},
        {"CAB.BAS", 3},      {"MORVO", 0},        {"", 0},             {"MORVO.DAT", 0},
    };
    for (const auto& [row, position] : cases)
        EXPECT_EQ(device::rowLookup(index, QString::fromLatin1(row)), position) << row;
}

TEST(DriveIndexLookup, RowMatchesAreTheRowsOwnEntriesFirst)
{
    DriveIndex index = sampleDrive();
    device::appendEntry(index, QStringLiteral("MORVO   .DAT,P 12/14 09:00"), 512);
    device::appendEntry(index, QStringLiteral("Morvo   .Dat"), 512);
    // When a row equals any name field exactly, only those positions come back, in order: {1, 5}
    // for "MORVO   .DAT". Only a row with no exact match gets every entry equal with case ignored,
    // four positions for "mORVO   .DAT". No match gives an empty list.
    const std::pair<const char*, QVector<qint64>> cases[] = {
        {"MORVO   .DAT", {1, 5}},
        {"morvo   .dat", {4}},
        {"Morvo   .Dat", {6}},
        {"mORVO   .DAT", {1, 4, 5, 6}},
        {"AB.BAS", {2}},
        {"XYZ", {}},
    };
    for (const auto& [row, positions] : cases)
        EXPECT_EQ(device::rowMatches(index, QString::fromLatin1(row)), positions) << row;
}

TEST(DriveIndexLookup, ContainmentLookupGivesTheLastEntryHoldingTheText)
{
    const DriveIndex index = sampleDrive();
    // An exact containment wins. "MORVO   .DAT" stands as written only in entry 1, though entry 4
    // holds it with case ignored. "Morvo" is held exactly by none and takes the last holder with
    // case ignored, 4. The whole entry is searched, so "12/13" finds entry 1's date and "AB.BAS"
    // finds the later "CAB.BAS".
    const std::pair<const char*, qint64> cases[] = {
        {"AB.BAS", 3}, {"MORVO   .DAT", 1}, {"morvo", 4}, {"Morvo", 4}, {"12/13", 1}, {"XYZ", 0},
    };
    for (const auto& [text, position] : cases)
        EXPECT_EQ(device::containmentLookup(index, QString::fromLatin1(text)), position) << text;
}

TEST(DriveIndexLookup, WholeEntryMatchesAndTheAlreadyOnDeviceTest)
{
    DriveIndex index = sampleDrive();
    device::appendEntry(index, QStringLiteral("ab.bas\r"), 100);

    // Whole entries are compared with their CR, so "AB.BAS" without one matches nothing. Exact
    // matches come alone, and "Ab.bas\r", exact to neither, gets both 2 and 5.
    EXPECT_EQ(device::wholeEntryMatches(index, QStringLiteral("AB.BAS\r")), QVector<qint64>({2}));
    EXPECT_EQ(device::wholeEntryMatches(index, QStringLiteral("ab.bas\r")), QVector<qint64>({5}));
    EXPECT_EQ(device::wholeEntryMatches(index, QStringLiteral("Ab.bas\r")), QVector<qint64>({2, 5}));
    EXPECT_EQ(device::wholeEntryMatches(index, QStringLiteral("AB.BAS")), QVector<qint64>());

    // The name field without blanks, whole: a name that only stands inside
    // another one is not on the device.
    EXPECT_TRUE(device::isAlreadyOnDevice(index, QStringLiteral("MORVO.DAT")));
    // Case is ignored here, so "morvo.dat" is found. "B.BAS" is refused though "AB.BAS" and
    // "CAB.BAS" contain it.
    EXPECT_TRUE(device::isAlreadyOnDevice(index, QStringLiteral("morvo.dat")));
    EXPECT_TRUE(device::isAlreadyOnDevice(index, QStringLiteral("AB.BAS")));
    EXPECT_FALSE(device::isAlreadyOnDevice(index, QStringLiteral("B.BAS")));
    EXPECT_FALSE(device::isAlreadyOnDevice(index, QStringLiteral("ZZ.BAS")));
    // A twelve-character name fills the whole name field, so none of it is cut before the
    // comparison.
    device::appendEntry(index, QStringLiteral("PROGRAML.TXT"), 512);
    EXPECT_TRUE(device::isAlreadyOnDevice(index, QStringLiteral("PROGRAML.TXT")));
}

TEST(DriveIndexLookup, LookupsReadOnlyEntriesOneToTheCountThatExist)
{
    DriveIndex index = sampleDrive();
    index.count = 2;  // entries 3 and 4 are left over and never read
    EXPECT_EQ(device::rowLookup(index, QStringLiteral("MORVO   .DAT")), 1);
    EXPECT_EQ(device::containmentLookup(index, QStringLiteral("CAB")), 0);

    index.entries[0] = QStringLiteral("ZERO.BAS");  // element 0 is never an entry
    EXPECT_EQ(device::rowLookup(index, QStringLiteral("ZERO.BAS")), 0);

    index.count = 5000;  // a count beyond the stored entries
    EXPECT_EQ(device::rowLookup(index, QStringLiteral("morvo   .dat")), 4);
    // Reading stops at the stored entries, so the empty positions after the four filled ones, 101
    // - 5 of them, each match the empty text.
    EXPECT_EQ(device::wholeEntryMatches(index, QString()).size(), 101 - 5);

    // An index with no stored elements but a count of 3 still gives 0 and false.
    DriveIndex none;
    none.entries.clear();
    none.sizes.clear();
    none.count = 3;
    EXPECT_EQ(device::containmentLookup(none, QString()), 0);
    EXPECT_FALSE(device::isAlreadyOnDevice(none, QStringLiteral("A")));
}

TEST(DriveIndexBooking, AppendGrowsAndRemoveClosesTheGap)
{
    DriveIndex index;
    // 150 appends grow the index past its starting size, with each size stored at the same
    // position as its entry.
    for (int i = 1; i <= 150; ++i)
        device::appendEntry(index, QStringLiteral("F%1.BAS").arg(i), i);
    EXPECT_EQ(index.count, 150);
    EXPECT_EQ(index.entries.at(150), QStringLiteral("F150.BAS"));
    EXPECT_EQ(index.sizes.at(150), 150);

    // Removing an entry moves every later entry and size down one place and lowers the count, so
    // F2.BAS ends up at 1 and F150.BAS at 149.
    device::removeEntry(index, 1);
    EXPECT_EQ(index.count, 149);
    EXPECT_EQ(index.entries.at(1), QStringLiteral("F2.BAS"));
    EXPECT_EQ(index.sizes.at(1), 2);
    EXPECT_EQ(index.entries.at(149), QStringLiteral("F150.BAS"));
    EXPECT_EQ(index.sizes.at(149), 150);

    device::removeEntry(index, 149);
    EXPECT_EQ(index.count, 148);
    EXPECT_EQ(index.entries.at(148), QStringLiteral("F149.BAS"));

    // Position 0, position 149 (past the count of 148) and -1 leave the index as it is.
    for (qint64 outside : {qint64(0), qint64(149), qint64(-1)}) {
        device::removeEntry(index, outside);
        EXPECT_EQ(index.count, 148) << outside;
    }

    DriveIndex negative;
    // A negative count is taken as zero, so the first append lands at position 1 with count 1.
    negative.count = -3;
    device::appendEntry(negative, QStringLiteral("A.BAS"), 512);
    EXPECT_EQ(negative.count, 1);
    EXPECT_EQ(negative.entries.at(1), QStringLiteral("A.BAS"));
}

// What an entry takes is counted once: a size the device reported takes its
// occupied size, a size the program booked is that occupied size already.
TEST(DriveIndexBooking, AnEntryTakesItsOccupiedSizeOnce)
{
    DriveIndex index;
    index.count = 4;
    index.mem = 30000;
    index.status = 32768;
    // Reported sizes take their occupied size: 0, 26 and 511 bytes take one block, and 512 takes
    // two.
    const qint64 reported[] = {0, 26, 511, 512};
    for (qint64 i = 1; i <= 4; ++i)
        device::setReportedSize(index, i, reported[i - 1]);
    const qint64 reportedTakes[] = {512, 512, 512, 1024};
    for (qint64 i = 1; i <= 4; ++i)
        EXPECT_EQ(device::takenSize(index, i), reportedTakes[i - 1]) << "reported " << reported[i - 1];

    // The booked 512 is taken from free memory and recorded at 5 as booked, so takenSize gives 512
    // rather than occupiedSize(512) = 1024.
    device::bookWritten(index, QStringLiteral("UP.TXT"), device::occupiedSize(26));
    EXPECT_EQ(index.mem, 30000 - 512);
    EXPECT_EQ(index.sizes.at(5), 512);
    EXPECT_EQ(device::takenSize(index, 5), 512) << "booked: not one block more";

    // The booking moves down with its entry when an earlier one goes.
    device::bookFreed(index, 2);
    EXPECT_EQ(index.mem, 30000);
    ASSERT_EQ(index.entries.at(4), QStringLiteral("UP.TXT"));
    EXPECT_EQ(device::takenSize(index, 4), 512);
    EXPECT_EQ(device::takenSize(index, 3), 1024) << "the reported 512 below it";
    // Freeing UP.TXT gives back its booked 512, reaching 30512 with count 3.
    device::bookFreed(index, 4);
    EXPECT_EQ(index.mem, 30512);
    EXPECT_EQ(index.count, 3);

    // A reported entry written anew: its occupied size back, the new one booked.
    device::bookRewritten(index, 3, 1536);
    EXPECT_EQ(index.mem, 30512 + 1024 - 1536);
    EXPECT_EQ(device::takenSize(index, 3), 1536);
    // The booked 1536 comes back as it is, not as an occupied size, and 512 is taken in its place.
    device::bookRewritten(index, 3, 512);
    EXPECT_EQ(index.mem, 30512 + 1024 - 512);
    device::bookFreed(index, 3);
    EXPECT_EQ(index.mem, 30512 + 1024);

    // A position that is no entry takes nothing and frees nothing.
    for (qint64 outside : {qint64(0), qint64(3), qint64(-1)}) {
        EXPECT_EQ(device::takenSize(index, outside), 0) << outside;
        device::bookFreed(index, outside);
        // With count 2, position 3 is outside as well.
        device::bookRewritten(index, outside, 512);
        EXPECT_EQ(index.mem, 30512 + 1024) << outside;
        EXPECT_EQ(index.count, 2) << outside;
    }

    // A size reported at the next connect is the device's again.
    device::bookWritten(index, QStringLiteral("NEW.BAS"), 1024);
    // Once reported, the same 1024 takes occupiedSize(1024) = 1536.
    device::setReportedSize(index, 3, 1024);
    EXPECT_EQ(device::takenSize(index, 3), 1536);
}

TEST(DriveIndexBooking, FreeingNeverRaisesFreeMemoryAboveTheMaximum)
{
    // Freeing adds back the occupied size but stops at status. 1000 + 1024 gives 2024. 32000 +
    // 2048 would pass 32768 and stops there. 33000, already above it, is not lowered. -24 + 1024
    // gives 1000.
    const struct {
        const char* what;
        qint64 mem;
        qint64 size;  // reported
        qint64 after;
    } cases[] = {
        {"room for it", 1000, 700, 2024},
        {"the device reported more than it lists", 32000, 2000, 32768},
        {"free memory above the maximum already", 33000, 700, 33000},
        {"free memory below zero", -24, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriveIndex index;
        index.status = 32768;
        index.mem = c.mem;
        // Marked as reported by the device, so freeing gives back its occupied size rather than
        // the number itself.
        device::appendEntry(index, QStringLiteral("A.BAS"), c.size, device::SizeSource::Device);
        device::bookFreed(index, 1);
        EXPECT_EQ(index.mem, c.after);
        EXPECT_EQ(index.count, 0);
    }
}

TEST(DriveIndexNames, NamesForTheWireAndTheDesktopAreChecked)
{
    // Blanks, non-ASCII letters, "..." and the empty name pass. "." and "..", either slash, CR,
    // tab, 0x7F and 0x85 are refused, a CR even at the end.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("MORVO.DAT"), true},     {QStringLiteral("MY PROG.BAS"), true},
        {QStringLiteral("ÄRGER.TXT"), true},     {QStringLiteral("..."), true},
        {QString(), true},                       {QStringLiteral("."), false},
        {QStringLiteral(".."), false},           {QStringLiteral("../X.BAS"), false},
        {QStringLiteral("A/B"), false},          {QStringLiteral("A\\B"), false},
        {QStringLiteral("A\rB"), false},         {QStringLiteral("A\tB"), false},
        {QStringLiteral("A") + QChar(0x7F), false}, {QStringLiteral("A") + QChar(0x85), false},
        {QStringLiteral("A.BAS\r"), false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(device::isSafeName(name), safe) << show(name);
}

TEST(DriveIndexNames, ARefusedNameIsShownAndNothingIsGiven)
{
    // The local environment collects the boxes shown, so dialogs.texts() lists each refusal in
    // order.
    testing_support::TestEnvironment env;
    Module1::Language = QStringLiteral("eng");

    // A trailing CR is dropped before the check, and the rest comes back with no box.
    EXPECT_EQ(device::checkedName(QStringLiteral("AB.BAS\r")), QStringLiteral("AB.BAS"));
    EXPECT_TRUE(env.dialogs.texts().isEmpty());

    EXPECT_EQ(device::checkedName(QStringLiteral("A\nB/..\r")), std::nullopt);
    EXPECT_EQ(device::checkedName(QStringLiteral("..")), std::nullopt);
    Module1::Language = QStringLiteral("ger");
    EXPECT_EQ(device::checkedName(QStringLiteral("A\\B")), std::nullopt);
    // There is one box per refused name, in the language set at its call. The name shown has its
    // CR dropped and other control characters as "?", so "A\nB/..\r" shows as "A?B/..", while the
    // backslash shows as it is.
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("File name not allowed : A?B/.."),
                                                QStringLiteral("File name not allowed : .."),
                                                QStringLiteral("Dateiname nicht erlaubt : A\\B")}));
}

TEST(DriveIndexNames, ADesktopNameIsCheckedExactlyAsListed)
{
    testing_support::TestEnvironment env;
    Module1::Language = QStringLiteral("eng");
    // Unlike checkedName, the desktop name is neither trimmed nor stripped of its CR. " notes.txt
    // " comes back with its blanks, and "notes.txt\r" is refused, its CR shown as "?".
    const struct {
        QString name;
        std::optional<QString> checked;
    } cases[] = {
        {QStringLiteral("notes.txt"), QStringLiteral("notes.txt")},
        {QStringLiteral(" notes.txt "), QStringLiteral(" notes.txt ")},
        {QStringLiteral("notes.txt\r"), std::nullopt},  // its CR is part of the name
        {QStringLiteral(".."), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device::checkedDesktopName(c.name), c.checked) << show(c.name);
    EXPECT_EQ(env.dialogs.texts(),
              QStringList({QStringLiteral("File name not allowed : notes.txt?"), QStringLiteral("File name not allowed : ..")}));
}

}  // namespace
