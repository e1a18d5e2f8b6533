#pragma once
// The routines of this tree that show a box.

#include <QString>

#include <optional>

namespace device {

void showDriveFull(const QString& item);
std::optional<QString> checkedName(const QString& name);

}  // namespace device
