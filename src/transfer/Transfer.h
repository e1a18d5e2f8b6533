#pragma once
// The transfers between the two panes, written once for every way a copy is
// started (a drop on either pane, an arrow key in either pane). An entry
// point only chooses the roles of the panes and its profile; the frame owns
// the item loop, and one routine per kind of transfer copies one item.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QString>

#include <optional>

class DragItem;

namespace transfer {

struct EntryProfile;

// Which pane a copy comes from and which it goes to. Every step names a
// role, never a pane.
struct Roles {
    Window1::Pane origin;
    Window1::Pane destination;
};

// How one item's transfer ended.
enum class Outcome {
    Next,    // done or refused: the batch goes on
    Stop,    // the batch ends here: nothing more, no rebuild, no "Neu"
    Failed,  // a box and a failure log line were given; the batch ends
};

// The kind of transfer the two drive popups choose.
enum class Kind { DesktopCopy, Upload, Download, DeviceCopy };

struct Route {
    Kind kind;
    std::optional<Module1::DriveCode> from;  // none: the desktop
    std::optional<Module1::DriveCode> to;
};

// The route between the drives the roles' popups show; nothing for a text
// that names no drive.
std::optional<Route> routeOf(const Roles& roles);

// One item's transfer of each kind.
Outcome desktopCopy(Window1& w, const Roles& roles, const QString& item, const EntryProfile& profile);
Outcome upload(Window1& w, const Roles& roles, Module1::DriveCode to, const QString& item,
               const EntryProfile& profile);
Outcome download(Window1& w, const Roles& roles, Module1::DriveCode from, const QString& item,
                 const EntryProfile& profile);
Outcome deviceCopy(Window1& w, const Roles& roles, Module1::DriveCode from, Module1::DriveCode to,
                   const QString& item, const EntryProfile& profile);

// The frame of a drop: the exits, the provisional row, the dispatch, the
// per-item tail and the end of the batch with "Neu".
void runDrop(Window1& w, const Roles& roles, DragItem& items, const EntryProfile& profile);

// The frame of a key copy: the selection guards, the origin's selected rows
// gathered as the items and worked from the last to the first, each with
// its provisional row and the dispatch, and the end of the batch with "Neu".
void runKeyCopy(Window1& w, const Roles& roles, const EntryProfile& profile);

}  // namespace transfer
