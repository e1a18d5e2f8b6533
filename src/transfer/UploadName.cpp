/*
 * Shortens a desktop name longer than 12 characters to 8 plus an extension, then upper-cases it
 * through device::upperCaseName.
 */
#include "transfer/UploadName.h"

#include "protocol/DriveIndex.h"

namespace transfer {

QString uploadName(const QString& desktopName)
{
    QString name = desktopName;
    if (name.size() > 12) {
        const QString head = name.left(8);
        // Any "bin" counts, so "cabinet_lists.txt" becomes "cabinet_.BIN".
        name = name.contains(QStringLiteral("bin"), Qt::CaseInsensitive) ? head + QStringLiteral(".BIN")
                                                                           : head + QLatin1Char('.') + name.right(3);
    }
    return device::upperCaseName(name);
}

}  // namespace transfer
