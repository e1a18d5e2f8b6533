#pragma once
// The simulator on a virtual serial line, in virtual time.
//
//   sim::VirtualLine line(sim, env.clock);
//   line.attach(env.serialPorts, "ttyS0");  // listed and opened as that port
//
// A host write is recorded at the clock's time and handled at once; its
// bytes reach the device one after the other at the line's baud rate, and
// the device's bytes become readable at their own time (reply latency, then
// pacing at the baud rate). readAll and bytesAvailable give what is due at
// the clock's current time; waitUntilSent moves the clock on until the last
// written byte has left. Line setting calls are recorded too.
//
// The line outlives nothing: once the VirtualLine is gone, an opened line
// reads nothing and its writes fail.

#include "sim/Simulator.h"
#include "support/Doubles.h"

#include <QStringList>

#include <memory>

namespace sim {

class VirtualLine {
public:
    VirtualLine(Simulator& sim, testing_support::VirtualClock& clock);
    ~VirtualLine();
    VirtualLine(const VirtualLine&) = delete;
    VirtualLine& operator=(const VirtualLine&) = delete;

    // Lists the port (name = location) and registers this line for it, so
    // that the program's serial control opens it by bindPort / Open.
    void attach(testing_support::FakeSerialPorts& ports, const QString& location);
    // A line for the program's serial control (what the registered factory makes).
    std::unique_ptr<platform::SerialLine> open();

    // The settings and other calls, in order: "Open", "Baud 9600",
    // "Stop 0", "Parity 0", "Bits 8", "Flow XON False CTS False",
    // "DTR False", "Clear", "Close".
    QStringList calls() const;
    qint64 baud() const;
    bool isOpen() const;
    // From now on every write fails (returns -1) and reaches nobody.
    void setWritesFail(bool fail);
    // From now on writes are taken but held back, as by flow control on a
    // cable without handshake lines: nothing reaches the device, and the
    // wait until sent gives up (false) after the queue stood still 2 s.
    void setHeldBack(bool held);
    // The cable pulled (the adapter unplugged): the line opened now is dead
    // for good (it reads nothing, its writes fail, it tells it failed) and
    // holds the port until it is closed; no open succeeds while the cable is
    // out. Plugged in again, the port opens anew; what the device sent
    // meanwhile is lost.
    void setCablePulled(bool pulled);
    // The cable comes out right after the program's next read that brings
    // bytes (the first chunk of a reply, say).
    void pullCableAfterNextRead();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace sim
