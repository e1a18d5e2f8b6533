#include "device/FirstInstall.h"

namespace device {

// The first install is not built yet: the press does nothing.
void DoFirstInstall(Window1&) {}

}  // namespace device
