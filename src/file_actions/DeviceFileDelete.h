#pragma once
// The delete of one device file, written once for the context Delete, the
// single-file delete and the trash can: the protect lookup, the refusals,
// the question where there is one, the "DELETE" exchange, the booking, the
// info list and the log line. What the entry points differ in is their
// DeviceDeleteProfile; the routine never asks which one runs it.

#include "file_actions/Wording.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "panes/PaneListing.h"
#include "protocol/DeviceDelete.h"
#include "state/Module1.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace file_actions {

// What one delete did.
enum class DeleteResult {
    Nothing,  // no row, the back row, a folder, an entry that is not there, No to the question
    Deleted,
    Refused,  // a write-protected file or floppy, or a delete that could not be sent: the row stays selected
};

// What a running trash drop remembers between its passes, so that a refusal
// is reported once and the next pass goes on below the refused row.
struct DropState {
    std::array<QSet<qint64>, 2> passedOver;     // rows by pane, refused for the rest of the drop
    std::array<bool, 2> floppyReported{};       // the write-protected floppy reported, by pane
    bool sendFailed = false;                    // a "DELETE" did not go out: no further one is sent

    static int slot(Module1::PaneId id) { return static_cast<int>(id); }
};

// What a "DELETE" that did not go out shows.
enum class SendFailureBox {
    SerialPortError,  // "A serial port error occurred."
    NotDeleted,       // "Löschen von <name> nicht ausgeführt ." / "<name> was not deleted ."
};

// How one entry point deletes a device file.
struct DeviceDeleteProfile {
    Wording refusal;                  // the box of a write-protected file
    std::optional<Wording> question;  // asked first; %1: the dotted name. None: no question
    Wording aborted;                  // the log line after No; %1: the dotted name
    Wording done;                     // the log line after the delete; %1: the compact name
    LogSteps log;                     // the steps of both log lines
    device::DeletePauses pauses;
    device::EmptyFlags emptyFlags = device::EmptyFlags::SetWhenNoneLeft;
    panes::InfoListFiller infoRows = panes::InfoListFiller::Delete;
    SendFailureBox sendFailure = SendFailureBox::SerialPortError;
    // The busy window "Lösche <name> ...." from the send on, filled once it
    // went out; after the log line the panes rebuilt, 100 ms, the window
    // closed.
    bool busyWindow = false;
    bool relistRows = false;    // the pane's rows listed anew from the index after the booking
    bool rowSelection = false;  // the row deselected when passed over or sent, selected again when the send failed
};

// The delete texts more than one entry point shows.
inline constexpr Wording kDeleteRefusalProtect{"Datei ist schreibgeschützt.\nLöschen nicht möglich .",
                                               "File protect .\nDelete not possibly ."};
inline constexpr Wording kDeleteDoneSuccessful{"Löschen von %1 beendet .", "%1 deleting was successful ."};

// The single-file delete and the trash can: no question, every drive's empty
// flag recounted, the row's selection following the outcome.
inline constexpr DeviceDeleteProfile kSingleFileDelete{
    .refusal = kDeleteRefusalProtect,
    .question = std::nullopt,
    .aborted = {"", ""},
    .done = kDeleteDoneSuccessful,
    .log = {},
    .pauses = device::fileDeletePauses(3000),
    .emptyFlags = device::EmptyFlags::RecountEveryDrive,
    .infoRows = panes::InfoListFiller::Delete,
    .sendFailure = SendFailureBox::NotDeleted,
    .busyWindow = false,
    .relistRows = false,
    .rowSelection = true,
};

// The busy step of a delete: "Lösche <item> ...." / "Delete <item> ....".
QString deleteStepText(const QString& item);

// Deletes the file of the pane's row on the drive the pane shows. A drop
// passes its state, so that a refusal is reported once and the refused row
// passed over for the rest of the drop.
DeleteResult deleteDeviceFile(Window1& w, Module1::PaneId id, Module1::DriveCode drive, qint64 row,
                              const DeviceDeleteProfile& profile, DropState* drop = nullptr);

}  // namespace file_actions
