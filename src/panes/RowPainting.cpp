#include "panes/RowPainting.h"

#include "panes/BrowsingRows.h"
#include "protocol/DriveIndex.h"

#include <algorithm>

namespace panes {

namespace {

// The lowest selected row names a write-protected file of the drive: one of
// the entries with the row's name field holds ",P".
bool selectionIsProtected(PaneList& list, const Module1::DriveIndex& index)
{
    const qint64 lowest = list.ListIndex();
    if (lowest < 0)
        return false;
    const QVector<qint64> entries = device::rowMatches(index, list.Cell(lowest, 0));
    return std::any_of(entries.begin(), entries.end(),
                       [&](qint64 i) { return device::isWriteProtected(index.entries.at(i)); });
}

}  // namespace

void paintRow(Window1& window, Module1::PaneId id, CellGraphics& g, qint64 row, qint64 column)
{
    Window1::Pane pane = window.pane(id);
    const std::optional<Module1::DriveCode> drive = shownDrive(pane);
    if (drive == Module1::DriveCode::X && Module1::DiskProtekt)
        g.textColor = kProtectColour;
    // The file mark is drawn in the selection-index row only.
    if (column == 0 && drive && row == pane.list.ListIndex() && selectionIsProtected(pane.list, Module1::drive(*drive)))
        g.textColor = kProtectColour;
    if (showsDesktop(pane)) {
        const std::optional<QFileInfo> item = desktopItem(pane.state, pane.list.Cell(row, 0));
        if (item && item->isDir()) {
            g.textColor = kFolderColour;
            g.italic = true;
        }
    }
}

}  // namespace panes
