// The pane lists' keys: the copy key copies the pressed list's selected rows
// into the other pane, and every key then selects the first row that begins
// with it. One routine serves both lists; what differs stands in a table.

#include "main_window/Controls.h"
#include "main_window/Window1.h"
#include "panes/BrowsingFocus.h"
#include "transfer/EntryProfile.h"
#include "transfer/Transfer.h"

#include <QScopedValueRollback>

using Module1::PaneId;

namespace {

struct PaneKeys {
    PaneId pressed;
    void (Window1::*copy)();  // the copy into the other pane
    bool wholeKeyText;        // rows are matched against the whole key text, else its first character
};

constexpr PaneKeys kPaneKeys[] = {
    {PaneId::Quelle, &Window1::DoDropToZiel, true},
    {PaneId::Ziel, &Window1::DoDropToQuelle, false},
};

const PaneKeys& paneKeysOf(PaneId id)
{
    return kPaneKeys[id == PaneId::Quelle ? 0 : 1];
}

// A key that reaches a list while a copy runs (a key held through a box
// repeats) starts nothing and is taken.
bool copyRunning = false;

// Every row deselected, then the first row whose first character equals the
// probe (letter case ignored) shown at the top and selected.
void typeAhead(PaneList& list, const QString& probe)
{
    list.deselectFrom(0);
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (Module1::same(list.Cell(row, 0).left(1), probe)) {
            list.setScrollPosition(row);
            list.setSelected(row, true);
            return;
        }
    }
}

bool paneListKeyDown(Window1& w, PaneId id, const QString& key)
{
    if (copyRunning)
        return true;
    const PaneKeys& keys = paneKeysOf(id);
    if (key.left(1) == keyText(panes::copyKeyOf(id), {})) {
        const QScopedValueRollback running(copyRunning, true);
        const Window1::Pane destination = w.otherPane(id);
        destination.arrow.setImage(destination.arrowPictureRunning());
        (w.*keys.copy)();
        destination.arrow.setImage(destination.arrowPicture());
    }
    typeAhead(w.pane(id).list, keys.wholeKeyText ? key : key.left(1));
    return false;
}

}  // namespace

bool Window1::ListboxQuelle_KeyDown(const QString& key) { return paneListKeyDown(*this, PaneId::Quelle, key); }
bool Window1::ListboxZiel_KeyDown(const QString& key) { return paneListKeyDown(*this, PaneId::Ziel, key); }

void Window1::DoDropToZiel()
{
    transfer::runKeyCopy(*this, {pane(PaneId::Quelle), pane(PaneId::Ziel)}, transfer::kKeyToTarget);
}

void Window1::DoDropToQuelle()
{
    transfer::runKeyCopy(*this, {pane(PaneId::Ziel), pane(PaneId::Quelle)}, transfer::kKeyToSource);
}
