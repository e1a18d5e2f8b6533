#pragma once
// The desktop's trash: a deleted desktop item goes into the files folder of
// a trash, so that the delete can be undone, or it is removed for good; it
// is never left anywhere else.

#include <QString>

#include <functional>
#include <system_error>

namespace file_actions {

// Moves the item at the absolute path into the trash of its place, or,
// where no trash there can take it, removes it for good. A link goes
// itself, never what it leads to, whether or not it leads anywhere. Empty
// when the item is gone from its place; otherwise the system's error, and
// the item is kept at its place: so too where its folder, or where that
// really lies, cannot be looked at.
std::error_code discardDesktopItem(const QString& path);

// For tests: a step run once the trash that is to take an item has been
// opened and checked, before anything is written into it (an empty one runs
// nothing), so a test can change what stands at the trash's places then.
void setAfterTrashChecks(std::function<void()> step);

}  // namespace file_actions
