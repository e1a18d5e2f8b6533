// The connect-time commands of the simulated device program, on the
// virtual line: their replies come from the model and follow the knobs.

#include "sim/Commands.h"
#include "sim/VirtualLineTest.h"

#include <gtest/gtest.h>

namespace {

using sim::DriveCode;

// Each test starts with the program running and its greeting already taken, so every read holds
// only the replies to that test's own lines.
class CommandsTest : public sim_testing::VirtualLineTest {
protected:
    CommandsTest()
    {
        // The greeting can be read as soon as start returns, so this ReadAll drains it without
        // moving the clock.
        sim.start();
        serial.ReadAll();
    }

    // Writes the lines, then gives what the device answered within `ms`.
    QString exchange(const QStringList& lines, qint64 ms = 200)
    {
        // The wait starts after all lines are written. A reply held back longer than `ms` turns up
        // in a later read, not in this one.
        send(lines);
        return readAfter(ms);
    }
};

TEST_F(CommandsTest, IdentifyRomAndTimeAnswerFromTheModel)
{
    // Identify answers 0 without the floppy and 8 with it. The ROM reply is the model's romNumber.
    EXPECT_EQ(exchange({"QELM"}), "0\r\n");
    sim.model().setFloppyAttached(true);
    EXPECT_EQ(exchange({"QELM"}), "8\r\n");
    sim.model().romNumber = 141;
    EXPECT_EQ(exchange({"ROM"}), "141\r\n");
    // TIME answers with the model's whole status reply and stores the digits after the name as
    // deviceTime.
    EXPECT_EQ(exchange({"TIME123115.3000"}), QString::fromLatin1(sim.model().statusReply()));
    EXPECT_EQ(sim.model().deviceTime, "123115.3000");
}

TEST_F(CommandsTest, MalformedTimeArgumentsAreProtocolErrors)
{
    // The five cases are: no argument, four digits before the dot, no dot, a non-digit, and seven
    // digits before the dot. Each one adds one protocol error.
    for (const char* bad : {"TIME", "TIME1231.3000", "TIME1231153000", "TIME123115.300x", "TIME0123115.3000"})
        exchange({QString::fromLatin1(bad)});
    EXPECT_EQ(sim.takeProtocolErrors().size(), 5);
    // Five or six digits, a dot and four digits are accepted.
    EXPECT_TRUE(sim::isTimeArgument("10509.0703"));
    EXPECT_TRUE(sim::isTimeArgument("100100.0000"));
}

TEST_F(CommandsTest, InfoAnswersEachNameWithItsSizeAndEndWithTheUsedMemory)
{
    sim.model().drive(DriveCode::S2).addFile("MORVO.DAT", QByteArray(1536, 'm'));
    sim.model().drive(DriveCode::S2).addFile("A.BAS", QByteArray(3, 'a'));
    EXPECT_EQ(exchange({"INFO", "S2:"}), "");  // nothing for INFO and the drive line
    EXPECT_EQ(exchange({"MORVO.DAT"}), "1536\r\n");
    EXPECT_EQ(exchange({"A.BAS"}), "3\r\n");
    // END sums occupied sizes, not byte counts. 1536 bytes take 2048 and 3 bytes take 512, which
    // gives 2560.
    EXPECT_EQ(exchange({"END"}), "2560\r\n");
    // Back to commands.
    EXPECT_EQ(exchange({"ROM"}), "130\r\n");
}

TEST_F(CommandsTest, InfoRefusesUnknownDrivesAndNames)
{
    // A listing line counts as a known name once its spaces are dropped, so ODDNAME.X answers 0.
    sim.model().drive(DriveCode::S1).extraListingLines = {QByteArray("ODD   NAME.X")};
    exchange({"INFO", "S3:"});
    EXPECT_EQ(sim.takeProtocolErrors().size(), 1);
    EXPECT_EQ(exchange({"INFO", "S1:", "ODDNAME.X"}), "0\r\n");  // listed, so known
    // An unknown name is refused without an answer, but the query stays open. END is still
    // answered, with 0, since the listed line holds no bytes.
    EXPECT_EQ(exchange({"NOPE.BAS"}), "");
    EXPECT_EQ(sim.takeProtocolErrors().size(), 1);
    EXPECT_EQ(exchange({"END"}), "0\r\n");
}

TEST_F(CommandsTest, RepliesFollowTheKnobs)
{
    sim.knobs().replyTo["ROM"].latencyMs = 300;
    // The 300 ms latency outlasts the 200 ms window. The empty exchange waits 200 ms more, and by
    // 400 ms the reply is there.
    EXPECT_EQ(exchange({"ROM"}, 200), "");
    EXPECT_EQ(exchange({}, 200), "130\r\n");

    sim.knobs().replyTo["TIME"].gapAfterBytes = 4;
    sim.knobs().replyTo["TIME"].gapMs = 500;
    // Only the first four bytes of the status reply come before the 500 ms gap. The rest follows
    // once the clock is past it.
    EXPECT_EQ(exchange({"TIME10509.0703"}, 100), "S11 ");
    env.clock.pause(600);
    EXPECT_EQ(serial.ReadAll(), QString::fromLatin1(sim.model().statusReply().mid(4)));

    sim.knobs().replyTo["QELM"].silent = true;
    EXPECT_EQ(exchange({"QELM"}, 1000), "");

    // A garbled size figure; an unknown name is still refused.
    sim.knobs().sizeAnswers["END"] = "900000\r\n";
    sim.knobs().sizeAnswers["NOPE.BAS"] = "5\r\n";
    // The size override for NOPE.BAS has no effect, because the name is refused before any size
    // answer. END's override is sent exactly as given.
    EXPECT_EQ(exchange({"INFO", "S1:", "NOPE.BAS"}), "");
    EXPECT_EQ(sim.takeProtocolErrors().size(), 1);
    EXPECT_EQ(exchange({"END"}), "900000\r\n");
}

}  // namespace
