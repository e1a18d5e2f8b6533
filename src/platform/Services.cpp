/*
 * Resolves each platform seam: a pointer installed in the one shared Services record wins,
 * otherwise a real implementation serves the call. ScopedServices swaps that record for a scope
 * and restores it on exit.
 */
#include "platform/Services.h"

#include "platform/RealSerialPorts.h"

namespace platform {

Services& services()
{
    static Services current;
    return current;
}

namespace {

// There is one static Real per instantiation, built on the first call that finds nothing installed
// and kept from then on.
template <typename Real, typename Seam>
Seam& pick(Seam* installed)
{
    if (installed)
        return *installed;
    static Real real;
    return real;
}

}  // namespace

Clock& clock() { return pick<RealClock>(services().clock); }
Dialogs& dialogs() { return pick<RealDialogs>(services().dialogs); }
AppFolder& appFolder() { return pick<RealAppFolder>(services().appFolder); }
SerialPorts& serialPorts() { return pick<RealSerialPorts>(services().serialPorts); }
Volumes& volumes() { return pick<RealVolumes>(services().volumes); }
Screen& screen() { return pick<RealScreen>(services().screen); }
Keyboard& keyboard() { return pick<RealKeyboard>(services().keyboard); }

ScopedServices::ScopedServices(const Services& replacement) : previous_(services())
{
    services() = replacement;
}

ScopedServices::~ScopedServices()
{
    services() = previous_;
}

}  // namespace platform
