#pragma once
// The main window started as the program starts it, on a simulated device:
// the port list holds the simulator's virtual line ("ttyS0", port 0) and
// any further ports a test adds; every operation on the window's serial
// control is recorded; the start-up downloads, the first-install dialog and
// the quit are watched instead of run.

#include "main_window/CloseSequence.h"
#include "main_window/FirstInstallDialogs.h"
#include "main_window/ImplicitWindow.h"
#include "main_window/Window1.h"
#include "main_window/Window1Events.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "state/Module1.h"
#include "state/Preferences.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace main_window_testing {

class MainWindowStart {
public:
    MainWindowStart()
    {
        close_sequence::clearQuitRequest();
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        startDownloads() = {[this] { events << QStringLiteral("high scores"); },
                            [this] { events << QStringLiteral("news"); }};
        setFirstInstallDialogWatcher([this](FirstInstallDialog which) {
            events << (which == FirstInstallDialog::WindowErstInst ? QStringLiteral("WindowErstInst")
                                                                    : QStringLiteral("WindowErstInstWin"));
        });
        Module1::TestSerial1::setTrace(
            [this](const Module1::TestSerial1&, const QString& operation) { operations << operation; });
        // The values of a preferences file as a new one holds them.
        Preferences::applyToGlobals(Preferences::newFileValues(false, QStringLiteral("ger")));
        Module1::OSystem = QStringLiteral("Mac");
    }
    ~MainWindowStart()
    {
        discardAllWindows();
        Module1::TestSerial1::setTrace({});
        setFirstInstallDialogWatcher({});
        resetStartDownloads();
        close_sequence::clearQuitRequest();
    }

    // Makes the main window: its controls fill themselves, then it opens.
    Window1& open()
    {
        Window1& w = instance<Window1>();
        return w;
    }

    // The operations since the last call.
    QStringList takeOperations()
    {
        QStringList taken = operations;
        operations.clear();
        return taken;
    }

    QString preferencesText() const
    {
        QFile file(Preferences::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QStringList operations;
    QStringList events;
};

// The seven settings as the serial control receives them after a bind and
// reset, for the default values of a new preferences file.
inline QStringList defaultSettings()
{
    return {"Baud 9600", "Stop 0", "Parity 0", "Bits 8", "XON False", "CTS True", "DTR False"};
}

}  // namespace main_window_testing
