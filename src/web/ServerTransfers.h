#pragma once
#include <QString>

namespace web {

// Fetches a server file into a String global: its bytes on success, an
// empty text otherwise. Gives libcurl's result code.
int downloadInto(const QString& serverPath, QString& target);

}  // namespace web
