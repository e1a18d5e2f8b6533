#pragma once
// The steps the frames of a drop and of a key copy share.

#include "main_window/Window1.h"
#include "transfer/Transfer.h"

#include <QString>

namespace transfer {

// Rows 1 to the last lose their selection; row 0, the back row, keeps it.
void deselectFromRowOne(PaneList& list);

// One item's transfer, of the kind the two drive popups choose; an item
// between popups that name no drive is passed over.
Outcome runItem(Window1& w, const Roles& roles, const QString& item, const EntryProfile& profile);

// A failed transfer: whatever the busy window showed goes, both panes show
// what stands now; no later item, no "Neu".
void endFailed(Window1& w);

// The end of a batch that ran to its end: the destination's arrow at rest,
// the profile's role's rows from row 1 deselected, the empty flags of the
// drives that hold files cleared, both panes listed anew, the end pause
// and "Neu".
void endBatch(Window1& w, const Roles& roles, const EntryProfile& profile);

}  // namespace transfer
