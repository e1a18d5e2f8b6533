/*
 * Renames a pane row in place through the list's cell editor. startRename stores the old row text
 * in RemoveNameAlt, opens the editor and sets Remove to 1. renameCellKey reacts only to a commit
 * key and sends the commit to the desktop or device path, chosen by the pane's drive popup. On the
 * desktop, the item is renamed on the file system without replacing another item. On a device,
 * deviceRenameName checks the typed name and turns it into a name field, other entries are checked
 * for the same name, and the index is rewritten before the command goes out over the port and
 * restored if it did not go out. Each path ends with Remove at 0 and the rows redrawn.
 */
#include "panes/Rename.h"

#include "file_actions/DesktopMove.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "panes/BrowsingRows.h"
#include "platform/Services.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DeviceDelete.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "protocol/PortOwner.h"
#include "state/Language.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <filesystem>
#include <system_error>

namespace panes {

namespace {

using Module1::DriveCode;
using Module1::PaneId;

// What the three device drives differ in.
struct DriveRename {
    DriveCode drive;
    qint64 pauseBeforeNewNameMs;  // after the drive line
    bool protectedDiskRefuses;    // a write-protected disk refuses every commit, pending or not
};

// renameCellKey picks the row by casting the DriveCode to int, so the rows must stay in the order
// of the codes' values.
constexpr DriveRename kDriveRenames[] = {
    {DriveCode::S1, 300, false},
    {DriveCode::S2, 300, false},
    {DriveCode::X, 3000, true},
};

constexpr qint64 kRenameLinePauseMs = 300;
constexpr qint64 kRenameEndPauseMs = 100;
// The dot may stand at most at character 9 (8 name characters), the whole name may be at most 12
// characters, and the extension at most 3.
constexpr qsizetype kMaxDotPosition = 9;
constexpr qsizetype kMaxNameLength = 12;
constexpr qsizetype kMaxExtensionLength = 3;

// A key that commits a rename, its key text, and whether the "Win" edition
// takes it. Keyboards without a keypad (most Linux laptops) have no keypad
// Enter, so the Unix-family edition takes Return as well.
struct CommitKey {
    Qt::Key key;
    QChar text;
    bool windowsEdition;
};

// Enter is accepted when its key text is character 3, and Return when it is character 13.
constexpr CommitKey kCommitKeys[] = {
    {Qt::Key_Enter, QChar(3), true},
    {Qt::Key_Return, QChar(13), false},
};

// A commit key of the edition: the key of the event, or down while any key
// of the cell comes.
bool commitKey(const QString& key)
{
    const bool windows = Module1::isWindowsEdition();
    return std::any_of(std::begin(kCommitKeys), std::end(kCommitKeys), [&](const CommitKey& c) {
        // The "Win" edition accepts only Enter; the other editions accept both keys. A key that is
        // held down counts even when the event's text differs.
        return (c.windowsEdition || !windows) && (key == QString(c.text) || platform::keyboard().isKeyDown(c.key));
    });
}

// --- Desktop ---

void logDesktopRename(const QString& newName)
{
    writeLogLine(QStringLiteral("Dateiname in ") + newName + QStringLiteral(" geändert ."),
                 QStringLiteral("New Name ") + newName + QStringLiteral(" was changed ."), {.redraw = false});
}

void showErrorCode(int code)
{
    platform::dialogs().message(QStringLiteral(" Error ") + QString::number(code));
}

// Gives the desktop item named by RemoveNameAlt the typed name. A folder
// keeps its name; the typed name must be one item name of the folder.
void renameDesktopItem(const Module1::PaneState& pane, const QString& typed)
{
    // The old path is built from RemoveNameAlt, the row text stored by startRename.
    const QString oldPath = desktopRenamePath(pane.pfad, Module1::RemoveNameAlt);
    std::error_code error;
    // symlink_status does not follow a link, so a link that leads nowhere still counts as
    // existing. An empty path, a status error or a missing item shows ENOENT.
    const auto status = std::filesystem::symlink_status(QFile::encodeName(oldPath).toStdString(), error);
    if (oldPath.isEmpty() || error || !std::filesystem::exists(status)) {
        showErrorCode(ENOENT);
        return;
    }
    // A folder returns here without a message and without a log line.
    if (QFileInfo(oldPath).isDir())
        return;
    if (typed.isEmpty()) {
        device::refuseName(typed);
        return;
    }
    const std::optional<QString> newName = device::checkedDesktopName(typed);
    if (!newName)
        return;
    // When the checked name equals the old one, no file system call is made, but the rename is
    // still logged.
    if (*newName != Module1::RemoveNameAlt) {
        if (const int code = file_actions::renameWithoutReplacing(oldPath, desktopRenamePath(pane.pfad, *newName)); code > 0) {
            showErrorCode(code);
            return;
        }
    }
    logDesktopRename(*newName);
}

void commitOnDesktop(Window1& w, Window1::Pane& pane, qint64 row)
{
    // Only a rename opened by startRename is applied; either way, the pending state is cleared and
    // both panes are rebuilt.
    if (w.Remove == 1) {
        const QString typed = pane.list.Cell(row, 0);
        pane.list.CloseCellEditor();
        renameDesktopItem(pane.state, typed);
    }
    w.Remove = 0;
    w.DoAktS1_S2_X();
}

// --- Device ---

// A refused commit: the drive's rows redrawn from its index, no rename pending.
void endRefused(Window1& w, Window1::Pane& pane, const Module1::DriveIndex& index)
{
    listNameFields(pane.list, index);
    w.Remove = 0;
}

// The rename exchange: nothing is read, its pauses pace the device. False
// when a line did not go out.
device::CommandSent sendRename(Module1::TestSerial1& port, const DriveRename& drive, const QString& oldName,
                               const QString& newName)
{
    return device::sendRename(port, oldName, drive.drive, newName,
                              {.line = kRenameLinePauseMs, .beforeNewName = drive.pauseBeforeNewNameMs});
}

void commitOnDevice(Window1& w, Window1::Pane& pane, const DriveRename& drive, qint64 row)
{
    Module1::DriveIndex& index = Module1::drive(drive.drive);
    // A write-protected floppy refuses before Remove is checked, so a commit key refuses even when
    // no rename is pending.
    if (drive.protectedDiskRefuses && Module1::DiskProtekt) {
        pane.list.CloseCellEditor();
        device::showFloppyProtected();
        endRefused(w, pane, index);
        return;
    }
    if (w.Remove != 1)
        return;

    const QString typed = pane.list.Cell(row, 0);
    pane.list.CloseCellEditor();
    const DeviceRenameName renamed = deviceRenameName(typed);
    if (renamed.refusal == RenameRefusal::TooLong) {
        Module1::languageBox(QStringLiteral("Name hat mehr als 12 Zeichen ."),
                             QStringLiteral("Name are longer than 12 characters."));
        endRefused(w, pane, index);
        return;
    }
    if (renamed.refusal == RenameRefusal::NotAllowed) {
        device::refuseName(renamed.name);
        endRefused(w, pane, index);
        return;
    }
    const QString oldEntry = Module1::RemoveNameAlt;
    // The old name is the name field of RemoveNameAlt with its spaces removed, passed through the
    // device name check.
    const std::optional<QString> oldName = device::checkedName(device::spacelessName(device::nameField(oldEntry)));
    if (!oldName) {
        endRefused(w, pane, index);
        return;
    }
    // The entries being renamed are skipped, so giving a file its own name is not refused as a
    // duplicate.
    if (nameTakenOnDrive(index, oldEntry, renamed.name)) {
        Module1::languageBox(QStringLiteral("Datei schon vorhanden ."), QStringLiteral("File already exists "));
        endRefused(w, pane, index);
        return;
    }
    w.RemoveNameNeu = renamed.field;

    // Nothing is booked for a rename that cannot go out.
    Module1::TestSerial1& port = w.TestSerial1;
    // When the port is not ready, the index is left unchanged and both panes are rebuilt.
    if (!device::mainReady(port)) {
        w.Remove = 0;
        w.DoAktS1_S2_X();
        return;
    }
    // The entries are copied so they can be restored if the rename does not go out.
    const QVector<QString> before = index.entries;
    // The index and rows show the new name before the send, so the pane already shows it while the
    // busy window is up.
    rewriteEntries(index, oldEntry, w.RemoveNameNeu);
    listNameFields(pane.list, index);

    WindowBusy& busy = device::showStep(QStringLiteral("Working ") + renamed.name + QStringLiteral(" ...."),
                                        busy_bar::plainStartFill());
    if (const device::CommandSent sent = sendRename(port, drive, *oldName, renamed.name);
        sent != device::CommandSent::Sent) {
        // Only the entries are restored; RemoveNameNeu keeps the new field.
        index.entries = before;
        busy.close();
        device::showNotSent(sent, [&] { device::showOpenFailure(port.LastErrorCode()); });
        w.Remove = 0;
        w.DoAktS1_S2_X();
        return;
    }
    busy.setBar(busy_bar::completionFill());
    device::reportStep();
    writeLogLine(QStringLiteral("File ") + *oldName + QStringLiteral(" in ") + renamed.name + QStringLiteral(" umbenannt ."),
                 QStringLiteral("File ") + *oldName + QStringLiteral(" was renamed in ") + renamed.name,
                 {.redraw = false});
    w.Remove = 0;
    // The panes are rebuilt before the final pause and before the busy window closes.
    w.DoAktS1_S2_X();
    platform::pause(kRenameEndPauseMs);
    busy.close();
}

}  // namespace

bool startRename(Window1& w, PaneId id, qint64 row, const QString& oldName)
{
    // A second rename cannot start while one is pending.
    if (w.Remove != 0)
        return false;
    Module1::RemoveNameAlt = oldName;
    w.pane(id).list.EditCell(row, 0);
    w.Remove = 1;
    return true;
}

bool renameCellKey(Window1& w, PaneId id, qint64 row, const QString& key)
{
    if (!commitKey(key))
        return false;
    Window1::Pane pane = w.pane(id);
    if (showsDesktop(pane)) {
        commitOnDesktop(w, pane, row);
        // Every path returns false, whether or not a commit happened.
        return false;
    }
    if (const std::optional<DriveCode> shown = shownDrive(pane))
        commitOnDevice(w, pane, kDriveRenames[static_cast<int>(*shown)], row);
    return false;
}

DeviceRenameName deviceRenameName(const QString& typed)
{
    DeviceRenameName out;
    QString name = typed;
    // A name without a dot gets one: "PROG" becomes "PROG.".
    if (!name.contains(QLatin1Char('.')))
        name += QLatin1Char('.');
    // The dot's position is taken before blanks are removed: in "ABCDEFGHI.B" the dot is character
    // 10, which is past 9, so the name is TooLong.
    const bool dotTooLate = name.indexOf(QLatin1Char('.')) + 1 > kMaxDotPosition;
    name.remove(QLatin1Char(' '));
    name = device::upperCaseName(name);
    out.name = name;
    // The extension is counted after the first dot: "A.BASX" gives 6 − 1 − 1 = 4, which is more
    // than 3, so the name is TooLong.
    const qsizetype extension = name.size() - name.indexOf(QLatin1Char('.')) - 1;
    if (dotTooLate || name.size() > kMaxNameLength || extension > kMaxExtensionLength) {
        out.refusal = RenameRefusal::TooLong;
        return out;
    }
    // A "," would make the entry read as write-protected (",P") or dated.
    if (!device::isSafeName(name) || name.contains(QLatin1Char(','))) {
        out.refusal = RenameRefusal::NotAllowed;
        return out;
    }
    out.field = device::paddedNameField(name);
    return out;
}

QString renamedEntry(const QString& oldEntry, const QString& field)
{
    const qsizetype comma = oldEntry.indexOf(QLatin1Char(','));
    // The old tail from its first comma is kept, so "PROG    .BAS,P" keeps ",P". Without a comma,
    // everything past the name field is kept.
    return field + (comma >= 0 ? oldEntry.mid(comma) : oldEntry.mid(device::kNameFieldLength));
}

QVector<qint64> rewriteEntries(Module1::DriveIndex& index, const QString& oldEntry, const QString& field)
{
    const QVector<qint64> positions = device::wholeEntryMatches(index, oldEntry);
    for (const qint64 p : positions)
        index.entries[p] = renamedEntry(oldEntry, field);
    return positions;
}

bool nameTakenOnDrive(const Module1::DriveIndex& index, const QString& oldEntry, const QString& name)
{
    const QVector<qint64> renamed = device::wholeEntryMatches(index, oldEntry);
    // The count is limited to the positions the entries vector holds.
    const qint64 count = std::min<qint64>(index.count, index.entries.size() - 1);
    for (qint64 i = 1; i <= count; ++i) {
        const QString& entry = index.entries.at(i);
        if (renamed.contains(i))
            continue;
        if (Module1::same(device::compactName(device::nameField(entry)), name))
            return true;
    }
    return false;
}

QString desktopRenamePath(const QString& folder, const QString& name)
{
    // The "Win" edition joins with a backslash, adding none after a folder that already ends in
    // one, such as "C:\".
    if (Module1::isWindowsEdition()) {
        const QChar backslash = QLatin1Char('\\');
        return folder.endsWith(backslash) ? folder + name : folder + backslash + name;
    }
    if (Module1::same(Module1::OSystem, QStringLiteral("mac")))
        return inFolder(folder, name);
    // Any other edition gives an empty path, which renameDesktopItem reports as ENOENT.
    return {};
}

}  // namespace panes
