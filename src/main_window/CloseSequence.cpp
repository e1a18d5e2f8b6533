#include "main_window/CloseSequence.h"

#include "main_window/DeviceBoxes.h"
#include "main_window/ImplicitWindow.h"
#include "main_window/Window1.h"
#include "platform/Services.h"
#include "protocol/DeviceCommands.h"
#include "protocol/LineProtocol.h"
#include "protocol/SerialPortSteps.h"
#include "state/Module1.h"
#include "state/Preferences.h"

#include <QCoreApplication>
#include <QThread>

namespace close_sequence {

namespace {

std::optional<int>& request()
{
    static std::optional<int> code;
    return code;
}

}  // namespace

void quitApplication(int exitCode)
{
    request() = exitCode;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

std::optional<int> quitRequested()
{
    return request();
}

void clearQuitRequest()
{
    request().reset();
}

}  // namespace close_sequence

void quitFromMenu()
{
    if (Window1* w = existing<Window1>())
        w->close();
    else
        close_sequence::quitApplication(0);
}

void Window1::DoAppClose()
{
    // The chosen port where the system lists it now, so that the file keeps
    // its number as it is.
    const bool listed = followStoredPort();

    // The preferences file first. A failed write has shown its message; the
    // device still gets its "QUIT" and the run still ends.
    Preferences::save();

    // A chosen port the system no longer lists gets no "QUIT", nor does the
    // device that now has its number.
    const qint64 ports = platform::serialPorts().list().size();
    if (!listed || Module1::SerialPortNummer > ports) {
        showPortMissing();
        close_sequence::quitApplication(0);
        return;
    }

    // Open on the port the control holds; the sequence goes on either way.
    device::openWithReport(TestSerial1);

    const QString openedPort = TestSerial1.boundLocation();
    if (!TestSerial1.bindPort(Module1::SerialPortNummer)) {
        showPortFailure(TestSerial1.LastErrorCode());
        close_sequence::quitApplication(0);
        return;
    }
    // Bound to another port than the one just opened: that one is open now.
    if (TestSerial1.boundLocation() != openedPort)
        device::openWithReport(TestSerial1);
    TestSerial1.Reset();
    applyLineSettings(TestSerial1);
    device::sendQuit(TestSerial1, {.before = close_sequence::kQuitPauseMs, .after = close_sequence::kQuitPauseMs});
    // The six bytes leave the port before it closes, at any rate.
    TestSerial1.XmitWait();
    TestSerial1.Close();
    close_sequence::quitApplication(0);
}
