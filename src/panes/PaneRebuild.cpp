// The pane rebuild: both panes from the model, target pane first.

#include "panes/PaneRebuild.h"

#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "protocol/DriveIndex.h"

#include <optional>

using Module1::DriveCode;
using Module1::PaneId;

namespace panes {

namespace {

// One pane, chosen by its drive code alone. A pane whose folder path names
// no folder ends up empty; the other pane is rebuilt all the same.
void rebuildPane(Window1& w, PaneId id, const RebuildProfile& profile)
{
    Window1::Pane p = w.pane(id);
    if (const std::optional<DriveCode> drive = device::driveFromCodeText(p.state.laufwerk)) {
        Module1::DriveIndex& index = Module1::drive(*drive);
        fillDeviceList(p.list, index, p.state.extention, profile.device);
        fillInfoList(p.info, *drive, index, profile.infoList, id);
    } else if (Module1::same(p.state.laufwerk, kDesktopCode)) {
        listDesktopFolder(p.list, p.state, profile.desktop);
    }
}

// The editor windows list a device drive's rows by the exact extension and
// without the back row, and a desktop folder in its own order.
RebuildProfile editorProfile(InfoListFiller infoList)
{
    return {{EmptyDrive::LeaveList, EntryTest::ExtensionField, false}, {true, FilterTest::EndsWith, false}, infoList};
}

}  // namespace

// The main rebuild tests desktop folders against the filter like files and
// sorts the rows under the back row.
const RebuildProfile kMainRebuild{{EmptyDrive::LeaveList, EntryTest::Contains, true},
                                  {false, FilterTest::Contains, true},
                                  InfoListFiller::PaneRebuild};

void rebuildPanes(Window1& w, const RebuildProfile& profile)
{
    rebuildPane(w, PaneId::Ziel, profile);
    rebuildPane(w, PaneId::Quelle, profile);
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        Window1::Pane p = w.pane(id);
        p.arrow.setImage(p.arrowPicture());
    }
}

void editorPaneRebuild(EditorWindow window)
{
    rebuildPanes(instance<Window1>(),
                 editorProfile(window == EditorWindow::TextEditor ? InfoListFiller::TextEditor : InfoListFiller::SaveAs));
}

}  // namespace panes

void Window1::DoAktS1_S2_X()
{
    panes::rebuildPanes(*this, panes::kMainRebuild);
}
