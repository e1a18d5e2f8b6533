// The simulator on the virtual line, driven through the program's real
// serial control.

#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using sim::Command;
using sim::Session;

// A command for these tests: one argument line, answered with itself.
Command echo()
{
    // The handler reads one argument line after the command line and replies with that argument
    // plus CR LF, so a test can tell which line the simulator took as the argument. With the
    // greeting drained, writing "ECHO\r\n" then "hello\r\n" reads back "hello\r\n".
    return {"ECHO", false, 1, [](Session& s, const QList<QByteArray>& a) { s.reply(a.at(0) + "\r\n"); }};
}

// Each test gets a fresh environment, simulator and virtual line. ECHO is registered and the
// program's serial object is already open on the line, so every test starts with the Open and
// settings calls already recorded.
class VirtualLineTest : public ::testing::Test {
protected:
    VirtualLineTest()
    {
        sim.addCommand(echo());
        // The line is registered under the name ttyS0 and the serial object is bound to port index
        // 0, which is meant to reach it. The open must succeed before any test writes.
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        serial.bindPort(0);
        EXPECT_TRUE(serial.Open());
    }

    // Time passes only through the test clock, so every paced or delayed byte shows up exactly
    // when a pause moves the clock past it.
    void pause(qint64 ms) { env.clock.pause(ms); }
    qint64 now() const { return env.clock.elapsedMs(); }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    // Members are built in the order they are declared, so env and sim exist before the line takes
    // references to them. Declaring the line above them would hand it unbuilt objects.
    sim::VirtualLine line{sim, env.clock};
    Module1::TestSerial1 serial;
};

TEST_F(VirtualLineTest, GreetingArrivesAfterStartPacedAtTheBaudRate)
{
    // Before start nothing is sent, however long the line waits.
    pause(1000);
    EXPECT_EQ(serial.BytesAvailable(), 0);

    sim.start();
    EXPECT_TRUE(sim.running());
    // 9600 baud: a byte every 1.04 ms, the first one at once.
    EXPECT_EQ(serial.BytesAvailable(), 1);
    // Two hundred milliseconds at 9600 baud is enough for the rest of the greeting, and the second
    // read shows that no byte is delivered twice.
    pause(200);
    EXPECT_EQ(serial.ReadAll().toLatin1(), sim.model().greeting);
    EXPECT_EQ(serial.ReadAll(), QString());
}

TEST_F(VirtualLineTest, EachWriteIsRecordedWithItsBytesAndTime)
{
    sim.start();
    pause(300);
    // The greeting is drained here so that the final read holds only the echo reply.
    serial.ReadAll();
    serial.Write(QStringLiteral("ECHO\r\n"));
    pause(150);
    serial.Write(QStringLiteral("hello\r\n"));
    pause(150);

    // Each write is stamped with the clock time at which it was made: 300, then 300 + 150 = 450.
    ASSERT_EQ(sim.writes().size(), 2);
    EXPECT_EQ(sim.writes().at(0).bytes, "ECHO\r\n");
    EXPECT_EQ(sim.writes().at(0).atMs, 300);
    EXPECT_EQ(sim.writes().at(1).bytes, "hello\r\n");
    EXPECT_EQ(sim.writes().at(1).atMs, 450);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("hello\r\n"));
}

TEST_F(VirtualLineTest, QuitStopsTheProgramAndLaterBytesAreCapturedRaw)
{
    sim.start();
    // QUIT ends the program at once and gets no reply. From then on, everything the serial object
    // writes is kept as raw bytes joined in write order, while writtenTexts keeps every write,
    // QUIT included.
    serial.Write(QStringLiteral("QUIT\r\n"));
    EXPECT_FALSE(sim.running());

    serial.Write(QStringLiteral("10 PRINT \"ECHO\"\r\nECHO\r\n"));
    serial.Write(QStringLiteral("20 END"));
    EXPECT_EQ(sim.rawCapture(), "10 PRINT \"ECHO\"\r\nECHO\r\n20 END");
    EXPECT_EQ(sim.writtenTexts(),
              (QStringList{"QUIT\r\n", "10 PRINT \"ECHO\"\r\nECHO\r\n", "20 END"}));
    pause(500);
    EXPECT_EQ(serial.ReadAll().toLatin1(), sim.model().greeting) << "no reply to QUIT or to raw bytes";
}

TEST_F(VirtualLineTest, BytesBeforeTheProgramStartsAreCapturedRaw)
{
    // Bytes sent before start are not parsed: they land in the raw capture, no command is judged,
    // and so no protocol error is raised.
    serial.Write(QStringLiteral("ECHO\r\n"));
    EXPECT_EQ(sim.rawCapture(), "ECHO\r\n");
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
}

TEST_F(VirtualLineTest, UnexpectedLinesAreProtocolErrors)
{
    sim.start();
    serial.Write(QStringLiteral("HELLO\r\n"));
    serial.Write(QStringLiteral("quit\r\n"));  // letter case counts
    serial.Write(QStringLiteral("ECHO"));      // no line end yet: nothing to judge
    // takeProtocolErrors hands back the errors so far. HELLO and lower-case quit give one each,
    // the unterminated ECHO gives none, and neither error stops the program.
    const QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("unexpected command \"HELLO\""))) << errors.at(0).toStdString();
    EXPECT_TRUE(errors.at(1).contains(QStringLiteral("\"quit\""))) << errors.at(1).toStdString();
    EXPECT_TRUE(sim.running());
}

TEST_F(VirtualLineTest, AMalformedArgumentIsAProtocolError)
{
    // FREE takes a drive line as its argument, and the handler replies only when s.drive yields a
    // drive. For S3: the test therefore sees the error and no reply.
    sim.addCommand({"FREE", false, 1, [](Session& s, const QList<QByteArray>& a) {
                        if (const auto d = s.drive(a.at(0)))
                            s.reply(sim::DeviceModel::numberReply(s.model().drive(*d).freeMemory()));
                    }});
    sim.start();
    pause(100);
    serial.ReadAll();

    serial.Write(QStringLiteral("FREE\r\n"));
    serial.Write(QStringLiteral("S3:\r\n"));
    const QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("FREE: not a drive line: \"S3:\""))) << errors.at(0).toStdString();

    serial.Write(QStringLiteral("FREE\r\n"));
    serial.Write(QStringLiteral("S1:\r\n"));
    pause(100);
    // For S1: the reply is the model's free memory for that drive, in the number reply format.
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("32768\r\n"));
}

TEST_F(VirtualLineTest, AReplyWithLatencyIsThereOnlyFromItsTime)
{
    // Pacing is off, so the greeting and the reply arrive whole. The 400 ms latency makes the echo
    // appear at exactly 400 ms: nothing at 399, all of it one millisecond later.
    sim.knobs().pacing = false;
    sim.knobs().replyTo["ECHO"].latencyMs = 400;
    sim.start();
    serial.ReadAll();
    serial.Write(QStringLiteral("ECHO\r\n"));
    serial.Write(QStringLiteral("late\r\n"));

    pause(399);
    EXPECT_EQ(serial.BytesAvailable(), 0);
    EXPECT_EQ(serial.ReadAll(), QString());
    pause(1);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("late\r\n"));
}

TEST_F(VirtualLineTest, RepliesArePacedAtTheBaudRateTheProgramSets)
{
    // Setting the baud on the program's side reaches the line, which records the call; all later
    // timing uses 300 baud.
    serial.setBaud(300);  // 33.3 ms a byte
    EXPECT_EQ(line.baud(), 300);
    EXPECT_TRUE(line.calls().contains(QStringLiteral("Baud 300")));

    // The greeting is silenced so that the first byte read belongs to the echo reply.
    sim.knobs().replyTo[sim::Knobs::kGreeting].silent = true;
    sim.start();
    serial.Write(QStringLiteral("ECHO\r\n"));  // 6 bytes reach the device after 200 ms
    serial.Write(QStringLiteral("abcdef\r\n"));  // 8 more: after 466.7 ms
    EXPECT_EQ(serial.BytesAvailable(), 0);
    // The 14 bytes written reach the device at 14 × 33.3 = 466.7 ms, and the reply's first byte is
    // there at once. So at 467 only "a" has arrived, and 100 ms later three more bytes are due.
    pause(467);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("a"));
    pause(100);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("bcd"));
    pause(1000);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("ef\r\n"));
}

TEST_F(VirtualLineTest, WaitUntilSentTakesTheTimeTheBytesNeed)
{
    serial.setBaud(1200);  // 8.33 ms a byte
    serial.Write(QString(120, QLatin1Char('x')));
    // XmitWait moves the clock until the last byte is out: 120 bytes at 8.33 ms each take 1000 ms.
    serial.XmitWait();
    EXPECT_EQ(now(), 1000);
}

TEST_F(VirtualLineTest, ResetDiscardsWhatArrivedButNotWhatIsUnderWay)
{
    sim.knobs().pacing = false;
    sim.knobs().replyTo["ECHO"].latencyMs = 100;
    sim.start();
    serial.Write(QStringLiteral("ECHO\r\n"));
    serial.Write(QStringLiteral("x\r\n"));
    // Reset drops what has already arrived, but not the echo still held back by its 100 ms
    // latency, which arrives after the reset. The line records the reset as Clear.
    serial.Reset();
    pause(100);
    EXPECT_EQ(serial.ReadAll(), QStringLiteral("x\r\n"));
    EXPECT_TRUE(line.calls().contains(QStringLiteral("Clear")));
}

TEST_F(VirtualLineTest, SettingsAreRecordedAndTheLineOpensOnceAtATime)
{
    // The fixture's Open leaves these seven calls first: the open itself, then the default
    // settings.
    EXPECT_EQ(line.calls().mid(0, 7),
              (QStringList{"Open", "Baud 9600", "Stop 0", "Parity 0", "Bits 8", "Flow XON False CTS False",
                           "DTR False"}));

    Module1::TestSerial1 editor;
    editor.bindPort(0);
    // A second serial object on the same port cannot open while the first holds it; after Close it
    // can.
    EXPECT_FALSE(editor.Open());
    serial.Close();
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(editor.Open());
    EXPECT_TRUE(line.isOpen());
}

TEST_F(VirtualLineTest, FailingWritesReachNobody)
{
    sim.start();
    // With writes failing, Write returns false and the simulator receives nothing, so the QUIT
    // does not stop it.
    line.setWritesFail(true);
    EXPECT_FALSE(serial.Write(QStringLiteral("QUIT\r\n")));
    EXPECT_TRUE(sim.writes().isEmpty());
    EXPECT_TRUE(sim.running());
}

TEST_F(VirtualLineTest, AnOpenedLineIsInertOnceTheVirtualLineIsGone)
{
    // A separate simulator on ttyS1, bound as port 1, keeps this test apart from the fixture's
    // line on port 0.
    sim::Simulator otherSim;
    auto inner = std::make_unique<sim::VirtualLine>(otherSim, env.clock);
    inner->attach(env.serialPorts, QStringLiteral("ttyS1"));
    Module1::TestSerial1 other;
    other.bindPort(1);
    ASSERT_TRUE(other.Open());
    // Destroying the virtual line while the port is open leaves that port inert: writes fail,
    // reads are empty and it cannot be opened again.
    inner.reset();
    EXPECT_FALSE(other.Write(QStringLiteral("QUIT\r\n")));
    EXPECT_EQ(other.ReadAll(), QString());
    other.Close();
    EXPECT_FALSE(other.Open());
}

}  // namespace
