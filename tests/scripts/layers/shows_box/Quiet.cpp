// Shows nothing: it gives the text, and its caller shows it with
// device::checkedName or Module1::languageBox. Neither a comment nor a
// longer name is a fault.
#include "state/Language.h"

QString checkedNameReason()
{
    return Module1::inLanguage(QStringLiteral("Dateiname nicht erlaubt"), QStringLiteral("File name not allowed"));
}
