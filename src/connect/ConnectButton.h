#pragma once
// The connect button: one press runs one of three modes, chosen anew at
// every press (the button's caption is the connection state):
//   - the first install, while it is armed (Module1::ErstInstallOK);
//   - the disconnect, while the caption reads "DISCONNECT";
//   - else the connect sequence: greeting, identify, ROM, TIME with the
//     status reply, the size queries, and the panes rebuilt.

#include <QDateTime>
#include <QString>

class Window1;

namespace device {

// The press (Window1::PushButtonConnect_Action).
void pressConnectButton(Window1& w);

// The connect sequence, with the clock reading taken at the press.
void runConnectSequence(Window1& w, const QDateTime& pressedAt);

// The disconnect: "QUIT", and the window back to its idle state.
void runDisconnect(Window1& w);

// The texts of the connect's two failure boxes, in the user's language
// (empty with any other language).
QString notConnectedMessage();
QString wrongBaudMessage();

}  // namespace device
