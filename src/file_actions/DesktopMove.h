#pragma once
// Moving a desktop item to a new name without ever replacing what stands
// there; the desktop rename and the trash share it.

#include <QByteArray>
#include <QString>

namespace file_actions {

// Moves the item `from` of the folder `fromFolder` to `to` in the folder
// `toFolder` (open folders, or AT_FDCWD for a name given whole or from the
// working folder), never replacing an item that stands at `to`. A link goes
// itself, never what it leads to. 0, or the system's error code (EEXIST when
// the new name is taken, ENOENT when the item is not there). Where the file
// system can neither rename without replacing nor give an item a second
// name, the new name is seen free just before a plain rename.
int moveWithoutReplacing(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to);

// The same for two whole paths. Where the disk finds the new name taken
// though no item of the folder is spelled so (it matches names its own way,
// as FAT and exFAT do letter case), the disk alone decides whether that is
// the item itself: the item goes to a free name of its folder, then to the
// new name, and back to its own where that is another item's (EEXIST).
int renameWithoutReplacing(const QString& oldPath, const QString& newPath);

}  // namespace file_actions
