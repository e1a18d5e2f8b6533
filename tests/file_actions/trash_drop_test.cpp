// The trash can: drops on the simulated device, step by step, and the real
// drag events on the well.

#include "DeleteFixture.h"

#include "main_window/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>

#include <functional>
#include <memory>

namespace delete_testing {
namespace {

using testing_support::samePicture;

// The bar after step 1 is one start character; a full bar pairs that character with a second one,
// and step 25 shows 25 such pairs.
const QString kStartBar = QString(QChar(0x25FC));
const QString kFullBar = QString(QChar(0x25FC)) + QChar(0xFE0E);

// The steps of one pass in English: the start, then one completion fill for
// each marked pane.
QStringList passSteps(const QString& item, int markedPanes)
{
    QStringList steps{QStringLiteral("step 1 Delete ") + item + QStringLiteral(" ....")};
    for (int i = 0; i < markedPanes; ++i)
        steps << QStringLiteral("step 25 Delete ") + item + QStringLiteral(" ....");
    return steps;
}

TEST(TrashDrop, TwoDeviceFilesOneExchangeEachThenNeu)
{
    DeleteBench b;
    // Before the drop, S1's files take 512 + 1024 + 1536 = 3072 bytes in blocks, leaving 29696
    // free; deleting ALPHA frees 512 and GAMMA 1536, giving 30208 and then 31744.
    b.putFiles(DriveCode::S1, {{"BETA.BAS", 700}, {"GAMMA.DAT", 1024}, {"ALPHA.BAS", 100}});
    b.putFiles(DriveCode::S2, {{"NOTE.TXT", 10}});
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    b.show(PaneId::Ziel, DriveCode::S2);
    ASSERT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "ALPHA   .BAS", "BETA    .BAS", "GAMMA   .DAT"}));
    b.select(PaneId::Quelle, {"ALPHA   .BAS", "GAMMA   .DAT"});

    // true answers the confirmation question with Yes.
    b.dropOnTrash({"ALPHA   .BAS", "GAMMA   .DAT"}, true);

    // Two items make the question plural. Each pass waits 200 ms, shows step 1, sends DELETE, the
    // compact name and the drive with 300 ms pauses, waits 3000 ms, updates info and log, shows
    // step 25, waits 100 ms and closes the busy window; after the last pass there are 300 ms
    // before Neu.
    EXPECT_EQ(b.transcript, (QStringList{
                                "ask-plain All Files realy delete ?",
                                // first pass
                                "pause 200",
                                "step 1 Delete ALPHA   .BAS ....",
                                "open",
                                "pause 300",
                                "write DELETE",
                                "pause 300",
                                "write ALPHA.BAS",
                                "pause 300",
                                "write S1:",
                                "pause 3000",
                                "info Quelle Max. Memory : 32768|Free Memory: 30208|Number of Files : 2",
                                "log ALPHA.BAS deleting was successful .",
                                "step 25 Delete ALPHA   .BAS ....",
                                "pause 100",
                                // second pass
                                "busy closed",
                                "pause 200",
                                "step 1 Delete GAMMA   .DAT ....",
                                "open",
                                "pause 300",
                                "write DELETE",
                                "pause 300",
                                "write GAMMA.DAT",
                                "pause 300",
                                "write S1:",
                                "pause 3000",
                                "info Quelle Max. Memory : 32768|Free Memory: 31744|Number of Files : 1",
                                "log GAMMA.DAT deleting was successful .",
                                "step 25 Delete GAMMA   .DAT ....",
                                "pause 100",
                                // the end of the drop
                                "busy closed",
                                "pause 300",
                                "write Neu",
                            }));
    // One start bar and one full bar of 25 per pass, because only the source pane is marked.
    EXPECT_EQ(b.bars, (QStringList{kStartBar, kFullBar.repeated(25), kStartBar, kFullBar.repeated(25)}));
    EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "ALPHA.BAS", "S1:", "DELETE", "GAMMA.DAT", "S1:", "Neu"}));
    // Each line is its own write, at the end of its pause.
    QList<qint64> gaps;
    // writes() holds each host write with its time in milliseconds, atMs.
    const QList<sim::HostWrite> writes = b.sim.writes();
    for (qsizetype i = 1; i < writes.size(); ++i)
        gaps << writes.at(i).atMs - writes.at(i - 1).atMs;
    // The gap from S1: to the next DELETE spans the 3000 ms wait, the 100 ms after step 25, the
    // 200 ms before the next pass and the 300 ms before the write; before Neu there is no next
    // pass, so there is no 200.
    EXPECT_EQ(gaps, (QList<qint64>{300, 300, 3000 + 100 + 200 + 300, 300, 300, 3000 + 100 + 300}));

    // The drive index as the device now holds it.
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"BETA    .BAS,  12/13/26", 700}}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 31744);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, b.sim.model().drive(DriveCode::S1).freeMemory());
    // status reads 32768 here, the same maximum the info list shows.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 32768);
    EXPECT_EQ(entriesOf(DriveCode::S2), (QList<Entry>{{"NOTE    .TXT,  12/13/26", 10}}));
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S1).empty);
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_TRUE(Module1::drive(Module1::DriveCode::X).empty) << "set from its count, 0 without a floppy";
    EXPECT_EQ(b.filesOn(DriveCode::S1), QStringList{"BETA.BAS"});

    // Both panes rebuilt.
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "BETA    .BAS"}));
    EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "NOTE    .TXT"}));
    EXPECT_EQ(b.info(PaneId::Quelle), (QStringList{"Max. Memory : 32768", "Free Memory: 31744", "Number of Files : 1"}));
    EXPECT_EQ(b.info(PaneId::Ziel), (QStringList{"Max. Memory : 32768", "Free Memory: 32256", "Number of Files : 1"}));
    // aktListBox ends set for the source pane and cleared for the target pane.
    EXPECT_TRUE(Module1::pane(PaneId::Quelle).aktListBox);
    EXPECT_FALSE(Module1::pane(PaneId::Ziel).aktListBox);
    // The plural drop sets AllTrash; the single-item German drop below leaves it false.
    EXPECT_TRUE(Module1::AllTrash);
    EXPECT_TRUE(samePicture(b.w->ImageWellTrash->Image(), trash()));
    // After the drop the well shows the plain trash picture at 44 by 50.
    EXPECT_EQ(b.w->ImageWellTrash->size(), QSize(44, 50));
}

TEST(TrashDrop, GermanStepTextsQuestionAndLogLines)
{
    DeleteBench b;
    Module1::Language = QStringLiteral("ger");
    b.putFiles(DriveCode::S2, {{"ALPHA.BAS", 100}, {"BETA.BAS", 100}});
    b.connect();
    b.show(PaneId::Ziel, DriveCode::S2);
    b.select(PaneId::Ziel, {"BETA    .BAS"});

    b.dropOnTrash({"BETA    .BAS"}, true);
    // One item gives the singular question, here in German.
    EXPECT_EQ(b.linesStartingWith("ask"), QStringList{"ask-plain File wirklich löchen ?"});
    EXPECT_EQ(b.linesStartingWith("step"), (QStringList{"step 1 Lösche BETA    .BAS ....",
                                                        "step 25 Lösche BETA    .BAS ...."}));
    EXPECT_EQ(b.linesStartingWith("log"), QStringList{"log Löschen von BETA.BAS beendet ."});
    EXPECT_FALSE(Module1::AllTrash);

    b.select(PaneId::Ziel, {"ALPHA   .BAS"});
    b.dropOnTrash({"ALPHA   .BAS"}, false);
    // Answering No sends nothing, not even Neu, and leaves only the question and one log line; the
    // one Neu below comes from the first drop.
    EXPECT_EQ(b.transcript, (QStringList{"ask-plain File wirklich löchen ?", "log Löschen  abgebrochen ."}));
    EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "BETA.BAS", "S2:", "Neu"}));
}

// One drop: the device set up and the panes chosen, the items dropped, the
// answer given; then the boxes, the lines the device received, the steps,
// the log lines and the drive indexes.
struct DriveAfter {
    // The expected state of one drive after the drop: its index entries and its free memory.
    DriveCode drive;
    QList<Entry> entries;
    qint64 freeMemory;
};

struct DropCase {
    const char* what;
    std::function<void(DeleteBench&)> arrange;
    QStringList items;
    bool yes;
    QStringList boxes;
    QStringList writes;
    QStringList steps;
    QStringList logs;
    QList<DriveAfter> drives;
    // Extra checks for one case; left empty where the fields above suffice, and then not called.
    std::function<void(DeleteBench&)> check = {};
};

// ALPHA is protected here, so the first drop case meets a refused file first.
const QList<StoredFile> kThreeFiles = {
    {"ALPHA.BAS", 100, ",P 12/13/26"}, {"BETA.BAS", 700}, {"GAMMA.DAT", 1024}};
const QList<StoredFile> kTwoFiles = {{"ALPHA.BAS", 100}, {"BETA.BAS", 700}};
// An entry is the name field with its tail, plus the byte size; the free memory below subtracts
// each remaining file's blocks, 512 for ALPHA and 1024 for BETA.
const Entry kAlpha{"ALPHA   .BAS,  12/13/26", 100};
const Entry kBeta{"BETA    .BAS,  12/13/26", 700};

TEST(TrashDrop, DropsByTheirSelectionsAndRefusals)
{
    const QString fileProtect = QStringLiteral("File protect .\nDelete not possibly .");
    const DropCase cases[] = {
        {"a protected file first among three: reported once, the others deleted",
         [](DeleteBench& b) {
             // ALPHA's protection refuses it in the first pass with one box; that pass still shows
             // both of its steps, and BETA and GAMMA go in theirs.
             b.putFiles(DriveCode::S1, kThreeFiles);
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             b.select(PaneId::Quelle, {"ALPHA   .BAS", "BETA    .BAS", "GAMMA   .DAT"});
         },
         {"ALPHA   .BAS", "BETA    .BAS", "GAMMA   .DAT"},
         true,
         {"All Files realy delete ?", fileProtect},
         {"DELETE", "BETA.BAS", "S1:", "DELETE", "GAMMA.DAT", "S1:", "Neu"},
         passSteps("ALPHA   .BAS", 1) + passSteps("BETA    .BAS", 1) + passSteps("GAMMA   .DAT", 1),
         {"log BETA.BAS deleting was successful .", "log GAMMA.DAT deleting was successful ."},
         {{DriveCode::S1, {{"ALPHA   .BAS,P 12/13/26", 100}}, 32768 - 512}}},

        {"X: with a write-protected disk: reported once in each pane, nothing deleted",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::X, {{"DISK.DAT", 1024}, {"DATA.TXT", 10}});
             // With both panes on X and both marked, each pass finds the disk protected; one box
             // comes per pane, not per file, and nothing is sent but Neu. X stays at 65536 less
             // DISK's 1536 and DATA's 512.
             b.sim.model().diskWriteProtected = true;
             b.connect();
             b.show(PaneId::Quelle, DriveCode::X);
             b.show(PaneId::Ziel, DriveCode::X);
             b.select(PaneId::Quelle, {"DATA    .TXT", "DISK    .DAT"});
             b.select(PaneId::Ziel, {"DISK    .DAT"});
         },
         {"DATA    .TXT", "DISK    .DAT"},
         true,
         {"All Files realy delete ?", "Disc protect .", "Disc protect ."},
         {"Neu"},
         passSteps("DATA    .TXT", 2) + passSteps("DISK    .DAT", 2),
         {},
         {{DriveCode::X, {{"DATA    .TXT,  12/13/26", 10}, {"DISK    .DAT,  12/13/26", 1024}}, 65536 - 512 - 1536}},
         [](DeleteBench&) { EXPECT_TRUE(Module1::DiskProtekt); }},

        {"the other pane with only its back row selected: plural question, it deletes nothing",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.putFiles(DriveCode::S2, {{"NOTE.TXT", 10}});
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             b.show(PaneId::Ziel, DriveCode::S2);
             b.select(PaneId::Quelle, {"BETA    .BAS"});
             // Ziel's selection of only its back row still marks that pane, so each pass has two
             // fill steps and the question is plural for one item; the back row deletes nothing.
             b.select(PaneId::Ziel, {"<--"});
         },
         {"BETA    .BAS"},
         true,
         {"All Files realy delete ?"},
         {"DELETE", "BETA.BAS", "S1:", "Neu"},
         passSteps("BETA    .BAS", 2),
         {"log BETA.BAS deleting was successful ."},
         {{DriveCode::S1, {kAlpha}, 32768 - 512}, {DriveCode::S2, {{"NOTE    .TXT,  12/13/26", 10}}, 32768 - 512}},
         [](DeleteBench& b) {
             EXPECT_TRUE(Module1::pane(PaneId::Ziel).aktListBox);
             EXPECT_EQ(b.filesOn(DriveCode::S2), QStringList{"NOTE.TXT"});
         }},

        {"files selected in both panes: each pass deletes in the source pane, then in the target pane",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.putFiles(DriveCode::S2, {{"NOTE.TXT", 10}, {"ZETA.TXT", 10}});
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             b.show(PaneId::Ziel, DriveCode::S2);
             b.select(PaneId::Quelle, {"ALPHA   .BAS", "BETA    .BAS"});
             // Each pass deletes the next selected row in Quelle, then in Ziel: ALPHA, ZETA, then
             // BETA; by the second pass Ziel has nothing selected left.
             b.select(PaneId::Ziel, {"ZETA    .TXT"});
         },
         {"ALPHA   .BAS", "BETA    .BAS"},
         true,
         {"All Files realy delete ?"},
         {"DELETE", "ALPHA.BAS", "S1:", "DELETE", "ZETA.TXT", "S2:", "DELETE", "BETA.BAS", "S1:", "Neu"},
         passSteps("ALPHA   .BAS", 2) + passSteps("BETA    .BAS", 2),
         {"log ALPHA.BAS deleting was successful .", "log ZETA.TXT deleting was successful .",
          "log BETA.BAS deleting was successful ."},
         {{DriveCode::S1, {}, 32768}, {DriveCode::S2, {{"NOTE    .TXT,  12/13/26", 10}}, 32768 - 512}},
         [](DeleteBench& b) {
             EXPECT_TRUE(Module1::drive(Module1::DriveCode::S1).empty);
             // Emptying S1 leaves the source list without even its back row.
             EXPECT_EQ(b.rows(PaneId::Quelle), QStringList{});
             EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "NOTE    .TXT"}));
         }},

        {"text from elsewhere: shown in the step, the selected row deleted",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             // A dropped item that matches no row only appears in the step text; the pass deletes
             // the row selected in the pane, and one item keeps the question singular.
             b.select(PaneId::Quelle, {"ALPHA   .BAS"});
         },
         {"a note from another program"},
         true,
         {"File realy delete ?"},
         {"DELETE", "ALPHA.BAS", "S1:", "Neu"},
         passSteps("a note from another program", 1),
         {"log ALPHA.BAS deleting was successful ."},
         {{DriveCode::S1, {kBeta}, 32768 - 1024}}},

        {"text from elsewhere with no row selected: the passes delete nothing, Neu is sent",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.connect();
             // With nothing selected, no pane is marked, so each pass has only its start step and
             // sends nothing; Neu still ends the drop.
             b.show(PaneId::Quelle, DriveCode::S1);
         },
         {"one", "two"},
         true,
         {"All Files realy delete ?"},
         {"Neu"},
         passSteps("one", 0) + passSteps("two", 0),
         {},
         {{DriveCode::S1, {kAlpha, kBeta}, 32768 - 512 - 1024}}},

        {"No: one log line, nothing written, no busy window",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             // The No answer writes one log line and skips every pass, pause and write.
             b.select(PaneId::Quelle, {"ALPHA   .BAS", "BETA    .BAS"});
         },
         {"ALPHA   .BAS", "BETA    .BAS"},
         false,
         {"All Files realy delete ?"},
         {},
         {},
         {"log File delete uncompletedly ."},
         {{DriveCode::S1, {kAlpha, kBeta}, 32768 - 512 - 1024}},
         [](DeleteBench& b) {
             EXPECT_TRUE(b.pauses().isEmpty());
             EXPECT_TRUE(b.linesStartingWith("write").isEmpty());
             EXPECT_TRUE(samePicture(b.w->ImageWellTrash->Image(), trash()));
         }},

        {"the last file of a drive shown in both panes: both lists emptied",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.putFiles(DriveCode::S2, {{"ONLY.TXT", 10}});
             b.connect();
             // Both panes show S2, but only Quelle has a selection; deleting S2's last file
             // empties both lists and clears Ziel's active flag.
             b.show(PaneId::Quelle, DriveCode::S2);
             b.show(PaneId::Ziel, DriveCode::S2);
             b.select(PaneId::Quelle, {"ONLY    .TXT"});
         },
         {"ONLY    .TXT"},
         true,
         {"File realy delete ?"},
         {"DELETE", "ONLY.TXT", "S2:", "Neu"},
         passSteps("ONLY    .TXT", 1),
         {"log ONLY.TXT deleting was successful ."},
         {{DriveCode::S2, {}, 32768}, {DriveCode::S1, {kAlpha, kBeta}, 32768 - 512 - 1024}},
         [](DeleteBench& b) {
             EXPECT_TRUE(Module1::drive(Module1::DriveCode::S2).empty);
             EXPECT_FALSE(Module1::drive(Module1::DriveCode::S1).empty);
             EXPECT_FALSE(Module1::pane(PaneId::Ziel).aktListBox);
             EXPECT_EQ(b.rows(PaneId::Quelle), QStringList{});
             EXPECT_EQ(b.rows(PaneId::Ziel), QStringList{}) << "emptied though not marked";
             const QStringList info{"Max. Memory : 32768", "Free Memory: 32768", "Number of Files : 0"};
             // Both info lists show the emptied S2: all 32768 bytes free and no files.
             EXPECT_EQ(b.info(PaneId::Quelle), info);
             EXPECT_EQ(b.info(PaneId::Ziel), info);
             EXPECT_TRUE(b.filesOn(DriveCode::S2).isEmpty());
         }},

        {"a port that will not open: reported once, nothing sent or booked",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             b.select(PaneId::Quelle, {"ALPHA   .BAS", "BETA    .BAS"});
             // Closing the port makes the drop open it again, and failOpen makes that open fail
             // with code 16.
             b.w->TestSerial1.Close();
             b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 16);
         },
         {"ALPHA   .BAS", "BETA    .BAS"},
         true,
         {"All Files realy delete ?", "Could not open serial port. Error 16"},
         {},
         passSteps("ALPHA   .BAS", 1) + passSteps("BETA    .BAS", 1),
         {},
         {{DriveCode::S1, {kAlpha, kBeta}, 32768 - 512 - 1024}},
         [](DeleteBench& b) {
             EXPECT_EQ(b.linesStartingWith("open").size(), 1) << "no second try in the drop";
             EXPECT_EQ(b.linesStartingWith("write"), QStringList{"write Neu"}) << "Neu is written as ever";
             // Each pass keeps its opening 200 ms and the 100 ms after step 25, and 300 ms precede
             // Neu; the 300 and 3000 ms pauses around device writes are absent because the port
             // never opened, and the second pass raises no second box.
             EXPECT_EQ(b.pauses(), (QList<qint64>{200, 100, 200, 100, 300}));
         }},

        {"a line that does not go out: reported once, nothing booked",
         [](DeleteBench& b) {
             b.putFiles(DriveCode::S1, kTwoFiles);
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
             b.select(PaneId::Quelle, {"ALPHA   .BAS", "BETA    .BAS"});
             // Every write fails: the first DELETE is tried, the box names ALPHA.BAS once, and
             // BETA's pass writes nothing.
             b.line.setWritesFail(true);
         },
         {"ALPHA   .BAS", "BETA    .BAS"},
         true,
         {"All Files realy delete ?", "ALPHA.BAS was not deleted ."},
         {},
         passSteps("ALPHA   .BAS", 1) + passSteps("BETA    .BAS", 1),
         {},
         {{DriveCode::S1, {kAlpha, kBeta}, 32768 - 512 - 1024}},
         [](DeleteBench& b) {
             // The failed DELETE is the only write of the passes; Neu is still written at the end.
             EXPECT_EQ(b.linesStartingWith("write"), (QStringList{"write DELETE", "write Neu"}));
         }},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteBench b;
        c.arrange(b);
        // An ASSERT that fails inside arrange returns only from the lambda, so the test stops
        // here.
        if (::testing::Test::HasFatalFailure())
            return;
        b.dropOnTrash(c.items, c.yes);

        EXPECT_EQ(b.boxes(), c.boxes);
        EXPECT_EQ(b.deviceLines(), c.writes);
        EXPECT_EQ(b.linesStartingWith("step"), c.steps);
        EXPECT_EQ(b.linesStartingWith("log"), c.logs);
        // Each listed drive is checked for its index entries and for Module1's free memory.
        for (const DriveAfter& d : c.drives) {
            SCOPED_TRACE(device::driveLine(d.drive).toStdString());
            EXPECT_EQ(entriesOf(d.drive), d.entries);
            EXPECT_EQ(Module1::drive(d.drive).mem, d.freeMemory);
        }
        // After every drop, whether answered Yes or No, no busy window is left open.
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        if (c.check)
            c.check(b);
    }
}

// --- The well and the toolkit's drag events ---

// The source pane on a desktop folder of three files, two of them selected,
// and the window shown.
struct WellBench : DeleteBench {
    // Creates three empty files in the desk folder, starts the simulator, lists the folder in the
    // source pane and selects a.txt and c.txt.
    WellBench()
    {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QFile f(folder.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        sim.start();
        showDesktop(PaneId::Quelle, desk.path());
        // The listing shows the back row before the three files.
        EXPECT_EQ(rows(PaneId::Quelle), (QStringList{"<--", "a.txt", "b.txt", "c.txt"}));
        select(PaneId::Quelle, {"a.txt", "c.txt"});
        w->show();
    }
    // The rows as a drag from the source list carries them.
    std::unique_ptr<QMimeData> mime{list(PaneId::Quelle).rowsMimeData({"a.txt", "c.txt"})};
    // The desk folder, used to count what is left on disk after the drop.
    QDir folder{desk.path()};
    PictureWell* well = w->ImageWellTrash;
    // The point lies inside the well at both of its heights, 55 before the first enter and 50
    // after.
    const QPoint at{22, 25};

    bool enter()
    {
        // Offers copy and move with the rows' mime data; the returned acceptance tells whether the
        // well takes the drag.
        QDragEnterEvent event(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(well, &event);
        return event.isAccepted();
    }
    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(well, &event);
    }
    bool drop()
    {
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(well, &event);
        return event.isAccepted();
    }
};

TEST(TrashWell, HoverExitAndDropThroughRealDragEvents)
{
    WellBench b;
    // Before any drag the well is 44 by 55; entering shrinks it to 44 by 50 and shows the inverted
    // picture, and leaving restores only the picture.
    EXPECT_EQ(b.well->size(), QSize(44, 55));
    EXPECT_TRUE(samePicture(b.well->Image(), trash()));

    EXPECT_TRUE(b.enter());
    EXPECT_TRUE(samePicture(b.well->Image(), trash_inv()));
    EXPECT_EQ(b.well->size(), QSize(44, 50));

    b.leave();
    EXPECT_TRUE(samePicture(b.well->Image(), trash()));
    EXPECT_EQ(b.well->size(), QSize(44, 50));

    ASSERT_TRUE(b.enter());
    b.env.dialogs.answerYesNo(true);
    EXPECT_TRUE(b.drop());
    // The drop's work runs from the event queue, so events are processed before the checks.
    QApplication::processEvents();

    EXPECT_EQ(b.boxes(), QStringList{"All Files realy delete ?"});
    EXPECT_EQ(b.folder.entryList(QDir::Files), QStringList{"b.txt"});
    // Desktop files send no DELETE; the device gets only Neu.
    EXPECT_EQ(b.deviceLines(), QStringList{"Neu"});
    EXPECT_EQ(b.logLines(), (QStringList{"a.txt deleting was successful .", "c.txt deleting was successful ."}));
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "b.txt"}));
    EXPECT_TRUE(samePicture(b.well->Image(), trash()));
    EXPECT_EQ(b.well->size(), QSize(44, 50));
}

TEST(TrashWell, TheDropsWorkRunsAfterTheDropEventHasReturned)
{
    WellBench b;
    ASSERT_TRUE(b.enter());
    b.env.dialogs.answerYesNo(true);
    // The drop is accepted at once; the question and the deletes wait for the event loop.
    EXPECT_TRUE(b.drop());

    // Nothing asked, nothing deleted while the event was handled.
    EXPECT_TRUE(b.boxes().isEmpty());
    EXPECT_EQ(b.folder.entryList(QDir::Files).size(), 3);
    QApplication::processEvents();
    // Only after the queued events run does the question appear and do a.txt and c.txt go.
    EXPECT_EQ(b.boxes(), QStringList{"All Files realy delete ?"});
    EXPECT_EQ(b.folder.entryList(QDir::Files), QStringList{"b.txt"});
}

}  // namespace
}  // namespace delete_testing
