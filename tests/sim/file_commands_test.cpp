// The simulated device's file commands and its program load, driven through
// the program's real serial control on the virtual line.

#include "sim/FileCommands.h"
#include "sim/VirtualLineTest.h"

#include <gtest/gtest.h>

namespace {

using sim::DriveCode;

// This fixture does not start the program; each test calls sim.start after setting up its drives.
// Its readAfter returns Latin-1 bytes, so replies holding bytes above 0x7f compare as raw bytes.
class FileCommandsTest : public sim_testing::VirtualLineTest {
protected:
    // The answer as bytes.
    QByteArray readAfter(qint64 ms) { return VirtualLineTest::readAfter(ms).toLatin1(); }
    sim::DeviceDrive& s1() { return sim.model().drive(DriveCode::S1); }
};

TEST_F(FileCommandsTest, OutCopyAnswersTheFileByItsSpacelessOrCompactName)
{
    s1().addFile("GAME.BAS", "10 PRINT\r\n\x80\xff");
    // The file is appended directly, not through addFile, so the name field is kept exactly as
    // written, with an empty tail.
    s1().files.append({"README      ", {}, "plain"});  // a name field without "."
    sim.start();
    // This drains the greeting so the reads below hold only file data.
    readAfter(10);

    // OUTCOPY takes the name and the drive on the next two lines and answers the file's bytes
    // unchanged, with nothing added.
    send({"OUTCOPY", "GAME.BAS", "S1:"});
    EXPECT_EQ(readAfter(10), QByteArray("10 PRINT\r\n\x80\xff"));
    // A dotless field is found both by its name plus a dot and by the bare name.
    send({"OUTCOPY", "README.", "S1:"});
    EXPECT_EQ(readAfter(10), "plain");
    send({"OUTCOPY", "README", "S1:"});
    EXPECT_EQ(readAfter(10), "plain");
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
}

TEST_F(FileCommandsTest, WhatTheDeviceCannotDoIsAProtocolError)
{
    s1().addFile("LOCKED.TXT", "x", ",P");
    sim.start();
    // Lookups are case-sensitive, X: is absent because no floppy is attached, and SET accepts only
    // P or a single space as its attribute.
    const struct {
        QStringList lines;
        const char* error;
    } cases[] = {
        {{"OUTCOPY", "NONE.TXT", "S1:"}, "no such file on S1:: NONE.TXT"},
        {{"OUTCOPY", "LOCKED.TXT", "X:"}, "drive X: is not there"},
        {{"DELETE", "locked.txt", "S1:"}, "no such file"},
        {{"DELETE", "LOCKED.TXT", "S1:"}, "write-protected"},
        {{"COPY", "", "S1:"}, "empty file name"},
        {{"COPY", "NEW.TXT", "S3:"}, "not a drive line"},
        {{"SET", "NONE.TXT", "S1:", "P"}, "no such file on S1:: NONE.TXT"},
        {{"SET", "LOCKED.TXT", "X:", " "}, "drive X: is not there"},
        {{"SET", "LOCKED.TXT", "S1:", "p"}, "not an attribute: \"p\""},
        {{"SET", "LOCKED.TXT", "S1:", ""}, "not an attribute: \"\""},
        {{"SET", "LOCKED.TXT", "S1:", "P "}, "not an attribute: \"P \""},
        {{"SET", "LOCKED.TXT", "S1:", "  "}, "not an attribute: \"  \""},
    };
    // Each command is handled while it is written, so its error can be taken straight after send.
    // Every case must add exactly one error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        send(c.lines);
        const QStringList errors = sim.takeProtocolErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.at(0).contains(QLatin1String(c.error))) << errors.at(0).toStdString();
    }
    ASSERT_EQ(s1().files.size(), 1) << "nothing was deleted or written";
    EXPECT_EQ(s1().files.at(0).tail, ",P") << "nothing was set or cleared";
    EXPECT_TRUE(sim.running());
}

TEST_F(FileCommandsTest, DeleteOnTheFloppyIsAProtocolErrorWhileItsDiskIsWriteProtected)
{
    // The disk's protect flag covers only the X: drive.
    sim.model().setFloppyAttached(true);
    sim.model().diskWriteProtected = true;
    sim::DeviceDrive& x = sim.model().drive(DriveCode::X);
    x.addFile("DISK.DAT", "d");
    s1().addFile("CARD.DAT", "c");
    sim.start();

    send({"DELETE", "DISK.DAT", "X:"});
    const QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QLatin1String("write-protected"))) << errors.at(0).toStdString();
    // The refused delete left the file in place.
    EXPECT_NE(x.find("DISK.DAT"), nullptr);

    // The card drives are not on the disk.
    send({"DELETE", "CARD.DAT", "S1:"});
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
    EXPECT_EQ(s1().find("CARD.DAT"), nullptr);

    sim.model().diskWriteProtected = false;
    send({"DELETE", "DISK.DAT", "X:"});
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
    EXPECT_EQ(x.find("DISK.DAT"), nullptr);
}

TEST_F(FileCommandsTest, CopyStoresThePayloadEndedByAQuietGapThenAnswersCopyEnd)
{
    s1().addFile("OLD.TXT", "old");
    sim.start();
    readAfter(10);

    // DELETE answers nothing, and the file is gone as soon as its lines are written.
    send({"DELETE", "OLD.TXT", "S1:"});
    EXPECT_EQ(s1().find("OLD.TXT"), nullptr);
    EXPECT_EQ(readAfter(10), "") << "no answer to DELETE";

    send({"COPY", "NEW.TXT", "S1:"});
    // Payload text, even the word COPY and a line break, is stored rather than read as commands.
    serial.Write(QStringLiteral("first chunk, COPY\r\n inside "));
    env.clock.pause(2500);  // the longest wait before a chunk, shorter than the gap
    serial.Write(QStringLiteral("last"));
    // The last byte came at 2500. Nothing has arrived by 5400 and COPYEND is there by 5500, so the
    // copy ends after between 2900 and 3000 ms of quiet.
    EXPECT_EQ(readAfter(2900), "") << "the payload has not yet gone quiet";
    EXPECT_EQ(readAfter(100), sim::kCopyEnd);
    ASSERT_NE(s1().find("NEW.TXT"), nullptr);
    EXPECT_EQ(s1().find("NEW.TXT")->bytes, "first chunk, COPY\r\n inside last");
    // The stored name field is padded to the device's 8.3 form.
    EXPECT_EQ(s1().find("NEW.TXT")->nameField, "NEW     .TXT");

    // A COPY onto a file that is there replaces its bytes; lines go on as commands.
    send({"COPY", "NEW.TXT", "S1:"});
    serial.Write(QStringLiteral("again"));
    // 3500 ms covers the quiet gap after the single write.
    EXPECT_EQ(readAfter(3500), sim::kCopyEnd);
    // Copying onto an existing name keeps one file, not two.
    EXPECT_EQ(s1().files.size(), 1);
    EXPECT_EQ(s1().find("NEW.TXT")->bytes, "again");
    send({"OUTCOPY", "NEW.TXT", "S1:"});
    EXPECT_EQ(readAfter(10), "again");
}

TEST_F(FileCommandsTest, TheCopyEndAnswerFollowsTheKnobsOfCopy)
{
    // This registers the file commands again with a 200 ms quiet gap, so these copies end sooner.
    sim::addFileCommands(sim, {.copyQuietMs = 200});
    sim.knobs().replyTo["COPY"].gapAfterBytes = 4;
    sim.knobs().replyTo["COPY"].gapMs = 1000;
    sim.start();
    readAfter(10);
    send({"COPY", "A.TXT", "S1:"});
    serial.Write(QStringLiteral("a"));
    // The copy ends at 200 ms. The first four bytes of COPYEND go at once, and the rest follow
    // after the 1000 ms gap, at about 1200.
    EXPECT_EQ(readAfter(200), "COPY");
    EXPECT_EQ(readAfter(500), "");
    EXPECT_EQ(readAfter(500), "END\r\n");

    // Every knob for COPY is cleared before the answer is made silent.
    sim.knobs().replyTo["COPY"] = {};
    sim.knobs().replyTo["COPY"].silent = true;
    send({"COPY", "B.TXT", "S1:"});
    serial.Write(QStringLiteral("b"));
    EXPECT_EQ(readAfter(5000), "") << "stored, never confirmed";
    // The silent knob affects only the answer; the file is still written.
    EXPECT_EQ(s1().find("B.TXT")->bytes, "b");
}

TEST_F(FileCommandsTest, TheFloppyRefusesACopyToAProtectedDiskOrOfMoreThan9472Bytes)
{
    sim::addFileCommands(sim, {.copyQuietMs = 200});
    sim.model().setFloppyAttached(true);
    sim.start();
    readAfter(10);
    sim::DeviceDrive& x = sim.model().drive(DriveCode::X);

    sim.model().diskWriteProtected = true;
    // On a protected disk, COPY is refused at its drive line, before any payload is sent.
    send({"COPY", "A.TXT", "X:"});
    QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QLatin1String("write-protected"))) << errors.at(0).toStdString();

    sim.model().diskWriteProtected = false;
    send({"COPY", "BIG.TXT", "X:"});
    // This is one byte over the floppy's limit. The payload is taken, then refused with its size
    // in the error, and nothing is answered or stored.
    serial.Write(QString(9473, QLatin1Char('b')));
    EXPECT_EQ(readAfter(1000), "") << "not stored, not confirmed";
    errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QLatin1String("9473 bytes"))) << errors.at(0).toStdString();
    EXPECT_EQ(x.find("BIG.TXT"), nullptr);

    send({"COPY", "FULL.TXT", "X:"});
    // Exactly 9472 bytes is accepted and answered.
    serial.Write(QString(9472, QLatin1Char('f')));
    EXPECT_EQ(readAfter(1000), "COPYEND\r\n");
    ASSERT_NE(x.find("FULL.TXT"), nullptr);
    EXPECT_EQ(x.find("FULL.TXT")->bytes.size(), 9472);
}

TEST_F(FileCommandsTest, InCopyCopiesTheFileWithoutAnAnswer)
{
    // The bytes include 0x00 and 0xff, which the copy must carry unchanged.
    s1().addFile("PROG.BAS", QByteArray("\x00\xff\r\n", 4));
    // S2 is made present so it can receive a copy.
    sim.model().drive(sim::DriveCode::S2).present = true;
    sim.start();
    readAfter(10);

    // INCOPY takes four more lines: source name, source drive, target name and target drive. It
    // copies within one drive or across drives.
    send({"INCOPY", "PROG.BAS", "S1:", "PROG.COP", "S1:"});
    send({"INCOPY", "PROG.BAS", "S1:", "PROG.BAS", "S2:"});
    EXPECT_EQ(readAfter(1000), "") << "no answer";
    ASSERT_NE(s1().find("PROG.COP"), nullptr);
    EXPECT_EQ(s1().find("PROG.COP")->bytes, QByteArray("\x00\xff\r\n", 4));
    ASSERT_NE(sim.model().drive(sim::DriveCode::S2).find("PROG.BAS"), nullptr);

    // What the device cannot do: a missing file, an empty target name, a
    // target name the drive holds.
    send({"INCOPY", "NONE.BAS", "S1:", "X.BAS", "S2:"});
    send({"INCOPY", "PROG.BAS", "S1:", "", "S1:"});
    send({"INCOPY", "PROG.BAS", "S1:", "PROG.COP", "S1:"});
    // Each of the three refusals counts once.
    EXPECT_EQ(sim.takeProtocolErrors().size(), 3);
}

TEST_F(FileCommandsTest, AProgramLoadStartsTheProgramOnceTheLineHasGoneQuiet)
{
    // Bytes written before the wait is armed are not part of the program, but they still reach the
    // raw capture.
    serial.Write(QStringLiteral("before"));
    EXPECT_FALSE(sim.awaitsProgramLoad());
    // This arms the load with a 1000 ms quiet gap, which only starts counting once a byte arrives.
    sim.awaitProgramLoad(1000);
    env.clock.pause(5000);
    EXPECT_TRUE(serial.ReadAll().isEmpty()) << "it waits for the first byte";

    serial.Write(QStringLiteral("10 REM QELM\r\n"));
    // The first bytes come at 5000 and the last at 5900. Nothing has arrived by 6899, and the
    // greeting comes at 6900, 1000 ms after the last byte.
    env.clock.pause(900);
    serial.Write(QStringLiteral("QUIT\r\n20 END"));
    EXPECT_EQ(readAfter(999), "");
    EXPECT_FALSE(sim.running());
    EXPECT_EQ(readAfter(1), sim.model().greeting);
    EXPECT_TRUE(sim.running());
    // The loaded program begins with the first byte written after the wait was armed.
    EXPECT_EQ(sim.loadedProgram(), "10 REM QELM\r\nQUIT\r\n20 END") << "lines in a program are no commands";
    EXPECT_EQ(sim.rawCapture(), "before10 REM QELM\r\nQUIT\r\n20 END");
    // Once the program has loaded, the wait is disarmed.
    EXPECT_FALSE(sim.awaitsProgramLoad());
}

}  // namespace

namespace {

TEST_F(FileCommandsTest, RenameGivesTheFileTheNewFieldAndKeepsItsTail)
{
    s1().addFile("PROG.BAS", "10 PRINT", ", 12/13/26 10:15");
    s1().files.append({"README      ", "  short tail", "plain"});
    sim.start();
    readAfter(10);

    // A new name ending in a dot gets a blank extension. A.B.C splits at its first dot, leaving
    // B.C as the three-character extension.
    send({"RENAME", "PROG.BAS", "S1:", "GAME."});
    send({"RENAME", "README.", "S1:", "A.B.C"});
    // Renaming a file to its own name is accepted without error.
    send({"RENAME", "GAME.", "S1:", "GAME."});  // its own name
    EXPECT_EQ(readAfter(1000), "") << "no answer";
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
    ASSERT_EQ(s1().files.size(), 2);
    EXPECT_EQ(s1().files.at(0).nameField, "GAME    .   ");
    // The tail, and the date in it, is kept unchanged.
    EXPECT_EQ(s1().files.at(0).tail, ", 12/13/26 10:15");
    EXPECT_EQ(s1().files.at(0).bytes, "10 PRINT");
    EXPECT_EQ(s1().files.at(1).nameField, "A       .B.C");
    EXPECT_EQ(s1().files.at(1).tail, "  short tail");
}

TEST_F(FileCommandsTest, RenameRefusesWhatTheDeviceCannotName)
{
    s1().addFile("PROG.BAS", "p");
    s1().addFile("OTHER.DAT", "o");
    s1().addFile("LOCKED.TXT", "l", ",P");
    sim.model().setFloppyAttached(true);
    sim.model().diskWriteProtected = true;
    sim.model().drive(DriveCode::X).addFile("DISK.DAT", "d");
    sim.start();
    // A new name needs a dot, at most eight characters before it and three after, upper case and
    // no blanks. A name the drive already holds is refused too.
    const struct {
        QStringList lines;
        const char* error;
    } cases[] = {
        {{"RENAME", "NONE.BAS", "S1:", "NEW.BAS"}, "no such file"},
        {{"RENAME", "LOCKED.TXT", "S1:", "NEW.TXT"}, "write-protected"},
        {{"RENAME", "DISK.DAT", "X:", "NEW.DAT"}, "the disk in X: is write-protected"},
        {{"RENAME", "PROG.BAS", "S1:", "OTHER.DAT"}, "holds OTHER.DAT already"},
        {{"RENAME", "PROG.BAS", "S1:", ""}, "empty file name"},
        {{"RENAME", "PROG.BAS", "S1:", "GAME"}, "no \".\""},
        {{"RENAME", "PROG.BAS", "S1:", "ABCDEFGHI.BAS"}, "not an 8.3 name"},
        {{"RENAME", "PROG.BAS", "S1:", "X.BASI"}, "not an 8.3 name"},
        {{"RENAME", "PROG.BAS", "S1:", "game.bas"}, "not in device form"},
        {{"RENAME", "PROG.BAS", "S1:", "MY PROG.BAS"}, "not in device form"},
        {{"RENAME", "PROG.BAS", "S1:", "A\tB.BAS"}, "not in device form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        send(c.lines);
        const QStringList errors = sim.takeProtocolErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.at(0).contains(QLatin1String(c.error))) << errors.at(0).toStdString();
    }
    // After all the refusals, no name field has changed.
    EXPECT_EQ(s1().files.at(0).nameField, "PROG    .BAS");
    EXPECT_EQ(sim.model().drive(DriveCode::X).files.at(0).nameField, "DISK    .DAT");
}

TEST_F(FileCommandsTest, SetSetsOrClearsTheProtectFlagWithoutAnAnswer)
{
    s1().addFile("PROG.BAS", "p", ", 12/13/26 10:15");
    s1().files.append({"README      ", {}, "r"});
    s1().addFile("LOCKED.TXT", "l", ",P");
    sim.start();
    readAfter(10);

    // Each row: the command's lines, then the tails of the three files.
    const struct {
        QStringList lines;
        QList<QByteArray> tails;
    } steps[] = {
        {{"SET", "PROG.BAS", "S1:", "P"}, {",P12/13/26 10:15", "", ",P"}},
        {{"SET", "PROG.BAS", "S1:", " "}, {", 12/13/26 10:15", "", ",P"}},
        {{"SET", "README.", "S1:", "P"}, {", 12/13/26 10:15", ",P", ",P"}},
        {{"SET", "README", "S1:", " "}, {", 12/13/26 10:15", ", ", ",P"}},
        {{"SET", "LOCKED.TXT", "S1:", " "}, {", 12/13/26 10:15", ", ", ", "}},
        {{"SET", "LOCKED.TXT", "S1:", "P"}, {", 12/13/26 10:15", ", ", ",P"}},
        {{"SET", "LOCKED.TXT", "S1:", "P"}, {", 12/13/26 10:15", ", ", ",P"}},  // set twice
    };
    // The tails of all three files are checked after each step, so a SET that touches the wrong
    // file shows up.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lines.join('|').toStdString());
        send(step.lines);
        EXPECT_EQ(readAfter(1000), "") << "no answer";
        EXPECT_TRUE(sim.protocolErrors().isEmpty());
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(s1().files.at(i).tail, step.tails.at(i)) << i;
    }
    EXPECT_TRUE(s1().files.at(2).writeProtected());
    EXPECT_FALSE(s1().files.at(0).writeProtected());
    // A protected file can be deleted once its flag is cleared.
    send({"SET", "LOCKED.TXT", "S1:", " "});
    send({"DELETE", "LOCKED.TXT", "S1:"});
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
    EXPECT_EQ(s1().find("LOCKED.TXT"), nullptr);
}

TEST_F(FileCommandsTest, SetOnTheFloppyIsAProtocolErrorWhileItsDiskIsWriteProtected)
{
    sim.model().setFloppyAttached(true);
    sim.model().diskWriteProtected = true;
    sim::DeviceDrive& x = sim.model().drive(DriveCode::X);
    x.addFile("DISK.DAT", "d", ",P");
    sim.start();

    // The refusal names the disk, even though the file is flagged as well.
    send({"SET", "DISK.DAT", "X:", " "});
    const QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QLatin1String("the disk in X: is write-protected"))) << errors.at(0).toStdString();
    EXPECT_EQ(x.files.at(0).tail, ",P");

    sim.model().diskWriteProtected = false;
    send({"SET", "DISK.DAT", "X:", " "});
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
    // With the disk writable, the flag is cleared to a blank.
    EXPECT_EQ(x.files.at(0).tail, ", ");
}

}  // namespace
