#pragma once
// The serial control: one serial line to the PC-1600, with the operations
// every device exchange uses. It is bound to one of the system's ports by
// index, keeps its seven line settings whether it is open, closed or not
// yet bound, and hands them to the line at each open.
//
// Text and bytes map one to one (Latin-1): character n is byte n, so file
// data passes through unchanged.

#include "platform/SerialPorts.h"

#include <QString>

#include <functional>
#include <memory>

namespace Module1 {

class TestSerial1 {
public:
    TestSerial1();
    ~TestSerial1();
    TestSerial1(const TestSerial1&) = delete;
    TestSerial1& operator=(const TestSerial1&) = delete;

    // Binds the port at a 0-based index of the system's list. An index
    // outside the list fails (false) and leaves the binding as it was.
    bool bindPort(qint64 index);
    bool isBound() const { return !location_.isEmpty(); }
    QString boundLocation() const { return location_; }

    // Opens the bound port and applies the settings; true on success, and
    // true at once when the control is open already on a line that has not
    // failed. A failed line (the port gone or hung up) is closed and the
    // port opened anew.
    bool Open();
    void Close();
    bool isOpen() const { return line_ != nullptr; }
    // Open on a line that has not failed; a failed line is closed here, so
    // that the next Open opens the port anew.
    bool stillOpen();
    // Clears buffers and the error state; the settings stay.
    void Reset();
    qint64 LastErrorCode() const { return lastError_; }

    // The line settings, in effect at once when open, else at the next open.
    void setBaud(qint64 baud);
    void setStop(qint64 code);    // 0 one, 1 one and a half, 2 two stop bits
    void setParity(qint64 code);  // 0 none, 1 even, 2 odd
    void setBits(qint64 bits);
    void setXON(bool on);
    void setCTS(bool on);
    void setDTR(bool on);
    qint64 baud() const { return baud_; }
    qint64 stop() const { return stop_; }
    qint64 parity() const { return parity_; }
    qint64 bits() const { return bits_; }
    bool xon() const { return xon_; }
    bool cts() const { return cts_; }
    bool dtr() const { return dtr_; }

    // A write that fails, or a read that finds the line failed, closes the
    // control: the next exchange opens the port anew.

    // Hands the text's bytes to the system before it returns. False when
    // the control is closed or the write failed.
    bool Write(const QString& text);
    // Everything received and not yet read; empty when nothing waits.
    QString ReadAll();
    qint64 BytesAvailable();
    // Moves pending bytes in and out.
    void Poll();
    // Returns when everything written has left the port (true), or when the
    // system's send queue stands still for a while, flow control holding it
    // off, or the control is closed (false: the bytes did not all leave).
    bool XmitWait();
    // Pushes out what is buffered for sending and waits for it as XmitWait
    // does; discards nothing, in either direction.
    void Flush();

    // Every operation on every control is reported here when set: a test
    // records the sequence of operations this way.
    using Trace = std::function<void(const TestSerial1& control, const QString& operation)>;
    static void setTrace(Trace trace);

private:
    void trace(const QString& operation) const;
    void applySettings();
    // Closes the control when its line has failed.
    void closeIfFailed();

    QString location_;
    std::unique_ptr<platform::SerialLine> line_;
    qint64 lastError_ = 0;
    qint64 baud_ = 9600;
    qint64 stop_ = 0;
    qint64 parity_ = 0;
    qint64 bits_ = 8;
    bool xon_ = false;
    bool cts_ = false;
    bool dtr_ = false;
};

}  // namespace Module1
