#pragma once
// A click in a pane list, handled before the list applies it to its
// selection: the other pane's files are deselected, the serial port is
// opened again, a pending rename view is given up, and the pane's
// selected-size field shows the bytes of the clicked row, of a Shift range
// or of the toggled selection.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QPoint>

#include <optional>

namespace panes {

// `pressPoint`: where the mouse was pressed, in the list's viewport; no
// point for a click on nothing.
void clickPaneList(Window1& window, Module1::PaneId id, std::optional<QPoint> pressPoint);

// The viewport point of a press that the list reports as a row and a
// position within that row's cell.
std::optional<QPoint> pressPointInRow(const PaneList& list, qint64 row, qint64 x, qint64 y);

}  // namespace panes
