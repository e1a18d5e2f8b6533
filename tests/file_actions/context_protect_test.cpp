// The write-protect toggle of the source pane's context menu: the question,
// "SET" on the virtual line, the entry rewritten, the log line and the
// finish, picked through the main window's context-menu handler.

#include "ProtectFixture.h"

namespace protect_testing {
namespace {

// Every file the tests put on a drive or book here has 700 bytes. The test of short entries checks
// that the rewritten entry keeps this size, and the first test checks that the drive's free memory
// does not change.
constexpr qint64 kSize = 700;
// This is the row text of PROG.BAS as the source pane lists it, with the name padded to eight
// characters before the extension. It selects the row, and it is the start of the expected entry
// text after the toggle.
const QString kProg = QStringLiteral("PROG    .BAS");

// Returns n spaces. The tests use it for the 10 blanks that the toggle puts between a short
// entry's name and ",P".
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The gaps between the device's received writes.
QList<qint64> gapsBetweenWrites(const sim::Simulator& sim)
{
    // Each gap is the difference in the device's receive times of one write and the write before
    // it. Four writes 300 ms apart give {300, 300, 300}; no writes or a single write give an empty
    // list.
    QList<qint64> gaps;
    const QList<sim::HostWrite> writes = sim.writes();
    for (qsizetype i = 1; i < writes.size(); ++i)
        gaps << writes.at(i).atMs - writes.at(i - 1).atMs;
    return gaps;
}

// A file booked by the program after a write of its own: its bare name as
// the entry, and the file on the device. The drive is no longer empty; the
// source pane is listed anew.
void bookOwnWrite(ProtectBench& b, DriveCode drive, const QByteArray& name)
{
    // The file goes onto the simulated drive first, and then into the program's entry list as the
    // bare name without padding. Clearing `empty` and showing the source pane again makes the new
    // entry a row that can be selected.
    b.sim.model().drive(drive).files.append({name, {}, QByteArray(kSize, 'x')});
    device::appendEntry(Module1::drive(drive), QString::fromLatin1(name), kSize);
    Module1::drive(drive).empty = false;
    b.show(PaneId::Quelle, drive);
}

// The six cases are three drives in two languages. Each one starts with PROG.BAS protected and
// expects the full run of one removal, from the question to the rebuilt panes.
TEST(ProtectToggle, RemovesTheFlagOfADatedEntryOnEachDrive)
{
    const struct {
        DriveCode drive;
        const char* language;
        const char* caption;
        const char* question;
        const char* step;
        const char* log;
        bool busyAtRebuild;  // X: closes the busy window before the rebuild
    } cases[] = {
        {DriveCode::X, "ger", "Schreibschutz", "PROG.BAS Schreibschutz entfernen ?", "Lösche Schreibschutz  PROG.BAS ....",
         "Schreibschutz PROG.BAS enfernt .", false},
        {DriveCode::X, "eng", "protect", "PROG.BAS protect remove ?", "Delete protect PROG.BAS ....",
         "protect PROG.BAS removed .", false},
        {DriveCode::S1, "ger", "Schreibschutz", "PROG.BAS Schreibschutz entfernen ?",
         "Lösche Schreibschutz  PROG.BAS ....", "Schreibschutz PROG.BAS enfernt .", true},
        {DriveCode::S1, "eng", "protect", "PROG.BAS protect remove ?", "Delete protect PROG.BAS ....",
         "protect PROG.BAS removed .", true},
        {DriveCode::S2, "ger", "Schreibschutz", "PROG.BAS Schreibschutz entfernen ?",
         "Lösche Schreibschutz  PROG.BAS ....", "Schreibschutz PROG.BAS enfernt .", true},
        {DriveCode::S2, "eng", "protect", "PROG.BAS protect remove ?", "Delete protect PROG.BAS ....",
         "protect PROG.BAS removed .", true},
    };
    // Each case builds a fresh bench, but the test sets `Module1::Language` again for each case
    // before showing the panes.
    for (const auto& c : cases) {
        const QString driveLine = device::driveLine(c.drive);
        SCOPED_TRACE(driveLine.toStdString() + " " + c.language);
        ProtectBench b;
        // The tail ",P 12/13/26 10:15" marks PROG.BAS as protected, so the toggle removes the
        // flag. OTHER.DAT is put first, so PROG.BAS is the device's second file (`files.at(1)`).
        b.putFiles(c.drive, {{"OTHER.DAT", 300}, {"PROG.BAS", kSize, ",P 12/13/26 10:15"}});
        b.connect();
        Module1::Language = QString::fromLatin1(c.language);
        b.show(PaneId::Quelle, c.drive);
        // Both panes show the same drive, so the rebuild after the toggle covers both of them.
        b.show(PaneId::Ziel, c.drive);
        // An entry that still holds the CR of its listing line keeps it.
        Module1::drive(c.drive).entries[2] += QLatin1Char('\r');
        b.select(PaneId::Quelle, {kProg});
        const QList<Entry> before = entriesOf(c.drive);
        const qint64 freeBefore = Module1::drive(c.drive).mem;

        // The `true` answers the question Yes. A completed toggle makes the pick return false.
        EXPECT_FALSE(b.pick(QString::fromUtf8(c.caption), true));

        // Each of the four writes comes after its own 300 ms pause. The removal sends a single
        // blank where the setting sends "P", and the 1000 ms pause comes before the log line, with
        // the 100 ms pause before the busy window closes.
        EXPECT_EQ(b.transcript,
                  // "pause 200": the busy window coming up.
                  (QStringList{QStringLiteral("ask-plain ") + QString::fromUtf8(c.question), "open", "pause 200",
                               QStringLiteral("step 25 ") + QString::fromUtf8(c.step), "pause 300", "write SET",
                               "pause 300", "write PROG.BAS", "pause 300", QStringLiteral("write ") + driveLine,
                               "pause 300", "write  ", "pause 1000",
                               QStringLiteral("log ") + QString::fromUtf8(c.log), "pause 100", "busy closed"}));
        EXPECT_EQ(b.bars, QStringList{busy_bar::completionFill()}) << "the bar is full from the start";
        // Every line reaches the device with CR LF after it: "SET", the bare name, the drive line,
        // and then the flag value.
        EXPECT_EQ(b.sim.writtenTexts(),
                  (QStringList{"SET\r\n", "PROG.BAS\r\n", driveLine + QStringLiteral("\r\n"), " \r\n"}));
        // The three gaps come from the four writes, and they match the 300 ms pauses that the
        // transcript shows between them.
        EXPECT_EQ(gapsBetweenWrites(b.sim), (QList<qint64>{300, 300, 300}));
        ASSERT_TRUE(b.busyAtRefill.has_value()) << "the panes were rebuilt";
        // This is recorded at the rebuild. On X: the busy window is already closed when the panes
        // are rebuilt, and on S1: and S2: it is still shown.
        EXPECT_EQ(*b.busyAtRefill, c.busyAtRebuild);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);

        // Character 14 cleared, nothing else of the drive changed.
        QList<Entry> after = before;
        // "PROG    .BAS" has 12 characters, and the comma is the 13th. The 14th character, "P",
        // becomes a blank, and the date and the CR stay where they were.
        after[1].text = kProg + QStringLiteral(",  12/13/26 10:15\r");
        EXPECT_EQ(entriesOf(c.drive), after);
        EXPECT_EQ(Module1::drive(c.drive).mem, freeBefore);
        EXPECT_TRUE(Module1::protect) << "it keeps the state before the toggle";
        // The device file's tail loses the flag in the same place, so the program's entry and the
        // device agree after the removal.
        EXPECT_EQ(b.sim.model().drive(c.drive).files.at(1).tail, ",  12/13/26 10:15");
        EXPECT_FALSE(b.sim.model().drive(c.drive).files.at(1).writeProtected());
        // The rebuilt source pane lists the back row first and then both files under their padded
        // names.
        EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "OTHER   .DAT", kProg}));
    }
}

// Entries that have no date after the name still get the flag as the name, 10 blanks and ",P". The
// name is never cut to the eight-plus-three field, as the booked entries "PICTURE.BIN" and
// "A.TEXT" show.
TEST(ProtectToggle, SetsTheFlagOfShortEntriesKeepingTheirWholeName)
{
    const struct {
        const char* what;
        std::function<void(ProtectBench&)> arrange;
        const char* row;
        const char* name;
        QString entryAfter;
    } cases[] = {
        {"a listed short entry: name field, 10 blanks, \",P\"",
         [](ProtectBench& b) {
             // The empty tail lists MORVO.DAT as the bare 12-character name field, with nothing
             // after it where the flag would go.
             b.putFiles(DriveCode::S1, {{"MORVO.DAT", kSize, ""}});
             b.connect();
             b.show(PaneId::Quelle, DriveCode::S1);
         },
         "MORVO   .DAT", "MORVO.DAT", QStringLiteral("MORVO   .DAT") + blanks(10) + ",P"},
        {"a name the program booked",
         [](ProtectBench& b) {
             // The connect comes before the booking, because `bookOwnWrite` shows the source pane
             // on the connected drive.
             b.connect();
             bookOwnWrite(b, DriveCode::S1, "PICTURE.BIN");
         },
         "PICTURE.BIN", "PICTURE.BIN", QStringLiteral("PICTURE.BIN") + blanks(10) + ",P"},
        {"a booked name with a long extension stays whole",
         [](ProtectBench& b) {
             b.connect();
             bookOwnWrite(b, DriveCode::S1, "A.TEXT");
         },
         "A.TEXT", "A.TEXT", QStringLiteral("A.TEXT") + blanks(10) + ",P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProtectBench b;
        c.arrange(b);
        // The bare name appears in the question, the step text, the second write and the log line.
        const QString name = QString::fromLatin1(c.name);
        b.select(PaneId::Quelle, {QString::fromLatin1(c.row)});

        EXPECT_FALSE(b.pick(QStringLiteral("protect"), true));

        // The question is "activating", because none of these entries holds ",P" before the
        // toggle.
        EXPECT_EQ(b.linesStartingWith("ask"), QStringList{"ask-plain " + name + " protect activating ?"});
        EXPECT_EQ(b.linesStartingWith("step"), QStringList{"step 25 Set protect " + name + " ...."});
        EXPECT_EQ(b.sim.writtenTexts(), (QStringList{"SET\r\n", name + "\r\n", "S1:\r\n", "P\r\n"}));
        // The pauses are 200 ms for the busy window, 300 ms before each of the four writes, 1000
        // ms after the last write and 100 ms before the close.
        EXPECT_EQ(b.pauses(), (QList<qint64>{200, 300, 300, 300, 300, 1000, 100}));
        EXPECT_EQ(b.linesStartingWith("log"), QStringList{"log protect " + name + " activated ."});
        // S1: holds this single entry. Its rewritten text and its size are then read at index 1.
        ASSERT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
        EXPECT_EQ(ProtectBench::entry(DriveCode::S1, 1), c.entryAfter);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.at(1), kSize);
        EXPECT_TRUE(b.sim.model().drive(DriveCode::S1).files.at(0).writeProtected());

        // The rewritten entry still names its row: the next toggle finds it
        // and offers the removal.
        b.select(PaneId::Quelle, {device::nameField(c.entryAfter)});
        b.sim.clearRecord();
        EXPECT_FALSE(b.pick(QStringLiteral("protect"), false));
        EXPECT_EQ(b.transcript, QStringList{"ask-plain " + name + " protect remove ?"});
    }
}

TEST(ProtectToggle, TwoTogglesAskTheSettingAndTheRemovalInTurn)
{
    ProtectBench b;
    // The tail has a blank where the flag goes, so GAME.BAS starts out unprotected and the first
    // toggle sets the flag.
    b.putFiles(DriveCode::S2, {{"GAME.BAS", kSize, ",  12/13/26 10:15"}});
    b.connect();
    Module1::Language = QStringLiteral("ger");
    b.show(PaneId::Quelle, DriveCode::S2);
    const QString dated = QStringLiteral("GAME    .BAS,  12/13/26 10:15");
    ASSERT_EQ(ProtectBench::entry(DriveCode::S2, 1), dated);
    // The reference to the device file stays valid across both toggles, so the checks after each
    // pick read its current state.
    const sim::DeviceFile& onDevice = b.sim.model().drive(DriveCode::S2).files.at(0);

    b.select(PaneId::Quelle, {"GAME    .BAS"});
    // The German caption picks the same toggle as "protect". The later pick shows that the caption
    // is matched without regard to case ("schreibschutz").
    EXPECT_FALSE(b.pick(QStringLiteral("Schreibschutz"), true));
    EXPECT_EQ(b.linesStartingWith("ask"), QStringList{"ask-plain GAME.BAS Schreibschutz setzen ?"});
    EXPECT_EQ(b.linesStartingWith("step"), QStringList{"step 25 Setze Schreibschutz  GAME.BAS ...."});
    // The setting writes "P" as its last line, where the removal writes a blank.
    EXPECT_EQ(b.sim.writtenTexts().last(), "P\r\n");
    // The "P" goes to the 14th character of the padded entry, right after the comma, and the date
    // stays.
    EXPECT_EQ(ProtectBench::entry(DriveCode::S2, 1), "GAME    .BAS,P 12/13/26 10:15");
    EXPECT_TRUE(onDevice.writeProtected());

    b.select(PaneId::Quelle, {"GAME    .BAS"});
    b.sim.clearRecord();
    EXPECT_FALSE(b.pick(QStringLiteral("schreibschutz"), true));
    EXPECT_EQ(b.linesStartingWith("ask"), QStringList{"ask-plain GAME.BAS Schreibschutz entfernen ?"});
    // `clearRecord` dropped the first toggle's lines, so these four writes are the removal's
    // alone.
    EXPECT_EQ(b.sim.writtenTexts(), (QStringList{"SET\r\n", "GAME.BAS\r\n", "S2:\r\n", " \r\n"}));
    EXPECT_EQ(ProtectBench::entry(DriveCode::S2, 1), dated) << "toggled twice, the entry is as it was";
    EXPECT_FALSE(onDevice.writeProtected());
    // The last two log lines are in order: the setting first, then the removal.
    EXPECT_EQ(b.logLines().mid(b.logLines().size() - 2),
              (QStringList{"Schreibschutz GAME.BAS gesetzt .", "Schreibschutz GAME.BAS enfernt ."}));
}

// What stops the toggle before "SET" or in it: nothing is booked, no log
// line is written and no busy window stays.
TEST(ProtectToggle, RefusalsAndFailuresBookNothing)
{
    // Each case ends before anything is booked. `result` is the value that the pick returns, and
    // `written` lists what the device receives; it is empty in every case.
    const struct {
        const char* what;
        DriveCode drive;
        std::function<void(ProtectBench&)> arrange;  // after the connect, before the pick
        std::optional<bool> answer;                  // none: no question is asked
        bool result;
        QStringList transcript;
        QStringList written;
    } cases[] = {
        {"X: with a write-protected disk: refused before the question", DriveCode::X,
         [](ProtectBench&) { EXPECT_TRUE(Module1::DiskProtekt); }, std::nullopt, false, {"box Disc protect ."}, {}},
        {"the answer No", DriveCode::S1, [](ProtectBench&) {}, false, false, {"ask-plain PROG.BAS protect remove ?"}, {}},
        {"a language with no texts: nothing", DriveCode::S1,
         [](ProtectBench&) { Module1::Language = QStringLiteral("xx"); }, std::nullopt, true, {}, {}},
        {"a port that will not open", DriveCode::S1,
         [](ProtectBench& b) {
             // The port is closed first, so the toggle has to open it again. The open then fails
             // with error 16, which the box shows after the question and the "open" step.
             b.w->TestSerial1.Close();
             b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 16);
         },
         true, false, {"ask-plain PROG.BAS protect remove ?", "open", "box Could not open serial port. Error 16"}, {}},
        {"a line that does not go out", DriveCode::S2, [](ProtectBench& b) { b.line.setWritesFail(true); }, true, false,
         {"ask-plain PROG.BAS protect remove ?", "open", "pause 200", "step 25 Delete protect PROG.BAS ....", "pause 300",
          "write SET", "busy closed", "box A serial port error occurred."},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProtectBench b;
        // Only the case on X: has a write-protected disk.
        b.sim.model().diskWriteProtected = c.drive == DriveCode::X;
        b.putFiles(c.drive, {{"PROG.BAS", kSize, ",P 12/13/26 10:15"}});
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        b.select(PaneId::Quelle, {kProg});
        c.arrange(b);
        const QList<Entry> before = entriesOf(c.drive);
        const QStringList rowsBefore = b.rows(PaneId::Quelle);

        // When there is no answer, the pick without an answer is used, because no question is
        // expected in that case.
        const bool result = c.answer ? b.pick(QStringLiteral("protect"), *c.answer) : b.pick(QStringLiteral("protect"));

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(b.transcript, c.transcript);
        EXPECT_EQ(b.sim.writtenTexts(), c.written);
        EXPECT_EQ(entriesOf(c.drive), before);
        EXPECT_TRUE(b.linesStartingWith("log").isEmpty());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_FALSE(b.busyAtRefill.has_value()) << "no rebuild";
        EXPECT_EQ(b.rows(PaneId::Quelle), rowsBefore);
        // The file stays protected on the device in every case.
        EXPECT_TRUE(b.sim.model().drive(c.drive).files.at(0).writeProtected());
    }
}

}  // namespace
}  // namespace protect_testing
