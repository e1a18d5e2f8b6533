#pragma once
// The steps every kind of transfer shares: desktop paths per edition, the
// log lines, the info rows of a drive, the busy window's opening, the one
// failure path, and the safe write of a desktop file.

#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "transfer/EntryProfile.h"
#include "transfer/Transfer.h"

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

namespace transfer {

// A desktop path: folder + the edition's separator ("/", or "\" in the
// "Win" edition) + name.
QString desktopPath(const QString& folder, const QString& name);
// A desktop copy's path: as desktopPath, or with "/" in every edition when
// the profile joins so.
QString desktopCopyPath(const EntryProfile& profile, const QString& folder, const QString& name);
// A download's path from the drive: as desktopPath, or with "/" in every
// edition when the profile joins so for the drive.
QString downloadPath(const EntryProfile& profile, Module1::DriveCode from, const QString& folder, const QString& name);

// A path as the system resolves it: in the "Win" edition "\" is a separator
// too.
QString resolvedPath(const QString& path);

// Something stands at the path: a file, a folder or a link, even one that
// leads nowhere.
bool itemAt(const QString& path);

// "Transfer von <name> beendet ." / "Transfer of  <name> is finished .",
// with a new time stamp unless the steps keep the last one.
void logFinished(const QString& name, LogSteps steps = {});

// The message that `name` is copied under `copy`, in the form given.
void showCopyMessage(CopyMessage form, const QString& name, const QString& copy);

// The box that holds the transfer of `name` until the floppy drive's motor
// has stopped and the user presses OK; none for FloppyBox::None.
void showFloppyMotorBox(FloppyBox box, const QString& name);

// "Keine Datei zum Übertragen ." / "No file for transferring ."; more
// lines may follow it in the same box.
void showNoFileBox(const QString& moreGerman = {}, const QString& moreEnglish = {});

// The last row of a list (the provisional row, or the row that replaced it)
// goes.
void removeLastRow(PaneList& list);

// The busy window shown with the step "Transfer <name> ....".
void showTransferStep(const QString& name);

// The one failure path: a box naming the file and what went wrong (none
// when `reason` is empty: the port-open report was shown already), and the
// log line "Transfer von <name> fehlgeschlagen ." /
// "Transfer of <name> failed .". The frame then ends the batch.
Outcome failed(const QString& name, const QString& reason);
// The reason when a line or payload did not go out.
QString notSentReason();

// Opens a desktop file for reading. Only a regular file, or a link to one,
// is read: what else stands at the path (a folder, a named pipe, a device)
// is never waited on.
enum class DesktopOpen {
    Opened,
    NotAFile,  // nothing, or not a regular file, at the path
    Failed,    // the system refused the open: its reason set
};
DesktopOpen openDesktopFile(const QString& path, QFile& file, QString* reason);

// Writes a desktop file so that a failed or cut write never leaves a
// truncated file in place and nothing at the path is ever written through:
// the bytes go to a temporary file created anew beside it, which is renamed
// over the path once whole and on the disk. A link at the path is replaced
// as a link; a file replaced keeps its permissions. `fill` writes the
// content (false: a failure, its reason set). Gives the failure's reason,
// nothing on success; after a failure no temporary file is left.
std::optional<QString> writeDesktopFile(const QString& path,
                                        const std::function<bool(QFileDevice& out, QString* reason)>& fill);

}  // namespace transfer
