// The device copies of a drop on the target pane: "INCOPY" within one drive
// and between two, against the simulated device on the virtual line.

#include "DeviceFixture.h"

#include "sim/DeviceModel.h"

#include <gmock/gmock.h>

#include <QTest>

namespace device_drop_testing {
namespace {

const QString kItem = QStringLiteral("PROG    .BAS");
const QByteArray kProgBytes = [] {
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i % 251);
    return bytes;
}();

const QString kFloppyBoxTail = QStringLiteral(" was transferred .\nPress OK button if\nEngine of Discdrive is stoping .");
const QString kClashBox = QStringLiteral("box PROG.BAS quite available. A copy with the namePROG.COP is provided . ");

// Each drive holds a file of its own; the test adds PROG.BAS where it needs it.
void putOwnFiles(sim::DeviceModel& model)
{
    model.setFloppyAttached(true);
    model.drive(DriveCode::S1).addFile("ONE.TXT", QByteArray(10, '1'));
    model.drive(DriveCode::S2).addFile("TWO.TXT", QByteArray(20, '2'));
    model.drive(DriveCode::X).addFile("DISK.DAT", QByteArray(30, 'x'));
}

// A connected window whose device holds each drive's own file and the
// files a case adds; the panes show the two drives.
struct Copying : DeviceDrop {
    Copying() { putOwnFiles(sim.model()); }

    void connectAndShow(DriveCode from, DriveCode to)
    {
        connect();
        show(PaneId::Quelle, from);
        show(PaneId::Ziel, to);
    }
    QByteArray deviceFile(DriveCode drive, const QByteArray& name)
    {
        const sim::DeviceFile* file = sim.model().drive(drive).find(name);
        return file ? file->bytes : QByteArray("(none)");
    }
};

// --- One table over the nine device pairs ---

struct PairCase {
    DriveCode from;
    DriveCode to;
    bool targetHoldsFile;  // the target drive lists PROG.BAS too: a clash
    const char* fromLine;
    const char* toLine;
    qint64 lastPauseMs;    // after the target drive line
    bool floppyBox;
    bool ownEnd;           // the block's own 100 ms and close
    const char* targetRows;       // before the drop
    const char* originRedrawn;    // within one drive: the origin list after the copy
    const char* targetRowsAfter;  // after the drop's last rebuild
    const char* maxMemory;        // the target drive's own maximum
    int filesAfter;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.fromLine << " to " << c.toLine << (c.targetHoldsFile ? " clash" : "");
}

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

const PairCase kPairs[] = {
    // Within one drive: always a clash.
    {S1, S1, true, "S1:", "S1:", 300, false, true, "<--|ONE     .TXT|PROG    .BAS", "ONE     .TXT|PROG    .BAS|PROG    .COP",
     "<--|ONE     .TXT|PROG    .BAS|PROG    .COP", "32768", 3},
    {S2, S2, true, "S2:", "S2:", 300, false, true, "<--|PROG    .BAS|TWO     .TXT", "PROG    .BAS|TWO     .TXT|PROG    .COP",
     "<--|PROG    .BAS|PROG    .COP|TWO     .TXT", "32768", 3},
    {X, X, true, "X:", "X:", 300, true, true, "<--|DISK    .DAT|PROG    .BAS", "DISK    .DAT|PROG    .BAS|PROG    .COP",
     "<--|DISK    .DAT|PROG    .BAS|PROG    .COP", "65536", 3},
    // Between S1: and S2:.
    {S2, S1, false, "S2:", "S1:", 300, false, true, "<--|ONE     .TXT", "", "<--|ONE     .TXT|PROG.BAS", "32768", 2},
    {S2, S1, true, "S2:", "S1:", 300, false, true, "<--|ONE     .TXT|PROG    .BAS", "",
     "<--|ONE     .TXT|PROG    .BAS|PROG    .COP", "32768", 3},
    {S1, S2, false, "S1:", "S2:", 300, false, true, "<--|TWO     .TXT", "", "<--|PROG.BAS|TWO     .TXT", "32768", 2},
    {S1, S2, true, "S1:", "S2:", 300, false, true, "<--|PROG    .BAS|TWO     .TXT", "",
     "<--|PROG    .BAS|PROG    .COP|TWO     .TXT", "32768", 3},
    // Onto the floppy.
    {S2, X, false, "S2:", "X:", 300, true, true, "<--|DISK    .DAT", "", "<--|DISK    .DAT|PROG.BAS", "65536", 2},
    {S2, X, true, "S2:", "X:", 300, true, true, "<--|DISK    .DAT|PROG    .BAS", "",
     "<--|DISK    .DAT|PROG    .BAS|PROG    .COP", "65536", 3},
    {S1, X, false, "S1:", "X:", 300, true, true, "<--|DISK    .DAT", "", "<--|DISK    .DAT|PROG.BAS", "65536", 2},
    {S1, X, true, "S1:", "X:", 300, true, true, "<--|DISK    .DAT|PROG    .BAS", "",
     "<--|DISK    .DAT|PROG    .BAS|PROG    .COP", "65536", 3},
    // From the floppy: onto S2: the device takes longer and the frame closes
    // the busy window.
    {X, S1, false, "X:", "S1:", 300, true, true, "<--|ONE     .TXT", "", "<--|ONE     .TXT|PROG.BAS", "32768", 2},
    {X, S1, true, "X:", "S1:", 300, true, true, "<--|ONE     .TXT|PROG    .BAS", "",
     "<--|ONE     .TXT|PROG    .BAS|PROG    .COP", "32768", 3},
    {X, S2, false, "X:", "S2:", 700, true, false, "<--|TWO     .TXT", "", "<--|PROG.BAS|TWO     .TXT", "32768", 2},
    {X, S2, true, "X:", "S2:", 700, true, false, "<--|PROG    .BAS|TWO     .TXT", "",
     "<--|PROG    .BAS|PROG    .COP|TWO     .TXT", "32768", 3},
};

// What a drop of PROG    .BAS does for the pair, from the first change
// to "Neu".
QStringList expectedCopy(const PairCase& c)
{
    const bool within = c.from == c.to;
    const bool clash = within || c.targetHoldsFile;
    const QString rows = QString::fromLatin1(c.targetRows);
    const QString target = clash ? QStringLiteral("PROG.COP") : QStringLiteral("PROG.BAS");
    QStringList t;
    // The name: the provisional row, the clash message, the copy's row.
    if (within)
        t << kClashBox;
    else if (clash)
        t << QStringLiteral("target ") + rows + QStringLiteral("|PROG    .BAS") << kClashBox
          << QStringLiteral("target ") + rows + QStringLiteral("|PROG    .COP");
    else
        t << QStringLiteral("target ") + rows + QStringLiteral("|PROG    .BAS");
    // The busy window opens, the five lines with their six pauses.
    t << "busy 0 Working ...." << "pause 200" << "busy 1 Transfer PROG    .BAS ...."
      << "pause 300" << "write INCOPY" << "pause 300" << "write PROG.BAS" << "pause 300"
      << QStringLiteral("write ") + c.fromLine << "pause 300" << QStringLiteral("write ") + target << "pause 300"
      << QStringLiteral("write ") + c.toLine << QStringLiteral("pause %1").arg(c.lastPauseMs);
    // Booked and shown: the new row and the origin list within one drive,
    // the info rows, the completion fill, the floppy-motor box, the log line.
    if (within)
        t << QStringLiteral("target ") + rows + QStringLiteral("|PROG    .COP")
          << QStringLiteral("origin ") + c.originRedrawn;
    t << QStringLiteral("info Max. Memory : %1|Free Memory: 3976|Number of Files : %2").arg(c.maxMemory).arg(c.filesAfter)
      << "busy 25 Transfer PROG    .BAS ....";
    if (c.floppyBox)
        t << QStringLiteral("box ") + target + kFloppyBoxTail;
    t << QStringLiteral("log Transfer of  ") + target + QStringLiteral(" is finished .");
    // The block's end, the frame's tail and the end of the drop.
    if (c.ownEnd)
        t << "pause 100" << "busy closed" << "pause 100" << "busy 0 Working ...." << "pause 200";
    else
        t << "pause 100";
    // The drop's rebuild lists the target drive sorted.
    const QString blockRows = rows + (clash ? QStringLiteral("|PROG    .COP") : QStringLiteral("|PROG    .BAS"));
    if (blockRows != c.targetRowsAfter)
        t << QStringLiteral("target ") + c.targetRowsAfter;
    if (within)
        t << QStringLiteral("origin ") + c.targetRowsAfter;
    if (c.to == X)  // the rebuild shows the floppy's fixed maximum
        t << QStringLiteral("info Max. Memory : 62464|Free Memory: 3976|Number of Files : %1").arg(c.filesAfter);
    t << "busy closed" << "pause 300" << "write Neu";
    return t;
}

class DevicePairs : public ::testing::TestWithParam<PairCase>, public Copying {};

TEST_P(DevicePairs, SendsTheFiveLinesBooksShowsAndLogsTheCopy)
{
    const PairCase& c = GetParam();
    const bool within = c.from == c.to;
    sim.model().drive(c.from).addFile("PROG.BAS", kProgBytes);
    if (c.targetHoldsFile && !within)
        sim.model().drive(c.to).addFile("PROG.BAS", QByteArray(300, 'o'));
    connectAndShow(c.from, c.to);
    Module1::drive(c.to).mem = 5000;
    const QList<Entry> before = entriesOf(c.to);

    drop({kItem});

    EXPECT_EQ(shown(transcript), shown(expectedCopy(c)));
    const bool clash = within || c.targetHoldsFile;
    const QString newEntry = clash ? QStringLiteral("PROG    .COP") : QStringLiteral("PROG.BAS");
    EXPECT_THAT(entriesOf(c.to), ::testing::UnorderedElementsAreArray(before + QList<Entry>({{newEntry, 1024}})));
    EXPECT_EQ(Module1::drive(c.to).mem, 3976);
    EXPECT_EQ(rows(PaneId::Ziel).join('|'), c.targetRowsAfter);
    // The device made the copy of the source's bytes.
    EXPECT_EQ(deviceFile(c.to, clash ? "PROG.COP" : "PROG.BAS"), kProgBytes);
}

INSTANTIATE_TEST_SUITE_P(NinePairs, DevicePairs, ::testing::ValuesIn(kPairs));

TEST(DeviceCopy, GermanTextsOfACopyOntoTheFloppy)
{
    Copying f;
    f.sim.model().drive(S1).addFile("PROG.BAS", kProgBytes);
    f.sim.model().drive(X).addFile("PROG.BAS", QByteArray(5, 'o'));
    Module1::Language = QStringLiteral("ger");
    f.connectAndShow(S1, X);
    Module1::drive(Module1::DriveCode::X).mem = 5000;

    f.drop({kItem});

    EXPECT_EQ(shown(f.linesStartingWith("box ")),
              shown({"box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
                     "box PROG.COP wurde übertragen  .\nErst OK drücken wenn der Motor\n"
                     "des Diskettenlaufwerks nicht mehr läuft."}));
    EXPECT_EQ(shown(f.linesStartingWith("log ")), shown({"log Transfer von PROG.COP beendet ."}));
    EXPECT_EQ(f.linesStartingWith("info ").value(0),
              "info Max. Speicher : 65536|Freier Speicher: 3976|Anzahl Files    : 3");
}

TEST(DeviceCopy, ASourceNameThatCannotGoOntoTheLineIsRefused)
{
    Copying f;
    f.sim.model().drive(S1).extraListingLines.append("../../X.BAS");
    f.connectAndShow(S1, S2);

    f.drop({"../../X.BAS", "ONE     .TXT"});

    // The message, the provisional row taken back; the next item is copied.
    EXPECT_EQ(shown(f.transcript.mid(0, 3)),
              shown({"target <--|TWO     .TXT|../../X.BAS", "box File name not allowed : ../../X.BAS",
                     "target <--|TWO     .TXT"}));
    EXPECT_EQ(shown(f.deviceLines()), shown({"INCOPY", "ONE.TXT", "S1:", "ONE.TXT", "S2:", "Neu"}));
}

// --- A copy already listed ---

TEST(DeviceCopy, ACopyAlreadyListedEndsTheDropAfterTwoBoxes)
{
    const QString alreadyEnglish = QStringLiteral("box A copy  PROG.COP quite exists.\n A copy is not provided");
    const struct {
        const char* language;
        DriveCode from;
        DriveCode to;
        const char* targetFilter;  // the target pane's extension filter
        QString item;
        QStringList transcript;
    } cases[] = {
        // Between drives: the target lists the copy; the provisional row goes
        // after the second box.
        {"eng", S1, S2, "*.*", kItem,
         {"target <--|PROG    .BAS|PROG    .COP|TWO     .TXT|PROG    .BAS", kClashBox, alreadyEnglish,
          "target <--|PROG    .BAS|PROG    .COP|TWO     .TXT"}},
        {"ger", S1, S2, "*.*", kItem,
         {"target <--|PROG    .BAS|PROG    .COP|TWO     .TXT|PROG    .BAS",
          "box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
          "box Eine Kopie von PROG.COP ist schon vorhanden.\nDie Kopie wird nicht kopiert .",
          "target <--|PROG    .BAS|PROG    .COP|TWO     .TXT"}},
        // Within one drive the provisional row is gone before the first box.
        {"eng", X, X, "*.*", kItem, {kClashBox, alreadyEnglish}},
        // A copy's own name field is its padded copy name.
        {"eng", S1, S1, "*.*", QStringLiteral("PROG    .COP"),
         {"box PROG.COP quite available. A copy with the namePROG.COP is provided . ", alreadyEnglish}},
        // The copy is on the target drive, hidden by the filter.
        {"eng", S2, X, ".bas", kItem,
         {"target <--|PROG    .BAS|PROG    .BAS", kClashBox, alreadyEnglish, "target <--|PROG    .BAS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + device::driveLine(c.from).toStdString() + " to " +
                     device::driveLine(c.to).toStdString() + " " + c.item.toStdString());
        Copying f;
        f.sim.model().drive(c.from).addFile("PROG.BAS", kProgBytes);
        f.sim.model().drive(c.to).addFile("PROG.COP", QByteArray(5, 'c'));
        if (c.from != c.to)
            f.sim.model().drive(c.to).addFile("PROG.BAS", QByteArray(5, 'o'));
        Module1::Language = QString::fromLatin1(c.language);
        f.connect();
        Module1::pane(PaneId::Ziel).extention = QString::fromLatin1(c.targetFilter);
        f.show(PaneId::Quelle, c.from);
        f.show(PaneId::Ziel, c.to);
        const QList<DeviceDrop::Entry> before = f.entriesOf(c.to);

        // A second item is not handled.
        f.drop({c.item, f.rows(PaneId::Quelle).at(1)});

        EXPECT_EQ(shown(f.transcript), shown(c.transcript));
        EXPECT_TRUE(f.deviceLines().isEmpty()) << f.deviceLines().join('|').toStdString();
        EXPECT_EQ(f.entriesOf(c.to), before);
    }
}

TEST(DeviceCopy, ACopyAlreadyListedKeepsTheCopiesOfTheItemsBeforeIt)
{
    Copying f;
    f.sim.model().drive(S1).addFile("PROG.BAS", kProgBytes);
    f.sim.model().drive(S2).addFile("PROG.BAS", QByteArray(5, 'o'));
    f.sim.model().drive(S2).addFile("PROG.COP", QByteArray(5, 'c'));
    f.connectAndShow(S1, S2);

    f.drop({"ONE     .TXT", kItem, "ONE     .TXT"});

    // The first item is copied, the panes rebuilt; the second ends the drop:
    // no third item, no "Neu".
    EXPECT_EQ(shown(f.deviceLines()), shown({"INCOPY", "ONE.TXT", "S1:", "ONE.TXT", "S2:"}));
    EXPECT_EQ(shown(f.transcriptFrom("target <--|ONE.TXT|PROG    .BAS|PROG    .COP|TWO     .TXT|PROG    .BAS")),
              shown({"target <--|ONE.TXT|PROG    .BAS|PROG    .COP|TWO     .TXT|PROG    .BAS", "busy closed", kClashBox,
                           "box A copy  PROG.COP quite exists.\n A copy is not provided",
                           "target <--|ONE.TXT|PROG    .BAS|PROG    .COP|TWO     .TXT"}));
    EXPECT_TRUE(f.entriesOf(S2).contains(DeviceDrop::Entry{"ONE.TXT", 512}));
    EXPECT_EQ(f.deviceFile(S2, "ONE.TXT"), QByteArray(10, '1'));
}

// --- Not enough free memory ---

TEST(DeviceCopy, AMemoryRefusalSendsNothingAndTheDropGoesOn)
{
    const struct {
        const char* language;
        DriveCode from;
        DriveCode to;
        bool targetHoldsFile;
        QString secondItem;
        QStringList transcript;      // up to the next item
        QStringList secondItemLines;  // what the next item sends
    } cases[] = {
        // The provisional row is taken back.
        {"eng", S2, S1, false, "TWO     .TXT",
         {"box S1: full .\nPROG    .BAS cannot be saved.", "pause 100", "busy 0 Working ....", "pause 200",
          "busy closed", "pause 100", "busy 0 Working ....", "pause 200"},
         {"INCOPY", "TWO.TXT", "S2:", "TWO.TXT", "S1:"}},
        // Within one drive after the clash the provisional row is gone
        // already: no row is taken.
        {"ger", S1, S1, true, "ONE     .TXT",
         {"box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
          "box S1: Voll .\nPROG    .BAS kann nicht gespeichert werden.", "pause 100", "busy 0 Working ....", "pause 200",
          "busy closed", "pause 100", "busy 0 Working ....", "pause 200"},
         {"INCOPY", "ONE.TXT", "S1:", "ONE.COP", "S1:"}},
        // Between drives after a clash the copy's row is taken back.
        {"eng", S1, X, true, "ONE     .TXT",
         {"target <--|DISK    .DAT|PROG    .BAS|PROG    .BAS", kClashBox, "target <--|DISK    .DAT|PROG    .BAS",
          "box X: full .\nPROG    .BAS cannot be saved.", "pause 100", "busy 0 Working ....", "pause 200",
          "busy closed", "pause 100", "busy 0 Working ....", "pause 200"},
         {"INCOPY", "ONE.TXT", "S1:", "ONE.TXT", "X:"}},
        // From the floppy onto S2: no end of its own: the frame's tail only.
        {"eng", X, S2, false, "DISK    .DAT",
         {"box S2: full .\nPROG    .BAS cannot be saved.", "pause 100", "busy 0 Working ....", "pause 200"},
         {"INCOPY", "DISK.DAT", "X:", "DISK.DAT", "S2:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(device::driveLine(c.from).toStdString() + " to " + device::driveLine(c.to).toStdString());
        Copying f;
        f.sim.model().drive(c.from).addFile("PROG.BAS", kProgBytes);
        if (c.targetHoldsFile && c.from != c.to)
            f.sim.model().drive(c.to).addFile("PROG.BAS", QByteArray(5, 'o'));
        Module1::Language = QString::fromLatin1(c.language);
        f.connectAndShow(c.from, c.to);
        Module1::drive(c.to).mem = 999;  // a byte short of PROG.BAS
        const qint64 filesBefore = Module1::drive(c.to).count;

        f.drop({kItem, c.secondItem});

        EXPECT_EQ(shown(f.transcript.mid(0, c.transcript.size())), shown(c.transcript));
        EXPECT_EQ(shown(f.deviceLines()), shown(c.secondItemLines + QStringList{"Neu"}));
        EXPECT_EQ(Module1::drive(c.to).count, filesBefore + 1);
        EXPECT_EQ(Module1::drive(c.to).mem, 999 - 512);
    }
}

TEST(DeviceCopy, FreeMemoryEqualToTheSizeIsEnoughAndMayFallBelowZero)
{
    Copying f;
    f.sim.model().drive(S2).addFile("PROG.BAS", kProgBytes);
    f.connectAndShow(S2, S1);
    Module1::drive(Module1::DriveCode::S1).mem = 1000;

    f.drop({kItem});

    EXPECT_EQ(shown(f.deviceLines()), shown({"INCOPY", "PROG.BAS", "S2:", "PROG.BAS", "S1:", "Neu"}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, -24);
    EXPECT_TRUE(f.transcript.contains("info Max. Memory : 32768|Free Memory: -24|Number of Files : 2"));
}

// --- Names ---

TEST(DeviceCopy, AFileHiddenByTheTargetFilterIsStillAClash)
{
    const struct {
        DriveCode from;
        DriveCode to;
        QStringList lines;
        QString rowAfterBlock;  // the row the block leaves last in the target list
    } cases[] = {
        // Between drives: the target drive holds the file, its pane hides it.
        {S1, S2, {"INCOPY", "PROG.BAS", "S1:", "PROG.COP", "S2:", "Neu"}, "PROG    .COP"},
        // Within one drive: never an empty target name.
        {S1, S1, {"INCOPY", "PROG.BAS", "S1:", "PROG.COP", "S1:", "Neu"}, "PROG    .COP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(device::driveLine(c.from).toStdString() + " to " + device::driveLine(c.to).toStdString());
        Copying f;
        f.sim.model().drive(c.from).addFile("PROG.BAS", kProgBytes);
        if (c.from != c.to)
            f.sim.model().drive(c.to).addFile("PROG.BAS", QByteArray(5, 'o'));
        f.connect();
        Module1::pane(PaneId::Ziel).extention = QStringLiteral(".txt");
        f.show(PaneId::Quelle, c.from);
        f.show(PaneId::Ziel, c.to);
        ASSERT_FALSE(f.rows(PaneId::Ziel).contains(kItem));

        f.drop({kItem});

        EXPECT_EQ(shown(f.deviceLines()), shown(c.lines));
        EXPECT_TRUE(f.transcript.contains(kClashBox));
        EXPECT_TRUE(f.entriesOf(c.to).contains(DeviceDrop::Entry{"PROG    .COP", 1024}));
        EXPECT_EQ(f.deviceFile(c.to, "PROG.COP"), kProgBytes);
        // The block's own rows, before the drop's rebuild.
        const QStringList targets = f.linesStartingWith("target ");
        ASSERT_FALSE(targets.isEmpty());
        EXPECT_TRUE(targets.at(targets.size() - 2).endsWith("|" + c.rowAfterBlock))
            << targets.join(" / ").toStdString();
    }
}

TEST(DeviceCopy, AnUnpaddedItemGivesThePaddedCopyNameOfItsCopyName)
{
    Copying f;
    f.sim.model().drive(S1).addFile("PROG.BAS", kProgBytes);
    f.sim.model().drive(S2).addFile("PROG.BAS", kProgBytes);
    f.connect();
    // PROG.BAS was uploaded to S2: and to S1: since the connect, and so
    // booked unpadded with its occupied size.
    for (const DriveCode drive : {S2, S1}) {
        Module1::DriveIndex& index = Module1::drive(drive);
        device::removeEntry(index, device::rowLookup(index, kItem));
        device::appendEntry(index, "PROG.BAS", 1024);
    }
    f.show(PaneId::Quelle, S2);
    f.show(PaneId::Ziel, S1);
    ASSERT_TRUE(f.rows(PaneId::Quelle).contains("PROG.BAS"));
    Module1::drive(Module1::DriveCode::S1).mem = 5000;

    f.drop({"PROG.BAS"});

    EXPECT_EQ(shown(f.deviceLines()), shown({"INCOPY", "PROG.BAS", "S2:", "PROG.COP", "S1:", "Neu"}));
    EXPECT_EQ(shown(f.transcript.mid(0, 3)), shown({"target <--|ONE     .TXT|PROG.BAS|PROG.BAS", kClashBox,
                                                   "target <--|ONE     .TXT|PROG.BAS|PROG    .COP"}));
    // A booked size is what the file takes already: the copy takes as much.
    EXPECT_TRUE(f.entriesOf(S1).contains(DeviceDrop::Entry{"PROG    .COP", 1024}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 5000 - 1024);
}

// --- The real window ---

TEST(DeviceCopy, ARealDragFromS2OntoTheFloppyWaitsForTheMotorBox)
{
    Copying f;
    f.sim.model().drive(S2).addFile("PROG.BAS", kProgBytes);
    f.connectAndShow(S2, X);
    PaneList& from = f.w->pane(PaneId::Quelle).list;
    PaneList& to = f.w->pane(PaneId::Ziel).list;
    ASSERT_EQ(from.Cell(1, 0), kItem);

    // The user clicks the row, drags it off and drops it on the floppy's pane.
    QWidget* start = from.viewport();
    const QPoint press = from.visualItemRect(from.item(1)).center();
    QTest::mouseClick(start, Qt::LeftButton, {}, press);
    ASSERT_NO_FATAL_FAILURE(f.dragToTarget(press));

    EXPECT_EQ(shown(f.deviceLines()), shown({"INCOPY", "PROG.BAS", "S2:", "PROG.BAS", "X:", "Neu"}));
    // The box comes once the copy is booked, before the log line and "Neu".
    EXPECT_EQ(shown(f.transcriptFrom("busy 25 Transfer PROG    .BAS ....").mid(0, 4)),
              shown({"busy 25 Transfer PROG    .BAS ....", "box PROG.BAS" + kFloppyBoxTail,
                           "log Transfer of  PROG.BAS is finished .", "pause 100"}));
    EXPECT_EQ(shown(f.boxes()), shown({"PROG.BAS" + kFloppyBoxTail}));
    EXPECT_EQ(f.entriesOf(X).last(), (DeviceDrop::Entry{"PROG.BAS", 1024}));
    EXPECT_EQ(f.deviceFile(X, "PROG.BAS"), kProgBytes);
    EXPECT_EQ(shown(testing_support::rowsOf(to)), shown({"<--", "DISK    .DAT", "PROG.BAS"}));
}

}  // namespace
}  // namespace device_drop_testing
