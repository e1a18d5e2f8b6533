#include "platform/RealSerialPorts.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <limits>

#if defined(Q_OS_UNIX)
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace platform {

namespace {

// How long a write may take to reach the system, and how long everything
// written may take to leave; generous for 300 baud and a full buffer.
constexpr int kWriteTimeoutMs = 30000;
// How long the system's send queue may stand still (flow control held off,
// no cable) before a wait for it to empty gives up.
constexpr qint64 kDrainStallMs = 2000;

// A setter gives false when the port refuses the value; the line then keeps
// what it had and stays open, and the caller goes on. What a driver cannot do
// is refused: a pseudo-terminal always runs eight data bits without parity
// (QSerialPort refuses even parity and five to seven data bits there) and has
// no modem lines (DTR is refused). A real serial port normally takes every
// value the program offers except one and a half stop bits.

class QtSerialLine : public SerialLine {
public:
    explicit QtSerialLine(std::unique_ptr<QSerialPort> port) : port_(std::move(port)) {}
    ~QtSerialLine() override { close(); }

    bool setBaudRate(qint64 baud) override
    {
        if (baud <= 0 || baud > std::numeric_limits<qint32>::max())
            return false;
        return port_->setBaudRate(static_cast<qint32>(baud));
    }

    bool setDataBits(qint64 bits) override
    {
        switch (bits) {
        case 5: return port_->setDataBits(QSerialPort::Data5);
        case 6: return port_->setDataBits(QSerialPort::Data6);
        case 7: return port_->setDataBits(QSerialPort::Data7);
        case 8: return port_->setDataBits(QSerialPort::Data8);
        default: return false;
        }
    }

    bool setParity(qint64 code) override
    {
        switch (code) {
        case 0: return port_->setParity(QSerialPort::NoParity);
        case 1: return port_->setParity(QSerialPort::EvenParity);
        case 2: return port_->setParity(QSerialPort::OddParity);
        default: return false;
        }
    }

    bool setStopBits(qint64 code) override
    {
        // One and a half stop bits does not exist on this system: the line
        // keeps the stop bits it has.
        switch (code) {
        case 0: return port_->setStopBits(QSerialPort::OneStop);
        case 2: return port_->setStopBits(QSerialPort::TwoStop);
        default: return false;
        }
    }

    bool setFlowControl(bool xon, bool cts) override
    {
        const auto flow = cts ? QSerialPort::HardwareControl
                              : (xon ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl);
        return port_->setFlowControl(flow);
    }

    bool setDtr(bool on) override { return port_->setDataTerminalReady(on); }

    qint64 write(const QByteArray& bytes) override
    {
        if (!port_->isOpen())
            return -1;
        const qint64 written = port_->write(bytes);
        if (written != bytes.size())
            return -1;
        // QSerialPort moves bytes to the system only when asked.
        while (port_->bytesToWrite() > 0) {
            if (!port_->waitForBytesWritten(kWriteTimeoutMs))
                return -1;
        }
        return written;
    }

    QByteArray readAll() override
    {
        pull();
        return port_->readAll();
    }

    qint64 bytesAvailable() override
    {
        pull();
        return port_->bytesAvailable();
    }

    bool waitUntilSent() override
    {
        if (!port_->isOpen())
            return false;
        while (port_->bytesToWrite() > 0) {
            if (!port_->waitForBytesWritten(kWriteTimeoutMs))
                return false;
        }
        return drainSystemQueue();
    }

    void clear() override
    {
        port_->clear(QSerialPort::AllDirections);
        port_->clearError();
    }

    void close() override
    {
        if (port_ && port_->isOpen())
            port_->close();
    }

    bool failed() override
    {
        if (!port_->isOpen())
            return true;
        switch (port_->error()) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            return true;
        default:
            break;
        }
#if defined(Q_OS_UNIX)
        // A terminal that was hung up (its device gone, the other end of a
        // pseudo-terminal closed) says so at once, before any read.
        pollfd p{static_cast<int>(port_->handle()), 0, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return true;
#endif
        return false;
    }

private:
    // Waits until the system has sent every byte it holds for the line. At
    // 300 baud a full queue takes minutes, so the wait goes on while the
    // queue shrinks and gives up once it stands still for kDrainStallMs.
    bool drainSystemQueue()
    {
#if defined(Q_OS_UNIX) && defined(TIOCOUTQ)
        const int fd = static_cast<int>(port_->handle());
        int pending = 0;
        if (::ioctl(fd, TIOCOUTQ, &pending) != 0)
            return true;  // the driver cannot tell: nothing to wait for
        QElapsedTimer still;
        still.start();
        while (pending > 0) {
            if (still.elapsed() > kDrainStallMs)
                return false;
            QThread::msleep(2);
            int now = 0;
            if (::ioctl(fd, TIOCOUTQ, &now) != 0)
                return true;
            if (now < pending)
                still.restart();
            pending = now;
        }
#endif
        return true;
    }

    // Takes in what the system holds for us. Without it a thread that
    // sleeps between reads would see nothing arrive.
    void pull()
    {
        if (port_->isOpen())
            port_->waitForReadyRead(0);
    }

    std::unique_ptr<QSerialPort> port_;
};

}  // namespace

QList<PortInfo> RealSerialPorts::list() const
{
    QList<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.systemLocation()});
    std::sort(ports.begin(), ports.end(),
              [](const PortInfo& a, const PortInfo& b) { return a.location < b.location; });
    return ports;
}

std::unique_ptr<SerialLine> RealSerialPorts::open(const QString& location, int& errorCode)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(location);
    if (!port->open(QIODevice::ReadWrite)) {
        errorCode = static_cast<int>(port->error());
        if (errorCode == 0)
            errorCode = static_cast<int>(QSerialPort::UnknownError);
        return nullptr;
    }
    errorCode = 0;
    return std::make_unique<QtSerialLine>(std::move(port));
}

}  // namespace platform
