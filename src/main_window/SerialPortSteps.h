#pragma once
// Steps on the main window's serial control that the open handler, the
// port chooser, the line settings and the close sequence share.

#include "state/TestSerial1.h"

// Sets the seven line settings from the globals, in the order every
// configuration uses: baud rate, stop bits, parity, data bits, XON, CTS, DTR.
void applyLineSettings(Module1::TestSerial1& port);

// The stored port lies beyond the system's ports: "Konnte seriellen Port
// nicht öffnen !" / "Could not open serial port. Error " (nothing after it).
void showPortMissing();

// A port that could not be bound or opened, with the control's error code:
// German on two lines joined by a carriage return, English on one.
void showPortFailure(qint64 errorCode);
