#pragma once
// A copy by arrow key on the bench of the drop tests (EntryPointBench.h):
// the right arrow copies from the source pane into the target pane, as the
// bench's drop on the target pane does, the left arrow the other way round.
// The rows named are selected in the origin list and the copy key is pressed
// there, with the transcript recording.

#include "EntryPointBench.h"

#include "main_window/Controls.h"
#include "panes/BrowsingFocus.h"

namespace entry_point_testing {

enum class Key { Right, Left };

inline const char* nameOf(Key key)
{
    return key == Key::Right ? "right arrow" : "left arrow";
}

// The bench's roles for the key: the origin is the list the key is pressed in.
inline Drop rolesOf(Key key)
{
    return key == Key::Right ? Drop::OnTarget : Drop::OnSource;
}

inline void pressCopyKey(RoleDrop& f, const QStringList& rows)
{
    PaneList& origin = f.pane(f.origin).list;
    for (qint64 row = 0; row < origin.ListCount(); ++row)
        origin.setSelected(row, rows.contains(origin.Cell(row, 0)));
    const QString key = keyText(panes::copyKeyOf(f.origin), {});
    f.startRecording();
    if (f.origin == PaneId::Quelle)
        f.w->ListboxQuelle_KeyDown(key);
    else
        f.w->ListboxZiel_KeyDown(key);
    f.stopRecording();
}

}  // namespace entry_point_testing
