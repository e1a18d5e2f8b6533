#pragma once
// The one physical serial port and its three controls: the main window's
// TestSerial1, the text editor's TestSerial1 and the save-as window's
// TestSerial2. The system lets one open handle hold the port at a time, so
// the port is handed from control to control here:
//   - an editor window takes it for a write (takePort): whatever control
//     holds it is closed, the window's own control is bound, set up from the
//     stored line settings and opened;
//   - the editor window gives it back when the write is done or the window
//     closes (release);
//   - before any exchange of the main control the editor control that holds
//     the port is closed (handBackTo) and the main control opened
//     (openMain).
// Every open here follows the chosen port by its place in the system's list
// (SerialPortLocation): another adapter plugged in, sorting in front, never
// gets the bytes; a chosen port that is gone refuses. Nothing here shows a
// word: an open that did not succeed is shown by the caller, most through
// the device boxes (device::takeForWrite, device::mainReady).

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

// How an open of the port went: open; the chosen port is gone (no longer
// listed, or it cannot be bound); or it did not open (the control's
// LastErrorCode says why). Only on Open may the caller send.
enum class PortOpen { Open, PortGone, Failed };

// The editor port set-up on an editor window's control: the holder closed,
// the control bound to the chosen port where the system lists it now, the
// seven settings applied in their order, and opened. On Open the control
// holds the port.
PortOpen takePort(Module1::TestSerial1& control);

// Closes the control; it no longer holds the port.
void release(Module1::TestSerial1& control);

// Closes the editor control that holds the port, unless it is this one.
void handBackTo(Module1::TestSerial1& control);

// The main control opened for an exchange: an editor control holding the
// port closed, then the main control opened (at once when open on a line
// that has not failed) at the chosen port's place.
PortOpen openMain(Module1::TestSerial1& main);

}  // namespace device
