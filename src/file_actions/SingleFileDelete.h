#pragma once
// The delete of one file: the lowest selected row of a pane, a desktop file
// moved to the desktop's trash (removed where its place has none), or a
// device file deleted with "DELETE" and its drive index,
// info list and empty flags booked from what was sent.

#include "file_actions/DeviceFileDelete.h"
#include "main_window/Window1.h"
#include "state/Module1.h"


namespace file_actions {

// Deletes the file of the pane's lowest selected row (the rows a drop passed
// over not counted).
DeleteResult deleteLowestSelected(Window1& w, Module1::PaneId id, DropState* drop = nullptr);

}  // namespace file_actions
