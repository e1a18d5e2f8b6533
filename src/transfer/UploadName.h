#pragma once
// The name under which a desktop file goes to the device.

#include <QString>

namespace transfer {

// The desktop name whole when it has 12 characters or fewer; else its first
// 8 characters and ".BIN" when "bin" stands anywhere in it, or "." and its
// last 3 characters otherwise. Then a to z become A to Z; nothing else
// changes.
QString uploadName(const QString& desktopName);

}  // namespace transfer
