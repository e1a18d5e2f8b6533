// The serial control over a real QSerialPort on a pseudo-terminal: the
// program opens the slave end as its port, the test plays the device on the
// master end. Nothing here runs an event loop: the UI thread only sleeps
// between calls, as it does in every device exchange.

#include "support/Pty.h"
#include "support/TestEnvironment.h"

#include "platform/RealSerialPorts.h"
#include "state/TestSerial1.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>

#include <termios.h>

namespace {

using Module1::TestSerial1;
using testing_support::Pty;
using testing_support::TestEnvironment;

// How long to listen where nothing may arrive.
constexpr int kQuietMs = 30;
// How long to wait for something to arrive before giving up.
constexpr int kTimeoutMs = 2000;

QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

// Every byte value once, in order.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int n = 0; n < 256; ++n)
        bytes.append(static_cast<char>(n));
    return bytes;
}

// Reads from the control until `count` characters came or the time is up,
// sleeping between reads like a device exchange does.
QString readAtLeast(TestSerial1& control, qsizetype count)
{
    QString text;
    QElapsedTimer timer;
    timer.start();
    while (text.size() < count && timer.elapsed() < kTimeoutMs) {
        text += control.ReadAll();
        if (text.size() < count)
            QThread::msleep(5);
    }
    return text;
}

// Sleeps (no event loop) until the other end's bytes have reached the
// system's input for the control: the pty hands them on a little later.
void sleepUntilArrived(TestSerial1& control, qint64 count)
{
    QElapsedTimer timer;
    timer.start();
    while (control.BytesAvailable() < count && timer.elapsed() < kTimeoutMs)
        QThread::msleep(5);
}

// What a pseudo-terminal shows of the line settings. The Linux pty driver
// forces eight data bits and clears PARENB on every change, so the data bits
// and whether parity is on cannot be seen here. PARODD is kept, so a change to
// odd parity shows; QSerialPort leaves PARODD set when parity goes off again
// (meaningless without PARENB). The data bits and parity are checked as
// handed to the port (RecordingLine below).
struct LineView {
    speed_t speed;
    bool oddParity;
    bool twoStopBits;
    bool hardwareFlow;  // CRTSCTS
    bool softwareFlow;  // IXON and IXOFF

    bool operator==(const LineView&) const = default;
};

LineView viewOf(const termios& tio)
{
    return {cfgetospeed(&tio), (tio.c_cflag & PARODD) != 0, (tio.c_cflag & CSTOPB) != 0,
            (tio.c_cflag & CRTSCTS) != 0, (tio.c_iflag & IXON) != 0 && (tio.c_iflag & IXOFF) != 0};
}

void PrintTo(const LineView& v, std::ostream* os)
{
    *os << "{speed " << std::oct << v.speed << std::dec << ", odd " << v.oddParity << ", two stop "
        << v.twoStopBits << ", rts/cts " << v.hardwareFlow << ", xon/xoff " << v.softwareFlow << "}";
}

// The real line with every setting it is handed written down ("bits 7"),
// and the ones the port refused written down a second time.
class RecordingLine : public platform::SerialLine {
public:
    RecordingLine(std::unique_ptr<platform::SerialLine> inner, QStringList& log, QStringList& refused)
        : inner_(std::move(inner)), log_(log), refused_(refused)
    {
    }
    bool setBaudRate(qint64 baud) override { return note("baud", baud, inner_->setBaudRate(baud)); }
    bool setDataBits(qint64 bits) override { return note("bits", bits, inner_->setDataBits(bits)); }
    bool setParity(qint64 code) override { return note("parity", code, inner_->setParity(code)); }
    bool setStopBits(qint64 code) override { return note("stop", code, inner_->setStopBits(code)); }
    bool setFlowControl(bool xon, bool cts) override
    {
        return note("flow", xon * 10 + cts, inner_->setFlowControl(xon, cts));
    }
    bool setDtr(bool on) override { return note("dtr", on, inner_->setDtr(on)); }
    qint64 write(const QByteArray& bytes) override { return inner_->write(bytes); }
    QByteArray readAll() override { return inner_->readAll(); }
    qint64 bytesAvailable() override { return inner_->bytesAvailable(); }
    bool waitUntilSent() override { return inner_->waitUntilSent(); }
    void clear() override { inner_->clear(); }
    void close() override { inner_->close(); }

private:
    bool note(const char* what, qint64 value, bool taken)
    {
        const QString entry = QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(value);
        log_.append(entry);
        if (!taken)
            refused_.append(entry);
        return taken;
    }

    std::unique_ptr<platform::SerialLine> inner_;
    QStringList& log_;
    QStringList& refused_;
};

class SerialControlOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        env.serialPorts.addPort(QStringLiteral("pty"), pty.slavePath());
    }

    // Binds the control to the pseudo-terminal and opens it.
    void openControl(TestSerial1& control)
    {
        ASSERT_TRUE(control.bindPort(0));
        ASSERT_TRUE(control.Open()) << "error " << control.LastErrorCode();
    }

    // The line settings as the system holds them for the port (the master
    // end reports the slave's settings).
    LineView lineView() const
    {
        termios tio{};
        EXPECT_EQ(tcgetattr(pty.masterFd(), &tio), 0);
        return viewOf(tio);
    }

    // Opens of the pseudo-terminal are counted and go through a
    // RecordingLine from now on.
    void recordSettings()
    {
        env.serialPorts.registerLine(pty.slavePath(), [this]() -> std::unique_ptr<platform::SerialLine> {
            ++opens;
            platform::RealSerialPorts real;
            int error = 0;
            auto line = real.open(pty.slavePath(), error);
            if (!line)
                return nullptr;
            return std::make_unique<RecordingLine>(std::move(line), handedOver, refused);
        });
    }

    TestEnvironment env;
    Pty pty;
    TestSerial1 serial;
    QStringList handedOver;
    QStringList refused;
    int opens = 0;
};

// --- Bytes on the wire ------------------------------------------------------

TEST_F(SerialControlOnPty, WrittenBytesHaveLeftWhenWriteReturns)
{
    openControl(serial);
    ASSERT_TRUE(serial.Write(latin1("QELM\r\n")));
    // No event loop runs from here on: whatever the master reads was handed
    // to the system inside Write.
    EXPECT_EQ(pty.readMaster(6, kTimeoutMs), QByteArray("QELM\r\n"));

    ASSERT_TRUE(serial.Write(latin1("S1:\r\n")));
    ASSERT_TRUE(serial.Write(latin1("X:\r\n")));
    EXPECT_EQ(pty.readMaster(9, kTimeoutMs), QByteArray("S1:\r\nX:\r\n"));
}

TEST_F(SerialControlOnPty, BytesSentWhileTheThreadSleepsAreCountedAndRead)
{
    openControl(serial);
    EXPECT_EQ(serial.BytesAvailable(), 0);
    EXPECT_EQ(serial.ReadAll(), QString());

    ASSERT_TRUE(pty.writeMaster("QELM 1.2\r\n"));
    sleepUntilArrived(serial, 10);
    // Counting consumes nothing: ask twice, then read it all.
    EXPECT_EQ(serial.BytesAvailable(), 10);
    EXPECT_EQ(serial.BytesAvailable(), 10);
    EXPECT_EQ(serial.ReadAll(), latin1("QELM 1.2\r\n"));
    EXPECT_EQ(serial.BytesAvailable(), 0);
    EXPECT_EQ(serial.ReadAll(), QString());

    // Two answers that arrived before one read come back as one text.
    ASSERT_TRUE(pty.writeMaster("12345\r\n"));
    ASSERT_TRUE(pty.writeMaster("END\r\n"));
    sleepUntilArrived(serial, 12);
    EXPECT_EQ(serial.ReadAll(), latin1("12345\r\nEND\r\n"));
}

TEST_F(SerialControlOnPty, EveryByteValueRoundTripsBothWays)
{
    openControl(serial);
    const QByteArray bytes = allByteValues();
    QString text;
    for (int n = 0; n < 256; ++n)
        text.append(QChar(n));

    ASSERT_TRUE(serial.Write(text));
    EXPECT_EQ(pty.readMaster(256, kTimeoutMs), bytes);

    ASSERT_TRUE(pty.writeMaster(bytes));
    const QString received = readAtLeast(serial, 256);
    ASSERT_EQ(received.size(), 256);
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(received.at(n).unicode(), n) << "at " << n;
}

TEST_F(SerialControlOnPty, FlushAndXmitWaitDiscardNothing)
{
    serial.setBaud(300);
    openControl(serial);
    // More than one write's worth, at the slowest rate the program offers.
    QByteArray payload;
    for (int n = 0; n < 6000; ++n)
        payload.append(static_cast<char>('A' + n % 26));
    ASSERT_TRUE(pty.writeMaster("waiting"));
    sleepUntilArrived(serial, 7);

    ASSERT_TRUE(serial.Write(QString::fromLatin1(payload.left(3000))));
    serial.Flush();
    ASSERT_TRUE(serial.Write(QString::fromLatin1(payload.mid(3000))));
    serial.XmitWait();
    serial.Poll();
    serial.Flush();

    EXPECT_EQ(pty.readMaster(payload.size(), kTimeoutMs), payload);
    // What had arrived from the other end is still there too.
    EXPECT_EQ(serial.ReadAll(), latin1("waiting"));
}

// --- Line settings ----------------------------------------------------------

struct SettingsCase {
    const char* what;
    bool bindFirst;  // set while bound and closed, else before any binding
    qint64 baud, bits, parity, stop;
    bool xon, cts;
    LineView expected;
};

TEST_F(SerialControlOnPty, SettingsMadeWhileClosedTakeEffectAtOpen)
{
    const SettingsCase cases[] = {
        {"slow, even parity, two stop bits, xon/xoff", false, 300, 7, 1, 2, true, false,
         {B300, false, true, false, true}},
        {"fast, odd parity, rts/cts", true, 38400, 8, 2, 0, false, true, {B38400, true, false, true, false}},
        {"both flow controls: the hardware one wins", false, 1200, 5, 0, 0, true, true,
         {B1200, false, false, true, false}},
        {"no flow control", true, 19200, 6, 2, 2, false, false, {B19200, true, true, false, false}},
    };
    recordSettings();
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        handedOver.clear();
        TestSerial1 control;
        if (c.bindFirst) {
            ASSERT_TRUE(control.bindPort(0));
        }
        control.setBaud(c.baud);
        control.setStop(c.stop);
        control.setParity(c.parity);
        control.setBits(c.bits);
        control.setXON(c.xon);
        control.setCTS(c.cts);
        EXPECT_TRUE(handedOver.isEmpty()) << "handed to a line that is not open";
        openControl(control);
        EXPECT_EQ(lineView(), c.expected);
        // In the order the device settings are given, DTR last.
        EXPECT_EQ(handedOver, (QStringList{QStringLiteral("baud %1").arg(c.baud), QStringLiteral("stop %1").arg(c.stop),
                                           QStringLiteral("parity %1").arg(c.parity), QStringLiteral("bits %1").arg(c.bits),
                                           QStringLiteral("flow %1").arg(c.xon * 10 + c.cts),
                                           QStringLiteral("dtr 0")}));
        // The line carries data at these settings.
        ASSERT_TRUE(control.Write(latin1("S2:\r\n")));
        EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("S2:\r\n"));
        ASSERT_TRUE(pty.writeMaster("12000\r\n"));
        EXPECT_EQ(readAtLeast(control, 7), latin1("12000\r\n"));
        control.Close();
    }
}

TEST_F(SerialControlOnPty, ASettingChangedWhileOpenTakesEffectAtOnce)
{
    struct Step {
        const char* what;
        std::function<void(TestSerial1&)> change;
        LineView expected;
    };
    const Step steps[] = {
        {"baud rate", [](TestSerial1& c) { c.setBaud(2400); }, {B2400, false, false, false, false}},
        {"odd parity", [](TestSerial1& c) { c.setParity(2); }, {B2400, true, false, false, false}},
        {"two stop bits", [](TestSerial1& c) { c.setStop(2); }, {B2400, true, true, false, false}},
        {"xon/xoff on", [](TestSerial1& c) { c.setXON(true); }, {B2400, true, true, false, true}},
        {"cts on as well", [](TestSerial1& c) { c.setCTS(true); }, {B2400, true, true, true, false}},
        {"xon/xoff off", [](TestSerial1& c) { c.setXON(false); }, {B2400, true, true, true, false}},
        {"cts off", [](TestSerial1& c) { c.setCTS(false); }, {B2400, true, true, false, false}},
        {"one stop bit", [](TestSerial1& c) { c.setStop(0); }, {B2400, true, false, false, false}},
        {"baud rate again", [](TestSerial1& c) { c.setBaud(38400); }, {B38400, true, false, false, false}},
    };
    openControl(serial);
    EXPECT_EQ(lineView(), (LineView{B9600, false, false, false, false}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(serial);
        EXPECT_EQ(lineView(), step.expected);
    }
    recordSettings();
    serial.Close();
    ASSERT_TRUE(serial.Open());
    handedOver.clear();
    serial.setBits(6);
    serial.setParity(0);
    EXPECT_EQ(handedOver, (QStringList{QStringLiteral("bits 6"), QStringLiteral("parity 0")}));
}

TEST_F(SerialControlOnPty, OneAndAHalfStopBitsKeepThePreviousStopBits)
{
    // Closed: the port opens with the stop bits it had (one), and opens.
    serial.setStop(1);
    openControl(serial);
    EXPECT_FALSE(lineView().twoStopBits);
    EXPECT_EQ(serial.stop(), 1);
    EXPECT_EQ(serial.LastErrorCode(), 0);

    // Open: two stop bits stay two.
    serial.setStop(2);
    ASSERT_TRUE(lineView().twoStopBits);
    serial.setStop(1);
    EXPECT_TRUE(lineView().twoStopBits);
    EXPECT_EQ(serial.stop(), 1);
    EXPECT_TRUE(serial.isOpen());
    EXPECT_EQ(serial.LastErrorCode(), 0);
    ASSERT_TRUE(serial.Write(latin1("SET\r\n")));
    EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("SET\r\n"));
}

TEST_F(SerialControlOnPty, DtrIsHandedToTheLineAfterEveryOpen)
{
    // A pseudo-terminal has no modem lines (TIOCMGET and TIOCMBIS give
    // ENOTTY), so the DTR level itself cannot be seen here: what is seen is
    // the setting reaching the line, last at each open and at once while open.
    recordSettings();
    serial.setDTR(true);
    openControl(serial);
    EXPECT_EQ(handedOver.last(), QStringLiteral("dtr 1"));

    handedOver.clear();
    serial.setDTR(false);
    EXPECT_EQ(handedOver, QStringList{QStringLiteral("dtr 0")});

    handedOver.clear();
    serial.Close();
    ASSERT_TRUE(serial.Open());
    EXPECT_EQ(handedOver.last(), QStringLiteral("dtr 0"));
    EXPECT_FALSE(serial.dtr());
}

TEST_F(SerialControlOnPty, SettingsThePortRefusesFailNothing)
{
    // QSerialPort reads each setting back from the system, and the Linux pty
    // driver forces eight data bits and clears PARENB: on a pseudo-terminal
    // even parity and five to seven data bits are refused, and so is DTR
    // (no modem lines). A real port takes them. Either way the open succeeds,
    // the control keeps its values for the next open, and data flows.
    recordSettings();
    serial.setBits(7);
    serial.setParity(1);
    serial.setDTR(true);
    openControl(serial);
    EXPECT_EQ(refused, (QStringList{QStringLiteral("parity 1"), QStringLiteral("bits 7"), QStringLiteral("dtr 1")}));
    EXPECT_TRUE(serial.isOpen());
    EXPECT_EQ(serial.LastErrorCode(), 0);
    EXPECT_EQ(serial.bits(), 7);
    EXPECT_EQ(serial.parity(), 1);
    EXPECT_TRUE(serial.dtr());
    ASSERT_TRUE(serial.Write(latin1("ROM\r\n")));
    EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("ROM\r\n"));
    ASSERT_TRUE(pty.writeMaster("4"));
    EXPECT_EQ(readAtLeast(serial, 1), latin1("4"));

    handedOver.clear();
    serial.Close();
    ASSERT_TRUE(serial.Open());
    EXPECT_TRUE(handedOver.contains(QStringLiteral("bits 7")));
    EXPECT_TRUE(handedOver.contains(QStringLiteral("parity 1")));
}

TEST_F(SerialControlOnPty, ValuesTheLineCannotTakeLeaveItAsItWas)
{
    // Before the preferences are read the baud rate is 0, and a damaged
    // preferences file can hold anything: the port keeps what it had.
    serial.setBaud(4800);
    serial.setStop(2);
    openControl(serial);
    const LineView before = lineView();
    serial.setBaud(0);
    serial.setBaud(-9600);
    serial.setBits(9);
    serial.setBits(0);
    serial.setParity(7);
    serial.setStop(-1);
    EXPECT_EQ(lineView(), before);
    EXPECT_TRUE(serial.isOpen());
    ASSERT_TRUE(serial.Write(latin1("TIME\r\n")));
    EXPECT_EQ(pty.readMaster(6, kTimeoutMs), QByteArray("TIME\r\n"));

    // A closed control opens with them all the same.
    serial.Close();
    EXPECT_TRUE(serial.Open());
}

// --- Open, close, reset -----------------------------------------------------

TEST_F(SerialControlOnPty, OpenOnAnOpenControlSucceedsWithoutReopening)
{
    recordSettings();
    openControl(serial);
    ASSERT_TRUE(pty.writeMaster("kept"));
    sleepUntilArrived(serial, 4);

    EXPECT_TRUE(serial.Open());
    EXPECT_TRUE(serial.Open());
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(serial.isOpen());
    EXPECT_EQ(serial.ReadAll(), latin1("kept"));
    ASSERT_TRUE(serial.Write(latin1("on")));
    EXPECT_EQ(pty.readMaster(2, kTimeoutMs), QByteArray("on"));
}

TEST_F(SerialControlOnPty, AFailedOpenGivesFalseAndAnErrorCode)
{
    struct FailCase {
        const char* what;
        std::function<void()> arrange;
        qint64 expectedCode;  // 0: any non-zero code
    };
    const FailCase cases[] = {
        {"a location that does not exist",
         [this] {
             env.serialPorts.setPorts({{QStringLiteral("gone"), QStringLiteral("/dev/talvoren-no-such-port")}});
         },
         0},
        {"the system refuses the port", [this] { env.serialPorts.failOpen(pty.slavePath(), 7); }, 7},
        {"the port is held by another handle", [this] { openControl(serial); }, 0},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        env.serialPorts.setPorts({{QStringLiteral("pty"), pty.slavePath()}});
        env.serialPorts.clearFailure(pty.slavePath());
        c.arrange();
        TestSerial1 control;
        ASSERT_TRUE(control.bindPort(0));
        EXPECT_FALSE(control.Open());
        EXPECT_FALSE(control.isOpen());
        if (c.expectedCode != 0)
            EXPECT_EQ(control.LastErrorCode(), c.expectedCode);
        else
            EXPECT_NE(control.LastErrorCode(), 0);
        EXPECT_FALSE(control.Write(latin1("QUIT\r\n")));
        serial.Close();
    }
    EXPECT_EQ(pty.readMaster(1, kQuietMs), QByteArray());

    TestSerial1 unbound;
    EXPECT_FALSE(unbound.Open());
    EXPECT_NE(unbound.LastErrorCode(), 0);
}

TEST_F(SerialControlOnPty, AClosedControlSendsAndReadsNothing)
{
    ASSERT_TRUE(serial.bindPort(0));
    EXPECT_FALSE(serial.Write(latin1("QUIT\r\n")));
    EXPECT_EQ(pty.readMaster(1, kQuietMs), QByteArray());

    openControl(serial);
    serial.Close();
    EXPECT_FALSE(serial.isOpen());
    EXPECT_FALSE(serial.Write(latin1("QUIT\r\n")));
    EXPECT_EQ(pty.readMaster(1, kQuietMs), QByteArray());
    EXPECT_EQ(serial.ReadAll(), QString());
    EXPECT_EQ(serial.BytesAvailable(), 0);
    serial.Poll();
    serial.XmitWait();
    serial.Flush();
    serial.Reset();
    serial.Close();

    // It opens again on the same binding.
    EXPECT_TRUE(serial.Open());
    ASSERT_TRUE(serial.Write(latin1("again")));
    EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("again"));
}

TEST_F(SerialControlOnPty, ResetClearsWaitingInputAndKeepsTheSettings)
{
    // A failed open first leaves an error code.
    env.serialPorts.failOpen(pty.slavePath(), 5);
    ASSERT_TRUE(serial.bindPort(0));
    ASSERT_FALSE(serial.Open());
    env.serialPorts.clearFailure(pty.slavePath());

    serial.setBaud(4800);
    serial.setParity(2);
    serial.setStop(2);
    openControl(serial);
    ASSERT_TRUE(pty.writeMaster("late answer"));
    sleepUntilArrived(serial, 11);
    ASSERT_EQ(serial.BytesAvailable(), 11);

    serial.Reset();
    EXPECT_EQ(serial.LastErrorCode(), 0);
    EXPECT_EQ(serial.BytesAvailable(), 0);
    EXPECT_EQ(serial.ReadAll(), QString());
    EXPECT_TRUE(serial.isOpen());
    EXPECT_EQ(lineView(), (LineView{B4800, true, true, false, false}));
    EXPECT_EQ(serial.baud(), 4800);
    EXPECT_EQ(serial.parity(), 2);
    EXPECT_EQ(serial.stop(), 2);

    // Input that comes after the reset is read as usual.
    ASSERT_TRUE(pty.writeMaster("fresh"));
    EXPECT_EQ(readAtLeast(serial, 5), latin1("fresh"));
}

// --- Binding ----------------------------------------------------------------

TEST_F(SerialControlOnPty, AnIndexOutsideTheListLeavesTheBindingAsItWas)
{
    Pty second;
    ASSERT_TRUE(second.isValid());
    env.serialPorts.addPort(QStringLiteral("pty2"), second.slavePath());

    EXPECT_FALSE(serial.bindPort(-1));
    EXPECT_FALSE(serial.isBound());

    openControl(serial);
    for (qint64 index : {qint64{-1}, qint64{2}, qint64{1000}, std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(serial.bindPort(index));
        EXPECT_EQ(serial.boundLocation(), pty.slavePath());
        EXPECT_TRUE(serial.isOpen());
    }
    ASSERT_TRUE(serial.Write(latin1("still")));
    EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("still"));
}

TEST_F(SerialControlOnPty, BindingAnotherPortWhileOpenClosesTheOldLine)
{
    Pty second;
    ASSERT_TRUE(second.isValid());
    env.serialPorts.addPort(QStringLiteral("pty2"), second.slavePath());
    openControl(serial);

    // The same port again: the line stays open.
    EXPECT_TRUE(serial.bindPort(0));
    EXPECT_TRUE(serial.isOpen());

    EXPECT_TRUE(serial.bindPort(1));
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(serial.boundLocation(), second.slavePath());
    // The old line is free: another control can take it.
    TestSerial1 other;
    openControl(other);
    ASSERT_TRUE(other.Write(latin1("first")));
    EXPECT_EQ(pty.readMaster(5, kTimeoutMs), QByteArray("first"));

    ASSERT_TRUE(serial.Open());
    ASSERT_TRUE(serial.Write(latin1("second")));
    EXPECT_EQ(second.readMaster(6, kTimeoutMs), QByteArray("second"));
    EXPECT_EQ(pty.readMaster(1, kQuietMs), QByteArray());
}

}  // namespace

namespace {

// --- A line that was hung up ------------------------------------------------

// The cable pulled: the pseudo-terminal at the place "ttyUSB0" hangs up, and
// another one stands there once it is plugged in again. Whatever the
// control does first on the dead line, the control ends up closed, and the
// next open opens the port anew; an open that finds the dead line does that
// at once.
TEST(SerialControlHungUp, TheFirstUseOfADeadLineClosesItAndTheNextOpenReopens)
{
    const struct {
        const char* what;
        std::function<void(TestSerial1&)> use;  // checks what the use gives
    } cases[] = {
        {"a read", [](TestSerial1& c) { EXPECT_EQ(c.ReadAll(), QString()); }},
        {"a count of waiting bytes", [](TestSerial1& c) { EXPECT_EQ(c.BytesAvailable(), 0); }},
        {"a poll", [](TestSerial1& c) { c.Poll(); }},
        {"a write", [](TestSerial1& c) { EXPECT_FALSE(c.Write(latin1("QUIT\r\n"))); }},
        {"a wait until sent", [](TestSerial1& c) { EXPECT_FALSE(c.XmitWait()); }},
    };
    const QString place = QStringLiteral("ttyUSB0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        env.serialPorts.addPort(place, place);
        auto first = std::make_unique<Pty>();
        ASSERT_TRUE(first->isValid());
        env.serialPorts.openAt(place, first->slavePath());
        TestSerial1 control;
        ASSERT_TRUE(control.bindPort(0));
        ASSERT_TRUE(control.Open());
        ASSERT_TRUE(first->writeMaster("partial"));
        EXPECT_EQ(readAtLeast(control, 7), latin1("partial"));

        first->hangUp();
        c.use(control);
        EXPECT_FALSE(control.isOpen());

        Pty again;
        ASSERT_TRUE(again.isValid());
        env.serialPorts.openAt(place, again.slavePath());
        ASSERT_TRUE(control.Open());
        ASSERT_TRUE(control.Write(latin1("again")));
        EXPECT_EQ(again.readMaster(5, kTimeoutMs), QByteArray("again"));
        ASSERT_TRUE(again.writeMaster("fresh"));
        EXPECT_EQ(readAtLeast(control, 5), latin1("fresh"));
    }

    SCOPED_TRACE("an open");
    TestEnvironment env;
    env.serialPorts.addPort(place, place);
    Pty first;
    env.serialPorts.openAt(place, first.slavePath());
    TestSerial1 control;
    ASSERT_TRUE(control.bindPort(0));
    ASSERT_TRUE(control.Open());
    first.hangUp();
    Pty again;
    env.serialPorts.openAt(place, again.slavePath());
    EXPECT_TRUE(control.Open()) << "the dead line is closed and the port opened anew";
    ASSERT_TRUE(control.Write(latin1("again")));
    EXPECT_EQ(again.readMaster(5, kTimeoutMs), QByteArray("again"));
    // A healthy line stays as it is.
    EXPECT_TRUE(control.stillOpen());
    ASSERT_TRUE(control.Write(latin1("still")));
    EXPECT_EQ(again.readMaster(5, kTimeoutMs), QByteArray("still"));
}

}  // namespace
