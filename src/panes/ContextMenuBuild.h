#pragma once
// The pane lists' context menus. On a device drive they offer the seven file
// actions; on "Intern HD" Delete and Rename while a file or folder row, and
// not the back row, is selected. The context actions pick their action by
// these captions, so the captions are exactly those below.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QStringList>

class QMenu;

namespace panes {

// The captions the pane's menu offers now, in the user's language, in order.
QStringList contextMenuCaptions(Window1& window, Module1::PaneId id);

// Appends the captions to the menu, each a plain entry. True: the menu is shown.
bool buildContextMenu(Window1& window, Module1::PaneId id, QMenu& base);

}  // namespace panes
