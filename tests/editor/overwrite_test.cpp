// The text editor's Save: the file deleted and written anew with "COPY",
// its size and the drive's free memory booked, every refusal that leaves
// the editor as it was, and the failures before and after the "DELETE".

#include "EditorBench.h"

#include "editor/EditorWrite.h"
#include "state/Language.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace editor_testing;

// A drive holding PROG.BAS of `size` bytes and `free` bytes free.
void putProg(EditorBench& b, DriveCode drive, qint64 size = 700, const QByteArray& tail = ",  12/13/26", qint64 free = 2000)
{
    // X: is the floppy, which the simulated device must have attached before a file can go on it.
    if (drive == DriveCode::X)
        b.sim.model().setFloppyAttached(true);
    sim::DeviceDrive& d = b.sim.model().drive(drive);
    d.addFile("PROG.BAS", QByteArray(size, 'p'), tail);
    // The drive's maximum is chosen so that exactly `free` bytes stay free beside the file; with
    // 700 bytes taking 1024 that gives a maximum of 3024 and 2000 free.
    d.maxMemory = free + sim::occupiedSize(size);
}

// Fixture for the single-case tests; each test puts its own PROG.BAS before it connects.
class OverwriteTest : public ::testing::Test, public EditorBench {
protected:
    // After the connect, the drive is shown in the Quelle pane, so the transcript sees its rows
    // and info list change.
    void connectShowing(DriveCode drive)
    {
        connect();
        show(PaneId::Quelle, drive);
    }
};

// After 1500 bytes are saved over the 700 byte file: 3024 minus the 1536 now taken (three blocks
// of 512) leaves 1488 free, and the file count stays 1.
const QString kInfoAfter = QStringLiteral("info Quelle Max. Memory : 3024|Free Memory: 1488|Number of Files : 1");

TEST_F(OverwriteTest, TextOf1500CharactersTypedWithLineFeedsIsDeletedAndWrittenAnew)
{
    putProg(*this, DriveCode::S1);
    connectShowing(DriveCode::S1);
    const QString typed = typedLines(50, 28);  // 50 x 30 = 1500 with CR LF
    openEditor(DriveCode::S1, 1, typed);
    ASSERT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"PROG    .BAS,  12/13/26", 700}}));
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 2000);

    pressSave();

    // Three chunks of 512, 512 and 476 make the 1500 bytes; the busy window's squares go 1 for the
    // delete, 2 for the COPY lines, then 12, 24 and 36, one step per chunk.
    const QStringList expected = QStringList{
        "open edit",
        "ask-plain S1:PROG.BAS really overwrite ?",
        "pause 200",  // the busy window comes up
        "step 1 Delete PROG.BAS ....",
        "pause 300", "write DELETE", "pause 300", "write PROG.BAS", "pause 300", "write S1:", "pause 600",
        "step 2 Transfer PROG.BAS ....",
        "pause 300", "write COPY", "pause 300", "write PROG.BAS", "pause 300", "write S1:", "pause 500",
        "pause 200", "step 12 Transfer PROG.BAS ....", "raw 512",
        "pause 200", "step 24 Transfer PROG.BAS ....", "raw 512",
        "pause 200", "step 36 Transfer PROG.BAS ....", "raw 476",
        kInfoAfter,
        "busy closed",
    } + repeated("pause 100", 30)  // the device stores the file after 3 s of quiet
      + QStringList{
        "pause 200",
        "log The File PROG.BAS was overwritten .",
        "close edit",
    };
    EXPECT_EQ(transcript, expected);

    // The index now holds the taken size, 1536 for 1500 bytes, where the connect listed 700, the
    // bytes of the old file.
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"PROG    .BAS,  12/13/26", 1536}})) << "the entry keeps its text";
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 1488);
    EXPECT_EQ(info(PaneId::Quelle), (QStringList{"Max. Memory : 3024", "Free Memory: 1488", "Number of Files : 1"}));
    EXPECT_EQ(w->pane(PaneId::Quelle).info.ListIndex(), 1);
    // The pane still shows the back row and the file as before; only the info list was rewritten.
    EXPECT_EQ(rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"})) << "no pane rebuild";
    EXPECT_EQ(deviceBytes(DriveCode::S1, "PROG.BAS"), editor::withDeviceLineEnds(typed).toLatin1());
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(saveAsWindow(), nullptr);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_FALSE(w->TestSerial1.isOpen()) << "the main window takes the port back at the next click";
    EXPECT_EQ(device::portHolder(), nullptr);
    // Nothing but the overwrite question was shown; success goes to the log alone.
    EXPECT_EQ(boxes(), QStringList{"S1:PROG.BAS really overwrite ?"}) << "the question alone";
    EXPECT_TRUE(sim.takeProtocolErrors().isEmpty());
}

// The payload part of the transcript: from the end of the COPY lines to the
// wait for COPYEND.
QStringList payloadPart(const QStringList& transcript)
{
    // Collects what follows the second "write S1:", the drive line of COPY (the first is
    // DELETE's), and stops at the first "pause 100", where the wait for COPYEND begins.
    QStringList part;
    bool inPayload = false;
    int driveLines = 0;
    for (const QString& e : transcript) {
        if (inPayload && e == QLatin1String("pause 100"))
            break;
        // Info lines are left out so that the cases compare only pauses, steps, raw writes and the
        // busy window's close.
        if (inPayload && !e.startsWith(QLatin1String("info ")))
            part << e;
        if (e == QLatin1String("write S1:") && ++driveLines == 2)
            inPayload = true;
    }
    // If no "pause 100" comes, the part runs to the transcript's end; dropping the first line
    // drops the pause after the drive line, 500 in the 1500 byte case.
    return part.mid(1);  // the pause after the drive line
}

TEST(OverwritePayload, SingleWriteChunksAndTheFloppysLongPauses)
{
    const struct {
        const char* name;
        QString typed;
        bool floppy;
        // The pause after DELETE's drive line: 600 on a device without floppy, 4000 with one
        // attached.
        qint64 deletePause;
        QStringList payload;
        // The pause just before the success log line, the last poll for COPYEND.
        qint64 poll;
    } cases[] = {
        {"512: one write between two pauses, then the bar filled", typedLines(16, 30), false, 600,
         {"pause 400", "raw 512", "pause 400", "step 25 Transfer PROG.BAS ...."}, 200},
        {"513: a chunk of 512 and one of 1", QString(511, QLatin1Char('a')) + QLatin1Char('\n'), false, 600,
         {"pause 200", "step 24 Transfer PROG.BAS ....", "raw 512", "pause 200", "step 48 Transfer PROG.BAS ....",
          "raw 1", "busy closed"},
         200},
        {"1024: two chunks and an empty third write", typedLines(32, 30), false, 600,
         {"pause 200", "step 12 Transfer PROG.BAS ....", "raw 512", "pause 200", "step 24 Transfer PROG.BAS ....",
          "raw 512", "pause 200", "step 36 Transfer PROG.BAS ....", "raw 0", "busy closed"},
         200},
        {"Floppy attached, written to S1:", typedLines(50, 28), true, 4000,
         {"pause 2000", "step 12 Transfer PROG.BAS ....", "raw 512", "pause 2000", "step 24 Transfer PROG.BAS ....",
          "raw 512", "pause 2000", "step 36 Transfer PROG.BAS ....", "raw 476", "busy closed"},
         2000},
    };
    // 16 lines of 30 make exactly 512 with CR LF and go as one write with 400 around it; 511
    // characters plus LF make 513, a chunk of 512 and one of 1; 32 lines of 30 make 1024, two full
    // chunks and a third write of 0 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench per case, so no transcript, box or index is carried from one case into the
        // next.
        EditorBench b;
        putProg(b, DriveCode::S1);
        if (c.floppy)
            b.sim.model().setFloppyAttached(true);
        b.connect();
        // The connect takes the floppy's presence from the device into Module1::Floppy, which sets
        // the longer pauses.
        ASSERT_EQ(Module1::Floppy, c.floppy);
        b.show(PaneId::Quelle, DriveCode::S1);
        b.openEditor(DriveCode::S1, 1, c.typed);
        b.pressSave();

        EXPECT_EQ(payloadPart(b.transcript), c.payload);
        const qsizetype deleteDrive = b.transcript.indexOf("write S1:");
        ASSERT_GE(deleteDrive, 0);
        EXPECT_EQ(b.transcript.at(deleteDrive + 1), QStringLiteral("pause %1").arg(c.deletePause));
        const qsizetype logLine = b.transcript.indexOf("log The File PROG.BAS was overwritten .");
        ASSERT_GE(logLine, 1);
        EXPECT_EQ(b.transcript.at(logLine - 1), QStringLiteral("pause %1").arg(c.poll)) << "the COPYEND poll pause";

        // The length on the device, after the LF line ends became CR LF.
        const qint64 length = editor::withDeviceLineEnds(c.typed).size();
        EXPECT_EQ(b.deviceBytes(DriveCode::S1, "PROG.BAS"), editor::withDeviceLineEnds(c.typed).toLatin1());
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.at(1), sim::occupiedSize(length));
        // The old file's 1024 come back and the new size is taken: for 1500 bytes, 2000 + 1024 -
        // 1536 = 1488.
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 2000 + 1024 - sim::occupiedSize(length));
        EXPECT_EQ(b.editorWindow(), nullptr);
        EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
    }
}

// One refusal: the drive, the file, what the user did and what the box said.
struct Refusal {
    const char* name;
    DriveCode drive;
    qint64 size;
    QByteArray tail;
    qint64 free;
    QString typed;
    // Runs after the editor is filled and before the drive's state is noted, so what it changes is
    // part of the state that must stay.
    std::function<void(EditorBench&)> before;  // after the editor is open
    // Empty when the refusal comes before the question; pressSave then queues no answer, and its
    // check that all answers were used still holds.
    std::optional<bool> answer;                // the question's answer, when it is asked
    QStringList boxes;
    // False opens the editor with the text marked as not read completely.
    bool whole = true;
};

TEST(OverwriteRefusals, NothingIsSentAndTheEditorKeepsItsText)
{
    const QString nl = QStringLiteral("\n");
    // A file whose tail holds P is refused before the question; "full" asks first: 1000 bytes take
    // 1024, and with 100 free the 1100 characters, which need 1536, find only 1124.
    const Refusal cases[] = {
        {"protected now, protect False", DriveCode::S1, 700, ",P", 2000, "10 PRINT", {}, std::nullopt,
         {"File protect ." + nl + "Overwriting is not possibly ."}},
        {"full", DriveCode::S1, 1000, ",  12/13/26", 100, QString(1100, QLatin1Char('t')), {}, true,
         {"S1:PROG.BAS really overwrite ?", "S1: full .PROG.BAScannot be saved."}},
        // Uploaded since the connect: its booked 512 is what it takes, not
        // one block more.
        {"full, the file booked by the program", DriveCode::S1, 26, ",  12/13/26", 2000, QString(600, QLatin1Char('t')),
         [](EditorBench&) {
             // 600 characters need 1024; the 512 booked for the file plus 500 free make 1012, one
             // block short.
             Module1::drive(Module1::DriveCode::S1).sizes[1] = 512;
             Module1::drive(DriveCode::S1).booked[1] = true;
             Module1::drive(Module1::DriveCode::S1).mem = 500;
         },
         true, {"S1:PROG.BAS really overwrite ?", "S1: full .PROG.BAScannot be saved."}},
        {"X: full and protected", DriveCode::X, 1000, ",  12/13/26", 100, QString(1100, QLatin1Char('t')),
         [](EditorBench&) { Module1::DiskProtekt = true; }, true,
         {"X:PROG.BAS really overwrite ?", "X: full .PROG.BAScannot be saved."}},
        {"X: protected disk", DriveCode::X, 700, ",  12/13/26", 2000, "10 PRINT",
         [](EditorBench&) { Module1::DiskProtekt = true; }, true,
         {"X:PROG.BAS really overwrite ?", "Disc protect ."}},
        {"9473 characters on X:", DriveCode::X, 9000, ",  12/13/26", 20000, QString(9473, QLatin1Char('t')), {}, true,
         {"X:PROG.BAS really overwrite ?", "PROG.BAS too large for transfer." + nl + "Maximum = 9472 Bytes."}},
        {"the answer No", DriveCode::S1, 700, ",  12/13/26", 2000, "10 PRINT", {}, false, {"S1:PROG.BAS really overwrite ?"}},
        {"entry gone", DriveCode::S1, 700, ",  12/13/26", 2000, "10 PRINT",
         [](EditorBench&) {
             // The entry kept by the editor no longer names the file, so Save finds neither entry
             // nor name.
             Module1::drive(Module1::DriveCode::S1).entries[1] = QStringLiteral("OTHER   .BAS,  12/13/26");
         },
         std::nullopt, {"File PROG.BAS not found ." + nl + "Overwriting is not possibly ."}},
        {"text not whole", DriveCode::S1, 700, ",  12/13/26", 2000, "10 PRI", {}, std::nullopt,
         {"The File PROG.BAS was not read completely." + nl + "Overwriting is not possibly ."}, false},
        {"a character above U+00FF", DriveCode::S1, 700, ",  12/13/26", 2000, QStringLiteral("10 PRINT \u20AC"), {},
         std::nullopt, {"The text holds characters the PC-1600 cannot store ."}},
        {"the port does not open", DriveCode::S1, 700, ",  12/13/26", 2000, "10 PRINT",
         [](EditorBench& b) { b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2); }, std::nullopt,
         {"Could not open serial port. Error 2"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        EditorBench b;
        putProg(b, c.drive, c.size, c.tail, c.free);
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        // Both panes show the drive, so a rebuild of either after a refusal would show up.
        b.show(PaneId::Ziel, c.drive);
        b.openEditor(c.drive, 1, c.typed, c.whole);
        if (c.before)
            c.before(b);
        // Noted after `before`, so changes made on purpose to the index or memory count as the
        // state to keep.
        const QList<Entry> index = entriesOf(c.drive);
        const qint64 mem = Module1::drive(c.drive).mem;
        const QStringList rowsBefore = b.rows(PaneId::Quelle);
        const QStringList infoBefore = b.info(PaneId::Quelle);
        const qsizetype boxesBefore = b.boxes().size();

        b.pressSave(c.answer);

        // Only the boxes shown by this Save, not those from the connect or the panes.
        EXPECT_EQ(b.boxes().mid(boxesBefore), c.boxes);
        EXPECT_TRUE(b.sim.writtenTexts().isEmpty()) << b.sim.writtenTexts().join('|').toStdString();
        EXPECT_EQ(entriesOf(c.drive), index);
        EXPECT_EQ(Module1::drive(c.drive).mem, mem);
        EXPECT_EQ(b.rows(PaneId::Quelle), rowsBefore) << "no rebuild";
        EXPECT_EQ(b.info(PaneId::Quelle), infoBefore);
        ASSERT_NE(b.editorWindow(), nullptr);
        // The editor keeps the exact text it was filled with, so the user loses nothing.
        EXPECT_EQ(b.editorWindow()->TextAscEdit->toPlainText(), c.typed);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_TRUE(b.linesStartingWith("log ").isEmpty());
        EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
    }
}

TEST_F(OverwriteTest, TheGlobalProtectDoesNotStopAnUnprotectedFile)
{
    putProg(*this, DriveCode::S1);
    connectShowing(DriveCode::S1);
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    // The file's own tail carries no P, so the save goes through with the global flag set.
    Module1::protect = true;  // a lookup of another file

    pressSave();

    EXPECT_EQ(deviceBytes(DriveCode::S1, "PROG.BAS"), "10 PRINT\r\n");
    EXPECT_EQ(linesStartingWith("log "), (QStringList{"log The File PROG.BAS was overwritten ."}));
}

TEST_F(OverwriteTest, AnEntryChangedSinceTheEditorOpenedIsFoundByItsName)
{
    putProg(*this, DriveCode::S1, 700, ",P");
    connectShowing(DriveCode::S1);
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    // Its protection cleared while the editor was open: the entry kept no
    // longer matches, the name does.
    Module1::drive(Module1::DriveCode::S1).entries[1] = device::withProtection(Module1::drive(Module1::DriveCode::S1).entries.at(1), false);
    sim.model().drive(DriveCode::S1).files[0].tail = "            ";

    pressSave();

    EXPECT_EQ(deviceBytes(DriveCode::S1, "PROG.BAS"), "10 PRINT\r\n");
    // Ten bytes take one block of 512.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.at(1), 512);
}

TEST_F(OverwriteTest, AfterNoTheSaveAsksAgain)
{
    putProg(*this, DriveCode::S1);
    connectShowing(DriveCode::S1);
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    // The save-as window is left open while Save is pressed in the editor.
    editorWindow()->PushButtonSichernUnter_Action();
    ASSERT_NE(saveAsWindow(), nullptr);

    // No closes the save-as window but keeps the editor and its serial control open, with nothing
    // sent.
    pressSave(false);
    EXPECT_EQ(saveAsWindow(), nullptr) << "No closes the save-as window";
    ASSERT_NE(editorWindow(), nullptr);
    EXPECT_TRUE(editorWindow()->TestSerial1.isOpen()) << "the control stays open after No";
    EXPECT_TRUE(sim.writtenTexts().isEmpty());

    pressSave(true);
    EXPECT_EQ(linesStartingWith("ask-plain "), (QStringList{"ask-plain S1:PROG.BAS really overwrite ?"}));
    EXPECT_EQ(deviceBytes(DriveCode::S1, "PROG.BAS"), "10 PRINT\r\n");
}

// A failure once "DELETE" went out: the old file is gone from the device,
// so it leaves the index and gives back what it took; the box says so and
// the text stands in the editor, which Save as writes again. A failure
// before it leaves everything as it was.
TEST(OverwriteFailure, OnceTheDeleteWentOutTheEntryIsGoneAndTheTextStaysInTheEditor)
{
    const QString nl = QStringLiteral("\n");
    // The box puts its two sentences on two lines; the log line joins the same sentences with a
    // space.
    const QString deletedBox = QStringLiteral("The File PROG.BAS was deleted on the PC-1600 .") + nl +
                               QStringLiteral("The new text was not confirmed and stands only in the editor .");
    const QString deletedLog = QStringLiteral("The File PROG.BAS was deleted on the PC-1600 . "
                                              "The new text was not confirmed and stands only in the editor .");
    const QString notConfirmed = QStringLiteral("The File PROG.BAS was not confirmed by the PC-1600 .");
    const QByteArray oldBytes(700, 'p');
    const QString typed = typedLines(50, 28);
    const QByteArray newBytes = editor::withDeviceLineEnds(typed).toLatin1();
    // PROG.BAS (700 bytes, 1024 taken) and ZED.DAT (100 bytes, 512 taken) on
    // S1: of 4096 bytes: 2560 free, 3584 once PROG.BAS is gone.
    const struct {
        const char* name;
        const char* language;
        std::function<void(EditorBench&)> fault;
        QStringList deviceLines;  // the lines the device got, without a payload
        bool payloadSent;
        QByteArray progOnDevice;  // empty: PROG.BAS is not on the device
        bool deleted;
        QString box;
        QString log;
    } cases[] = {
        {"the line fails once DELETE is out", "eng",
         [](EditorBench& b) {
             // DELETE removes the named file as the device would, then fails the line, so every
             // later write, the COPY lines first, does not go out.
             b.sim.addCommand({"DELETE", false, 2, [&b](sim::Session& s, const QList<QByteArray>& a) {
                                   s.model().drive(DriveCode::S1).files.removeIf(
                                       [&](const sim::DeviceFile& f) { return f.spacelessName() == a.at(0); });
                                   b.line.setWritesFail(true);
                               }});
         },
         {"DELETE", "PROG.BAS", "S1:"}, false, {}, true, deletedBox, deletedLog},
        {"the line fails after the COPY lines, in German", "ger",
         [](EditorBench& b) {
             // The COPY lines arrive, then the line fails, so no byte of the payload goes out.
             b.sim.addCommand({"COPY", false, 2, [&b](sim::Session&, const QList<QByteArray>&) { b.line.setWritesFail(true); }});
         },
         {"DELETE", "PROG.BAS", "S1:", "COPY", "PROG.BAS", "S1:"}, false, {}, true,
         QStringLiteral("Die Datei PROG.BAS wurde auf dem PC-1600 gelöscht .") + nl +
             QStringLiteral("Der neue Text wurde nicht bestätigt und steht nur im Editor ."),
         QStringLiteral("Die Datei PROG.BAS wurde auf dem PC-1600 gelöscht . "
                        "Der neue Text wurde nicht bestätigt und steht nur im Editor .")},
        // The device stored the text but its COPYEND never came: the
        // program cannot know; the old file is gone all the same.
        {"COPYEND never comes", "eng", [](EditorBench& b) { b.sim.knobs().replyTo["COPY"].silent = true; },
         {"DELETE", "PROG.BAS", "S1:", "COPY", "PROG.BAS", "S1:"}, true, newBytes, true, deletedBox, deletedLog},
        {"the DELETE line does not go out", "eng", [](EditorBench& b) { b.line.setWritesFail(true); }, {}, false,
         oldBytes, false, notConfirmed, notConfirmed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorBench b;
        sim::DeviceDrive& s1 = b.sim.model().drive(DriveCode::S1);
        s1.addFile("PROG.BAS", oldBytes, ",  12/13/26");
        s1.addFile("ZED.DAT", QByteArray(100, 'z'), ",  12/13/26");
        s1.maxMemory = 4096;
        b.connect();
        // The language is set after the connect, so the boxes and log line come in it.
        Module1::Language = QString::fromLatin1(c.language);
        b.show(PaneId::Quelle, DriveCode::S1);
        b.show(PaneId::Ziel, DriveCode::S1);
        ASSERT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS", "ZED     .DAT"}));
        b.openEditor(DriveCode::S1, 1, typed);
        const QStringList infoBefore = b.info(PaneId::Quelle);
        const QStringList rowsBefore = b.rows(PaneId::Quelle);
        // The fault is set after the editor opened, so it hits the Save alone.
        c.fault(b);

        b.pressSave();

        const QStringList written = b.sim.writtenTexts();
        // The protocol lines come first and are compared without their CR LF; whatever follows
        // them, joined, must be the whole payload or nothing.
        EXPECT_EQ(testing_support::withoutLineEnds(written.mid(0, c.deviceLines.size())), c.deviceLines);
        EXPECT_EQ(written.mid(c.deviceLines.size()).join(QString()).toLatin1(), c.payloadSent ? newBytes : QByteArray());
        // An empty expectation means PROG.BAS must be gone from the device.
        EXPECT_EQ(b.deviceBytes(DriveCode::S1, "PROG.BAS"), c.progOnDevice.isEmpty() ? QByteArray("(none)") : c.progOnDevice);
        EXPECT_EQ(b.deviceBytes(DriveCode::S1, "ZED.DAT"), QByteArray(100, 'z'));
        const QString question = Module1::inLanguage(QStringLiteral("S1:PROG.BAS wirklich überschreiben ?"),
                                                     QStringLiteral("S1:PROG.BAS really overwrite ?"));
        EXPECT_EQ(b.boxes(), (QStringList{question, c.box}));
        EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log " + c.log}) << "no success line";
        if (c.deleted) {
            // Once the delete went out, PROG.BAS leaves the index and its 1024 come back: 4096 -
            // 512 for ZED.DAT leaves 3584.
            EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"ZED     .DAT,  12/13/26", 100}}));
            EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 3584);
            EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 4096);
            for (const PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
                EXPECT_EQ(b.rows(id), QStringList{"ZED     .DAT"}) << "the editors' listing, without the back row";
                EXPECT_EQ(b.info(id), (QStringList{Module1::inLanguage("Max. Speicher : 4096", "Max. Memory : 4096"),
                                                   Module1::inLanguage("Freier Speicher: 3584", "Free Memory: 3584"),
                                                   Module1::inLanguage("Anzahl Files    : 1", "Number of Files : 1")}));
            }
        } else {
            EXPECT_EQ(entriesOf(DriveCode::S1),
                      (QList<Entry>{{"PROG    .BAS,  12/13/26", 700}, {"ZED     .DAT,  12/13/26", 100}}));
            // Nothing given back: 4096 - 1024 - 512 = 2560.
            EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 2560);
            EXPECT_EQ(b.rows(PaneId::Quelle), rowsBefore);
            EXPECT_EQ(b.info(PaneId::Quelle), infoBefore);
        }
        ASSERT_NE(b.editorWindow(), nullptr);
        EXPECT_EQ(b.editorWindow()->TextAscEdit->toPlainText(), typed);
        // Even after a failure the editor's control is closed and no one holds the port.
        EXPECT_FALSE(b.editorWindow()->TestSerial1.isOpen()) << "released";
        EXPECT_EQ(device::portHolder(), nullptr);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);

        // The line back: the text is written again, by Save as once the old
        // file is gone, by Save when it is still there.
        b.line.setWritesFail(false);
        // The COPY reply goes back to normal and the file commands are put back in place of the
        // fault's handlers.
        b.sim.knobs().replyTo["COPY"] = {};
        sim::addFileCommands(b.sim);
        // The record is cleared, so the device's writes are counted from the second try on.
        b.sim.clearRecord();
        if (c.deleted) {
            // With the entry gone, Save refuses as "not found", without a question.
            b.pressSave(std::nullopt);
            EXPECT_EQ(b.boxes().last(), Module1::inLanguage(QStringLiteral("Datei PROG.BAS nicht gefunden .") + nl +
                                                                QStringLiteral("Überschreiben nicht möglich ."),
                                                            QStringLiteral("File PROG.BAS not found .") + nl +
                                                                QStringLiteral("Overwriting is not possibly .")));
            // Typed in lower case, the name reaches the device as PROG.BAS, as the next check
            // shows.
            b.saveAs(QStringLiteral("prog.bas"));
        } else {
            b.pressSave();
        }
        EXPECT_EQ(b.deviceBytes(DriveCode::S1, "PROG.BAS"), newBytes);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, s1.freeMemory());
        // The new PROG.BAS takes 1536 and ZED.DAT 512, and the program's count matches the
        // device's.
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 4096 - 1536 - 512);
        EXPECT_EQ(b.editorWindow(), nullptr);
        EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
    }
}

}  // namespace
