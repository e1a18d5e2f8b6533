#pragma once
// The in-place rename: the context menus' Rename opens a file's row for
// editing and marks the rename as pending; the keypad Enter in that row
// (or Return, outside the "Win" edition) commits the typed name. On the desktop disk the file itself is renamed;
// on a device drive the name is brought into the device's 8.3 form, the
// drive index entry rewritten and the device told with "RENAME". One
// routine serves both panes and all drives.

#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QString>
#include <QVector>

#include <optional>

namespace panes {

// --- The start ---

// Starts a rename of the row, whose old name (a whole device directory
// entry, or a desktop file's name) is given: RemoveNameAlt set, the row's
// cell opened for editing, Remove = 1. Nothing while a rename is pending:
// false.
bool startRename(Window1& w, Module1::PaneId id, qint64 row, const QString& oldName);

// --- The commit ---

// The cell key handler of both pane lists: commits a pending rename when
// the key is a commit key (the keypad Enter; Return too outside the "Win"
// edition) or a commit key is down. Always false: the key goes on to the
// cell editor (unless the commit closed it).
bool renameCellKey(Window1& w, Module1::PaneId id, qint64 row, const QString& key);

// --- The device name rules ---

enum class RenameRefusal {
    TooLong,     // "." after position 9, over 12 characters, extension over 3
    NotAllowed,  // a control character, "/", "\", ",", or the lone "." or ".."
};
// A typed name brought into device form: the rename new name ("GAME.") and
// its 12-character name field ("GAME    .   "), or the refusal (the field
// then empty, the name as far as the rules got).
struct DeviceRenameName {
    QString name;
    QString field;
    std::optional<RenameRefusal> refusal;
};
// The typed text to the rename new name: a "." appended when there is
// none, the dot position tested with the blanks still in, the blanks
// removed, a to z made upper case, the length and the extension tested,
// then the characters.
DeviceRenameName deviceRenameName(const QString& typed);

// The entry after the rename: the new name field followed by the old
// entry's tail, from its first "," on, or when it has none from its
// character 13 on.
QString renamedEntry(const QString& oldEntry, const QString& field);

// Rewrites every entry of the drive equal to the old entry (those equal
// exactly, else those equal with letter case ignored) into
// renamedEntry(oldEntry, field); gives their positions.
QVector<qint64> rewriteEntries(Module1::DriveIndex& index, const QString& oldEntry, const QString& field);

// True when an entry of the drive other than the renamed ones (those
// rewriteEntries rewrites) already lists the name (letter case ignored).
bool nameTakenOnDrive(const Module1::DriveIndex& index, const QString& oldEntry, const QString& name);

// --- The desktop ---

// The old item's path: the folder, "/" and the name, or under the "Win"
// edition "\" and the name; empty in any other edition.
QString desktopRenamePath(const QString& folder, const QString& name);

}  // namespace panes
