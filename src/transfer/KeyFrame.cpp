// The frame of a copy by key: the selection guards, the items gathered from
// the origin's selected rows, the loop over them without a tail, and the end
// of the batch.

#include "panes/BrowsingRows.h"
#include "state/Language.h"
#include "transfer/EntryProfile.h"
#include "transfer/FrameSteps.h"
#include "transfer/Transfer.h"

namespace transfer {

namespace {

bool anySelected(const PaneList& list)
{
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row))
            return true;
    }
    return false;
}

// The texts of the selected rows in row order; the back row, row 0, is
// never an item (a file of that name further down is one).
QStringList selectedItems(const PaneList& list)
{
    QStringList items;
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        const QString text = list.Cell(row, 0);
        if (list.Selected(row) && !(row == 0 && panes::isBackRow(text)))
            items << text;
    }
    return items;
}

}  // namespace

void runKeyCopy(Window1& w, const Roles& roles, const EntryProfile& profile)
{
    PaneList& origin = roles.origin.list;
    PaneList& destination = roles.destination.list;
    if (anySelected(destination) || !anySelected(origin))
        return;

    // All items are taken before the first is worked: what the transfers do
    // to the lists changes none of them.
    const QStringList items = selectedItems(origin);
    if (items.isEmpty()) {
        origin.setSelected(0, false);
        destination.setSelected(0, false);
        return;
    }
    if (profile.maxItems > 0 && items.size() > profile.maxItems) {
        const QString most = QString::number(profile.maxItems);
        Module1::languageBox(QStringLiteral("Zu viele Dateien ausgewählt. Höchstens ") + most +
                                 QStringLiteral(" auf einmal ."),
                             QStringLiteral("Too many files selected. At most ") + most +
                                 QStringLiteral(" at a time ."));
        return;
    }

    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        destination.AddRow(items.at(i));
        switch (runItem(w, roles, items.at(i), profile)) {
        case Outcome::Next: break;
        case Outcome::Stop: return;
        case Outcome::Failed: endFailed(w); return;
        }
    }
    endBatch(w, roles, profile);
}

}  // namespace transfer
