#include "transfer/UploadName.h"

namespace transfer {

QString uploadName(const QString& desktopName)
{
    QString name = desktopName;
    if (name.size() > 12) {
        const QString head = name.left(8);
        name = name.contains(QStringLiteral("bin"), Qt::CaseInsensitive) ? head + QStringLiteral(".BIN")
                                                                           : head + QLatin1Char('.') + name.right(3);
    }
    for (QChar& c : name) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return name;
}

}  // namespace transfer
