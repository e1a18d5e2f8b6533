#pragma once
// What the entry points of the transfers truly differ in, as plain data:
// one constant per entry point. A transfer routine reads its profile and
// never asks which entry point runs it.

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
    qint64 beforePiece = 0;  // before each send piece of a payload over 512 bytes
};

// In which language the info rows a transfer writes stand.
enum class InfoRowLanguage { German, Users };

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
    InfoRowLanguage infoRows = InfoRowLanguage::German;

    const UploadPauses& uploadPausesOf(Module1::DriveCode drive) const
    {
        return uploadPauses[static_cast<int>(drive)];
    }
};

// A drop onto the target pane.
extern const EntryProfile kDropOnTarget;

}  // namespace transfer
