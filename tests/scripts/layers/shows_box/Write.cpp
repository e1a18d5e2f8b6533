// Shows a box of the device boxes, declared again in an allowed header.
#include "state/Wording.h"

void refuseWrite(const QString& item)
{
    device::showDriveFull(item);
}
