// The transfers' entry points on the main window.

#include "main_window/Window1.h"
#include "transfer/EntryProfile.h"
#include "transfer/Transfer.h"

using Module1::PaneId;

// Quelle's pane goes first and Ziel's second, with kDropOnTarget.
void Window1::ListboxZiel_DropObject(DragItem& obj, qint64)
{
    transfer::runDrop(*this, {pane(PaneId::Quelle), pane(PaneId::Ziel)}, obj, transfer::kDropOnTarget);
}

// The mirror handler: the pair is swapped and kDropOnSource is passed.
void Window1::ListboxQuelle_DropObject(DragItem& obj, qint64)
{
    transfer::runDrop(*this, {pane(PaneId::Ziel), pane(PaneId::Quelle)}, obj, transfer::kDropOnSource);
}
