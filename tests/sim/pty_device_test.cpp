// The simulator on a pseudo-terminal, in real time, driven through the
// program's real serial control over QSerialPort.

#include "sim/PtyDevice.h"
#include "sim/Simulator.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using sim::Session;

// This is the upper bound for each real-time wait; the waits return as soon as their condition
// holds.
constexpr int kWaitMs = 5000;

class PtyDeviceTest : public ::testing::Test {
protected:
    PtyDeviceTest()
    {
        // ECHO answers the line that follows it, with CR LF.
        sim.addCommand({"ECHO", false, 1, [](Session& s, const QList<QByteArray>& a) { s.reply(a.at(0) + "\r\n"); }});
    }

    void SetUp() override
    {
        // The fatal assertions are in SetUp, so a failure ends the test before its body runs. The
        // pseudo-terminal is checked first because attaching needs it.
        ASSERT_TRUE(device.isValid());
        device.attach(env.serialPorts, QStringLiteral("ttyPTY"));
        ASSERT_TRUE(serial.bindPort(0));
        ASSERT_TRUE(serial.Open()) << serial.LastErrorCode();
    }

    // Reads until the text holds `expected` or the wait ends.
    QString readUntil(const QString& expected, int timeoutMs = kWaitMs)
    {
        QString text;
        QElapsedTimer timer;
        timer.start();
        // It polls every 2 ms and keeps what has arrived. On timeout it returns what it has, so a
        // failed comparison shows the partial text.
        while (!text.contains(expected) && timer.elapsed() < timeoutMs) {
            text += serial.ReadAll();
            QThread::msleep(2);
        }
        return text;
    }
    // Waits until the condition holds or the wait ends.
    template <typename Condition>
    bool waitFor(Condition condition, int timeoutMs = kWaitMs)
    {
        QElapsedTimer timer;
        timer.start();
        // It returns false once more than timeoutMs has passed with the condition still false.
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    // Members are built in declaration order. The device needs the simulator and attaches into
    // env's port list, so both are declared before it.
    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::PtyDevice device{sim};
    Module1::TestSerial1 serial;
};

TEST_F(PtyDeviceTest, GreetingArrivesAfterStart)
{
    // Before start nothing is sent, even after a pause.
    QThread::msleep(50);
    EXPECT_EQ(serial.BytesAvailable(), 0);
    sim.start();
    EXPECT_EQ(readUntil(QStringLiteral("ready\r\n")).toLatin1(), sim.model().greeting);
}

TEST_F(PtyDeviceTest, EachWriteIsRecordedAtItsArrival)
{
    sim.start();
    readUntil(QStringLiteral("\r\n"));
    // Write times are taken on the device's own clock.
    const qint64 before = device.elapsedMs();
    serial.Write(QStringLiteral("ECHO\r\n"));
    QThread::msleep(200);
    serial.Write(QStringLiteral("hello\r\n"));
    EXPECT_EQ(readUntil(QStringLiteral("hello\r\n")), QStringLiteral("hello\r\n"));

    const QList<sim::HostWrite> writes = sim.writes();
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes.at(0).bytes, "ECHO\r\n");
    EXPECT_EQ(writes.at(1).bytes, "hello\r\n");
    EXPECT_GE(writes.at(0).atMs, before);
    // The lower bound of 100 leaves room for real-time scheduling.
    EXPECT_GE(writes.at(1).atMs - writes.at(0).atMs, 100) << "two writes 200 ms apart";
}

TEST_F(PtyDeviceTest, QuitStopsTheProgramAndLaterBytesAreCapturedRaw)
{
    sim.start();
    readUntil(QStringLiteral("\r\n"));
    serial.Write(QStringLiteral("QUIT\r\n"));
    // The stop happens as bytes come in from the pseudo-terminal, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return !sim.running(); }));

    const QByteArray program = "10 PRINT \"ECHO\"\r\nECHO\r\n20 END\r\n";
    serial.Write(QString::fromLatin1(program));
    // After QUIT nothing is parsed, so even the ECHO line goes to the raw capture and gets no
    // reply.
    ASSERT_TRUE(waitFor([&] { return sim.rawCapture() == program; })) << sim.rawCapture().constData();
    ASSERT_TRUE(waitFor([&] { return sim.writes().size() == 2; }));
    EXPECT_EQ(sim.writtenTexts(), (QStringList{"QUIT\r\n", QString::fromLatin1(program)}))
        << "raw bytes are one record, lines and all";
}

TEST_F(PtyDeviceTest, AnUnexpectedCommandIsAProtocolError)
{
    sim.start();
    serial.Write(QStringLiteral("HELLO\r\n"));
    // Errors are recorded as bytes arrive in real time, so the test waits for the first one.
    ASSERT_TRUE(waitFor([&] { return !sim.protocolErrors().isEmpty(); }));
    const QStringList errors = sim.takeProtocolErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("unexpected command \"HELLO\""))) << errors.at(0).toStdString();
}

TEST_F(PtyDeviceTest, RepliesFollowTheBaudRateTheProgramSets)
{
    serial.setBaud(1200);  // 8.33 ms a byte
    // The new rate reaches the simulator through the pseudo-terminal, so the test waits for it
    // before starting.
    ASSERT_TRUE(waitFor([&] { return sim.msPerByte() > 8.0; }));
    sim.start();
    QElapsedTimer timer;
    timer.start();
    // The bound of 180 ms leaves slack below the computed 217 ms.
    readUntil(QStringLiteral("ready\r\n"));
    // 26 bytes of greeting take about 217 ms.
    EXPECT_GE(timer.elapsed(), 180);
}

TEST_F(PtyDeviceTest, ALatencyHoldsTheReplyBack)
{
    sim.knobs().replyTo["ECHO"].latencyMs = 300;
    sim.start();
    readUntil(QStringLiteral("\r\n"));
    QElapsedTimer timer;
    timer.start();
    // Both lines go in one write. The 300 ms latency counts from then, and the 290 ms bound allows
    // for timer rounding.
    serial.Write(QStringLiteral("ECHO\r\nlate\r\n"));
    EXPECT_EQ(readUntil(QStringLiteral("late\r\n")), QStringLiteral("late\r\n"));
    EXPECT_GE(timer.elapsed(), 290);
}

}  // namespace
