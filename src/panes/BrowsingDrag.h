#pragma once
// The pane lists as the start and the end of a drag: each list accepts rows
// dropped from the program's pane lists, and a drag carries the list's
// selected rows, one item per row in row order, with the list it began in
// kept in DragQuelle for the drop handlers.

#include "main_window/Window1.h"
#include "state/Module1.h"

namespace panes {

// The list's open: from now on it accepts dropped rows.
void openPaneList(Window1& window, Module1::PaneId id);

// Adds one item per selected row to the drag, in ascending row order, each
// with the row's text, and records the list in DragQuelle. True: the drag
// goes on.
bool startRowDrag(Window1& window, Module1::PaneId id, DragItem& drag);

}  // namespace panes
