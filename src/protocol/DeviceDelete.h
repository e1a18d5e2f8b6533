#pragma once
// The "DELETE" exchange with the device and its booking in the drive index.
// Every delete of a device file goes through here; what the screen shows
// around it (busy window, info list, log line, rows, boxes) is its caller's.

#include "protocol/LineProtocol.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QString>

namespace device {

// The pauses of one "DELETE" exchange, in milliseconds. No answer is read:
// the device has carried the delete out once the last pause is over.
struct DeletePauses {
    qint64 before = 0;          // before "DELETE"
    qint64 afterDelete = 0;     // after "DELETE"
    qint64 afterName = 0;       // after the name line
    qint64 afterDriveLine = 0;  // after the drive line
};

// The file actions' and the text editor's pauses: 300 ms before and after
// "DELETE" and after the name; the drive line's pause is the caller's.
constexpr DeletePauses fileDeletePauses(qint64 afterDriveLine)
{
    return {300, 300, 300, afterDriveLine};
}

// The pause before, the line settled, "DELETE", the name and the drive
// line, each line in a write of its own and followed by its pause. Unless
// it gives Sent, the lines after the failed step were not sent and the
// caller books nothing.
CommandSent sendDelete(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive,
                       const DeletePauses& pauses);

// How a delete books the drives' empty flags.
enum class EmptyFlags {
    SetWhenNoneLeft,   // the drive's flag set once it holds no file; nothing else changes
    RecountEveryDrive, // every drive's flag set to whether it holds no file
};

// The file at a position from 1 to count deleted from its drive: what it
// took given back to free memory, the entry removed (device::bookFreed),
// then the empty flags booked.
void bookDeleted(Module1::DriveIndex& index, qint64 position, EmptyFlags flags);

}  // namespace device
