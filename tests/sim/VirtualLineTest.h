#pragma once
// A test fixture: the simulator on the virtual line, opened by the
// program's real serial control as port 0.

#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/TestEnvironment.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sim_testing {

class VirtualLineTest : public ::testing::Test {
protected:
    VirtualLineTest()
    {
        sim.knobs().pacing = false;  // exact times; pacing has its own tests
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        serial.bindPort(0);
        EXPECT_TRUE(serial.Open());
    }

    // Writes each line as a protocol line of its own.
    void send(const QString& text) { serial.Write(text + QStringLiteral("\r\n")); }
    void send(const QStringList& lines)
    {
        for (const QString& l : lines)
            send(l);
    }
    // What the device answered within `ms`.
    QString readAfter(qint64 ms)
    {
        env.clock.pause(ms);
        return serial.ReadAll();
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    Module1::TestSerial1 serial;
};

}  // namespace sim_testing
