#pragma once
// What the entry points of the transfers truly differ in, as plain data:
// one constant per entry point. A transfer routine reads its profile and
// never asks which entry point runs it.

#include "main_window/DeviceBoxes.h"
#include "panes/PaneListing.h"
#include "protocol/FileFetch.h"
#include "state/Module1.h"

#include <QtGlobal>

#include <array>

namespace transfer {

// The pauses of an upload's "COPY" exchange on one drive.
struct UploadPauses {
    qint64 beforeCopy = 0;
    qint64 afterCopy = 0;
    qint64 afterName = 0;
    qint64 afterDriveLine = 0;
    qint64 beforeChunk = 0;  // before each send chunk of a payload over 512 bytes
};

// The pauses of a download's "OUTCOPY" exchange from one drive, and the
// poll pause of its reading.
using DownloadPauses = device::FetchPauses;

// The wordings of the question before a download replaces a desktop file.
enum class OverwriteQuestion {
    NamedAlreadyExists,   // name + " schon vorhanden. Überschreiben ?" / name + " already exists. Overwriting ?"
    Unnamed,              // "Datei schon vorhanden. Überschreiben ?" / "File quite available. Overwrite ?"
    NamedQuiteAvailable,  // name + " schon vorhanden. Überschreiben ?" / name + " quite available. Overwrite ?"
};

// The wordings of the message that a file is copied under its copy name.
enum class CopyMessage {
    Named,    // name + " schon vorhanden. Eine Kopie mit dem Namen " + copy + " wird erstellt . " /
              // name + " quite available. A copy with the name" + copy + " is provided . "
    Unnamed,  // "Datei schon vorhanden. Eine Kopie mit dem Namen " + copy + " wird erstellt . " /
              // "File quite available. A copy with the name" + copy + " is provided . "
};

// The box that asks the user to wait for the floppy drive's motor: none, in
// the user's language, or German whatever the language.
enum class FloppyBox { None, InLanguage, German };

// The name a download's log line gives after the user chose the copy name.
enum class LoggedName {
    Written,  // the copy name, under which the file was written
    Fetched,  // the compact name, under which it was asked for
};

// The name a device copy's no-room message gives.
enum class NoRoomName {
    Item,  // the item as dropped
    Copy,  // the name it was to be copied under
};

// How a device copy runs, by pair of drives.
struct DeviceCopyPair {
    qint64 lastPauseMs = 0;  // after the target drive line
    bool ownEnd = true;      // its own pause and busy-window close; else the frame's tail closes it
    FloppyBox floppyBox = FloppyBox::None;  // after the booking, before the log line
    NoRoomName noRoomName = NoRoomName::Item;
    // The completion fill comes after the pause that follows the source
    // drive line, while the target name and drive line are still to go;
    // else after the last pause.
    bool fillBeforeTargetName = false;
    CopyMessage copyMessage = CopyMessage::Named;  // the copy name taken
    device::DriveFullForm noRoom = device::DriveFullForm::ItemOnItsOwnLine;  // the no-room box
};


// A role of the panes in a copy, for the steps that name one.
enum class PaneRole { Origin, Destination };

struct EntryProfile {
    // --- The frame ---
    qint64 itemTailPauseMs = 0;  // after each item's transfer
    qint64 endPauseMs = 0;       // before "Neu"

    // --- Desktop copies ---
    qint64 desktopCopyPauseMs = 0;  // after the file is written

    // --- Uploads ---
    std::array<UploadPauses, 3> uploadPauses{};  // by drive: S1:, S2:, X:
    qint64 singleWritePauseMs = 0;  // before and after a payload of 512 bytes or less
    qint64 uploadLogPauseMs = 0;    // before the log line
    qint64 copyEndPollMs = 0;       // the poll pause of the COPYEND wait
    // By drive: a busy window closed after a payload of 512 bytes or less
    // (none is open then, so one is made and closed).
    std::array<bool, 3> closeBusyAfterSingleWrite{};
    // While the send chunks of a payload over 512 bytes go out: the busy
    // window with the step text and the send progress, closed after the
    // last chunk.
    bool uploadShowsProgress = true;
    bool uploadFlushesBeforeChunks = true;  // the line flushed before the first chunk
    panes::InfoListFiller uploadInfoList = panes::InfoListFiller::TransferGerman;

    // --- Downloads ---
    std::array<DownloadPauses, 3> downloadPauses{};  // by drive: S1:, S2:, X:
    std::array<OverwriteQuestion, 3> overwriteQuestions{};
    std::array<CopyMessage, 3> downloadCopyMessages{};
    std::array<LoggedName, 3> downloadLoggedNames{};  // after the user chose the copy name
    // The box after the fetch, its log line stamped before it.
    std::array<FloppyBox, 3> downloadFloppyBoxes{};
    // A busy window with the step text and the receive progress, whose input
    // AktFileGroesse the entry's size sets; closed between the end pauses.
    bool downloadShowsProgress = true;
    qint64 downloadEndPauseMs = 0;  // before and after the busy window closes
    // By drive: the desktop path joined with "/" in the "Win" edition too.
    std::array<bool, 3> downloadJoinsWithSlash{};

    // --- Device copies ---
    qint64 incopyPauseMs = 0;            // before "INCOPY" and after each line but the last
    std::array<std::array<DeviceCopyPair, 3>, 3> deviceCopyPairs{};  // [from][to]
    // A busy window with the step text and the fills; the pair's own end
    // pauses and closes it.
    bool deviceCopyShowsBusy = true;
    qint64 deviceCopyEndPauseMs = 0;     // before its own busy-window close
    panes::InfoListFiller deviceCopyInfoList = panes::InfoListFiller::Transfer;
    // A copy the destination lists already ends the batch; else the item.
    bool copyListedEndsBatch = true;

    // --- Steps a copy by key takes differently ---
    PaneRole endDeselects = PaneRole::Origin;  // whose rows from row 1 the end of the batch deselects
    qint64 maxItems = 0;                       // the most items a batch takes; 0: no limit
    bool desktopCopyShowsBusy = true;          // busy window with step text and fills, closed at the end
    bool desktopCopyJoinsWithSlash = false;    // desktop-copy paths joined with "/" in the "Win" edition too

    const UploadPauses& uploadPausesOf(Module1::DriveCode drive) const
    {
        return uploadPauses[static_cast<int>(drive)];
    }
    bool closesBusyAfterSingleWriteOn(Module1::DriveCode drive) const
    {
        return closeBusyAfterSingleWrite[static_cast<int>(drive)];
    }
    const DownloadPauses& downloadPausesOf(Module1::DriveCode drive) const
    {
        return downloadPauses[static_cast<int>(drive)];
    }
    const DeviceCopyPair& deviceCopyPairOf(Module1::DriveCode from, Module1::DriveCode to) const
    {
        return deviceCopyPairs[static_cast<int>(from)][static_cast<int>(to)];
    }
    OverwriteQuestion overwriteQuestionOf(Module1::DriveCode drive) const
    {
        return overwriteQuestions[static_cast<int>(drive)];
    }
    CopyMessage downloadCopyMessageOf(Module1::DriveCode drive) const
    {
        return downloadCopyMessages[static_cast<int>(drive)];
    }
    LoggedName downloadLoggedNameOf(Module1::DriveCode drive) const
    {
        return downloadLoggedNames[static_cast<int>(drive)];
    }
    FloppyBox downloadFloppyBoxOf(Module1::DriveCode drive) const
    {
        return downloadFloppyBoxes[static_cast<int>(drive)];
    }
};

// A drop onto the target pane.
extern const EntryProfile kDropOnTarget;
// A drop onto the source pane.
extern const EntryProfile kDropOnSource;

// The right arrow key in the source pane, the left arrow key in the target
// pane.
extern const EntryProfile kKeyToTarget;
extern const EntryProfile kKeyToSource;

}  // namespace transfer
