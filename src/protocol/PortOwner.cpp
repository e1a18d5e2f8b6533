#include "protocol/PortOwner.h"

#include "protocol/LineProtocol.h"
#include "protocol/SerialPortSteps.h"
#include "state/Module1.h"

namespace device {

namespace {

Module1::TestSerial1*& holder()
{
    static Module1::TestSerial1* current = nullptr;
    return current;
}

Module1::TestSerial1*& mainControl()
{
    static Module1::TestSerial1* control = nullptr;
    return control;
}

// The code the port-open failure report gives for a chosen port the system
// no longer lists, as for a control bound to no port.
constexpr qint64 kPortGoneError = 1;

// The port-open failure report for a chosen port that is gone: false.
bool refuseGonePort()
{
    showOpenFailure(kPortGoneError);
    return false;
}

}  // namespace

void setMainControl(Module1::TestSerial1& control)
{
    mainControl() = &control;
}

void forgetMainControl(Module1::TestSerial1& control)
{
    if (mainControl() == &control)
        mainControl() = nullptr;
}

Module1::TestSerial1* portHolder()
{
    return holder();
}

void handBackTo(Module1::TestSerial1& control)
{
    Module1::TestSerial1* current = holder();
    if (current == nullptr || current == &control)
        return;
    current->Close();
    holder() = nullptr;
}

bool followChosenPort(Module1::TestSerial1& control)
{
    if (!followStoredPort())
        return false;
    if (Module1::SerialPortLocation.isEmpty() || control.boundLocation() == Module1::SerialPortLocation)
        return true;
    return control.bindPort(Module1::SerialPortNummer);
}

bool takeForWrite(Module1::TestSerial1& control)
{
    handBackTo(control);
    if (!followStoredPort())
        return refuseGonePort();
    if (Module1::TestSerial1* main = mainControl(); main && main != &control && main->isOpen())
        main->Close();
    if (!control.bindPort(Module1::SerialPortNummer))
        return refuseGonePort();
    applyLineSettings(control);
    if (!control.Open()) {
        showOpenFailure(control.LastErrorCode());
        return false;
    }
    holder() = &control;
    return true;
}

void release(Module1::TestSerial1& control)
{
    if (control.isOpen())
        control.Close();
    if (holder() == &control)
        holder() = nullptr;
}

MainOpen openMain(Module1::TestSerial1& main)
{
    handBackTo(main);
    if (!main.stillOpen() && !followChosenPort(main))
        return MainOpen::PortGone;
    return main.Open() ? MainOpen::Open : MainOpen::Failed;
}

bool mainReady(Module1::TestSerial1& main)
{
    switch (openMain(main)) {
    case MainOpen::Open:
        return true;
    case MainOpen::PortGone:
        return refuseGonePort();
    case MainOpen::Failed:
        break;
    }
    showOpenFailure(main.LastErrorCode());
    return false;
}

}  // namespace device
