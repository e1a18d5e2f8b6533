// The pane lists' events and the arrow wells.

#include "main_window/Window1.h"

void Window1::ListboxQuelle_Open() {}
void Window1::ListboxQuelle_DoubleClick() {}
bool Window1::ListboxQuelle_CellClick(qint64, qint64, qint64, qint64) { return false; }
bool Window1::ListboxQuelle_DragRow(DragItem&, qint64) { return false; }
bool Window1::ListboxQuelle_ConstructContextualMenu(QMenu&, qint64, qint64) { return false; }
bool Window1::ListboxQuelle_ContextualMenuAction(QAction&) { return false; }
bool Window1::ListboxQuelle_CellTextPaint(CellGraphics&, qint64, qint64, qint64, qint64) { return false; }
void Window1::ListboxQuelle_LostFocus() {}
void Window1::ListboxQuelle_DropObject(DragItem&, qint64) {}
bool Window1::ListboxQuelle_CellKeyDown(qint64, qint64, const QString&) { return false; }
bool Window1::ListboxQuelle_KeyDown(const QString&) { return false; }
void Window1::ListboxZiel_Open() {}
void Window1::ListboxZiel_DoubleClick() {}
bool Window1::ListboxZiel_CellClick(qint64, qint64, qint64, qint64) { return false; }
bool Window1::ListboxZiel_DragRow(DragItem&, qint64) { return false; }
bool Window1::ListboxZiel_ConstructContextualMenu(QMenu&, qint64, qint64) { return false; }
bool Window1::ListboxZiel_ContextualMenuAction(QAction&) { return false; }
bool Window1::ListboxZiel_CellTextPaint(CellGraphics&, qint64, qint64, qint64, qint64) { return false; }
void Window1::ListboxZiel_LostFocus() {}
void Window1::ListboxZiel_DropObject(DragItem&, qint64) {}
bool Window1::ListboxZiel_CellKeyDown(qint64, qint64, const QString&) { return false; }
bool Window1::ListboxZiel_KeyDown(const QString&) { return false; }
// The arrow wells are never shown; a press on them is not taken.
bool Window1::ImageWell2_MouseDown(qint64, qint64) { return false; }
bool Window1::ImageWell3_MouseDown(qint64, qint64) { return false; }
