// A drop onto the source pane: its frame (the drops that copy nothing, the
// tail after each item, the end of the batch, an early end, a drive marked
// empty), the downloads into its folder where the floppy drive and a silent
// device come in, its no-room texts and a real drop event.

#include "EntryPointBench.h"

#include "main_window/Pictures.h"
#include "sim/DeviceModel.h"
#include "support/Files.h"

#include <QTest>

namespace entry_point_testing {
namespace {

using testing_support::byteValues;
using testing_support::samePicture;
using testing_support::selectedRowsOf;

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

const QString kItem = QStringLiteral("PROG    .BAS");


// A drop on the source pane; both panes on desktop folders of their own.
struct OnSource : RoleDrop {
    OnSource() : RoleDrop(Drop::OnSource) {}

    void showFolders(const QStringList& quelleFiles, const QStringList& zielFiles)
    {
        for (const QString& name : quelleFiles)
            makeFile(PaneId::Quelle, name, name.toLatin1());
        for (const QString& name : zielFiles) {
            if (name.endsWith('/'))
                ASSERT_TRUE(QDir(folder(PaneId::Ziel).path()).mkdir(name.chopped(1)));
            else
                makeFile(PaneId::Ziel, name, name.toLatin1());
        }
        // Both folders listed by name, as the pane rebuild lists them.
        env.volumes.setListingOrder(folder(PaneId::Quelle).path(), {"a.txt", "b.txt", "c.txt", "e.txt"});
        sim.start();
        show(PaneId::Quelle, {});
        show(PaneId::Ziel, {});
        w->DoAktS1_S2_X();
        sim.clearRecord();
    }
    bool wellAt(const QPixmap& picture) const { return samePicture(w->ImageWell2->Image(), picture); }
};

// --- The frame ---

TEST(SourceDropFrame, DropsThatCopyNothingOnlyDeselect)
{
    const struct {
        const char* name;
        const char* dragBeganIn;
        QStringList items;
        QList<int> quelleSelected;
        QList<int> zielSelected;
    } cases[] = {
        // The first item is one of the source list's rows: its rows 1.. lose
        // their selection.
        {"own list", "ListboxQuelle", {"X.TXT", "a.txt"}, {0}, {0, 1, 2}},
        {"own list, first item not listed there", "ListboxQuelle", {"a.txt", "x.txt"}, {0, 1, 2}, {0, 1, 2}},
        // Row 0 of the target list loses its selection.
        {"back row first", "ListboxZiel", {"<--", "a.txt"}, {0, 1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnSource f;
        ASSERT_NO_FATAL_FAILURE(f.showFolders({"x.txt", "y.txt"}, {"a.txt", "b.txt"}));
        for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
            for (int r = 0; r < 3; ++r)
                f.pane(id).list.setSelected(r, true);
        }
        f.w->ImageWell2->setImage(trash());  // any touch of the arrow well shows

        f.drop(c.items, QString::fromLatin1(c.dragBeganIn));

        EXPECT_EQ(selectedRowsOf(f.pane(PaneId::Quelle).list), c.quelleSelected);
        EXPECT_EQ(selectedRowsOf(f.pane(PaneId::Ziel).list), c.zielSelected);
        EXPECT_EQ(shown(f.transcript), "");  // no row, pause, box or busy window
        EXPECT_TRUE(f.wellAt(trash()));
        EXPECT_EQ(f.w->DragQuelle, c.dragBeganIn);
        EXPECT_TRUE(f.sim.writtenTexts().isEmpty());
        EXPECT_FALSE(f.file(PaneId::Quelle, "a.txt"));
    }
}

TEST(SourceDropFrame, EachItemHasItsTailAndTheBatchEndsWithOneNeu)
{
    OnSource f;
    ASSERT_NO_FATAL_FAILURE(f.showFolders({"b.txt"}, {"a.txt", "c.txt", "e.txt"}));

    f.drop({"c.txt", "a.txt", "e.txt"});

    // Per item: the provisional row after the rows the last rebuild listed,
    // the copy, its own end, and the tail with its busy window made to be
    // closed. The left arrow runs until the first tail's rebuild.
    const QStringList copyAndTail = {"pause 100", "busy closed", "pause 100", "busy 0 Working ....", "pause 200"};
    QStringList expected{"arrow running", "dest <--|b.txt|c.txt", "busy 0 Working ....", "pause 200",
                         "busy 25 Transfer c.txt ....", "log Transfer of  c.txt is finished ."};
    expected << copyAndTail
             << QStringList{"arrow at rest", "dest <--|b.txt|c.txt|a.txt", "folder b.txt|c.txt", "pause 200",
                            "busy 25 Transfer a.txt ....", "log Transfer of  a.txt is finished ."}
             << copyAndTail
             << QStringList{"dest <--|a.txt|b.txt|c.txt|e.txt", "folder a.txt|b.txt|c.txt", "pause 200",
                            "busy 25 Transfer e.txt ....", "log Transfer of  e.txt is finished ."}
             << copyAndTail << QStringList{"folder a.txt|b.txt|c.txt|e.txt", "busy closed", "pause 300", "write Neu"};
    EXPECT_EQ(shown(f.transcript), shown(expected));
    EXPECT_TRUE(f.wellAt(left_()));
    EXPECT_TRUE(samePicture(f.w->ImageWell3->Image(), right()));
    EXPECT_EQ(f.file(PaneId::Quelle, "e.txt"), "e.txt");
}

TEST(SourceDropFrame, AnItemThatEndsTheDropEndsItThere)
{
    const struct {
        const char* name;
        QStringList items;
        QStringList copied;
        bool wellRunning;           // no tail has run yet
        QList<int> zielSelected;    // as the user left it, or as the last rebuild did
    } cases[] = {
        {"on the first item", {"sub", "a.txt", "c.txt"}, {}, true, {0, 1, 2, 3}},
        {"on the second item", {"a.txt", "sub", "c.txt"}, {"a.txt"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnSource f;
        ASSERT_NO_FATAL_FAILURE(f.showFolders({"b.txt"}, {"a.txt", "c.txt", "sub/"}));
        for (int r = 0; r < 4; ++r)
            f.pane(PaneId::Ziel).list.setSelected(r, true);

        f.drop(c.items);

        EXPECT_EQ(f.boxes(), QStringList{"No file for transferring ."});
        EXPECT_EQ(f.linesStartingWith("pause 300"), QStringList{});
        EXPECT_TRUE(f.sim.writtenTexts().isEmpty());  // no "Neu"
        EXPECT_TRUE(f.wellAt(c.wellRunning ? left_inv() : left_()));
        EXPECT_EQ(selectedRowsOf(f.pane(PaneId::Ziel).list), c.zielSelected);
        for (const char* name : {"a.txt", "c.txt"})
            EXPECT_EQ(f.file(PaneId::Quelle, name).has_value(), c.copied.contains(name)) << name;
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

TEST(SourceDropFrame, AnEmptyDriveGetsItsFirstFileListedOnlyAtTheEnd)
{
    OnSource f;
    f.sim.model().drive(S1).addFile("PROG.BAS", byteValues(700));
    ASSERT_NO_FATAL_FAILURE(f.connect());
    ASSERT_TRUE(Module1::drive(S2).empty);
    f.show(PaneId::Quelle, S2);
    f.show(PaneId::Ziel, S1);

    f.drop({kItem});

    // The per-item rebuild leaves the empty drive's list as the copy left
    // it; the batch end clears the flag and lists the drive.
    EXPECT_EQ(shown(f.linesStartingWith("dest ")), shown({"dest " + kItem, "dest <--|PROG.BAS"}));
    const qsizetype listed = f.transcript.indexOf("dest <--|PROG.BAS");
    EXPECT_EQ(shown(f.transcript.mid(listed)), shown({"dest <--|PROG.BAS", "busy closed", "pause 300", "write Neu"}));
    EXPECT_FALSE(Module1::drive(S2).empty);
    EXPECT_EQ(testing_support::entriesOf(S2), (QList<Entry>{{"PROG.BAS", 1024}}));
}

// --- Uploads ---

// The desktop row names the file read whole: a row whose name holds a
// control character or a "\\" is refused with its own name even where the
// short upload name leaves that part out, and nothing of it is read or sent.
// In the "Win" edition the "\\" would lead the read to another file.
TEST(SourceDropUpload, ARowNameThatCannotGoIntoADesktopPathIsRefused)
{
    const struct {
        const char* name;
        const char* edition;
        QString item;
        QString box;
    } cases[] = {
        {"control character cut from the upload name", "Mac", "abcdefgh\x07zz.txt",
         "File name not allowed : abcdefgh?zz.txt"},
        {"CR at the end", "Mac", "a.txt\r", "File name not allowed : a.txt?"},
        {"backslash cut from the upload name", "Win", "abcdefgh\\..\\a.txt",
         "File name not allowed : abcdefgh\\..\\a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnSource f;
        f.makeFile(PaneId::Ziel, "a.txt", "the other file");
        ASSERT_TRUE(QDir(f.folder(PaneId::Ziel).path()).mkdir("abcdefgh"));
        f.makeFile(PaneId::Ziel, c.item, "the row's file");
        ASSERT_NO_FATAL_FAILURE(f.connect());
        Module1::OSystem = QString::fromLatin1(c.edition);
        f.show(PaneId::Ziel, {});
        f.show(PaneId::Quelle, S1);

        f.drop({c.item});

        EXPECT_EQ(f.boxes(), QStringList{c.box});
        EXPECT_EQ(shown(f.deviceLines()), shown({"Neu"}));
        EXPECT_EQ(shown(f.linesStartingWith("log ")), "");
        EXPECT_EQ(Module1::drive(S1).count, 0);
    }
}

// --- Downloads from the floppy ---

TEST(SourceDropDownload, TheFloppyBoxIsGermanAndTheLogKeepsTheTimeBeforeIt)
{
    OnSource f;
    const QByteArray bytes = byteValues(1200);
    f.sim.model().setFloppyAttached(true);
    f.sim.model().drive(X).addFile("PROG.BAS", bytes);
    ASSERT_NO_FATAL_FAILURE(f.connect());
    f.show(PaneId::Quelle, {});
    f.show(PaneId::Ziel, X);
    QString stampAtBox;
    std::optional<QByteArray> fileAtBox;
    f.onNote = [&](const QString& note) {
        if (!note.startsWith("box "))
            return;
        stampAtBox = timeStampOf(f.env.clock.now().time());
        fileAtBox = f.file(PaneId::Quelle, "PROG.BAS");
        f.env.clock.advance(5000);  // the user waits for the motor
    };

    f.drop({kItem});

    EXPECT_EQ(f.boxes(), QStringList{"PROG.BAS wurde übertragen  .\nErst OK drücken wenn der Motor\n"
                                     "des Diskettenlaufwerks nicht mehr läuft."});
    // The file is in place before the box says it was transferred.
    EXPECT_EQ(fileAtBox, bytes);
    const QString line = logText().split('\n', Qt::SkipEmptyParts).last();
    EXPECT_EQ(line, stampAtBox + "Transfer of  PROG.BAS is finished .");
    EXPECT_NE(stampAtBox, timeStampOf(f.env.clock.now().time()));
    // The whole reply first, then the box, the log line and the close.
    EXPECT_EQ(shown(f.transcript.mid(f.transcript.indexOf("read 1200"))),
              shown({"read 1200", "pause 1500", "busy 25 Transfer PROG    .BAS ....", "read 0",
                     "box PROG.BAS wurde übertragen  .\nErst OK drücken wenn der Motor\n"
                     "des Diskettenlaufwerks nicht mehr läuft.",
                     "log Transfer of  PROG.BAS is finished .", "pause 200", "busy closed", "pause 200", "pause 100",
                     "busy 0 Working ....", "pause 200", "arrow at rest", "busy closed", "pause 300", "write Neu"}));
}

TEST(SourceDropDownload, ASilentFloppyGetsTheGuardsBoxOnlyAndNothingIsWritten)
{
    OnSource f;
    f.sim.model().setFloppyAttached(true);
    f.sim.model().drive(X).addFile("PROG.BAS", byteValues(1200));
    f.sim.model().drive(X).addFile("NEXT.TXT", "next");
    ASSERT_NO_FATAL_FAILURE(f.connect());
    f.show(PaneId::Quelle, {});
    f.show(PaneId::Ziel, X);
    f.sim.knobs().replyTo["OUTCOPY"].silent = true;

    f.drop({kItem, "NEXT    .TXT"});

    EXPECT_EQ(f.boxes(), QStringList{"No data received for PROG.BAS ."});
    EXPECT_EQ(shown(f.linesStartingWith("log ")),
              shown({"log No data received for PROG.BAS .", "log Transfer of PROG.BAS failed ."}));
    EXPECT_FALSE(f.file(PaneId::Quelle, "PROG.BAS"));
    EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "X:"}));
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

// --- Device copies ---

TEST(SourceDropDeviceCopy, NoRoomTextsInBothLanguages)
{
    const struct {
        const char* language;
        DriveCode from;
        DriveCode to;
        QString box;
    } cases[] = {
        // Within one drive the copy name, between two the item; no blank
        // before the second line's words.
        {"ger", S1, S1, "S1: Voll .\nPROG.COPkann nicht gespeichert werden."},
        {"eng", S1, S1, "S1: No free memory .\nPROG.COPIt can not be stored."},
        {"ger", S2, X, "X: Voll .\nPROG    .BASkann nicht gespeichert werden."},
        {"eng", S2, X, "X: No free memory .\nPROG    .BASIt can not be stored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + device::driveLine(c.from).toStdString() + " to " +
                     device::driveLine(c.to).toStdString());
        OnSource f;
        f.sim.model().setFloppyAttached(true);
        f.sim.model().drive(c.from).addFile("PROG.BAS", byteValues(1000));
        Module1::Language = QString::fromLatin1(c.language);
        ASSERT_NO_FATAL_FAILURE(f.connect());
        Module1::drive(c.to).mem = 999;
        f.show(PaneId::Quelle, c.to);
        f.show(PaneId::Ziel, c.from);

        f.drop({kItem});

        EXPECT_EQ(f.boxes().last(), c.box);
        EXPECT_EQ(shown(f.deviceLines()), shown({"Neu"}));
    }
}

// --- The real window ---

// The user drags a row of the target list off and drops it on the source
// list; the drop event comes once the drag has ended.
TEST(SourceDropWindow, ARealDropOfTheTargetListsRowsDownloadsThem)
{
    OnSource f;
    const QByteArray bytes = byteValues(900);
    f.sim.model().drive(S2).addFile("PROG.BAS", bytes);
    ASSERT_NO_FATAL_FAILURE(f.connect());
    f.show(PaneId::Quelle, {});
    f.show(PaneId::Ziel, S2);
    PaneList& from = f.pane(PaneId::Ziel).list;
    ASSERT_EQ(from.Cell(1, 0), kItem);

    QTest::mouseClick(from.viewport(), Qt::LeftButton, {}, from.visualItemRect(from.item(1)).center());
    QDrag* drag = testing_support::dragOff(from, from.visualItemRect(from.item(1)).center());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(f.w->DragQuelle, "ListboxZiel");

    f.startRecording();
    ASSERT_TRUE(testing_support::dropDragOn(f.pane(PaneId::Quelle).list, *drag));
    f.stopRecording();

    EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S2:", "Neu"}));
    EXPECT_EQ(f.file(PaneId::Quelle, "PROG.BAS"), bytes);
    EXPECT_EQ(shown(f.linesStartingWith("log ")), shown({"log Transfer of  PROG.BAS is finished ."}));
    EXPECT_EQ(shown(f.rows(PaneId::Quelle)), shown({"<--", "PROG.BAS"}));
    EXPECT_TRUE(f.wellAt(left_()));
}

}  // namespace
}  // namespace entry_point_testing
