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

// A copy by key: no busy window, no pause or rebuild between items, at most
// 120 items, and the destination's rows deselected at the end. Downloads and
// device copies by key take the key's pauses around the drop's other steps.
const EntryProfile kKeyToTarget = [] {
    EntryProfile p;
    p.endPauseMs = 300;
    p.uploadPauses = {{
        {300, 300, 300, 0, 700},   // S1:
        {300, 300, 300, 0, 700},   // S2:
        {300, 300, 300, 0, 2000},  // X:
    }};
    p.singleWritePauseMs = 300;
    p.uploadLogPauseMs = 300;
    p.copyEndPollMs = 500;
    p.uploadInfoList = panes::InfoListFiller::TransferGerman;
    p.downloadPauses.fill({300, 300, 300, 1500, 1500});
    p.overwriteQuestions.fill(OverwriteQuestion::NamedQuiteAvailable);
    p.incopyPauseMs = 300;
    for (auto& row : p.deviceCopyPairs)
        row.fill({300, true});
    p.deviceCopyInfoList = panes::InfoListFiller::Transfer;
    p.endDeselects = PaneRole::Destination;
    p.maxItems = 120;
    p.desktopCopyShowsBusy = false;
    p.desktopCopyJoinsWithSlash = true;
    return p;
}();

// Both arrow keys copy alike; only the panes' roles differ.
const EntryProfile kKeyToSource = kKeyToTarget;

}  // namespace transfer
