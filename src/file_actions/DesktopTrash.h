#pragma once
// The desktop's trash: a deleted desktop item goes into the files folder of
// a trash, so that the delete can be undone, or it is removed for good; it
// is never left anywhere else.

#include <QString>

#include <system_error>

namespace file_actions {

// Moves the item at the absolute path into the trash of its place, or,
// where it cannot go there, removes it for good. A link goes itself, never
// what it leads to, whether or not it leads anywhere. Empty when the item
// is gone from its place; otherwise the system's error, and the item is
// kept at its place.
std::error_code discardDesktopItem(const QString& path);

}  // namespace file_actions
