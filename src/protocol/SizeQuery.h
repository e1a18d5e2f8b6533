#pragma once
// The size query of one drive at connect: "INFO", the drive line, one line
// per file (its spaceless name, answered by the file's size in bytes) and
// "END" (answered by the number that, added to the free memory, gives the
// drive's maximum memory).

#include "state/Module1.h"
#include "state/TestSerial1.h"

namespace device {

// The pauses of one drive's query, in ms. The floppy drive X: is slower.
struct SizeQueryPauses {
    qint64 afterInfo = 150;
    qint64 afterDriveLine = 180;
    qint64 afterName = 170;
    qint64 beforeEnd = 0;
    qint64 afterEnd = 150;
    qint64 afterEndRead = 150;
};
SizeQueryPauses sizeQueryPauses(Module1::DriveCode drive);

// Asks the device for the sizes of entries 1 to count of the drive and
// books them with the maximum memory. A name that may not go onto the wire
// (a control character ...) is not sent and gets size 0. When a write
// fails, the drive index stays as it was and the result is false.
bool querySizes(Module1::TestSerial1& port, Module1::DriveCode drive);

}  // namespace device
