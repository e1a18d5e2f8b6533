#pragma once
// What the browsing handlers of both pane lists share: the back row, the
// device drive or the desktop item behind a row, the quick redraw of a
// device pane, the row at a point, and putting a list in order under its
// back row.

#include "main_window/Window1.h"
#include "panes/PaneListing.h"
#include "state/Module1.h"

#include <QFileInfo>
#include <QPoint>
#include <QString>
#include <QVector>

#include <optional>

namespace panes {

// The drive popup's row of the desktop's own disks.
inline const QString kInternHd = QStringLiteral("Intern HD");

inline bool isBackRow(const QString& rowText) { return rowText == kBackRow; }

// True while the pane's drive popup shows "Intern HD".
bool showsDesktop(Window1::Pane& pane);
// The device drive the pane's drive popup shows; nothing on "Intern HD".
std::optional<Module1::DriveCode> shownDrive(Window1::Pane& pane);

// --- Device rows ---

// The quick redraw of a device pane: one row per entry 1 to count, its name
// field, in index order; no back row, no filter, no sorting.
void listNameFields(PaneList& list, const Module1::DriveIndex& index);

// --- Desktop rows ---

// The path of a name in a desktop folder: folder, "/", name; a folder that
// ends in "/" (the root) gets no second one.
QString inFolder(const QString& folder, const QString& name);

// The desktop path a row of the pane names: the pane's folder path + "/" +
// the row text, "/" in both editions. Nothing in an edition that is neither
// "Mac" nor "Win".
std::optional<QString> desktopPath(const Module1::PaneState& pane, const QString& rowText);
// The desktop item at the row's path, looked at through a link. Nothing
// when that path names no item, a link that leads nowhere included.
std::optional<QFileInfo> desktopItem(const Module1::PaneState& pane, const QString& rowText);
// The length of the row's desktop item; nothing for a folder or for a row
// that names no item.
std::optional<qint64> desktopFileSize(const Module1::PaneState& pane, const QString& rowText);

// --- The list ---

// The row of the list at a point of its viewport; -1 where no row lies.
qint64 rowAt(const PaneList& list, QPoint viewportPoint);
// The row under the mouse pointer now; -1 where no row lies.
qint64 rowUnderPointer(const PaneList& list);

// Sorts the list ascending and puts the back row on top, above the sorted
// rows. Rows keep their selected state.
void sortUnderBackRow(PaneList& list);

// a + b, held at the largest number instead of overflowing.
qint64 addSizes(qint64 a, qint64 b);

}  // namespace panes
