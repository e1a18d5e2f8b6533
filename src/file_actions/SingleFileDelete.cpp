#include "file_actions/SingleFileDelete.h"

#include "file_actions/DesktopTrash.h"
#include "main_window/DeviceBoxes.h"
#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"

#include <QFileInfo>

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;

// The lowest selected row, the rows a drop passed over not counted; -1
// when there is none.
qint64 lowestSelected(PaneList& list, const DropState* drop, PaneId id)
{
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row) && !(drop && drop->passedOver[DropState::slot(id)].contains(row)))
            return row;
    }
    return -1;
}

DeleteResult deleteDesktopFile(Window1::Pane& pane, qint64 row)
{
    const QString text = pane.list.Cell(row, 0);
    pane.list.setSelected(row, false);
    const std::optional<QString> name = device::checkedDesktopName(text);
    if (!name)
        return DeleteResult::Nothing;
    // A folder (or a link to one) is never deleted, and an item gone since
    // the listing is passed over; a link that leads nowhere is an item.
    const std::optional<QString> path = panes::desktopPath(pane.state, *name);
    if (!path)
        return DeleteResult::Nothing;
    const QFileInfo item(*path);
    if (!(item.exists() || item.isSymLink()) || item.isDir())
        return DeleteResult::Nothing;
    const std::error_code error = discardDesktopItem(*path);
    if (error) {
        platform::dialogs().message(QStringLiteral(" Error ") + QString::number(error.value()));
        return DeleteResult::Nothing;
    }
    wordingLog(kDeleteDoneSuccessful, *name, LogSteps{});
    return DeleteResult::Deleted;
}

}  // namespace

DeleteResult deleteLowestSelected(Window1& w, PaneId id, DropState* drop)
{
    Window1::Pane pane = w.pane(id);
    const qint64 row = lowestSelected(pane.list, drop, id);
    const std::optional<DriveCode> drive = panes::shownDrive(pane);
    if (!drive) {
        if (row <= 0) {
            if (pane.list.ListCount() > 0)
                pane.list.setSelected(0, false);
            return DeleteResult::Nothing;
        }
        return deleteDesktopFile(pane, row);
    }
    if (row < 0)
        return DeleteResult::Nothing;
    return deleteDeviceFile(w, id, *drive, row, kSingleFileDelete, drop);
}

}  // namespace file_actions

void Window1::DoDeleteFileQuelle()
{
    file_actions::deleteLowestSelected(*this, Module1::PaneId::Quelle);
}

void Window1::DoDeleteFileZiel()
{
    file_actions::deleteLowestSelected(*this, Module1::PaneId::Ziel);
}
