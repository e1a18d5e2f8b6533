#pragma once
// The main window on a simulated device served over a pseudo-terminal, in
// real time: the real serial control (QSerialPort) on the slave end, the
// pauses made by a real clock shortened by a factor (1.0: real pauses).

#include "connect/ConnectButton.h"
#include "main_window/Window1.h"
#include "sim/PtyDevice.h"
#include "sim/Simulator.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QThread>

namespace connect_testing {

class PtyConnect {
public:
    explicit PtyConnect(double pauseFactor) : clock(pauseFactor), clockInForce(withClock(clock)) {}

    // Lists the pseudo-terminal as port 0, makes the main window, opens its
    // serial control at the baud rate, starts the device program and waits
    // for its greeting. False when the pseudo-terminal is not there.
    bool start(qint64 baud)
    {
        if (!device.isValid())
            return false;
        device.attach(env.serialPorts, QStringLiteral("ttyPTY"));
        Module1::SerialPortNummer = 0;
        window_ = &instance<Window1>();
        window_->TestSerial1.setBaud(baud);
        if (!window_->TestSerial1.bindPort(0) || !window_->TestSerial1.Open())
            return false;
        sim.start();
        QElapsedTimer waited;
        waited.start();
        while (window_->TestSerial1.BytesAvailable() < sim.model().greeting.size() && waited.elapsed() < 5000)
            QThread::msleep(5);
        return true;
    }

    Window1& w() { return *window_; }
    void press() { device::pressConnectButton(*window_); }

    testing_support::TestEnvironment env;
    testing_support::ScaledClock clock;
    platform::ScopedServices clockInForce;
    sim::Simulator sim;
    sim::PtyDevice device{sim};

private:
    static platform::Services withClock(platform::Clock& c)
    {
        platform::Services services = platform::services();
        services.clock = &c;
        return services;
    }
    Window1* window_ = nullptr;
};

}  // namespace connect_testing
