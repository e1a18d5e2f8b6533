#include "device/HighScoreAtConnect.h"

namespace device {

// The exchange is not built yet: the connect goes on to its end.
void exchangeHighScoresAtConnect(Window1&) {}

}  // namespace device
