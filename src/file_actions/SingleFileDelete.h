#pragma once
// The delete of one file: the lowest selected row of a pane, a desktop file
// moved to the desktop's trash (removed where its place has none), or a
// device file deleted with "DELETE" and its drive index,
// info list and empty flags booked from what was sent.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QSet>
#include <QString>

#include <array>

namespace file_actions {

// What one call did.
enum class DeleteResult {
    Nothing,  // no row, the back row, a folder, an entry that is not there: deselected
    Deleted,
    Refused,  // a write-protected file or floppy, or a delete that could not be sent: the row stays selected
};

// What a running trash drop remembers between its passes, so that a refusal
// is reported once and the next pass goes on below the refused row.
struct DropState {
    std::array<QSet<qint64>, 2> passedOver;     // rows by pane, refused for the rest of the drop
    std::array<bool, 2> floppyReported{};       // the write-protected floppy reported, by pane
    bool sendFailed = false;                    // a "DELETE" did not go out: no further one is sent
};

// Deletes the file of the pane's lowest selected row (the rows a drop passed
// over not counted).
DeleteResult deleteLowestSelected(Window1& w, Module1::PaneId id, DropState* drop = nullptr);

// The "DELETE" exchange: 300 ms, "DELETE", 300 ms, the name, 300 ms, the
// drive line, then the caller's final pause. False when a line did not go
// out (the lines after it are not sent).
bool sendDelete(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive, qint64 finalPauseMs);

}  // namespace file_actions
