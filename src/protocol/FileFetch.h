#pragma once
// The reading of a device file sent in answer to "OUTCOPY": read until quiet
// with the receive progress; a reply that stops short of the bytes its
// entry stands for is read on until the line has been quiet for a while.

#include "protocol/LineProtocol.h"
#include "protocol/Wording.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

namespace device {

// A reply shorter than expected goes on being read until it has been quiet
// this long.
inline constexpr qint64 kShortReplyQuietMs = 3000;

// What a drive of each kind holds at most: no RAM drive holds 128 KiB, the
// floppy disk 64 KiB.
inline constexpr qint64 kRamDriveCeiling = qint64(128) << 10;
inline constexpr qint64 kFloppyDiskCeiling = qint64(64) << 10;

// The most bytes a file of the drive can hold: the drive's maximum memory as
// the connect learned it, within the ceiling of the drive's kind (a figure
// the device garbled cannot raise it).
qint64 driveCapacity(Module1::DriveCode drive);

// Reads a file of the drive: read-until-quiet with `poll`, `progress` told
// of each non-empty read (it may be empty: nobody watches); while fewer than `least` bytes have come,
// reading goes on poll by poll until kShortReplyQuietMs have passed without
// a byte. `expected` and `least` count at most the drive's capacity. The
// reply is bounded by fileFetchBound of the larger of them, and the whole
// reading by that bound's line time plus kReplySlackMs. It is incomplete
// when it reached either bound or stopped short of `least`; an incomplete
// or empty reply leaves the line unsettled (markLineUnsettled).
Reply readFileReply(Module1::TestSerial1& port, Module1::DriveCode drive, qint64 poll, qint64 expected, qint64 least,
                    const ChunkHook& progress);

// The report of a fetch that did not come whole: "Keine Daten für <name> empfangen ." / "No data received
// for <name> ." when no byte came, else "<name> unvollständig : <received>
// von <expected> Bytes ." / "<name> incomplete : <received> of <expected>
// Bytes .".
Wording shortFetchWording(const QString& name, qint64 received, qint64 expected);

}  // namespace device
