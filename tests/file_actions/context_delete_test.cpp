// Delete from the source pane's context menu: the refusals, the question,
// "DELETE" under the busy window, the booking, the lists and the log line
// on a device drive; the lowest selected file on the desktop.

#include "ContextFixture.h"

#include <QFile>

namespace context_testing {
namespace {

// Entry 2 of 5 is MORVO.DAT.
const QList<StoredFile> kFiveFiles = {
    {"ALPHA.BAS", 100}, {"MORVO.DAT", 511}, {"NOTE.TXT", 512}, {"PROG.BAS", 1024}, {"ZERO.DAT", 0},
};

// The five files on the drive, both panes on it, MORVO selected in the
// source pane.
void fiveFilesOn(ContextBench& b, DriveCode drive)
{
    // The files go on the simulated drive before the connect, so the connect books them into the
    // drive index that the panes are built from.
    b.putFiles(drive, kFiveFiles);
    b.connect();
    // Both panes show the same drive, so a delete can be seen rebuilding the target list as well
    // as the source list.
    b.show(PaneId::Ziel, drive);
    b.show(PaneId::Quelle, drive);
    // Row 0 is the back row "<--", so the files start at row 1: MORVO is row 2 of the list but
    // at(1) of the zero-based entries.
    ASSERT_EQ(b.sourceRows(),
              (QStringList{"<--", "ALPHA   .BAS", "MORVO   .DAT", "NOTE    .TXT", "PROG    .BAS", "ZERO    .DAT"}));
    ASSERT_EQ(entriesOf(drive).size(), 5);
    ASSERT_EQ(entriesOf(drive).at(1).text.left(12), "MORVO   .DAT");
    // Only row 2 ends up selected. An ASSERT failing in this helper returns only from the helper,
    // so every caller checks HasFatalFailure.
    b.selectRows({2});
}

// Builds an index entry as the connect books it: the padded name field followed by the listing
// tail that StoredFile gives each file put without a tail of its own.
QString entryOf(const char* nameField)
{
    return QString::fromLatin1(nameField) + QStringLiteral(",  12/13/26");
}

TEST(ContextDelete, ConfirmedDeleteOfEntryTwoOfFive)
{
    // One case per drive and language. The expected texts differ by both, and finalPause is the
    // pause after the drive line, 3000 on X against 300 on S1 and S2.
    struct Case {
        DriveCode drive;
        const char* language;
        QString question;
        QString step;
        QString driveLine;
        qint64 finalPause;
        QString logLine;
        QString info;  // the info list the delete leaves, %1: the maximum, %2: the free memory
    };
    const QString englishInfo = "Max. Memory : %1|Free Memory: %2|Number of Files : 4";
    const QString germanInfo = "Max. Speicher : %1|Freier Speicher: %2|Anzahl Files    : 4";
    const Case cases[] = {
        {DriveCode::S1, "eng", "MORVO   .DAT Really delete ?", "Delete MORVO.DAT ....", "S1:", 300,
         "Delete of MORVO.DAT is finished .", englishInfo},
        {DriveCode::S1, "ger", "MORVO   .DAT wirklich löschen ?", "Lösche MORVO.DAT ....", "S1:", 300,
         "Löschen von MORVO.DAT beendet .", germanInfo},
        {DriveCode::S2, "eng", "MORVO   .DAT realy delete ?", "Delete MORVO.DAT ....", "S2:", 300,
         "MORVO.DAT deleting was successful .", englishInfo},
        {DriveCode::S2, "ger", "MORVO   .DAT wirklich löchen ?", "Lösche MORVO.DAT ....", "S2:", 300,
         "Löschen von MORVO.DAT beendet .", germanInfo},
        {DriveCode::X, "eng", "MORVO   .DAT realy delete ?", "Delete MORVO.DAT ....", "X:", 3000,
         "MORVO.DAT deleting was successful .", englishInfo},
        {DriveCode::X, "ger", "MORVO   .DAT wirklich löchen ?", "Lösche MORVO.DAT ....", "X:", 3000,
         "Löschen von MORVO.DAT beendet .", germanInfo},
    };
    // Each case gets a fresh bench, so no file, index entry or language carries over. A fatal
    // failure in fiveFilesOn ends the whole test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveLine.toStdString() + " " + c.language);
        ContextBench b;
        fiveFilesOn(b, c.drive);
        if (::testing::Test::HasFatalFailure())
            return;
        // The language is set after the panes were built, so only the rebuild after the delete
        // shows the chosen language.
        Module1::Language = QString::fromLatin1(c.language);
        const QList<Entry> before = entriesOf(c.drive);
        const qint64 freeBefore = Module1::drive(c.drive).mem;
        const qint64 freeAfter = freeBefore + 512;  // 511 bytes take 512
        // The pane rebuild shows the floppy at its fixed maximum.
        const qint64 shownMaximum = c.drive == DriveCode::X ? 62464 : Module1::drive(c.drive).status;
        // %1 takes the shown maximum and %2 the free memory after the delete, in that order.
        const QString info = c.info.arg(shownMaximum).arg(freeAfter);
        // Queues the single Yes for the question. The delete must use it up.
        b.env.dialogs.answerYesNo(true);

        // On a device drive the handler gives false once it has handled the delete. The caption
        // follows the language.
        EXPECT_FALSE(b.pick(c.language == QLatin1String("ger") ? "Löschen" : "Delete"));

        // The expected order is the question, the open, a pause, busy step 1, then three writes
        // each after a 300 pause, the drive's final pause, the full step of 25, both info lists,
        // the log line, a last pause and the busy window closing.
        EXPECT_EQ(b.transcript,
                  (QStringList{"ask-plain " + c.question, "open", "pause 200", "step 1 " + c.step, "pause 300", "write DELETE",
                               "pause 300", "write MORVO.DAT", "pause 300", "write " + c.driveLine,
                               QStringLiteral("pause %1").arg(c.finalPause), "step 25 " + c.step,
                               "info Quelle " + info, "info Ziel " + info, "log " + c.logLine, "pause 100",
                               "busy closed"}));
        // The bar grows from the single start square to 25 squares, each followed by a second
        // character.
        EXPECT_EQ(b.bars.first(), QString(QChar(0x25FC))) << "the plain start square";
        EXPECT_EQ(b.bars.last(), (QString(QChar(0x25FC)) + QChar(0xFE0E)).repeated(25));
        // These are the lines the simulator received, in order.
        EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "MORVO.DAT", c.driveLine}));
        EXPECT_EQ(b.filesOn(c.drive), (QStringList{"ALPHA.BAS", "NOTE.TXT", "PROG.BAS", "ZERO.DAT"}));
        // Entries 3, 4, 5 move to 2, 3, 4 with their sizes.
        EXPECT_EQ(entriesOf(c.drive), (QList<Entry>{before[0], before[2], before[3], before[4]}));
        // ZERO.DAT, now at zero-based position 3, keeps its size of 0, so the sizes move together
        // with the names.
        EXPECT_EQ(entriesOf(c.drive).at(3).size, 0);
        EXPECT_EQ(Module1::drive(c.drive).count, 4);
        EXPECT_EQ(Module1::drive(c.drive).mem, freeAfter);
        // The booked free memory must agree with what the simulated drive itself reports after the
        // delete.
        EXPECT_EQ(Module1::drive(c.drive).mem, b.sim.model().drive(c.drive).freeMemory());
        EXPECT_FALSE(Module1::drive(c.drive).empty);
        // The rebuilt info list has row 1 chosen.
        EXPECT_EQ(b.w->pane(PaneId::Quelle).info.ListIndex(), 1);
        const QStringList rowsAfter{"<--", "ALPHA   .BAS", "NOTE    .TXT", "PROG    .BAS", "ZERO    .DAT"};
        EXPECT_EQ(b.sourceRows(), rowsAfter);
        EXPECT_EQ(b.rows(PaneId::Ziel), rowsAfter);
        // The question is the only box, so a successful delete shows no message.
        EXPECT_EQ(b.boxes(), QStringList{c.question});
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

// The freed memory is the occupied size of the size the device reported;
// the last entry moves nothing. TWO.DAT takes 1536 bytes on the device, so
// no recorded size frees more than the device uses.
TEST(ContextDelete, FreesTheOccupiedSizeOfTheRecordedSize)
{
    // The freed amount is one more 512-byte block than the recorded size fills: 0 and 511 free
    // 512, 512 frees 1024, and 1024 frees 1536.
    const struct {
        qint64 size;
        qint64 freed;
    } cases[] = {{0, 512}, {511, 512}, {512, 1024}, {1024, 1536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ContextBench b;
        b.putFiles(DriveCode::S1, {{"ONE.DAT", 10}, {"TWO.DAT", 1024}});
        b.connect();
        b.show(PaneId::Quelle, DriveCode::S1);
        // The last entry carries the recorded size.
        Module1::drive(Module1::DriveCode::S1).sizes[2] = c.size;
        const qint64 freeBefore = Module1::drive(Module1::DriveCode::S1).mem;
        b.selectRows({2});
        // Row 2 is TWO.DAT, the last entry, so no later entry has to move up.
        ASSERT_EQ(b.sourceRows().at(2), "TWO     .DAT");
        b.env.dialogs.answerYesNo(true);

        EXPECT_FALSE(b.pick("Delete"));

        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem - freeBefore, c.freed);
        // Only ONE.DAT stays, still with its size of 10.
        EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{entryOf("ONE     .DAT"), 10}}));
    }
}

TEST(ContextDelete, NoLeavesEverythingAsItWas)
{
    // Each case names the row to select, the question it must bring and the log line written when
    // the answer is No.
    const struct {
        DriveCode drive;
        const char* language;
        qint64 row;
        QString question;
        QString log;
    } cases[] = {
        {DriveCode::X, "eng", 2, "MORVO   .DAT realy delete ?", "File MORVO   .DAT delete uncompletedly ."},
        {DriveCode::S2, "eng", 2, "MORVO   .DAT realy delete ?", "File MORVO   .DAT delete uncompletedly ."},
        {DriveCode::S1, "eng", 2, "MORVO   .DAT Really delete ?", "Delete of MORVO   .DAT aborted ."},
        {DriveCode::X, "ger", 2, "MORVO   .DAT wirklich löchen ?", "Löschen von MORVO   .DAT abgebrochen ."},
        {DriveCode::S1, "ger", 2, "MORVO   .DAT wirklich löschen ?", "Löschen von MORVO   .DAT abgebrochen ."},
        {DriveCode::S2, "ger", 2, "MORVO   .DAT wirklich löchen ?", "Löschen von MORVO   .DAT abgebrochen ."},
        // A name field without "." gets one.
        {DriveCode::S1, "eng", 5, "README      . Really delete ?", "Delete of README      . aborted ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.question).toStdString());
        ContextBench b;
        b.putFiles(c.drive, kFiveFiles);
        // A file without an extension is appended straight to the model with its raw name field,
        // tail and 30 bytes. The case that selects row 5 expects its question.
        b.sim.model().drive(c.drive).files.append({"README      ", ",  12/13/26", QByteArray(30, 'x')});
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        Module1::Language = QString::fromLatin1(c.language);
        b.selectRows({c.row});
        const QList<Entry> before = entriesOf(c.drive);
        const qint64 freeBefore = Module1::drive(c.drive).mem;
        const QStringList rowsBefore = b.sourceRows();
        const QStringList infoBefore = b.info(PaneId::Quelle);
        // The answer is No.
        b.env.dialogs.answerYesNo(false);

        EXPECT_FALSE(b.pick(c.language == QLatin1String("ger") ? "Löschen" : "Delete"));

        // Only the question and the log line appear: no open, no pause, no busy step and no write.
        EXPECT_EQ(b.transcript, (QStringList{"ask-plain " + c.question, "log " + c.log}));
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_EQ(entriesOf(c.drive), before);
        EXPECT_EQ(Module1::drive(c.drive).mem, freeBefore);
        EXPECT_EQ(b.sourceRows(), rowsBefore);
        // The info list is left as it was, so no rebuild took place.
        EXPECT_EQ(b.info(PaneId::Quelle), infoBefore);
    }
}

TEST(ContextDelete, RefusesAProtectedFileAndOnXAProtectedDisk)
{
    // The refusal texts differ by drive and by language.
    const QString fileX = "File protect .\nDelete not possibly .";
    const QString fileS1 = "File is write protect.\nDelete not possible .";
    const QString fileGerman = "Datei ist schreibgeschützt.\nLöschen nicht möglich .";
    const struct {
        DriveCode drive;
        const char* language;
        bool protectedFile;
        bool protectedDisk;
        QString box;  // empty: no refusal, the question comes
    } cases[] = {
        {DriveCode::X, "eng", true, false, fileX},
        {DriveCode::S2, "eng", true, false, fileX},
        {DriveCode::S1, "eng", true, false, fileS1},
        {DriveCode::X, "ger", true, false, fileGerman},
        {DriveCode::S1, "ger", true, false, fileGerman},
        {DriveCode::S2, "ger", true, false, fileGerman},
        {DriveCode::X, "eng", false, true, "Disc protect ."},
        {DriveCode::X, "ger", false, true, "Diskette ist schreibgeschützt ."},
        {DriveCode::X, "eng", true, true, fileX},
        {DriveCode::S1, "eng", false, true, ""},
        {DriveCode::S2, "ger", false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(device::driveLine(c.drive).toStdString() + " " + c.language + (c.protectedFile ? " file" : "") +
                     (c.protectedDisk ? " disk" : ""));
        ContextBench b;
        // The ",P" tail marks the file as protected on the device.
        b.putFiles(c.drive, {{"ALPHA.BAS", 100}, {"MORVO.DAT", 511, c.protectedFile ? ",P  12/13/26" : ",  12/13/26"}});
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        Module1::Language = QString::fromLatin1(c.language);
        // The global disk flag is set before the pick. In the cases here it refuses only on X,
        // while S1 and S2 go on to the question.
        Module1::DiskProtekt = c.protectedDisk;
        b.selectRows({2});
        ASSERT_EQ(b.sourceRows().at(2), "MORVO   .DAT");
        const QList<Entry> before = entriesOf(c.drive);
        // An answer is queued only when no refusal is expected. A refused case would leave the
        // answer unused.
        if (c.box.isEmpty())
            b.env.dialogs.answerYesNo(false);

        EXPECT_FALSE(b.pick("Delete"));

        if (c.box.isEmpty()) {
            // The two lines are the question and the log line of the No answer.
            ASSERT_EQ(b.transcript.size(), 2);
            EXPECT_TRUE(b.transcript.first().startsWith("ask-plain MORVO   .DAT ")) << b.transcript.first().toStdString();
        } else {
            EXPECT_EQ(b.transcript, QStringList{"box " + c.box});
        }
        // After the pick the global protect flag matches the file's own protection, even in the
        // cases with only the disk protected.
        EXPECT_EQ(Module1::protect, c.protectedFile);
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_EQ(entriesOf(c.drive), before);
    }
}

// The only file of a drive: the list is left with no row at all.
TEST(ContextDelete, LastFileLeavesAnEmptyListAndACountOfNought)
{
    ContextBench b;
    b.putFiles(DriveCode::S2, {{"ONLY.BAS", 700}});
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S2);
    Module1::Language = QStringLiteral("ger");
    // Row 1 is the only file, below the back row.
    b.selectRows({1});
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::S2).mem;
    b.env.dialogs.answerYesNo(true);

    EXPECT_FALSE(b.pick("Löschen"));

    EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "ONLY.BAS", "S2:"}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 0);
    EXPECT_TRUE(Module1::drive(Module1::DriveCode::S2).empty);
    // 700 bytes occupy two 512-byte blocks, so 1024 bytes are freed.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, freeBefore + 1024);
    // The list is left with no row at all, not even the back row.
    EXPECT_EQ(b.sourceRows(), QStringList{});
    EXPECT_EQ(b.info(PaneId::Quelle),
              (QStringList{QStringLiteral("Max. Speicher : %1").arg(Module1::drive(Module1::DriveCode::S2).status),
                           QStringLiteral("Freier Speicher: %1").arg(freeBefore + 1024), "Anzahl Files    : 0"}));
    EXPECT_EQ(b.logLines().last(), "Löschen von ONLY.BAS beendet .");

    // Another pick on the empty list finds nothing.
    EXPECT_TRUE(b.pick("Löschen"));
    // The second pick's transcript holds nothing, so no question, box or write happened.
    EXPECT_TRUE(b.transcript.isEmpty());
}

TEST(ContextDelete, PortThatDoesNotOpenSendsAndBooksNothing)
{
    ContextBench b;
    fiveFilesOn(b, DriveCode::S1);
    if (::testing::Test::HasFatalFailure())
        return;
    const QList<Entry> before = entriesOf(DriveCode::S1);
    const QStringList rowsBefore = b.sourceRows();
    const QString logBefore = logText();
    // The port is closed so that the delete must open it again. failOpen makes that open fail with
    // the code the box shows.
    b.w->TestSerial1.Close();
    b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 16);
    b.env.dialogs.answerYesNo(true);

    EXPECT_FALSE(b.pick("Delete"));

    // After the question, the failed open ends the delete with a box, before any busy window or
    // log line.
    EXPECT_EQ(b.transcript,
              (QStringList{"ask-plain MORVO   .DAT Really delete ?", "open", "box Could not open serial port. Error 16"}));
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_EQ(entriesOf(DriveCode::S1), before);
    EXPECT_EQ(b.sourceRows(), rowsBefore);
    EXPECT_EQ(logText(), logBefore);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST(ContextDelete, LineThatDoesNotGoOutBooksNothing)
{
    ContextBench b;
    fiveFilesOn(b, DriveCode::X);
    if (::testing::Test::HasFatalFailure())
        return;
    const QList<Entry> before = entriesOf(DriveCode::X);
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::X).mem;
    const QStringList rowsBefore = b.sourceRows();
    const QString logBefore = logText();
    // The port opens, but every write on the virtual line fails.
    b.line.setWritesFail(true);
    b.env.dialogs.answerYesNo(true);

    EXPECT_FALSE(b.pick("Delete"));

    EXPECT_EQ(b.boxes(), (QStringList{"MORVO   .DAT realy delete ?", "A serial port error occurred."}));
    // The busy window showed only step 1 and never the full bar.
    EXPECT_EQ(b.linesStartingWith("step"), QStringList{"step 1 Delete MORVO.DAT ...."}) << "no completion fill";
    const qsizetype closed = b.transcript.indexOf("busy closed");
    // The busy window must close before the error box appears.
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, b.transcript.indexOf("box A serial port error occurred."));
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_EQ(entriesOf(DriveCode::X), before);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).mem, freeBefore);
    EXPECT_EQ(b.sourceRows(), rowsBefore);
    EXPECT_EQ(logText(), logBefore);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

// The desktop deletes the lowest selected file, asks nothing and rebuilds
// both panes, although the other actions work on the highest selected row.
TEST(ContextDelete, DesktopDeletesTheLowestSelectedFile)
{
    ContextBench b;
    // Empty files are created in the bench's desktop folder. Only their names matter.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) {
        QFile f(b.desk.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    b.showDesktop(PaneId::Ziel, b.desk.path());
    b.showDesktop(PaneId::Quelle, b.desk.path());
    ASSERT_EQ(b.sourceRows(), (QStringList{"<--", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    // Rows 2 and 5 are b.txt and e.txt. Only the lower one, b.txt, is deleted.
    b.selectRows({2, 5});

    // On the desktop the handler gives true, where a device delete gives false.
    EXPECT_TRUE(b.pick("Delete"));

    EXPECT_FALSE(QFile::exists(b.desk.filePath("b.txt")));
    EXPECT_TRUE(QFile::exists(b.desk.filePath("e.txt")));
    const QStringList rowsAfter{"<--", "a.txt", "c.txt", "d.txt", "e.txt"};
    EXPECT_EQ(b.sourceRows(), rowsAfter);
    EXPECT_EQ(b.rows(PaneId::Ziel), rowsAfter);
    EXPECT_TRUE(b.linesStartingWith("ask").isEmpty());
    // The desktop delete makes no pause and shows no busy window.
    EXPECT_TRUE(b.pauses().isEmpty());
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

}  // namespace
}  // namespace context_testing
