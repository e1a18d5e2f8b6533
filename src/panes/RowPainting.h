#pragma once
// How a pane list's row is drawn: red for every row of a write-protected
// floppy, red for the selected row of a write-protected device file, dark
// blue and italic for a desktop folder; every other row in the list's own
// colour and style.

#include "main_window/Controls.h"
#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QColor>

namespace panes {

inline const QColor kProtectColour(255, 0, 0);
inline const QColor kFolderColour(0, 0, 153);

// Sets the text colour and italic flag of one cell on `g`.
void paintRow(Window1& window, Module1::PaneId id, CellGraphics& g, qint64 row, qint64 column);

}  // namespace panes
