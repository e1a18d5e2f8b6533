#pragma once
// The one physical serial port and its three controls: the main window's
// TestSerial1, the text editor's TestSerial1 and the save-as window's
// TestSerial2. The system lets one open handle hold the port at a time, so
// the port is handed from control to control here:
//   - an editor window takes it for a write (takeForWrite): whatever control
//     holds it is closed, the window's own control is bound, set up from the
//     stored line settings and opened;
//   - the editor window gives it back when the write is done or the window
//     closes (release);
//   - before any exchange of the main control the editor control that holds
//     the port is closed (handBackTo) and the main control opened
//     (mainReady, which device::openWithReport uses).
// Every open here follows the chosen port by its place in the system's list
// (SerialPortLocation): another adapter plugged in, sorting in front, never
// gets the bytes; a chosen port that is gone refuses.

#include "state/TestSerial1.h"

namespace device {

// The main window's control, known here so that an editor window that
// takes the port can close it. The main window names it when it is made
// and takes it back when it goes.
void setMainControl(Module1::TestSerial1& control);
void forgetMainControl(Module1::TestSerial1& control);

// The editor control that holds the port; nullptr when none does (the main
// control then holds it, if it is open).
Module1::TestSerial1* portHolder();

// The chosen port found where the system lists it now (followStoredPort),
// and the control bound there unless it is bound to that place already (or
// no place is kept: the binding stands). False when the chosen port is no
// longer listed: nothing may be opened in its place, for another device
// would get it.
bool followChosenPort(Module1::TestSerial1& control);

// The editor port set-up on an editor window's control: the holder closed,
// the control bound to the chosen port where the system lists it now, the
// seven settings applied in their order, and opened. A chosen port that is
// gone, or a port that does not open, shows the port-open failure report:
// false, and the caller sends nothing.
bool takeForWrite(Module1::TestSerial1& control);

// Closes the control; it no longer holds the port.
void release(Module1::TestSerial1& control);

// Closes the editor control that holds the port, unless it is this one.
void handBackTo(Module1::TestSerial1& control);

// The main control opened for an exchange, without a word: an editor
// control holding the port closed, then the main control opened (at once
// when open on a line that has not failed) at the chosen port's place.
enum class MainOpen { Open, PortGone, Failed };
MainOpen openMain(Module1::TestSerial1& main);

// The main control ready for an exchange (openMain). When the chosen port
// is gone or does not open, the port-open failure report is shown: false.
bool mainReady(Module1::TestSerial1& main);

}  // namespace device
