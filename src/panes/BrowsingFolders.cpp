#include "panes/BrowsingFolders.h"

#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"

namespace panes {

namespace {

// The folder navigation lists every folder and the files whose names end
// with the filter, all sorted together under the back row.
constexpr DesktopListing kFolderWalk{true, FilterTest::EndsWith, true};

// The folder a double click on a row leads to: up one folder from the back
// row, into a folder row's folder; a file row leaves the path as it is.
QString folderAfter(const Module1::PaneState& pane, const QString& rowText)
{
    if (isBackRow(rowText))
        return folderAbove(pane.pfad);
    const std::optional<QFileInfo> item = desktopItem(pane, rowText);
    if (item && item->isDir())
        return inFolder(pane.pfad, rowText);
    return pane.pfad;
}

}  // namespace

QString folderAbove(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 1)
        return path.left(slash);
#ifdef Q_OS_LINUX
    // Here the walk goes on up to the root, and stays there.
    if (slash == 0)
        return QStringLiteral("/");
#endif
    return path;
}

void doubleClickPaneList(Window1& window, Module1::PaneId id)
{
    Window1::Pane pane = window.pane(id);
    // A double click on nothing, below the rows, does nothing.
    const qint64 row = rowUnderPointer(pane.list);
    if (row < 0 || !Module1::same(pane.state.laufwerk, QStringLiteral("mac")))
        return;
    pane.state.pfad = folderAfter(pane.state, pane.list.Cell(row, 0));
    listDesktopFolder(pane.list, pane.state, kFolderWalk);
}

}  // namespace panes
