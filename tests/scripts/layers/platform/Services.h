#pragma once
// The dialogs seam.

#include <QString>

namespace platform {

struct Dialogs {
    virtual void message(const QString& text) = 0;
};
Dialogs& dialogs();

}  // namespace platform
