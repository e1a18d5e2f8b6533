#include "transfer/EntryProfile.h"

namespace transfer {

const EntryProfile kDropOnTarget = [] {
    EntryProfile p;
    p.itemTailPauseMs = 100;
    p.endPauseMs = 300;
    p.desktopCopyPauseMs = 100;
    p.uploadPauses = {{
        {300, 300, 300, 300, 700},   // S1:
        {0, 150, 150, 500, 700},     // S2:
        {300, 300, 300, 300, 2000},  // X:
    }};
    p.singleWritePauseMs = 300;
    p.uploadLogPauseMs = 300;
    p.copyEndPollMs = 500;
    p.uploadInfoList = panes::InfoListFiller::TransferGerman;
    p.downloadPauses = {{
        {300, 300, 300, 1000, 100},    // S1:
        {0, 150, 150, 1000, 100},      // S2:
        {300, 300, 300, 1500, 1500},   // X:
    }};
    p.overwriteQuestions = {OverwriteQuestion::Unnamed, OverwriteQuestion::NamedAlreadyExists,
                            OverwriteQuestion::NamedQuiteAvailable};
    p.downloadEndPauseMs = 200;
    p.incopyPauseMs = 300;
    for (auto& row : p.deviceCopyPairs)
        row.fill({300, true});
    // From the floppy onto S2: the device takes longer, and the frame's tail
    // closes the busy window.
    p.deviceCopyPairs[2][1] = {700, false};
    p.deviceCopyEndPauseMs = 100;
    p.deviceCopyInfoList = panes::InfoListFiller::Transfer;
    return p;
}();

}  // namespace transfer
