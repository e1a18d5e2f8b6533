// The rename of a device file, on the simulated device over the virtual
// line: the name typed into the real cell editor, committed with the keypad
// Enter, the exchange's exact writes and pauses, and every refusal.

#include "panes/RenameBench.h"

#include "protocol/LineProtocol.h"

namespace {

using namespace rename_testing;

// Pads an 8.3 name field, so that "GAME" + blanks(4) + "." + blanks(3) is the 12-character field
// "GAME    .   ".
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The tail that follows the name field in a drive entry. ZED.TXT shows the same tail without being
// given one, so the assertions can tell whether the rename kept the entry's own tail.
const QString kProgTail = QStringLiteral(", 12/13/26 10:15");

TEST(RenameOnDevice, S2RenameSendsFourLinesThenBooksLogsAndRebuilds)
{
    const struct {
        const char* language;
        QString logLine;
    } languages[] = {
        {"eng", "File PROG.BAS was renamed in GAME."},
        {"ger", "File PROG.BAS in GAME. umbenannt ."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        RenameBench b;
        b.putFile(DriveCode::S1, "CARD.DAT", 100);
        b.putFile(DriveCode::S2, "PROG.BAS", 700, kProgTail.toLatin1());
        b.putFile(DriveCode::S2, "ZED.TXT", 300);
        b.connect();
        Module1::Language = QString::fromLatin1(l.language);
        b.show(PaneId::Ziel, DriveCode::S1);
        b.show(PaneId::Quelle, DriveCode::S2);
        ASSERT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS", "ZED     .TXT"}));
        // A copy, not a reference, so the counts, memory, status and entries from before the
        // rename can be compared after the index is rewritten.
        const Module1::DriveIndex before = Module1::drive(DriveCode::S2);

        // Starting the rename marks it pending with Remove = 1. Committing or refusing it sets
        // Remove back to 0.
        b.startDevice(PaneId::Quelle, DriveCode::S2, "PROG    .BAS");
        EXPECT_EQ(b.w->Remove, 1);
        b.typeAndCommit(PaneId::Quelle, "game");

        // The old name goes out without its padding, then the drive line, then the typed name in
        // capitals. "game" has no extension, so it is sent as "GAME." with an empty one.
        EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S2:", "GAME."}));
        // Six pauses around four writes: 200 + 300 puts the first write at 500, and each further
        // 300 adds one write (800, 1100, 1400). The last 100 comes after the final write.
        EXPECT_EQ(b.env.clock.pauses(), (QList<qint64>{200, 300, 300, 300, 300, 100}));
        EXPECT_EQ(b.writeTimes(), (QList<qint64>{500, 800, 1100, 1400}));
        // The busy window shows the same text twice, first with the start fill and then with the
        // completion fill.
        EXPECT_EQ(b.steps, (QList<Step>{{"Working GAME. ....", busy_bar::plainStartFill()},
                                        {"Working GAME. ....", busy_bar::completionFill()}}));
        // Fixes the two fills themselves, so the step comparison above cannot pass with both fills
        // empty.
        EXPECT_EQ(busy_bar::plainStartFill(), QString(QChar(0x25FC)));
        EXPECT_EQ(busy_bar::completionFill().toUtf8().size(), 150);
        EXPECT_EQ(b.logLines(), QStringList{l.logLine});
        EXPECT_TRUE(b.boxes().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        // The new name is kept as the padded 12-character field, and that field is what replaces
        // the name in the index entry.
        EXPECT_EQ(b.w->RemoveNameNeu, "GAME" + blanks(4) + "." + blanks(3));
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), nullptr);

        // The entry took the new field and kept its tail and its place;
        // sizes, count and memory are as they were.
        const Module1::DriveIndex& after = Module1::drive(DriveCode::S2);
        EXPECT_EQ(after.count, before.count);
        EXPECT_EQ(after.mem, before.mem);
        EXPECT_EQ(after.status, before.status);
        // Index 0 is skipped. Only entry 1 (the renamed file) changes: its name field is replaced
        // and its tail stays. Entry 2 is unchanged and keeps its place.
        EXPECT_EQ(after.entries.mid(1, 2), (QList<QString>{"GAME" + blanks(4) + "." + blanks(3) + kProgTail,
                                                          before.entries.at(2)}));
        EXPECT_EQ(after.sizes.mid(1, 2), before.sizes.mid(1, 2));
        // Both panes rebuilt, with their back rows.
        EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "GAME    .   ", "ZED     .TXT"}));
        EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "CARD    .DAT"}));
        // The device renamed the file; it keeps its tail.
        EXPECT_EQ(b.filesOn(DriveCode::S2), (QStringList{"GAME    .   " + kProgTail, "ZED     .TXT, 12/13/26 10:15"}));
    }
}

TEST(RenameOnDevice, DriveLineAndPauseBeforeTheNewNameFollowTheDriveInEitherPane)
{
    const struct {
        DriveCode drive;
        PaneId pane;
        const char* driveLine;
        QList<qint64> pauses;
        QList<qint64> writeTimes;
    } cases[] = {
        {DriveCode::S1, PaneId::Ziel, "S1:", {200, 300, 300, 300, 300, 100}, {500, 800, 1100, 1400}},
        {DriveCode::X, PaneId::Quelle, "X:", {200, 300, 300, 300, 3000, 100}, {500, 800, 1100, 4100}},
        {DriveCode::X, PaneId::Ziel, "X:", {200, 300, 300, 300, 3000, 100}, {500, 800, 1100, 4100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driveLine);
        RenameBench b;
        b.putFile(c.drive, "MORVO.DAT", 900);
        b.connect();
        b.show(c.pane, c.drive);
        b.startDevice(c.pane, c.drive, "MORVO   .DAT");
        b.typeAndCommit(c.pane, "my prog.bas");

        // The space in "my prog.bas" is dropped and the name is put in capitals, giving
        // "MYPROG.BAS". In the row it becomes the padded field "MYPROG  .BAS".
        EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "MORVO.DAT", c.driveLine, "MYPROG.BAS"}));
        // Only the pause before the new name depends on the drive: 300 on S1 and 3000 on X. So on
        // X the fourth write falls at 1100 + 3000 = 4100.
        EXPECT_EQ(b.env.clock.pauses(), c.pauses);
        EXPECT_EQ(b.writeTimes(), c.writeTimes);
        EXPECT_EQ(b.rows(c.pane), (QStringList{"<--", "MYPROG  .BAS"}));
        EXPECT_EQ(b.filesOn(c.drive), QStringList{"MYPROG  .BAS, 12/13/26 10:15"});
        EXPECT_EQ(b.logLines(), QStringList{"File MORVO.DAT was renamed in MYPROG.BAS"});
        EXPECT_EQ(b.w->Remove, 0);
    }
}

TEST(RenameOnDevice, AnOldNameEqualToNoEntryRewritesNothingButIsStillSent)
{
    RenameBench b;
    b.putFile(DriveCode::S1, "PROG.BAS", 700);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    const QString entry = Module1::drive(Module1::DriveCode::S1).entries.at(1);
    // The row's text names PROG, but the entry handed over has a different tail and matches
    // nothing in the index. The command is still sent, taking its name from the row.
    b.start(PaneId::Quelle, "PROG    .BAS", "PROG    .BAS, other tail");
    b.typeAndCommit(PaneId::Quelle, "game.bas");

    EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S1:", "GAME.BAS"}));
    // No index entry equals the handed entry, so nothing is rewritten. The rebuilt row therefore
    // still shows the old name.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries.at(1), entry);
    EXPECT_EQ(b.w->Remove, 0);
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"}));
}

// A refusal: its box, nothing sent, no busy window, the list redrawn from
// the drive index (no back row, every entry, index order), no rename pending.
TEST(RenameOnDevice, RefusalsSendNothingAndRedrawTheDrive)
{
    // BadOldEntry puts a control character into the S1 index entry. The two protected-disk setups
    // differ only in whether a rename was started before the key arrives.
    enum Setup { Plain, ProtectedDisk, ProtectedDiskNothingPending, BadOldEntry };
    const struct {
        const char* what;
        DriveCode drive;
        Setup setup;
        QString typed;
        QString box;
    } cases[] = {
        {"protected disk", DriveCode::X, ProtectedDisk, "game", "Disc protect ."},
        {"protected disk, nothing pending", DriveCode::X, ProtectedDiskNothingPending, "", "Disc protect ."},
        {"dot at 10", DriveCode::S1, Plain, "abcdefghi.bas", "Name are longer than 12 characters."},
        {"13 characters", DriveCode::S1, Plain, "abcdefgh.basi", "Name are longer than 12 characters."},
        {"long extension", DriveCode::X, Plain, "x.basic", "Name are longer than 12 characters."},
        {"empty cell", DriveCode::S1, Plain, "", "File name not allowed : ."},
        {"slash", DriveCode::S2, Plain, "a/b", "File name not allowed : A/B."},
        {"backslash", DriveCode::S2, Plain, "a\\b", "File name not allowed : A\\B."},
        {"comma", DriveCode::S1, Plain, "a,p.bas", "File name not allowed : A,P.BAS"},
        {"tab", DriveCode::S1, Plain, "a\tb", "File name not allowed : A?B."},
        {"CR LF", DriveCode::S1, Plain, "ab\r\n", "File name not allowed : AB??."},
        {"clash", DriveCode::S1, Plain, "other.dat", "File already exists "},
        {"clash, letter case", DriveCode::X, Plain, "Other.Dat", "File already exists "},
        {"old entry with a control character", DriveCode::S1, BadOldEntry, "game", "File name not allowed : PR?G.BAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenameBench b;
        b.putFile(c.drive, "PROG.BAS", 700);
        b.putFile(c.drive, "OTHER.DAT", 300);
        b.putFile(c.drive, "ZED.TXT", 100);
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        b.show(PaneId::Ziel, c.drive);
        // Showing Quelle again with a ".BAS" filter leaves one file row. The refusal's redraw
        // ignores the filter, which is why three rows are expected afterwards.
        Module1::pane(PaneId::Quelle).extention = QStringLiteral(".BAS");
        b.show(PaneId::Quelle, c.drive);
        ASSERT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"}));
        // The three file entries, saved so a refusal can be shown to leave the index as it was.
        const QList<QString> entries = Module1::drive(c.drive).entries.mid(1, 3);
        const QString bad = QStringLiteral("PR\x01G    .BAS, 12/13/26 10:15");
        if (c.setup == BadOldEntry)
            Module1::drive(Module1::DriveCode::S1).entries[device::rowLookup(Module1::drive(DriveCode::S1), "PROG    .BAS")] = bad;

        if (c.setup == ProtectedDisk || c.setup == ProtectedDiskNothingPending)
            Module1::DiskProtekt = true;
        // With nothing pending, the Ctrl-C key (character 3) on a protected disk still raises the
        // box. The handler still returns false.
        if (c.setup == ProtectedDiskNothingPending) {
            b.forget();
            EXPECT_FALSE(b.w->ListboxQuelle_CellKeyDown(1, 0, QString(QChar(3))));
        } else {
            // The bad setup passes the altered entry, so the old name is checked too. Its control
            // character appears as "?" in the box ("PR?G.BAS").
            b.start(PaneId::Quelle, "PROG    .BAS", c.setup == BadOldEntry ? bad : b.entryOfRow(c.drive, "PROG    .BAS"));
            b.typeAndCommit(PaneId::Quelle, c.typed);
        }

        EXPECT_EQ(b.boxes(), QStringList{c.box});
        EXPECT_TRUE(b.deviceLines().isEmpty()) << b.deviceLines().join('|').toStdString();
        EXPECT_TRUE(b.steps.isEmpty());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_TRUE(b.logLines().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_TRUE(b.w->RemoveNameNeu.isEmpty());
        // The refusal redraws from the index: no "<--" row, every entry, in index order. That
        // gives 3 rows, even though the filter showed only PROG.
        EXPECT_EQ(b.rows(PaneId::Quelle), nameFieldsOf(c.drive));
        EXPECT_EQ(b.rows(PaneId::Quelle).size(), 3);
        // Ziel was shown on the same drive but keeps its back row, which proves only Quelle was
        // redrawn.
        EXPECT_EQ(b.rows(PaneId::Ziel).first(), "<--") << "the other pane is not touched";
        // The bad setup altered the index on purpose, so comparing entries would not hold for it.
        if (c.setup != BadOldEntry) {
            EXPECT_EQ(Module1::drive(c.drive).entries.mid(1, 3), entries);
        }
    }
}

TEST(RenameOnDevice, APortThatWillNotOpenBooksNothingAndRebuildsBothPanes)
{
    RenameBench b;
    b.putFile(DriveCode::S1, "PROG.BAS", 700);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    b.show(PaneId::Ziel, DriveCode::S1);
    const QString entry = Module1::drive(Module1::DriveCode::S1).entries.at(1);
    b.startDevice(PaneId::Quelle, DriveCode::S1, "PROG    .BAS");
    // Closing the port makes the commit open it again. The simulated open of ttyS0 then fails with
    // code 5, and that code shows in the box.
    b.w->TestSerial1.Close();
    b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 5);
    b.typeAndCommit(PaneId::Quelle, "game");

    EXPECT_EQ(b.boxes(), QStringList{"Could not open serial port. Error 5"});
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_TRUE(b.steps.isEmpty());
    EXPECT_TRUE(b.logLines().isEmpty());
    // Nothing was sent, so the index entry, both rebuilt panes and the file on the device all keep
    // the old name.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries.at(1), entry);
    EXPECT_EQ(b.w->Remove, 0);
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"}));
    EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "PROG    .BAS"}));
    EXPECT_EQ(b.filesOn(DriveCode::S1), QStringList{"PROG    .BAS, 12/13/26 10:15"});
}

TEST(RenameOnDevice, ALineThatDoesNotGoOutPutsTheOldEntriesBack)
{
    RenameBench b;
    b.putFile(DriveCode::S1, "PROG.BAS", 700);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    b.show(PaneId::Ziel, DriveCode::S1);
    const QString entry = Module1::drive(Module1::DriveCode::S1).entries.at(1);
    b.startDevice(PaneId::Quelle, DriveCode::S1, "PROG    .BAS");
    // Here the port opens but no line gets out. Only the start of the box is fixed, because the
    // code it reports is not pinned.
    b.line.setWritesFail(true);
    b.typeAndCommit(PaneId::Quelle, "game");

    ASSERT_EQ(b.boxes().size(), 1);
    EXPECT_TRUE(b.boxes().at(0).startsWith("Could not open serial port. Error ")) << b.boxes().at(0).toStdString();
    // The index entry is back to its old text even though the commit got as far as writing.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries.at(1), entry);
    EXPECT_TRUE(b.logLines().isEmpty());
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_EQ(b.w->Remove, 0);
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"}));
    EXPECT_EQ(b.rows(PaneId::Ziel), (QStringList{"<--", "PROG    .BAS"}));
    EXPECT_EQ(b.filesOn(DriveCode::S1), QStringList{"PROG    .BAS, 12/13/26 10:15"});
}

TEST(RenameOnDevice, NothingIsReadSoInputWaitingBeforeStaysForTheNextReader)
{
    RenameBench b;
    b.putFile(DriveCode::S1, "PROG.BAS", 700);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    b.sim.sendUnasked("LATE\r\n");
    b.env.clock.advance(50);
    b.startDevice(PaneId::Quelle, DriveCode::S1, "PROG    .BAS");
    b.typeAndCommit(PaneId::Quelle, "game");
    EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S1:", "GAME."}));
    EXPECT_EQ(b.w->TestSerial1.ReadAll(), "LATE\r\n");
}

TEST(RenameOnDevice, WithNothingPendingS1AndS2ChangeNothing)
{
    for (const DriveCode drive : {DriveCode::S1, DriveCode::S2}) {
        SCOPED_TRACE(device::driveLine(drive).toStdString());
        RenameBench b;
        b.putFile(drive, "PROG.BAS", 700);
        b.connect();
        b.show(PaneId::Quelle, drive);
        // The selection on row 1 is the probe: a redraw would clear it, so its survival shows the
        // list was left alone.
        b.list(PaneId::Quelle).setSelected(1, true);
        b.forget();
        b.env.keyboard.hold(Qt::Key_Enter);
        // With keypad Enter held and nothing pending, the key does nothing on S1 or S2. It shows
        // no box, sends no line and adds no pause.
        EXPECT_FALSE(b.w->ListboxQuelle_CellKeyDown(1, 0, QStringLiteral("a")));
        EXPECT_TRUE(b.boxes().isEmpty());
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_TRUE(b.env.clock.pauses().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "PROG    .BAS"}));
        EXPECT_TRUE(b.list(PaneId::Quelle).Selected(1)) << "the list was not redrawn";
    }
}

TEST(RenameOnDevice, OnlyTheKeypadEnterCommitsInTheWindowsEditionAndTheHandlerIsAlwaysFalse)
{
    RenameBench b;
    // The Unix-family edition commits on Return as well (rename_keys_test).
    Module1::OSystem = QStringLiteral("Win");
    b.putFile(DriveCode::S1, "PROG.BAS", 700);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    b.startDevice(PaneId::Quelle, DriveCode::S1, "PROG    .BAS");
    b.forget();
    // Letter, Return (13), Tab (9) and Escape (27) neither commit nor end the pending rename. The
    // handler returns false for each one.
    for (const QString& key : {QStringLiteral("g"), QString(QChar(13)), QString(QChar(9)), QString(QChar(27))})
        EXPECT_FALSE(b.w->ListboxQuelle_CellKeyDown(1, 0, key));
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_EQ(b.w->Remove, 1);

    // Any key while the keypad Enter is held commits.
    b.env.keyboard.hold(Qt::Key_Enter);
    // The cell still holds the old name, so the commit sends "PROG.BAS" as the new name as well.
    EXPECT_FALSE(b.w->ListboxQuelle_CellKeyDown(1, 0, QStringLiteral("x")));
    EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S1:", "PROG.BAS"}));
    EXPECT_EQ(b.w->Remove, 0);
}

}  // namespace
