#include "transfer/EntryProfile.h"

namespace transfer {

namespace {

using Module1::DriveCode;

constexpr int kX = static_cast<int>(DriveCode::X);

DeviceCopyPair& pairOf(EntryProfile& p, DriveCode from, DriveCode to)
{
    return p.deviceCopyPairs[static_cast<int>(from)][static_cast<int>(to)];
}

// Device copies: 300 ms between the lines and after the last, each pair with
// its own end; the floppy-motor box wherever the floppy takes part. From the
// floppy onto S2: the device takes longer, and the frame's tail closes the
// busy window.
void setDeviceCopyPairs(EntryProfile& p, FloppyBox floppyBox)
{
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            DeviceCopyPair& pair = p.deviceCopyPairs[from][to];
            pair = {300, true};
            if (from == kX || to == kX)
                pair.floppyBox = floppyBox;
        }
    }
    pairOf(p, DriveCode::X, DriveCode::S2).lastPauseMs = 700;
    pairOf(p, DriveCode::X, DriveCode::S2).ownEnd = false;
}

}  // namespace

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
    p.closeBusyAfterSingleWrite = {false, false, false};
    p.uploadInfoList = panes::InfoListFiller::TransferGerman;
    p.downloadPauses = {{
        {300, 300, 300, 1000, 100},    // S1:
        {0, 150, 150, 1000, 100},      // S2:
        {300, 300, 300, 1500, 1500},   // X:
    }};
    p.overwriteQuestions = {OverwriteQuestion::Unnamed, OverwriteQuestion::NamedAlreadyExists,
                            OverwriteQuestion::NamedQuiteAvailable};
    p.downloadCopyMessages = {CopyMessage::Named, CopyMessage::Named, CopyMessage::Named};
    p.downloadLoggedNames = {LoggedName::Written, LoggedName::Written, LoggedName::Written};
    p.downloadFloppyBoxes = {FloppyBox::None, FloppyBox::None, FloppyBox::None};
    p.downloadEndPauseMs = 200;
    p.incopyPauseMs = 300;
    setDeviceCopyPairs(p, FloppyBox::InLanguage);
    p.deviceCopyEndPauseMs = 100;
    p.deviceCopyInfoList = panes::InfoListFiller::Transfer;
    p.deviceCopyNoRoom = device::DriveFullForm::ItemOnItsOwnLine;
    return p;
}();

// Where a drop onto the source pane differs from one onto the target pane.
const EntryProfile kDropOnSource = [] {
    EntryProfile p = kDropOnTarget;
    p.uploadPauses = {{
        {0, 150, 150, 1000, 100},    // S1:
        {0, 150, 150, 500, 700},     // S2:
        {300, 300, 300, 300, 700},   // X:
    }};
    p.closeBusyAfterSingleWrite = {false, true, false};
    p.downloadPauses[static_cast<int>(DriveCode::S1)] = {0, 150, 150, 1000, 100};
    p.overwriteQuestions[static_cast<int>(DriveCode::S2)] = OverwriteQuestion::Unnamed;
    p.downloadCopyMessages = {CopyMessage::Unnamed, CopyMessage::Named, CopyMessage::Unnamed};
    p.downloadLoggedNames[static_cast<int>(DriveCode::S2)] = LoggedName::Fetched;
    p.downloadFloppyBoxes[kX] = FloppyBox::German;
    // Copies from the floppy, and within it, ask in German only; copies onto
    // it from S1: or S2: in the user's language.
    for (DeviceCopyPair& pair : p.deviceCopyPairs[kX])
        pair.floppyBox = FloppyBox::German;
    for (int drive = 0; drive < 3; ++drive)
        p.deviceCopyPairs[drive][drive].noRoomName = NoRoomName::Copy;
    pairOf(p, DriveCode::S1, DriveCode::S1).fillBeforeTargetName = true;
    p.deviceCopyNoRoom = device::DriveFullForm::NoFreeMemory;
    return p;
}();

// A copy by key: no busy window, no pause or rebuild between items, at most
// 120 items, and the destination's rows deselected at the end. Uploads send
// their lines 300 ms apart with nothing after the drive line but the
// payload's own pause, and never flush. Downloads and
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
    p.uploadShowsProgress = false;
    p.uploadFlushesBeforePieces = false;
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
