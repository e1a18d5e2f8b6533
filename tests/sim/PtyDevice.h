#pragma once
// The simulator on a pseudo-terminal, in real time: a thread serves the
// master end while the program opens the slave end with its real serial
// control (QSerialPort).
//
//   sim::PtyDevice device(sim);
//   device.attach(env.serialPorts, "ttyPTY");  // lists the slave path
//
// Arriving bytes are handed to the simulator at once and recorded at their
// arrival time (milliseconds since the device was made): one record per
// protocol line while the device program reads lines, else one record per
// burst of bytes (bytes less than kBurstGapMs apart). The device's bytes are
// written when due, paced at the baud rate the program set on its end.
//
// Change the simulator's model and knobs before the device serves, or under
// sim.lock(). The destructor stops the thread and waits for it.

#include "sim/Simulator.h"
#include "support/Doubles.h"
#include "support/Pty.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace sim {

class PtyDevice {
public:
    explicit PtyDevice(Simulator& sim);
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    bool isValid() const { return pty_.isValid(); }
    QString slavePath() const { return pty_.slavePath(); }
    // Lists the slave end as a port with this name.
    void attach(testing_support::FakeSerialPorts& ports, const QString& name);
    // Milliseconds since the device was made (the time of the records).
    qint64 elapsedMs() const { return timer_.elapsed(); }
    // The cable is pulled once the device has sent `bytes` more bytes: its
    // end of the pseudo-terminal closes, and the program's end is hung up
    // for good. The device serves no more.
    void hangUpAfterSending(qint64 bytes);
    bool hungUp() const { return hungUp_; }

    static constexpr qint64 kBurstGapMs = 20;

private:
    void serve();
    void takeArrived(const QByteArray& bytes, qint64 atMs);
    void closeRecord();
    void readLineBaud();
    bool sendPending();

    Simulator& sim_;
    testing_support::Pty pty_;
    QElapsedTimer timer_;
    int wakeFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> sentCount_{0};
    std::atomic<qint64> hangUpAt_{-1};  // the sent count at which the cable is pulled
    std::atomic<bool> hungUp_{false};
    std::thread thread_;

    // Serving thread only.
    QByteArray record_;
    qint64 recordStartMs_ = 0;
    qint64 lastArrivalMs_ = 0;
    QByteArray unsent_;
};

}  // namespace sim
