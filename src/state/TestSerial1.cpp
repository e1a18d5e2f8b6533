/*
 * Implements the serial control on top of the platform's port list and SerialLine. bindPort
 * records a port location, Open opens it and pushes the stored settings, and each setter stores
 * its value but forwards it only while a line exists. Every public operation first reports its
 * name through one shared trace hook. Exchanges that find the line failed call Close, so a null
 * line_ is the single closed state and the next Open starts afresh.
 */
#include "state/TestSerial1.h"

#include "platform/Services.h"

namespace Module1 {

namespace {

TestSerial1::Trace& traceHook()
{
    // A function-local static gives one hook shared by every control. It stays empty until
    // setTrace assigns it, and while empty, traces go nowhere.
    static TestSerial1::Trace hook;
    return hook;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// The code a failed open reports when the control is not bound to a port.
constexpr qint64 kNoPortError = 1;

}  // namespace

TestSerial1::TestSerial1() = default;

TestSerial1::~TestSerial1()
{
    if (line_)
        line_->close();
}

void TestSerial1::setTrace(Trace trace)
{
    traceHook() = std::move(trace);
}

void TestSerial1::trace(const QString& operation) const
{
    if (traceHook())
        traceHook()(*this, operation);
}

bool TestSerial1::bindPort(qint64 index)
{
    trace(QStringLiteral("Bind %1").arg(index));
    const QList<platform::PortInfo> ports = platform::serialPorts().list();
    // The range check comes before the narrowing cast. For example, index 3 with two ports returns
    // false without touching the binding.
    if (index < 0 || index >= ports.size())
        return false;
    const QString location = ports.at(static_cast<qsizetype>(index)).location;
    // Rebinding to a different location drops the open line so it cannot keep talking to the old
    // port. Rebinding to the same location keeps the line open.
    if (line_ && location != location_) {
        line_->close();
        line_.reset();
    }
    location_ = location;
    return true;
}

bool TestSerial1::Open()
{
    trace(QStringLiteral("Open"));
    if (stillOpen())
        return true;
    if (location_.isEmpty()) {
        lastError_ = kNoPortError;
        return false;
    }
    int error = 0;
    line_ = platform::serialPorts().open(location_, error);
    if (!line_) {
        // A zero code from the platform is replaced, so a failed open always records a nonzero
        // code.
        lastError_ = error != 0 ? error : kNoPortError;
        return false;
    }
    // Settings changed while closed reach the line only here.
    applySettings();
    return true;
}

void TestSerial1::applySettings()
{
    line_->setBaudRate(baud_);
    line_->setStopBits(stop_);
    line_->setParity(parity_);
    line_->setDataBits(bits_);
    // Flow control takes both flags together, which is why setXON and setCTS each resend the pair.
    line_->setFlowControl(xon_, cts_);
    line_->setDtr(dtr_);
}

bool TestSerial1::stillOpen()
{
    closeIfFailed();
    return line_ != nullptr;
}

void TestSerial1::closeIfFailed()
{
    if (line_ && line_->failed())
        Close();
}

void TestSerial1::Close()
{
    trace(QStringLiteral("Close"));
    if (!line_)
        return;
    line_->close();
    line_.reset();
}

void TestSerial1::Reset()
{
    trace(QStringLiteral("Reset"));
    // Only the error code is always cleared; buffers are cleared only when a line is open.
    lastError_ = 0;
    if (line_)
        line_->clear();
}

void TestSerial1::setBaud(qint64 baud)
{
    trace(QStringLiteral("Baud %1").arg(baud));
    baud_ = baud;
    if (line_)
        line_->setBaudRate(baud);
}

void TestSerial1::setStop(qint64 code)
{
    trace(QStringLiteral("Stop %1").arg(code));
    stop_ = code;
    if (line_)
        line_->setStopBits(code);
}

void TestSerial1::setParity(qint64 code)
{
    trace(QStringLiteral("Parity %1").arg(code));
    parity_ = code;
    if (line_)
        line_->setParity(code);
}

void TestSerial1::setBits(qint64 bits)
{
    trace(QStringLiteral("Bits %1").arg(bits));
    bits_ = bits;
    if (line_)
        line_->setDataBits(bits);
}

void TestSerial1::setXON(bool on)
{
    trace(QStringLiteral("XON ") + onOff(on));
    xon_ = on;
    if (line_)
        line_->setFlowControl(xon_, cts_);
}

void TestSerial1::setCTS(bool on)
{
    trace(QStringLiteral("CTS ") + onOff(on));
    cts_ = on;
    if (line_)
        line_->setFlowControl(xon_, cts_);
}

void TestSerial1::setDTR(bool on)
{
    trace(QStringLiteral("DTR ") + onOff(on));
    dtr_ = on;
    if (line_)
        line_->setDtr(on);
}

bool TestSerial1::Write(const QString& text)
{
    trace(QStringLiteral("Write ") + text);
    if (!line_)
        return false;
    const QByteArray bytes = text.toLatin1();
    // Any count other than the full byte length, including a partial write, counts as failure.
    if (line_->write(bytes) == bytes.size())
        return true;
    Close();
    return false;
}

QString TestSerial1::ReadAll()
{
    trace(QStringLiteral("ReadAll"));
    if (!line_)
        return {};
    const QString text = QString::fromLatin1(line_->readAll());
    closeIfFailed();
    return text;
}

qint64 TestSerial1::BytesAvailable()
{
    trace(QStringLiteral("BytesAvailable"));
    if (!line_)
        return 0;
    const qint64 count = line_->bytesAvailable();
    closeIfFailed();
    // closeIfFailed may have reset line_, so a count read from a failed line is discarded and 0
    // returned.
    return line_ ? count : 0;
}

void TestSerial1::Poll()
{
    trace(QStringLiteral("Poll"));
    if (!line_)
        return;
    line_->bytesAvailable();
    closeIfFailed();
}

bool TestSerial1::XmitWait()
{
    trace(QStringLiteral("XmitWait"));
    if (!line_)
        return false;
    const bool sent = line_->waitUntilSent();
    closeIfFailed();
    // A line that failed while waiting is closed by now, so it reports false even if sent was
    // true.
    return sent && line_;
}

void TestSerial1::Flush()
{
    trace(QStringLiteral("Flush"));
    if (!line_)
        return;
    line_->waitUntilSent();
    closeIfFailed();
}

}  // namespace Module1
