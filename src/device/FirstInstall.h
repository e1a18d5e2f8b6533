#pragma once
// The first install of the device program QELM.BAS, sent raw over the line.

class Window1;

namespace device {

// Sends the device program and takes the button back to "CONNECT".
void DoFirstInstall(Window1& w);

}  // namespace device
