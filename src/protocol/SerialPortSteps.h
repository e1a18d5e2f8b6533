#pragma once
// Steps on the main window's serial control that the open handler, the
// port chooser, the line settings and the close sequence share.

#include "state/TestSerial1.h"

// Finds the chosen port in the system's list as it is now, by the location
// kept beside its number: when the port sits at another index (another
// serial device sorts in front of it), SerialPortNummer follows it. True when
// SerialPortNummer may be bound: the port is listed, or no location is kept
// (a preferences file of older runs; the number stands as it is). False when
// the chosen port is no longer listed: nothing may then be opened, bound or
// written in its place, for another device would get it.
bool followStoredPort();

// Sets the seven line settings from the globals, in the order every
// configuration uses: baud rate, stop bits, parity, data bits, XON, CTS, DTR.
void applyLineSettings(Module1::TestSerial1& port);
