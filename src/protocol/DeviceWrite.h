#pragma once
// The one writer of a file onto a device drive with "COPY": input waiting
// from an earlier exchange dropped, "COPY", the name line and the drive
// line with their pauses, the payload in one write or in send chunks, the
// booking in the drive index, and the wait for the device's "COPYEND",
// bounded on the clock; a write the device never confirmed is taken back
// from the index. Also what every write onto a drive shares: the text of
// the unconfirmed write and the floppy drive's limit.
//
// The exchange does no screen work of its own: each caller passes its
// pauses, and its busy window, progress and info lists as hooks that run
// where the exchange says.

#include "protocol/DriveIndex.h"
#include "protocol/Wording.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QString>

#include <functional>

namespace device {

// The longest the device may take to confirm a write with "COPYEND".
inline constexpr qint64 kCopyEndBoundMs = 30000;

// The most the floppy drive X: takes in one write.
inline constexpr qint64 kFloppyWriteLimit = 9472;

// The pauses of one "COPY" exchange, in milliseconds.
struct CopyPauses {
    qint64 beforeCopy = 0;
    qint64 afterCopy = 0;
    qint64 afterName = 0;
    qint64 afterDriveLine = 0;
    qint64 singleWrite = 0;    // before and after a payload that goes in one write
    qint64 beforeChunk = 0;    // before each send chunk
    qint64 copyEndPoll = 300;  // the poll pause of the COPYEND wait
};

// The caller's work at the steps of the exchange; an empty hook does
// nothing.
struct CopyHooks {
    // The payload goes in send chunks: Module1::TransferTeile (chunks - 1)
    // and Module1::Pause (0) are set, nothing is sent yet.
    std::function<void()> chunksBegin;
    std::function<void()> beforeChunk;  // after the chunk's pause, before its write
    std::function<void()> afterChunk;   // after the chunk went out
    std::function<void()> chunksDone;   // after the last chunk went out
    std::function<void()> afterSingleWrite;  // after a payload in one write and the pause after it
    // The write is booked; the COPYEND wait follows. A change the hook makes
    // to the booked index is taken back with the booking.
    std::function<void()> booked;
    std::function<void()> afterPass;  // after each pass of the COPYEND wait
};

// What a write books in a drive index once its payload went out.
struct CopyBooking {
    DriveIndex* index = nullptr;  // none: nothing is booked
    qint64 taken = 0;             // what the written file takes of the drive
    QString newEntry;             // the entry appended for a new file ...
    qint64 rewritten = 0;         // ... or the position (from 1) of the entry written anew
};
// A new file: its entry appended, taking `taken` bytes.
CopyBooking newFileBooking(DriveIndex& index, const QString& entry, qint64 taken);
// The file of the entry at `position` written anew, now taking `taken` bytes.
CopyBooking rewriteBooking(DriveIndex& index, qint64 position, qint64 taken);

// One file to write.
struct CopyRequest {
    QString name;  // the name line
    DriveCode drive = DriveCode::S1;
    QString payload;  // every character one byte
    CopyPauses pauses;
    // A payload over kSendChunkBytes goes in send chunks; without, every
    // payload goes in one write.
    bool inChunks = true;
    bool flushBeforeChunks = true;  // the line flushed before the first chunk
    CopyBooking booking;
    CopyHooks hooks;
};

enum class CopyResult {
    LineNotQuiet,  // an unsettled line did not fall quiet: nothing sent, nothing booked
    NotSent,       // a write failed: nothing was sent after it, nothing booked; the line
                   // unsettled when it was the payload's
    NotConfirmed,  // no "COPYEND" within kCopyEndBoundMs: the booking taken back, the line unsettled
    Confirmed,
};

CopyResult writeFile(Module1::TestSerial1& port, const CopyRequest& request);

// --- The texts ---

// The device never confirmed a write.
enum class NotConfirmedForm {
    Bare,     // name + " wurde vom PC-1600 nicht bestätigt ." / name + " was not confirmed by the PC-1600 ."
    TheFile,  // "Die Datei " + name + " wurde ..." / "The File " + name + " was ..."
};
Wording notConfirmedWording(NotConfirmedForm form, const QString& name);

// True for a write of more than kFloppyWriteLimit bytes to X:, which the
// floppy drive refuses; false for any other write.
bool exceedsFloppyLimit(DriveCode drive, qint64 size);

}  // namespace device
