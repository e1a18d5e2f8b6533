/*
 * Finds the application folder: the directory holding the running executable, as Qt reports it.
 */
#include "platform/AppFolder.h"

#include <QCoreApplication>

namespace platform {

QString RealAppFolder::path() const
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace platform
