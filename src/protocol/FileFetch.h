#pragma once
// The file fetch: "OUTCOPY", the name line and the drive line with their
// pauses on a settled line, then the device's reply read until quiet with
// the receive progress; a reply that stops short of the bytes its entry
// stands for is read on until the line has been quiet for a while. Every
// fetch of a device file goes through fetchFile; what the screen shows
// around it is its caller's.

#include "protocol/LineProtocol.h"
#include "protocol/Wording.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <functional>

namespace device {

// A reply shorter than expected goes on being read until it has been quiet
// this long.
inline constexpr qint64 kShortReplyQuietMs = 3000;

// What a drive of each kind holds at most: no RAM drive holds 128 KiB, the
// floppy disk 64 KiB.
inline constexpr qint64 kRamDriveCeiling = qint64(128) << 10;
inline constexpr qint64 kFloppyDiskCeiling = qint64(64) << 10;

// What a drive of the kind holds at most: kRamDriveCeiling or
// kFloppyDiskCeiling.
qint64 driveCeiling(Module1::DriveCode drive);
// The most bytes a file of the drive can hold: the drive's maximum memory as
// the connect learned it, within the ceiling of the drive's kind (a figure
// the device garbled cannot raise it).
qint64 driveCapacity(Module1::DriveCode drive);

// Reads a file of the drive: read-until-quiet with `poll`, `progress` told
// of each non-empty read (it may be empty: nobody watches); while fewer than `least` bytes have come,
// reading goes on poll by poll until kShortReplyQuietMs have passed without
// a byte. `expected` counts at most the drive's capacity, `least` at most
// the drive's ceiling (a maximum memory read too low cannot shorten it).
// The reply is bounded by fileFetchBound of the larger of them within the
// capacity, and the whole reading by that bound's line time plus
// kReplySlackMs. It is incomplete
// when it reached either bound or stopped short of `least`; an incomplete
// or empty reply leaves the line unsettled (markLineUnsettled).
Reply readFileReply(Module1::TestSerial1& port, Module1::DriveCode drive, qint64 poll, qint64 expected, qint64 least,
                    const ChunkHook& progress);

// The pauses of one "OUTCOPY" exchange, in milliseconds.
struct FetchPauses {
    qint64 beforeOutcopy = 0;
    qint64 afterOutcopy = 0;
    qint64 afterName = 0;
    qint64 afterDriveLine = 0;
    qint64 poll = 0;  // the poll pause of the reading
};

// One file to fetch.
struct FetchRequest {
    QString name;  // the name line
    Module1::DriveCode drive = Module1::DriveCode::S1;
    FetchPauses pauses;
    qint64 expected = 0;  // what the reply is measured against: its bound and the short-fetch report
    qint64 least = 0;     // the fewest bytes that make the reply whole (leastFileBytes)
    ChunkHook progress;   // told of each non-empty read; may be empty
    // Runs once the drive line and its pause are over, before the first read.
    std::function<void()> linesSent;
};

enum class FetchResult {
    LineNotQuiet,  // an unsettled line did not fall quiet: nothing was sent
    NotSent,       // a line did not go out: nothing after it was sent or read
    Incomplete,    // the reply reached a bound or stopped short of `least`
    Whole,
};

struct Fetched {
    FetchResult result = FetchResult::NotSent;
    QString text;  // the reply as it came, whole or not
};

// The pause before "OUTCOPY", the line settled (settleLine), "OUTCOPY", the
// name and the drive line each followed by its pause, then readFileReply.
Fetched fetchFile(Module1::TestSerial1& port, const FetchRequest& request);

// The report of a fetch that did not come whole: "Keine Daten für <name> empfangen ." / "No data received
// for <name> ." when no byte came, else "<name> unvollständig : <received>
// von <expected> Bytes ." / "<name> incomplete : <received> of <expected>
// Bytes .".
Wording shortFetchWording(const QString& name, qint64 received, qint64 expected);

}  // namespace device
