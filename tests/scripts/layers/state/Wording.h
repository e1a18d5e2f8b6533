#pragma once
// An allowed folder that declares a routine of the device boxes again.

#include <QString>

namespace device {

void showDriveFull(const QString& item);

}  // namespace device
