#pragma once
// The high-score exchange at the end of the connect: the MORVO list on the
// device's drive S2: merged with the server's list.

class Window1;

namespace device {

// Runs while web access is allowed (Module1::ZRConnectionOK).
void exchangeHighScoresAtConnect(Window1& w);

}  // namespace device
