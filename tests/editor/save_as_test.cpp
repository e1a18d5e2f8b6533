// The save-as window: its name rules, the free-memory and clash tests, the
// save with "COPY" and its dated entry, Cancel, and a write the device never
// confirmed.

#include "EditorBench.h"

#include "editor/EditorWrite.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_testing;

// S2: holds PROG.BAS (100 bytes, occupying 512) with `free` bytes free;
// the source pane shows S1:, the target pane S2:; the editor shows PROG.BAS.
class SaveAsTest : public ::testing::Test, public EditorBench {
protected:
    void start(const QString& typed, qint64 free = 1000, const QByteArray& tail = ",  12/13/26")
    {
        sim::DeviceDrive& s2 = sim.model().drive(DriveCode::S2);
        s2.addFile("PROG.BAS", QByteArray(100, 'p'), tail);
        s2.maxMemory = free + 512;
        connect();
        show(PaneId::Quelle, DriveCode::S1);
        show(PaneId::Ziel, DriveCode::S2);
        openEditor(DriveCode::S2, 1, typed);
        editorWindow()->PushButtonSichernUnter_Action();
        // An ASSERT in a void helper returns only from start. The test goes on, but the failure is
        // recorded.
        ASSERT_NE(saveAsWindow(), nullptr);
    }
    // Nothing went to the device, the index and the windows are as they were.
    void expectNothingDone(const QList<Entry>& index, qint64 mem)
    {
        // The written texts are joined with '|' so a failure shows what was sent.
        EXPECT_TRUE(sim.writtenTexts().isEmpty()) << sim.writtenTexts().join('|').toStdString();
        EXPECT_EQ(entriesOf(DriveCode::S2), index);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, mem);
        EXPECT_NE(saveAsWindow(), nullptr);
        EXPECT_NE(editorWindow(), nullptr);
        EXPECT_TRUE(linesStartingWith("log ").isEmpty());
    }
};

TEST_F(SaveAsTest, ASaveOf500CharactersOnS2)
{
    const QString typed = typedLines(10, 48);  // 10 x 50 = 500 with CR LF
    start(typed);
    Module1::drive(Module1::DriveCode::S2).empty = true;  // the drive marked empty since, say by a delete
    // 1000 is free memory, 1512 minus the 512 PROG.BAS occupies.
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 1000);

    saveAs(QStringLiteral("test.bas"));

    // COPY, the new name and the drive name go out as separate lines, each after a 300 ms pause.
    // Then come 500 raw bytes. The pane info drops free memory from 1000 to 488, one 512 block,
    // and counts two files.
    const QStringList expected = QStringList{
        "open save",
        "pause 200",  // the busy window comes up
        "step 1 Transfer TEST.BAS ....",
        "pause 300", "write save COPY", "pause 300", "write save TEST.BAS", "pause 300", "write save S2:", "pause 500",
        "pause 400", "raw save 500", "pause 400",
        "info Ziel Max. Memory : 1512|Free Memory: 488|Number of Files : 2",
        "rows Ziel PROG    .BAS|TEST    .BAS",
    } + repeated("pause 100", 26)  // the device stores the file after 3 s of quiet
      + QStringList{
        "pause 300",
        "log The File TEST.BAS was new provided .",
        "close save",
        "pause 100",
        "busy closed",
    };
    EXPECT_EQ(transcript, expected);

    // PROG.BAS keeps its listed size of 100, while the new entry is booked at 512 with the bench
    // clock's date and time.
    EXPECT_EQ(entriesOf(DriveCode::S2), (QList<Entry>{{"PROG    .BAS,  12/13/26", 100}, {"TEST    .BAS,   03/05 09:30", 512}}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 488);
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_EQ(deviceBytes(DriveCode::S2, "TEST.BAS"), editor::withDeviceLineEnds(typed).toLatin1());
    EXPECT_EQ(deviceBytes(DriveCode::S2, "PROG.BAS"), QByteArray(100, 'p')) << "the edited file is not touched";
    // A completed save leaves no pending new name.
    EXPECT_EQ(Module1::SichUntNeuerName, "");
    EXPECT_EQ(saveAsWindow(), nullptr);
    EXPECT_EQ(editorWindow(), nullptr);
    // Both windows are gone and the port is released with them.
    EXPECT_EQ(device::portHolder(), nullptr);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(sim.takeProtocolErrors().isEmpty());
}

TEST_F(SaveAsTest, NameRulesRefuseAndLeaveTheWindowOpen)
{
    start(QStringLiteral("10 PRINT\n"));
    const QList<Entry> index = entriesOf(DriveCode::S2);
    const struct {
        QString typed;
        const char* box;
    } cases[] = {
        {"ABCDEFGHI.BAS", "Too long Filename "},
        {"ABCDEFGHI.B", "Error. Name = 8 letters + extension."},
        {"abcdefgh", "Name without extension point"},
        {"abc.defg", "Name of extension too long"},
        {"", "Name without extension point"},
        {"AB\nC.BAS", "File name not allowed : AB?C.BAS"},  // a pasted line feed
        {QStringLiteral("\u0100B.BAS"), "File name not allowed : \u0100B.BAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Boxes are counted before each case, so each case checks only the box it raised itself.
        const qsizetype before = boxes().size();
        saveAs(c.typed);
        EXPECT_EQ(boxes().mid(before), QStringList{QString::fromUtf8(c.box)});
        // A refused name stays in the field for correction.
        EXPECT_EQ(saveAsWindow()->TextFieldSichUnt->text(), c.typed);
        expectNothingDone(index, 1000);
    }
    // The port taken for the save-as stays held through all seven refusals.
    EXPECT_TRUE(saveAsWindow()->TestSerial2.isOpen()) << "held after a refused name";
}

TEST(SaveAsName, CaseAndNameField)
{
    const struct {
        QString typed;
        QString name;
        QString field;
    } cases[] = {
        {"test.bas", "TEST.BAS", "TEST    .BAS"},
        {"a.b.c", "A.B.C", "A       .B.C"},
        {"abc.", "ABC.", "ABC     .   "},
        {"abcdefgh.txt", "ABCDEFGH.TXT", "ABCDEFGH.TXT"},
        {"abcdefg.txt", "ABCDEFG.TXT", "ABCDEFG .TXT"},
        {".bas", ".BAS", ".BAS        "},
        {"A.B", "A.B", "A       .B  "},
        {QStringLiteral("\u00e4b.c"), QStringLiteral("\u00e4B.C"), QStringLiteral("\u00e4B      .C  ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_FALSE(editor::brokenNameRule(c.typed).has_value());
        EXPECT_EQ(device::upperCaseName(c.typed), c.name);
        // The name is split at its first point, so "a.b.c" gives name A and extension B.C. The
        // name is padded to 8, the extension to 3, giving 12 characters. With an empty name part,
        // ".BAS" is instead padded on the right to 12.
        EXPECT_EQ(device::paddedNameField(c.name), c.field);
    }
    // The dated entry is the field, a comma, three spaces, the date, a space and hours:minutes.
    EXPECT_EQ(device::datedEntry("TEST    .BAS", "03/05", "09", "30"), "TEST    .BAS,   03/05 09:30");
}

TEST_F(SaveAsTest, TooLittleMemoryAndAClashingNameAreRefused)
{
    // The 600 characters have no line ends, so 600 bytes go to the device. Saves here are booked
    // in 512 steps: 6, 500 and 600 characters give 512, 512 and 1024.
    start(QString(600, QLatin1Char('t')));
    // One entry as the device lists it, one as the program books an upload.
    device::appendEntry(Module1::drive(DriveCode::S2), QStringLiteral("TEST    .BAS,  12/13/26"), 512);
    // The clash test must match both the padded dated form and a bare booked name.
    device::appendEntry(Module1::drive(DriveCode::S2), QStringLiteral("UP.BAS"), 512);
    const QList<Entry> index = entriesOf(DriveCode::S2);

    saveAs(QStringLiteral("new.bas"));  // 600 characters occupy 1024 of 1000
    EXPECT_EQ(boxes().last(), "S2: full .NEW.BASFile could't be saved");
    expectNothingDone(index, 1000);

    // At 500 characters the text needs 512 of the 1000 free, so only the name clash can refuse.
    editorWindow()->TextAscEdit->setPlainText(QString(500, QLatin1Char('t')));
    for (const QString& clash : {QStringLiteral("Test.Bas"), QStringLiteral("up.bas")}) {
        SCOPED_TRACE(clash.toStdString());
        // Both clashes differ from the index only in case, so the comparison ignores case.
        saveAs(clash);
        EXPECT_EQ(boxes().last(), "File already exists ");
        expectNothingDone(index, 1000);
    }
}

TEST_F(SaveAsTest, AProtectedEditedFileAndAProtectedDiskAreRefusedWithBothWindowsOpen)
{
    // ",P" as the tail marks the edited PROG.BAS protected. The save-as is refused before any
    // write.
    start(QStringLiteral("10 PRINT\n"), 1000, ",P");
    saveAs(QStringLiteral("new.bas"));
    EXPECT_EQ(boxes(), QStringList{"File protect .\nWriting is not possibly ."});
    expectNothingDone(entriesOf(DriveCode::S2), 1000);
}

TEST(SaveAsFloppy, AWriteProtectedDiskIsRefusedWithBothWindowsOpen)
{
    EditorBench b;
    b.sim.model().setFloppyAttached(true);
    b.sim.model().drive(DriveCode::X).addFile("PROG.BAS", "10 PRINT\r\n");
    b.sim.model().diskWriteProtected = true;
    b.connect();
    // The bench's write-protected disk is read at connect into Module1::DiskProtekt.
    ASSERT_TRUE(Module1::DiskProtekt);
    b.openEditor(DriveCode::X, 1, QStringLiteral("10 PRINT\n"));
    const QList<Entry> index = entriesOf(DriveCode::X);

    b.saveAs(QStringLiteral("new.bas"));

    EXPECT_EQ(b.boxes(), QStringList{"Disk is protect. "});
    EXPECT_TRUE(b.sim.writtenTexts().isEmpty());
    EXPECT_EQ(entriesOf(DriveCode::X), index);
    EXPECT_NE(b.saveAsWindow(), nullptr);
    EXPECT_NE(b.editorWindow(), nullptr);
    EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
}

TEST_F(SaveAsTest, AnIncompleteTextIsStillSavedUnderANewNameAndTheIndexGrowsPast100)
{
    sim::DeviceDrive& s2 = sim.model().drive(DriveCode::S2);
    s2.addFile("PROG.BAS", QByteArray(100, 'p'));
    s2.maxMemory = 200000;
    connect();
    show(PaneId::Ziel, DriveCode::S2);
    // The false marks the fetch as cut short. The partial text is still saved as is.
    openEditor(DriveCode::S2, 1, QStringLiteral("10 PRI"), false);  // the fetch was cut short
    for (int i = 2; i <= 100; ++i)
        device::appendEntry(Module1::drive(DriveCode::S2), QStringLiteral("F%1.DAT").arg(i), 512);
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).count, 100);

    saveAs(QStringLiteral("rest.bas"));

    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    EXPECT_EQ(deviceBytes(DriveCode::S2, "REST.BAS"), "10 PRI");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 101);
    // entries and sizes are read at 101, the same index as count.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries.at(101), "REST    .BAS,   03/05 09:30");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).sizes.at(101), 512);
}

TEST_F(SaveAsTest, CancelRebuildsThePanesAndClosesBothWindows)
{
    start(QStringLiteral("10 PRINT\n"));
    // Cancel must clear a name left from before, not only the typed one.
    Module1::SichUntNeuerName = QStringLiteral("OLD.BAS");
    saveAsWindow()->TextFieldSichUnt->setText(QStringLiteral("typed.bas"));

    record([&] { saveAsWindow()->PushButtonChancel_Action(); });

    EXPECT_EQ(transcript.first(), "pause 100");
    EXPECT_EQ(saveAsWindow(), nullptr);
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(existing<WindowBusy>(), nullptr) << "no busy window made to be closed";
    EXPECT_EQ(Module1::SichUntNeuerName, "");
    EXPECT_TRUE(sim.writtenTexts().isEmpty());
    // The Ziel pane is rebuilt from the index and shows only PROG.BAS.
    EXPECT_EQ(rows(PaneId::Ziel), QStringList{"PROG    .BAS"}) << "the editor windows' rebuild: no back row";
}

TEST_F(SaveAsTest, CopyEndNeverComesTheBookingIsTakenBack)
{
    start(QString(500, QLatin1Char('t')));
    // With no reply to COPY, the device never confirms the file.
    sim.knobs().replyTo["COPY"].silent = true;
    const QList<Entry> index = entriesOf(DriveCode::S2);
    const QStringList rowsBefore = rows(PaneId::Ziel);
    const QStringList infoBefore = info(PaneId::Ziel);

    const qint64 start = env.clock.elapsedMs();
    saveAs(QStringLiteral("test.bas"));
    const qint64 waited = env.clock.elapsedMs() - start;

    const QString failure = QStringLiteral("The File TEST.BAS was not confirmed by the PC-1600 .");
    EXPECT_EQ(boxes(), QStringList{failure});
    EXPECT_EQ(linesStartingWith("log "), QStringList{"log " + failure});
    // The busy window, the lines and the write take 2.4 s; the wait gives up
    // after 30 s.
    EXPECT_GE(waited, 2400 + 30000);
    // The upper bound allows 400 ms past the 30 s give-up, so a wait that loops on is caught.
    EXPECT_LE(waited, 2400 + 30000 + 400);
    EXPECT_EQ(entriesOf(DriveCode::S2), index);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 1000);
    // The booking is taken back: rows and info match what they were before the save.
    EXPECT_EQ(rows(PaneId::Ziel), rowsBefore);
    EXPECT_EQ(info(PaneId::Ziel), infoBefore);
    EXPECT_NE(saveAsWindow(), nullptr);
    ASSERT_NE(editorWindow(), nullptr);
    EXPECT_EQ(editorWindow()->TextAscEdit->toPlainText(), QString(500, QLatin1Char('t')));
    // The failed save releases the port but leaves both windows open with the text kept.
    EXPECT_FALSE(saveAsWindow()->TestSerial2.isOpen()) << "released";
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST_F(SaveAsTest, AFailedWriteRaisesTheSerialErrorAndBooksNothing)
{
    start(QString(500, QLatin1Char('t')));
    const QList<Entry> index = entriesOf(DriveCode::S2);
    line.setWritesFail(true);

    saveAs(QStringLiteral("test.bas"));

    // The serial error box comes first, then the same not-confirmed box as a silent device gives.
    EXPECT_EQ(boxes(), (QStringList{"A serial port error occurred.",
                                    "The File TEST.BAS was not confirmed by the PC-1600 ."}));
    // The failed COPY stops the save, so the name and drive lines are never sent.
    EXPECT_EQ(linesStartingWith("write "), QStringList{"write save COPY"}) << "nothing after the failed write";
    EXPECT_EQ(entriesOf(DriveCode::S2), index);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 1000);
    EXPECT_NE(saveAsWindow(), nullptr);
    EXPECT_NE(editorWindow(), nullptr);
}

}  // namespace
