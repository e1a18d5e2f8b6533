// Fuzz target: the texts a device sends at connect (greeting, identify and
// ROM replies, the status reply and its listings) taken apart by the same
// routines the connect uses. Any input must parse without reading outside
// it, and what comes out must lie inside it.

#include "FuzzCheck.h"
#include "protocol/StatusReply.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    (void)device::isGreeting(reply);
    (void)device::identifiesFloppy(reply);
    (void)device::romLabel(device::romNumber(reply));

    const device::StatusReply status = device::parseStatusReply(reply);
    check(status.batteryField.size() <= 6 && reply.endsWith(status.batteryField));
    const device::BatteryReading battery = device::readBatteryField(status.batteryField);
    (void)battery;

    qsizetype listed = 0;
    for (const auto& section : status.sections) {
        if (!section)
            continue;
        check(section->listing.size() <= reply.size());
        check(reply.contains(section->listing));
        const QStringList entries = device::splitListing(section->listing);
        for (const QString& entry : entries) {
            check(!entry.contains(QLatin1Char('\r')));
            listed += entry.size();
        }
        check(listed <= reply.size() * 3);
    }
    return 0;
}
