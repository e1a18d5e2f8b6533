#pragma once
// The name under which a desktop file goes to the device.

#include <QString>

namespace transfer {

// The desktop name whole when it has 12 characters or fewer; else its first
// 8 characters and ".BIN" when "bin" stands anywhere in it, or "." and its
// last 3 characters otherwise. Then a to z become A to Z; nothing else
// changes.
QString uploadName(const QString& desktopName);

// A name that may go onto the wire: the name check's rules, and every
// character one byte (Latin-1). A refused name has been shown in a box.
bool isSendableName(const QString& name);

}  // namespace transfer
