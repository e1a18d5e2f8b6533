/*
 * On focus loss a pane list clears its selection unless its trash mark is set, takes a back row
 * off row 0 and re-sorts through sortUnderBackRow.
 */
#include "panes/BrowsingFocus.h"

#include "panes/BrowsingRows.h"
#include "platform/Services.h"

namespace panes {

Qt::Key copyKeyOf(Module1::PaneId id)
{
    return id == Module1::PaneId::Quelle ? Qt::Key_Right : Qt::Key_Left;
}

void paneListLostFocus(Window1& window, Module1::PaneId id)
{
    // While the copy key is held nothing changes, so the copy still finds the selected rows.
    if (platform::keyboard().isKeyDown(copyKeyOf(id)))
        return;
    Window1::Pane pane = window.pane(id);
    PaneList& list = pane.list;
    if (!pane.state.aktListBox)
        list.deselectFrom(0);
    if (list.ListCount() > 0 && isBackRow(list.Cell(0, 0)))
        list.RemoveRow(0);
    sortUnderBackRow(list);
}

}  // namespace panes
