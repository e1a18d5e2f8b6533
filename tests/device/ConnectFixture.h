#pragma once
// The main window on a simulated device, for the connect button's tests:
// the window made as the program makes it, its serial control on the
// simulator's virtual line, and a record of every busy-window step.

#include "connect/ConnectButton.h"
#include "main_window/BusySteps.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/TestEnvironment.h"
#include "support/WidgetRows.h"

#include <gtest/gtest.h>

namespace connect_testing {

// One step the busy window showed, with the caption the button had then.
struct Step {
    QString text;
    qint64 squares;
    QString caption;
    qint64 atMs;
};

using testing_support::rowsOf;
using testing_support::samePicture;

class ConnectTest : public ::testing::Test {
protected:
    ConnectTest()
    {
        for (const auto& shown : env.dialogs.shown())
            ADD_FAILURE() << "box at start: " << shown.text.toStdString();
        w.TestSerial1.bindPort(0);
        EXPECT_TRUE(w.TestSerial1.Open());
        device::setStepWatcher([this](const device::ShownStep& s) {
            steps.append({s.text, busy_bar::squareCount(s.bar), w.PushButtonConnect->text(), env.clock.elapsedMs()});
            lastBar = s.bar;
        });
    }
    ~ConnectTest() override { device::setStepWatcher({}); }

    // The main window, made once its port is listed.
    Window1& windowOnTheLine()
    {
        sim.knobs().pacing = false;
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        Module1::SerialPortNummer = 0;
        return instance<Window1>();
    }

    // The user starts QELM.BAS, and presses CONNECT a second later.
    void startDeviceAndWait(qint64 ms = 1000)
    {
        sim.start();
        env.clock.advance(ms);
    }
    void press() { device::pressConnectButton(w); }

    QStringList stepTexts() const
    {
        QStringList texts;
        for (const Step& s : steps)
            texts << s.text;
        return texts;
    }
    QList<qint64> stepSquares() const
    {
        QList<qint64> counts;
        for (const Step& s : steps)
            counts << s.squares;
        return counts;
    }
    QList<qint64> writeTimes() const
    {
        QList<qint64> times;
        for (const sim::HostWrite& h : sim.writes())
            times << h.atMs;
        return times;
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    Window1& w = windowOnTheLine();
    QList<Step> steps;
    QString lastBar;
};

}  // namespace connect_testing
