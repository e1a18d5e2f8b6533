#pragma once
// The pane rebuild: both panes listed anew from the drive indexes and the
// desktop folders, target pane first, then the arrow pictures at rest. The
// main window and the two editor windows rebuild alike but for the points
// their profiles hold.

#include "panes/PaneListing.h"

class Window1;

namespace panes {

struct RebuildProfile {
    DeviceListing device;
    DesktopListing desktop;
    InfoListFiller infoList;
};

// The main window's own rebuild (Window1::DoAktS1_S2_X).
extern const RebuildProfile kMainRebuild;

void rebuildPanes(Window1& w, const RebuildProfile& profile);

// The editor windows' rebuild of the main window's panes: device rows by the
// exact extension, without the back row; desktop folders in their own order;
// the protect row worded by the window.
enum class EditorWindow { TextEditor, SaveAs };
void editorPaneRebuild(EditorWindow window);

}  // namespace panes
