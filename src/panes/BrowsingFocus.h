#pragma once
// A pane list that loses the keyboard focus gives up its selection and puts
// its rows in order under the back row, unless the pane's copy key is held
// (then nothing changes). While the pane's trash mark is set, the selection
// stays but the rows are still put in order.

#include "main_window/Window1.h"
#include "state/Module1.h"

namespace panes {

// The key that copies a pane's selected rows into the other pane: right
// arrow from the source pane, left arrow from the target pane.
Qt::Key copyKeyOf(Module1::PaneId id);

void paneListLostFocus(Window1& window, Module1::PaneId id);

}  // namespace panes
