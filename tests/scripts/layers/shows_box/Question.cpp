// Shows a box through the dialogs seam.
#include "platform/Services.h"

void ask(const QString& text)
{
    platform::dialogs().message(text);
}
