#pragma once
// A text the device exchanges report in both of the program's languages.

#include <QString>

namespace device {

// A German text and its English twin.
struct Wording {
    QString german;
    QString english;
};

}  // namespace device
