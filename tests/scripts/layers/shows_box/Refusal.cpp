// Shows a box through the language box of an allowed folder.
#include "state/Language.h"

void refuse(const QString& name)
{
    Module1::languageBox(QStringLiteral("Dateiname nicht erlaubt : ") + name,
                         QStringLiteral("File name not allowed : ") + name);
}
