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
// its own end; the floppy-motor box wherever the floppy takes part.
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
}

// The no-room box of the copies within one drive, which names the copy
// name, and of those between two drives, which names the item.
void setNoRoom(EntryProfile& p, device::DriveFullForm withinOneDrive, device::DriveFullForm betweenTwo)
{
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            DeviceCopyPair& pair = p.deviceCopyPairs[from][to];
            pair.noRoom = from == to ? withinOneDrive : betweenTwo;
            pair.noRoomName = from == to ? NoRoomName::Copy : NoRoomName::Item;
        }
    }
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
    // From the floppy onto S2: the device takes longer, and the frame's tail
    // closes the busy window.
    pairOf(p, DriveCode::X, DriveCode::S2).lastPauseMs = 700;
    pairOf(p, DriveCode::X, DriveCode::S2).ownEnd = false;
    p.deviceCopyEndPauseMs = 100;
    p.deviceCopyInfoList = panes::InfoListFiller::Transfer;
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
    setNoRoom(p, device::DriveFullForm::NoFreeMemory, device::DriveFullForm::NoFreeMemory);
    pairOf(p, DriveCode::S1, DriveCode::S1).fillBeforeTargetName = true;
    return p;
}();

// A copy by key: no busy window, no pause or rebuild between items, at most
// 120 items, and the destination's rows deselected at the end. Uploads send
// their lines 300 ms apart with nothing after the drive line but the
// payload's own pause, and never flush. Downloads ask and log alike from
// every drive but S2:; from the floppy the German box comes before the file
// is written. Device copies pause 300 ms after the last line on every pair,
// and a copy listed already is passed over.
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
    p.uploadFlushesBeforeChunks = false;
    p.uploadInfoList = panes::InfoListFiller::TransferGerman;
    p.downloadPauses.fill({300, 300, 300, 1500, 1500});
    p.overwriteQuestions.fill(OverwriteQuestion::NamedQuiteAvailable);
    p.downloadCopyMessages = {CopyMessage::Named, CopyMessage::Named, CopyMessage::Unnamed};
    p.downloadLoggedNames = {LoggedName::Written, LoggedName::Fetched, LoggedName::Written};
    p.downloadFloppyBoxes = {FloppyBox::None, FloppyBox::None, FloppyBox::German};
    p.downloadShowsProgress = false;
    p.downloadJoinsWithSlash = {false, true, false};
    p.incopyPauseMs = 300;
    setDeviceCopyPairs(p, FloppyBox::German);
    setNoRoom(p, device::DriveFullForm::NoFreeMemory, device::DriveFullForm::NoFreeMemory);
    p.deviceCopyShowsBusy = false;
    p.deviceCopyInfoList = panes::InfoListFiller::Transfer;
    p.copyListedEndsBatch = false;
    p.endDeselects = PaneRole::Destination;
    p.maxItems = 120;
    p.desktopCopyShowsBusy = false;
    p.desktopCopyJoinsWithSlash = true;
    return p;
}();

// Where the left arrow key differs from the right: a copy within one drive
// of S1: or S2: names no file in its copy message, and its English no-room
// box runs on in one line; a copy listed already ends the batch.
const EntryProfile kKeyToSource = [] {
    EntryProfile p = kKeyToTarget;
    pairOf(p, DriveCode::S1, DriveCode::S1).copyMessage = CopyMessage::Unnamed;
    pairOf(p, DriveCode::S2, DriveCode::S2).copyMessage = CopyMessage::Unnamed;
    setNoRoom(p, device::DriveFullForm::NoFreeMemoryOneLineEnglish, device::DriveFullForm::NoFreeMemory);
    p.copyListedEndsBatch = true;
    return p;
}();

}  // namespace transfer
