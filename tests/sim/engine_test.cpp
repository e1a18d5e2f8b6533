// The protocol engine's continuations and the misbehaviour knobs, seen from
// the program's serial control on the virtual line.

#include "sim/VirtualLineTest.h"

#include <gtest/gtest.h>

namespace {

using sim::Command;
using sim::Session;

// Every test gets ECHO, which takes the one line after the command as its argument and answers it
// back with CR LF.
class EngineTest : public sim_testing::VirtualLineTest {
protected:
    EngineTest()
    {
        sim.addCommand({"ECHO", false, 1, [](Session& s, const QList<QByteArray>& a) { s.reply(a.at(0) + "\r\n"); }});
    }

    // Starts the program and takes its greeting.
    void startProgram()
    {
        sim.start();
        serial.ReadAll();
    }
};

TEST_F(EngineTest, ArgumentInTheCommandLine)
{
    // With the second field true, the argument is the rest of the command line itself.
    // CLOCK123115.3000 hands over 123115.3000 with no following line.
    sim.addCommand({"CLOCK", true, 0, [](Session& s, const QList<QByteArray>& a) {
                        s.model().deviceTime = a.at(0);
                        s.reply("OK\r\n");
                    }});
    startProgram();
    send(QStringLiteral("CLOCK123115.3000"));
    // A write is handled as it arrives, with no clock advance, so the model has already changed at
    // this point.
    EXPECT_EQ(sim.model().deviceTime, "123115.3000");
    EXPECT_EQ(readAfter(0), QStringLiteral("OK\r\n"));
}

TEST_F(EngineTest, FollowingLinesGoToTheCommandUntilItIsDone)
{
    // Like a size query: names until END, each answered.
    sim.addCommand({"SUM", false, 0, [](Session& s, const QList<QByteArray>&) {
                        // The total lives on the heap because the line handler runs after this
                        // command handler has returned. Each call adds the line's length.
                        auto total = std::make_shared<qint64>(0);
                        // Returning true keeps the following lines for this handler; returning
                        // false hands them back to the command dispatcher.
                        s.takeLines([total](Session& s, const QByteArray& line) {
                            if (line == "END") {
                                s.reply(sim::DeviceModel::numberReply(*total));
                                return false;
                            }
                            *total += line.size();
                            return true;
                        });
                    }});
    startProgram();
    send(QStringLiteral("SUM"));
    send(QStringLiteral("QUIT"));  // a name here, not a command
    send(QStringLiteral("AB"));
    send(QStringLiteral("END"));
    EXPECT_TRUE(sim.running());
    // QUIT and AB add 4 and 2, so END answers 6. The program still runs because QUIT never reached
    // the dispatcher.
    EXPECT_EQ(readAfter(0), QStringLiteral("6\r\n"));
    send(QStringLiteral("END"));
    EXPECT_EQ(sim.takeProtocolErrors().size(), 1) << "END outside the query is unexpected";
}

TEST_F(EngineTest, APayloadEndsAtTheFirstQuietGap)
{
    QList<QByteArray> payloads;
    QList<qint64> endedAt;
    // The payload ends only after 1000 ms without a byte, whatever the bytes contain.
    sim.addCommand({"LOAD", false, 1, [&](Session& s, const QList<QByteArray>&) {
                        s.takePayload(1000, [&](Session& s, const QByteArray& payload) {
                            payloads << payload;
                            endedAt << s.now();
                            s.reply("LOADED\r\n");
                        });
                    }});
    startProgram();
    send(QStringLiteral("LOAD"));
    send(QStringLiteral("NAME"));
    // The timeline is: LOAD and NAME at 0, bytes at 300, END at 1299. A pause of 999 ms between
    // chunks does not end the payload.
    env.clock.pause(300);
    serial.Write(QStringLiteral("QUIT\r\n10 "));  // payload bytes, whatever they look like
    env.clock.pause(999);
    serial.Write(QStringLiteral("END"));
    EXPECT_EQ(readAfter(999), QString());
    EXPECT_TRUE(payloads.isEmpty());

    // The payload ends 1000 ms after its last byte, at 2299, and the reply goes out then.
    EXPECT_EQ(readAfter(1), QStringLiteral("LOADED\r\n"));
    ASSERT_EQ(payloads.size(), 1);
    EXPECT_EQ(payloads.at(0), "QUIT\r\n10 END");
    EXPECT_EQ(endedAt.at(0), 2299);
    EXPECT_TRUE(sim.running());

    // An empty payload ends one gap after the command; the next line is a command again.
    send(QStringLiteral("LOAD"));
    send(QStringLiteral("EMPTY"));
    // The 5000 ms pause runs past the gap, so the empty payload is handed over and LOADED is
    // queued before ECHO arrives as a command.
    env.clock.pause(5000);
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("back"));
    ASSERT_EQ(payloads.size(), 2);
    EXPECT_EQ(payloads.at(1), QByteArray());
    EXPECT_EQ(readAfter(0), QStringLiteral("LOADED\r\nback\r\n"));
}

TEST_F(EngineTest, AGapInsideAReply)
{
    sim.knobs().replyTo["ECHO"].gapAfterBytes = 3;
    sim.knobs().replyTo["ECHO"].gapMs = 500;
    startProgram();
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("abcdef"));
    // Three bytes go at once, then nothing for 500 ms, then the rest.
    EXPECT_EQ(readAfter(0), QStringLiteral("abc"));
    EXPECT_EQ(readAfter(499), QString());
    EXPECT_EQ(readAfter(1), QStringLiteral("def\r\n"));
}

TEST_F(EngineTest, SilenceSendsNothingAtAll)
{
    // The general silent knob holds back every reply, the greeting included, which is why start is
    // called without taking one.
    sim.knobs().replies.silent = true;
    sim.start();
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("x"));
    EXPECT_EQ(readAfter(10000), QString());
    EXPECT_EQ(sim.writes().size(), 2) << "the silent device still hears";
}

TEST_F(EngineTest, ANeverEndingReplyKeepsComing)
{
    sim.knobs().replyTo["ECHO"].endless = true;
    startProgram();
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("ab"));
    EXPECT_EQ(readAfter(0), QStringLiteral("a"));  // 1 ms a byte without pacing
    // After the first byte, each millisecond brings one more and the reply repeats. Each 60000 ms
    // read therefore returns exactly 60000 characters.
    EXPECT_EQ(readAfter(7), QStringLiteral("b\r\nab\r\n"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readAfter(60000).size(), 60000);
}

TEST_F(EngineTest, AGarbledGreetingHoldsNoAsciiAtAll)
{
    sim.knobs().garbledGreeting = true;
    sim.start();
    const QString greeting = readAfter(0);
    // Garbling keeps the greeting's length but leaves no character below 0x80.
    EXPECT_EQ(greeting.size(), sim.model().greeting.size());
    for (QChar c : greeting)
        EXPECT_GE(c.unicode(), 0x80);
}

TEST_F(EngineTest, AStrayAnswerHeadsTheNextRead)
{
    // The stray answer is tied to the greeting and is sent on its own, unasked, 300 ms after it.
    sim.knobs().replyTo[sim::Knobs::kGreeting].strayAnswer = "8\r\n";
    sim.knobs().replyTo[sim::Knobs::kGreeting].strayDelayMs = 300;
    sim.start();
    EXPECT_EQ(readAfter(0).toLatin1(), sim.model().greeting);
    EXPECT_EQ(readAfter(299), QString());
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("ok"));
    // At 300 ms the stray and the echo reply arrive in the same read.
    EXPECT_EQ(readAfter(1), QStringLiteral("8\r\nok\r\n")) << "the stray was sent first";

    // sendUnasked sends the text after the given delay, with no command behind it.
    sim.sendUnasked("late", 50);
    EXPECT_EQ(readAfter(49), QString());
    EXPECT_EQ(readAfter(1), QStringLiteral("late"));
}

TEST_F(EngineTest, LatencyPerCommandAndForEveryReply)
{
    sim.knobs().replies.latencyMs = 200;
    // The ECHO latency replaces the general one rather than adding to it: the echo is there after
    // 50 ms, not 250. The greeting is still held for 200 ms.
    sim.knobs().replyTo["ECHO"].latencyMs = 50;
    sim.start();
    EXPECT_EQ(readAfter(199), QString());
    EXPECT_EQ(readAfter(1).toLatin1(), sim.model().greeting);
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("fast"));
    EXPECT_EQ(readAfter(50), QStringLiteral("fast\r\n"));
}

TEST_F(EngineTest, RestartingTheProgramForgetsAHalfDoneCommand)
{
    startProgram();
    send(QStringLiteral("ECHO"));
    // Restarting mid-command drops the ECHO that was waiting for its line and sends a new
    // greeting. The next ECHO then takes "again" as its argument.
    sim.start();
    send(QStringLiteral("ECHO"));
    send(QStringLiteral("again"));
    EXPECT_EQ(readAfter(0).toLatin1(), sim.model().greeting + "again\r\n");
}

}  // namespace
