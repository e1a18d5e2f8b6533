#include "file_actions/SingleFileDelete.h"

#include "device/DriveIndex.h"
#include "device/LineProtocol.h"
#include "main_window/LogLine.h"
#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "platform/Services.h"
#include "state/Language.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;

constexpr qint64 kDeletePauseMs = 300;
constexpr qint64 kDeviceDeleteTimeMs = 3000;

int paneSlot(PaneId id) { return static_cast<int>(id); }

// The lowest selected row, the rows a drop passed over not counted; -1
// when there is none.
qint64 lowestSelected(PaneList& list, const DropState* drop, PaneId id)
{
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row) && !(drop && drop->passedOver[paneSlot(id)].contains(row)))
            return row;
    }
    return -1;
}

void logDeleted(const QString& name)
{
    writeLogLine(QStringLiteral("Löschen von ") + name + QStringLiteral(" beendet ."),
                 name + QStringLiteral(" deleting was successful ."));
}

// A refused row stays selected; a drop passes over it from now on.
DeleteResult refuse(DropState* drop, PaneId id, qint64 row)
{
    if (drop)
        drop->passedOver[paneSlot(id)].insert(row);
    return DeleteResult::Refused;
}

// The item goes to the desktop's trash, where the system has one for its
// place, so that the delete can be undone; elsewhere it is removed for good.
// A link goes itself, never what it leads to.
std::error_code discardDesktopItem(const QString& path)
{
    std::error_code error;
    if (QFile::moveToTrash(path))
        return error;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), error);
    return error;
}

DeleteResult deleteDesktopFile(Window1::Pane& pane, qint64 row)
{
    const QString text = pane.list.Cell(row, 0);
    pane.list.setSelected(row, false);
    const std::optional<QString> name = device::checkedDesktopName(text);
    if (!name)
        return DeleteResult::Nothing;
    // A folder is never deleted, and an item gone since the listing is
    // passed over.
    const std::optional<QFileInfo> item = panes::desktopItem(pane.state, *name);
    if (!item || item->isDir())
        return DeleteResult::Nothing;
    const std::error_code error = discardDesktopItem(panes::inFolder(pane.state.pfad, *name));
    if (error) {
        platform::dialogs().message(QStringLiteral(" Error ") + QString::number(error.value()));
        return DeleteResult::Nothing;
    }
    logDeleted(*name);
    return DeleteResult::Deleted;
}

DeleteResult deleteDeviceFile(Window1& w, Window1::Pane& pane, DriveCode drive, qint64 row, DropState* drop)
{
    Module1::DriveIndex& index = Module1::drive(drive);
    const QString text = pane.list.Cell(row, 0);
    const QVector<qint64> matches = device::rowMatches(index, text);
    Module1::protect = false;
    for (const qint64 position : matches)
        Module1::protect = Module1::protect || device::isWriteProtected(index.entries.at(position));

    if (Module1::protect) {
        const QString n = Module1::lineEnd();
        Module1::languageBox(QStringLiteral("Datei ist schreibgeschützt.") + n + QStringLiteral("Löschen nicht möglich ."),
                             QStringLiteral("File protect .") + n + QStringLiteral("Delete not possibly ."));
        return refuse(drop, pane.id, row);
    }
    if (drive == DriveCode::X && Module1::DiskProtekt) {
        // In a drop the floppy is reported once per pane; its later passes
        // delete nothing.
        if (!drop || !drop->floppyReported[paneSlot(pane.id)])
            Module1::languageBox(QStringLiteral("Diskette ist schreibgeschützt ."), QStringLiteral("Disc protect ."));
        if (drop)
            drop->floppyReported[paneSlot(pane.id)] = true;
        return refuse(drop, pane.id, row);
    }
    if (matches.isEmpty()) {
        pane.list.setSelected(row, false);
        return DeleteResult::Nothing;
    }
    const std::optional<QString> name = device::checkedName(device::compactName(text));
    if (!name) {
        pane.list.setSelected(row, false);
        return DeleteResult::Nothing;
    }

    // Nothing is booked for a delete that did not go out.
    if (drop && drop->sendFailed)
        return refuse(drop, pane.id, row);
    Module1::TestSerial1& port = w.TestSerial1;
    if (!device::openWithReport(port)) {
        if (drop)
            drop->sendFailed = true;
        return refuse(drop, pane.id, row);
    }
    pane.list.setSelected(row, false);
    if (!sendDelete(port, *name, drive, kDeviceDeleteTimeMs)) {
        pane.list.setSelected(row, true);
        Module1::languageBox(QStringLiteral("Löschen von ") + *name + QStringLiteral(" nicht ausgeführt ."),
                             *name + QStringLiteral(" was not deleted ."));
        if (drop)
            drop->sendFailed = true;
        return refuse(drop, pane.id, row);
    }

    device::bookFreed(index, matches.last());
    panes::fillInfoList(pane.info, drive, index, panes::InfoListFiller::Delete, pane.id);
    logDeleted(*name);
    for (const DriveCode each : device::kAllDrives) {
        Module1::DriveIndex& other = Module1::drive(each);
        other.empty = other.count <= 0;
    }
    return DeleteResult::Deleted;
}

}  // namespace

bool sendDelete(Module1::TestSerial1& port, const QString& name, DriveCode drive, qint64 finalPauseMs)
{
    Module1::pause(kDeletePauseMs);
    return device::sendLines(port, {{QStringLiteral("DELETE"), kDeletePauseMs},
                                    {name, kDeletePauseMs},
                                    {device::driveLine(drive), finalPauseMs}});
}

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
    return deleteDeviceFile(w, pane, *drive, row, drop);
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
