#include "state/App.h"

#include "state/Module1.h"

namespace App {

QString buildOSystem()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Win");
#else
    return QStringLiteral("Mac");
#endif
}

void Event_Open()
{
    Module1::OSystem = buildOSystem();
    Module1::Language = QStringLiteral("ger");
}

}  // namespace App
