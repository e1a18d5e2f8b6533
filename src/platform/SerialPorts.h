#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

struct PortInfo {
    QString name;      // what the port chooser shows
    QString location;  // what opens it (a device path on Linux)
};

// One opened serial line. Every call acts at once on the open line.
class SerialLine {
public:
    virtual ~SerialLine() = default;
    virtual bool setBaudRate(qint64 baud) = 0;
    virtual bool setDataBits(qint64 bits) = 0;
    // 0 none, 1 even, 2 odd
    virtual bool setParity(qint64 code) = 0;
    // 0 one, 1 one and a half, 2 two stop bits; a code the line cannot do
    // gives false and leaves the stop bits as they were.
    virtual bool setStopBits(qint64 code) = 0;
    // Both on: hardware flow control.
    virtual bool setFlowControl(bool xon, bool cts) = 0;
    virtual bool setDtr(bool on) = 0;
    // Hands the bytes to the system before it returns; the count written, or -1.
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Everything received so far (what the system holds included).
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() = 0;
    // Waits until everything written has left.
    virtual bool waitUntilSent() = 0;
    // Discards what is buffered either way and clears the error state.
    virtual void clear() = 0;
    virtual void close() = 0;
    // True once the line is of no more use: the port went away or hung up
    // (a cable pulled, an adapter unplugged), or a read failed. Such a line
    // carries nothing any more; only a new open of the port can.
    virtual bool failed() { return false; }
};

// The system's serial ports.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    // The ports, sorted by location, so that an index is stable.
    virtual QList<PortInfo> list() const = 0;
    // Opens the port at a location; on failure nullptr and a non-zero code.
    virtual std::unique_ptr<SerialLine> open(const QString& location, int& errorCode) = 0;
};

}  // namespace platform
