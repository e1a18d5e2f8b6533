// The pane rebuild: both panes from the model, target pane first.

#include "main_window/Pictures.h"
#include "main_window/Window1.h"

#include "device/DriveIndex.h"
#include "panes/PaneListing.h"

#include <optional>

using Module1::DriveCode;
using Module1::PaneId;

namespace {

// How the rebuild lists a desktop folder: folders are tested against the
// filter like files, the rows are sorted under the back row.
constexpr panes::DesktopListing kRebuildListing{false, panes::FilterTest::Contains, true};

// One pane, chosen by its drive code alone. A pane whose folder path names
// no folder ends up empty; the other pane is rebuilt all the same.
void rebuildPane(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    if (const std::optional<DriveCode> drive = device::driveFromCodeText(p.state.laufwerk)) {
        Module1::DriveIndex& index = Module1::drive(*drive);
        panes::fillDeviceList(p.list, index, p.state.extention, panes::EmptyDrive::LeaveList);
        panes::fillInfoList(p.info, *drive, index, panes::InfoListFiller::PaneRebuild, id);
    } else if (Module1::same(p.state.laufwerk, panes::kDesktopCode)) {
        panes::listDesktopFolder(p.list, p.state, kRebuildListing);
    }
}

}  // namespace

void Window1::DoAktS1_S2_X()
{
    rebuildPane(*this, PaneId::Ziel);
    rebuildPane(*this, PaneId::Quelle);
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        Pane p = pane(id);
        p.arrow.setImage(p.arrowPicture());
    }
}
