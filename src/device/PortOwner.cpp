/*
 * Tracks which serial control holds the device line for a write, in one static pointer that every
 * function here shares. takeForWrite hands the line back from any other holder, closes the main
 * window's control when it is open and is not the given one, then binds, configures and opens the
 * given control and records it. release closes a control and drops the record only when that
 * control is the holder. mainReady does the same hand-back before opening the main control.
 */
#include "device/PortOwner.h"

#include "device/LineProtocol.h"
#include "main_window/SerialPortSteps.h"
#include "main_window/Window1.h"
#include "state/Module1.h"

namespace device {

namespace {

Module1::TestSerial1*& holder()
{
    // Null while no control holds the line; a reference is returned so the functions here can
    // clear or set it.
    static Module1::TestSerial1* current = nullptr;
    return current;
}

}  // namespace

Module1::TestSerial1* portHolder()
{
    return holder();
}

void handBackTo(Module1::TestSerial1& control)
{
    Module1::TestSerial1* current = holder();
    // Handing back to the holder itself, or with no holder, changes nothing.
    if (current == nullptr || current == &control)
        return;
    current->Close();
    holder() = nullptr;
}

bool takeForWrite(Module1::TestSerial1& control)
{
    handBackTo(control);
    if (Window1* main = existing<Window1>(); main && &main->TestSerial1 != &control && main->TestSerial1.isOpen())
        main->TestSerial1.Close();
    control.bindPort(Module1::SerialPortNummer);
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

bool mainReady(Module1::TestSerial1& main)
{
    handBackTo(main);
    if (main.Open())
        return true;
    showOpenFailure(main.LastErrorCode());
    return false;
}

}  // namespace device
