/*
 * Tracks which control holds the single serial port, using two function-local statics: the editor
 * control that holds it and the main window's control. takePort closes any other editor holder and
 * an open main control, then binds, configures and opens its own control. release and handBackTo
 * clear the holder. openMain closes only an editor holder before opening the main control.
 */
#include "protocol/PortOwner.h"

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
    // There is nothing to close when no editor control holds the port, or when the asking control
    // is itself the holder.
    if (current == nullptr || current == &control)
        return;
    current->Close();
    holder() = nullptr;
}

bool followChosenPort(Module1::TestSerial1& control)
{
    if (!followStoredPort())
        return false;
    // With no stored location, the existing binding stands. A control already bound at that
    // location is not rebound.
    if (Module1::SerialPortLocation.isEmpty() || control.boundLocation() == Module1::SerialPortLocation)
        return true;
    return control.bindPort(Module1::SerialPortNummer);
}

PortOpen takePort(Module1::TestSerial1& control)
{
    handBackTo(control);
    if (!followStoredPort())
        return PortOpen::PortGone;
    // An open main control is closed first, so that it does not still hold the port when this
    // control opens.
    if (Module1::TestSerial1* main = mainControl(); main && main != &control && main->isOpen())
        main->Close();
    if (!control.bindPort(Module1::SerialPortNummer))
        return PortOpen::PortGone;
    applyLineSettings(control);
    if (!control.Open())
        return PortOpen::Failed;
    holder() = &control;
    return PortOpen::Open;
}

void release(Module1::TestSerial1& control)
{
    if (control.isOpen())
        control.Close();
    if (holder() == &control)
        holder() = nullptr;
}

PortOpen openMain(Module1::TestSerial1& main)
{
    handBackTo(main);
    // A control that is still open on a line that has not failed skips the port lookup and
    // rebinding.
    if (!main.stillOpen() && !followChosenPort(main))
        return PortOpen::PortGone;
    return main.Open() ? PortOpen::Open : PortOpen::Failed;
}

}  // namespace device
