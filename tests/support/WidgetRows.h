#pragma once
// What a test reads off the window's controls.

#include "main_window/Controls.h"
#include "main_window/Popup.h"

#include <QImage>
#include <QPixmap>
#include <QStringList>

namespace testing_support {

inline QStringList rowsOf(const PaneList& list)
{
    QStringList rows;
    for (qint64 i = 0; i < list.ListCount(); ++i)
        rows << list.Cell(i, 0);
    return rows;
}

inline QStringList rowsOf(const Popup& popup)
{
    QStringList rows;
    for (qint64 i = 0; i < popup.ListCount(); ++i)
        rows << popup.List(i);
    return rows;
}

// The rows of the list that are selected.
inline QList<int> selectedRowsOf(const PaneList& list)
{
    QList<int> rows;
    for (int r = 0; r < list.ListCount(); ++r) {
        if (list.Selected(r))
            rows << r;
    }
    return rows;
}

inline bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return a.toImage() == b.toImage();
}

}  // namespace testing_support
