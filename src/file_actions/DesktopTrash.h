#pragma once
// The desktop's trash: a deleted desktop item goes into the files folder of
// a trash, so that the delete can be undone, or it is removed for good; it
// is never left anywhere else.

#include <QString>

#include <system_error>

namespace file_actions {

// A move of an item into a trash: true when it moved the item, with the
// place it reports for it in `pathInTrash`.
using TrashMove = bool (*)(const QString& path, QString* pathInTrash);

// The system's trash move (Qt's).
bool systemTrashMove(const QString& path, QString* pathInTrash);

// Moves the item at the absolute path into the trash of its place, or,
// where it cannot go there, removes it for good. A link goes itself, never
// what it leads to; one that leads nowhere, which the system's move
// refuses, goes into the trash that move would have used, named and
// described as that move would. Empty when the item is gone from its
// place; otherwise the system's error, and the item is kept (at its place,
// or where the move left it when it could not be put back). Tests hand in
// a move of their own.
std::error_code discardDesktopItem(const QString& path, TrashMove move = systemTrashMove);

// True when `trashed` is an absolute path directly in the files folder of
// a trash that may take items from `folder`: the home's trash (the "Trash"
// folder of the user's data folder, $XDG_DATA_HOME or ~/.local/share), or
// on the mount that holds `folder` its "<root>/.Trash/<uid>" or
// "<root>/.Trash-<uid>".
bool liesInTrashFiles(const QString& trashed, const QString& folder);

}  // namespace file_actions
