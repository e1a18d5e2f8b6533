#pragma once
// The first install of the device program QELM.BAS, sent raw over the line.

#include "protocol/SendChunks.h"

#include <QString>

class Window1;

namespace device {

// Sends the device program and takes the button back to "CONNECT".
//
// The program is the file QELM.BAS in the folder QELM next to the
// application, sent whole and unchanged on the main window's serial control,
// which is bound, reset, configured and opened again from the stored line
// settings first. Up to 512 bytes go in one write between two 300 ms pauses;
// a longer program goes in send chunks, each after 500 ms, with the busy
// window and the send progress. Nothing is read from the device.
//
// Without a readable program file, or without an open port, nothing is sent
// and the log says the install was not executed. Whatever happened, the
// install ends idle: caption "CONNECT", neither first-run mark set.
void DoFirstInstall(Window1& w);

}  // namespace device
