/*
 * Opening lets a pane list take text drops; a drag takes every selected row and records its source
 * list.
 */
#include "panes/BrowsingDrag.h"

namespace panes {

void openPaneList(Window1& window, Module1::PaneId id)
{
    window.pane(id).list.AcceptTextDrop();
}

bool startRowDrag(Window1& window, Module1::PaneId id, DragItem& drag)
{
    PaneList& list = window.pane(id).list;
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (!list.Selected(row))
            continue;
        drag.AddItem(0, 0, 20, 4);
        drag.setText(list.Cell(row, 0));
    }
    window.DragQuelle = list.objectName();
    // True even with no row selected: the drag then goes on with no items.
    return true;
}

}  // namespace panes
