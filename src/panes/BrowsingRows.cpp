/*
 * Answers the questions the pane browsing handlers ask about a pane: whether its drive popup shows
 * the desktop disks or a device drive, which list row lies under a point or the pointer, and how
 * big a desktop item is. desktopFileSize builds on desktopItem, which builds on desktopPath, which
 * joins the pane folder and the row text through inFolder. It also redraws a device pane from its
 * index, re-sorts a list under its back row and adds sizes without overflowing.
 */
#include "panes/BrowsingRows.h"

#include "protocol/DriveIndex.h"

#include <QCursor>

#include <algorithm>
#include <limits>

namespace panes {

namespace {

// The positions 1 to count the index really holds.
qint64 entryCount(const Module1::DriveIndex& index)
{
    // Position 0 holds no entry, so the usable top is the shorter vector's size minus one; entries
    // of size 5 and sizes of size 4 give 3.
    const qint64 held = std::min(index.entries.size(), index.sizes.size()) - 1;
    // A count of 7 with 3 held gives 3; a negative count, or empty vectors, gives 0.
    return std::clamp<qint64>(index.count, 0, std::max<qint64>(held, 0));
}

}  // namespace

bool showsDesktop(Window1::Pane& pane)
{
    return Module1::same(pane.drive.Text(), kInternHd);
}

std::optional<Module1::DriveCode> shownDrive(Window1::Pane& pane)
{
    return device::driveFromPopupText(pane.drive.Text());
}

void listNameFields(PaneList& list, const Module1::DriveIndex& index)
{
    list.DeleteAllRows();
    const qint64 count = entryCount(index);
    for (qint64 i = 1; i <= count; ++i)
        list.AddRow(device::nameField(index.entries.at(i)));
}

QString inFolder(const QString& folder, const QString& name)
{
    // "/" and "a" give "/a"; "/home" and "a" give "/home/a".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

std::optional<QString> desktopPath(const Module1::PaneState& pane, const QString& rowText)
{
    // The "Mac" edition resolves a shell path, the "Win" edition a native
    // one; on this system both are the path as it stands.
    if (!Module1::same(Module1::OSystem, QStringLiteral("mac")) && !Module1::isWindowsEdition())
        return std::nullopt;
    return inFolder(pane.pfad, rowText);
}

std::optional<QFileInfo> desktopItem(const Module1::PaneState& pane, const QString& rowText)
{
    const std::optional<QString> path = desktopPath(pane, rowText);
    if (!path)
        return std::nullopt;
    QFileInfo item(*path);
    if (!item.exists())
        return std::nullopt;
    return item;
}

std::optional<qint64> desktopFileSize(const Module1::PaneState& pane, const QString& rowText)
{
    const std::optional<QFileInfo> item = desktopItem(pane, rowText);
    // A folder has no length here, so it yields nothing just as a missing item does.
    if (!item || item->isDir())
        return std::nullopt;
    return item->size();
}

qint64 rowAt(const PaneList& list, QPoint viewportPoint)
{
    const QModelIndex index = list.indexAt(viewportPoint);
    return index.isValid() ? index.row() : -1;
}

qint64 rowUnderPointer(const PaneList& list)
{
    // indexAt works in viewport coordinates, so the global pointer position is mapped into the
    // viewport first.
    return rowAt(list, list.viewport()->mapFromGlobal(QCursor::pos()));
}

void sortUnderBackRow(PaneList& list)
{
    list.Sort();
    // The back row is inserted after Sort so that it stays first and is never sorted in among the
    // names.
    list.InsertRow(0, kBackRow);
}

qint64 addSizes(qint64 a, qint64 b)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    // With a at the largest value less 1 and b of 5, the sum is held at the largest value.
    if (b > 0 && a > most - b)
        return most;
    // The same guard works downward: a negative b that would pass the smallest value gives the
    // smallest value.
    if (b < 0 && a < least - b)
        return least;
    return a + b;
}

}  // namespace panes
