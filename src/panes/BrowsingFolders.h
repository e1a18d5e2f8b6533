#pragma once
// The double click in a pane list: on "Intern HD" it walks the desktop's
// folders (the back row goes up one folder, a folder row opens that folder)
// and lists the pane's folder anew with its PC folder index; on a device
// drive it does nothing.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QString>

namespace panes {

void doubleClickPaneList(Window1& window, Module1::PaneId id);

// The folder above: the path up to its last "/" that has a character
// before it; a path with no such "/" stays as it is.
QString folderAbove(const QString& path);

}  // namespace panes
