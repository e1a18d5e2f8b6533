/*
 * Sends the delete as one settled exchange whose pauses all come from DeletePauses, then books the
 * result through bookFreed and one of two empty-flag rules.
 */
#include "protocol/DeviceDelete.h"

#include "platform/Clock.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"

namespace device {

CommandSent sendDelete(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive,
                       const DeletePauses& pauses)
{
    return beginExchange(port, pauses.before, WaitingInput::Kept,
                         {{QStringLiteral("DELETE"), pauses.afterDelete},
                          {name, pauses.afterName},
                          {driveLine(drive), pauses.afterDriveLine}});
}

void bookDeleted(Module1::DriveIndex& index, qint64 position, EmptyFlags flags)
{
    bookFreed(index, position);
    switch (flags) {
    case EmptyFlags::SetWhenNoneLeft:
        // This only sets the flag; a drive with files left keeps whatever flag it had.
        if (index.count == 0)
            index.empty = true;
        return;
    case EmptyFlags::RecountEveryDrive:
        for (const Module1::DriveCode each : kAllDrives) {
            Module1::DriveIndex& other = Module1::drive(each);
            // Every drive is recounted, not only the one passed in; a count at or below zero
            // counts as empty.
            other.empty = other.count <= 0;
        }
        return;
    }
}

}  // namespace device
