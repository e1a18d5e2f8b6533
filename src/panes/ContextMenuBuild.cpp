#include "panes/ContextMenuBuild.h"

#include "panes/BrowsingRows.h"
#include "state/Language.h"

#include <QMenu>

namespace panes {

namespace {

struct Caption {
    const char* german;  // UTF-8
    const char* english;
    bool onDesktop;      // also offered on "Intern HD"
};

constexpr Caption kCaptions[] = {
    {"Info", "Info", false},
    {"Löschen", "Delete", true},
    {"Umbenennen", "Rename", true},
    {"Drucken", "Print", false},
    {"Schreibschutz", "protect", false},
    {"Öffnen ASCII", "Open ASCII", false},
    {"Öffnen HEX", "Open HEX", false},
};

// On "Intern HD" the entries need a selected row below the back row and
// the back row itself not selected.
bool desktopEntriesOffered(const PaneList& list)
{
    if (list.Selected(0))
        return false;
    for (qint64 row = 1; row < list.ListCount(); ++row) {
        if (list.Selected(row))
            return true;
    }
    return false;
}

}  // namespace

QStringList contextMenuCaptions(Window1& window, Module1::PaneId id)
{
    Window1::Pane pane = window.pane(id);
    const bool desktop = showsDesktop(pane);
    if (desktop && !desktopEntriesOffered(pane.list))
        return {};
    QStringList captions;
    for (const Caption& c : kCaptions) {
        if (desktop && !c.onDesktop)
            continue;
        // A language other than "ger" and "eng" offers nothing.
        if (const auto caption = Module1::chosenText(QString::fromUtf8(c.german), QString::fromUtf8(c.english)))
            captions.append(*caption);
    }
    return captions;
}

bool buildContextMenu(Window1& window, Module1::PaneId id, QMenu& base)
{
    for (const QString& caption : contextMenuCaptions(window, id))
        base.addAction(caption);
    return true;
}

}  // namespace panes
