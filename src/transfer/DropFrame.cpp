// The frame of a drop: the two exits, the provisional row, the dispatch by
// the two drive popups, the per-item tail and the end of the batch.

#include "main_window/Controls.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"
#include "panes/BrowsingRows.h"
#include "platform/Clock.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"
#include "transfer/EntryProfile.h"
#include "transfer/FrameSteps.h"
#include "transfer/Transfer.h"

namespace transfer {

// Rows 1 to the last lose their selection; row 0, the back row, keeps it.
void deselectFromRowOne(PaneList& list)
{
    list.deselectFrom(1);
}

// A drop on the list the drag began in copies nothing: when the first item
// names one of its rows, the list's rows from row 1 lose their selection.
static void dropOnOwnList(PaneList& list, const QString& firstItem)
{
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (Module1::same(list.Cell(row, 0), firstItem))
            deselectFromRowOne(list);
    }
}

Outcome runItem(Window1& w, const Roles& roles, const QString& item, const EntryProfile& profile)
{
    const std::optional<Route> route = routeOf(roles);
    if (!route)
        return Outcome::Next;
    switch (route->kind) {
    case Kind::DesktopCopy: return desktopCopy(w, roles, item, profile);
    case Kind::Upload: return upload(w, roles, *route->to, item, profile);
    case Kind::Download: return download(w, roles, *route->from, item, profile);
    case Kind::DeviceCopy: return deviceCopy(w, roles, *route->from, *route->to, item, profile);
    }
    return Outcome::Next;
}

// After each item: the busy window closed (made first, with its pause, when
// none is open), both panes listed anew, the windows redrawn.
static void itemTail(Window1& w, bool hadText, const EntryProfile& profile)
{
    if (hadText) {
        platform::pause(profile.itemTailPauseMs);
        instance<WindowBusy>().close();
    }
    w.DoAktS1_S2_X();
    redrawNow(w);
    redrawNow(instance<Window_Log>());
}

void endFailed(Window1& w)
{
    if (WindowBusy* busy = existing<WindowBusy>())
        busy->close();
    w.DoAktS1_S2_X();
}

void endBatch(Window1& w, const Roles& roles, const EntryProfile& profile)
{
    roles.destination.arrow.setImage(roles.destination.arrowPicture());
    deselectFromRowOne(profile.endDeselects == PaneRole::Origin ? roles.origin.list : roles.destination.list);
    for (const Module1::DriveCode drive : device::kAllDrives) {
        Module1::DriveIndex& index = Module1::drive(drive);
        if (index.count > 0)
            index.empty = false;
    }
    w.DoAktS1_S2_X();
    device::sendBatchEnd(w.TestSerial1, profile.endPauseMs);
}

std::optional<Route> routeOf(const Roles& roles)
{
    const QString from = roles.origin.drive.Text();
    const QString to = roles.destination.drive.Text();
    const bool fromDesktop = Module1::same(from, panes::kInternHd);
    const bool toDesktop = Module1::same(to, panes::kInternHd);
    const std::optional<Module1::DriveCode> fromDrive = device::driveFromPopupText(from);
    const std::optional<Module1::DriveCode> toDrive = device::driveFromPopupText(to);
    if ((!fromDesktop && !fromDrive) || (!toDesktop && !toDrive))
        return std::nullopt;
    if (fromDesktop && toDesktop)
        return Route{Kind::DesktopCopy, {}, {}};
    if (fromDesktop)
        return Route{Kind::Upload, {}, toDrive};
    if (toDesktop)
        return Route{Kind::Download, fromDrive, {}};
    return Route{Kind::DeviceCopy, fromDrive, toDrive};
}

void runDrop(Window1& w, const Roles& roles, DragItem& items, const EntryProfile& profile)
{
    if (Module1::same(w.DragQuelle, roles.destination.list.objectName())) {
        dropOnOwnList(roles.destination.list, items.Text());
        return;
    }
    if (panes::isBackRow(items.Text())) {
        roles.origin.list.setSelected(0, false);
        return;
    }
    roles.destination.arrow.setImage(roles.destination.arrowPictureRunning());

    do {
        const bool hasText = items.TextAvailable();
        if (hasText) {
            const QString item = items.Text();
            roles.destination.list.AddRow(item);
            switch (runItem(w, roles, item, profile)) {
            case Outcome::Next: break;
            case Outcome::Stop: return;
            case Outcome::Failed: endFailed(w); return;
            }
        }
        itemTail(w, hasText, profile);
    } while (items.NextItem());

    endBatch(w, roles, profile);
}

}  // namespace transfer
