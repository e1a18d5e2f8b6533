// The pane lists' events and the arrow wells. Each event of the two lists
// is one routine for both panes, called with the pane.

#include "file_actions/ContextActions.h"
#include "main_window/Window1.h"
#include "panes/BrowsingClick.h"
#include "panes/BrowsingDrag.h"
#include "panes/BrowsingFocus.h"
#include "panes/BrowsingFolders.h"
#include "panes/ContextMenuBuild.h"
#include "panes/Rename.h"
#include "panes/RowPainting.h"

using Module1::PaneId;

// The click runs before the list applies it to its selection, and lets the
// list apply it afterwards.
bool Window1::ListboxQuelle_CellClick(qint64 row, qint64, qint64 x, qint64 y)
{
    panes::clickPaneList(*this, PaneId::Quelle, panes::pressPointInRow(*ListboxQuelle, row, x, y));
    return false;
}

bool Window1::ListboxZiel_CellClick(qint64 row, qint64, qint64 x, qint64 y)
{
    panes::clickPaneList(*this, PaneId::Ziel, panes::pressPointInRow(*ListboxZiel, row, x, y));
    return false;
}

void Window1::ListboxQuelle_Open() { panes::openPaneList(*this, PaneId::Quelle); }
void Window1::ListboxZiel_Open() { panes::openPaneList(*this, PaneId::Ziel); }

void Window1::ListboxQuelle_DoubleClick() { panes::doubleClickPaneList(*this, PaneId::Quelle); }
void Window1::ListboxZiel_DoubleClick() { panes::doubleClickPaneList(*this, PaneId::Ziel); }

bool Window1::ListboxQuelle_DragRow(DragItem& drag, qint64) { return panes::startRowDrag(*this, PaneId::Quelle, drag); }
bool Window1::ListboxZiel_DragRow(DragItem& drag, qint64) { return panes::startRowDrag(*this, PaneId::Ziel, drag); }

bool Window1::ListboxQuelle_ConstructContextualMenu(QMenu& base, qint64, qint64)
{
    return panes::buildContextMenu(*this, PaneId::Quelle, base);
}

bool Window1::ListboxZiel_ConstructContextualMenu(QMenu& base, qint64, qint64)
{
    return panes::buildContextMenu(*this, PaneId::Ziel, base);
}

// The list draws the text itself, in the colour and style left on g.
bool Window1::ListboxQuelle_CellTextPaint(CellGraphics& g, qint64 row, qint64 column, qint64, qint64)
{
    panes::paintRow(*this, PaneId::Quelle, g, row, column);
    return false;
}

bool Window1::ListboxZiel_CellTextPaint(CellGraphics& g, qint64 row, qint64 column, qint64, qint64)
{
    panes::paintRow(*this, PaneId::Ziel, g, row, column);
    return false;
}

// A key in a cell being edited: the keypad Enter (or Return) commits a
// pending rename.
bool Window1::ListboxQuelle_CellKeyDown(qint64 row, qint64, const QString& key)
{
    return panes::renameCellKey(*this, PaneId::Quelle, row, key);
}

bool Window1::ListboxZiel_CellKeyDown(qint64 row, qint64, const QString& key)
{
    return panes::renameCellKey(*this, PaneId::Ziel, row, key);
}

void Window1::ListboxQuelle_LostFocus() { panes::paneListLostFocus(*this, PaneId::Quelle); }
void Window1::ListboxZiel_LostFocus() { panes::paneListLostFocus(*this, PaneId::Ziel); }

// A pick in a context menu: the action its caption names, on the pane's
// chosen file.
bool Window1::ListboxQuelle_ContextualMenuAction(QAction& hitItem)
{
    return file_actions::runContextAction(*this, PaneId::Quelle, hitItem.text());
}

bool Window1::ListboxZiel_ContextualMenuAction(QAction& hitItem)
{
    return file_actions::runContextAction(*this, PaneId::Ziel, hitItem.text());
}

// The arrow wells are never shown; a press on them is not taken.
bool Window1::ImageWell2_MouseDown(qint64, qint64) { return false; }
bool Window1::ImageWell3_MouseDown(qint64, qint64) { return false; }
