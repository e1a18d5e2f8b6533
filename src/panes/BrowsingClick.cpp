#include "panes/BrowsingClick.h"

#include "panes/BrowsingRows.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/PortOwner.h"

#include <algorithm>

namespace panes {

namespace {

// The keys of a click, as the edition names them. On macOS Qt reports the
// Command key as Control and the Control key as Meta; on Windows the Windows
// key is Meta. So the "Mac" edition's toggle key (Command) and the "Win"
// edition's (Control) are both Qt's Control: Ctrl on this system.
struct EditionKeys {
    const char* osystem;
    Qt::KeyboardModifier osKey;
    Qt::KeyboardModifier controlKey;
    bool toggleIsOsKey;
};

constexpr EditionKeys kEditionKeys[] = {
    {"mac", Qt::ControlModifier, Qt::MetaModifier, true},
    {"win", Qt::MetaModifier, Qt::ControlModifier, false},
};

struct ClickKeys {
    bool edition = false;   // the edition is "Mac" or "Win"
    bool windows = false;   // the "Win" edition
    bool shift = false;
    bool osKey = false;     // as recorded for the click
    bool osKeyNow = false;  // at the moment it is asked
    bool control = false;
    bool toggle = false;    // the edition's toggle key

    bool plain() const { return !shift && !osKey; }
    bool shiftClick() const { return shift && !osKey; }
};

ClickKeys readClickKeys()
{
    ClickKeys keys;
    const Qt::KeyboardModifiers recorded = platform::keyboard().eventModifiers();
    keys.shift = recorded.testFlag(Qt::ShiftModifier);
    for (const EditionKeys& e : kEditionKeys) {
        if (!Module1::same(Module1::OSystem, QLatin1String(e.osystem)))
            continue;
        keys.edition = true;
        keys.windows = Module1::isWindowsEdition();
        keys.osKey = recorded.testFlag(e.osKey);
        keys.osKeyNow = platform::keyboard().modifiersNow().testFlag(e.osKey);
        keys.control = recorded.testFlag(e.controlKey);
        keys.toggle = e.toggleIsOsKey ? keys.osKey : keys.control;
        break;
    }
    return keys;
}

// --- Sizes of rows ---

// A device row's size: that of the last entry the row names; 0 when none.
qint64 deviceRowSize(const Module1::DriveIndex& index, const QString& rowText)
{
    const qint64 position = device::rowLookup(index, rowText);
    return position > 0 ? index.sizes.at(position) : 0;
}

// A device row's total: the sizes of every entry the row names.
qint64 deviceRowTotal(const Module1::DriveIndex& index, const QString& rowText)
{
    qint64 total = 0;
    for (const qint64 i : device::rowMatches(index, rowText))
        total = addSizes(total, index.sizes.at(i));
    return total;
}

// What a pane's rows are counted by: the drive index, or the desktop folder.
class RowSizes {
public:
    explicit RowSizes(Window1::Pane& pane) : pane_(pane), drive_(shownDrive(pane)) {}

    bool onDevice() const { return drive_.has_value(); }

    // The size of the clicked row: a device row's last match, a desktop file's length.
    qint64 clickedSize(qint64 row) const
    {
        if (row < 0)
            return 0;
        return drive_ ? deviceRowSize(index(), text(row)) : desktopFileSize(pane_.state, text(row)).value_or(0);
    }
    // The size a row adds to a total: every match of a device row.
    qint64 countedSize(qint64 row) const
    {
        return drive_ ? deviceRowTotal(index(), text(row)) : desktopFileSize(pane_.state, text(row)).value_or(0);
    }
    // A row a Shift range may start from: any selected device row; on the
    // desktop a selected row that names an item other than a folder.
    bool canAnchor(qint64 row) const
    {
        return pane_.list.Selected(row) && (drive_ || desktopFileSize(pane_.state, text(row)).has_value());
    }

private:
    QString text(qint64 row) const { return pane_.list.Cell(row, 0); }
    const Module1::DriveIndex& index() const { return Module1::drive(*drive_); }

    Window1::Pane& pane_;
    std::optional<Module1::DriveCode> drive_;
};

// A Shift click: the rows from the highest selected row that may anchor a
// range to the clicked row, both included, selected or not. Without an
// anchor the clicked row counts alone; a click below the rows reaches the
// last row.
qint64 shiftRangeTotal(PaneList& list, const RowSizes& sizes, qint64 clicked)
{
    const qint64 last = list.ListCount() - 1;
    qint64 anchor = -1;
    for (qint64 row = last; row >= 0 && anchor < 0; --row) {
        if (sizes.canAnchor(row))
            anchor = row;
    }
    const qint64 end = clicked >= 0 ? clicked : last;
    if (anchor < 0)
        anchor = clicked;
    if (anchor < 0 || end < 0)
        return 0;
    qint64 total = 0;
    for (qint64 row = std::min(anchor, end); row <= std::max(anchor, end); ++row)
        total = addSizes(total, sizes.countedSize(row));
    return total;
}

// A toggle click: the selection the click leaves. The clicked row counts
// when the toggle key adds it (a row it takes out counts no more), with
// every other row selected before the click.
qint64 toggleTotal(PaneList& list, const RowSizes& sizes, qint64 clicked, bool toggleKey)
{
    const bool takesClicked = toggleKey && clicked >= 0;
    qint64 total = 0;
    if (takesClicked && !list.Selected(clicked))
        total = sizes.clickedSize(clicked);
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row) && !(takesClicked && row == clicked))
            total = addSizes(total, sizes.countedSize(row));
    }
    return total;
}

// The selected-size field after a click on a row (-1: on nothing). Each
// case whose test holds writes the field, a later one replacing an earlier
// one; a case whose test fails leaves it as it is.
void writeSelectedSize(Window1::Pane& pane, qint64 clicked, const ClickKeys& keys)
{
    QLineEdit& field = pane.selectedSize;
    const auto write = [&field](qint64 bytes) { field.setText(QString::number(bytes)); };
    const RowSizes sizes(pane);
    if (sizes.onDevice()) {
        if (keys.plain())
            write(sizes.clickedSize(clicked));
        if (keys.shiftClick())
            write(shiftRangeTotal(pane.list, sizes, clicked));
        if (!keys.shift && keys.edition && keys.toggle)
            write(toggleTotal(pane.list, sizes, clicked, true));
        return;
    }
    if (!showsDesktop(pane))
        return;
    // A plain click on the desktop: the clicked file's length, or nothing.
    if (!keys.shift && !keys.osKeyNow && !(keys.windows && keys.control)) {
        field.clear();
        if (const std::optional<qint64> size = clicked >= 0 ? desktopFileSize(pane.state, pane.list.Cell(clicked, 0))
                                                             : std::nullopt)
            write(*size);
        return;
    }
    if (keys.shiftClick())
        write(shiftRangeTotal(pane.list, sizes, clicked));
    if (!keys.shift && keys.edition)
        write(toggleTotal(pane.list, sizes, clicked, keys.toggle));
}

// Files are selected in one pane at a time. The back row on top of the
// other list keeps its state; a file in row 0 (a list redrawn without back
// row) is deselected too, or the next drop on the trash would delete it.
void deselectOtherPane(PaneList& other)
{
    for (qint64 row = 0; row < other.ListCount(); ++row) {
        if (row == 0 && isBackRow(other.Cell(0, 0)))
            continue;
        other.setSelected(row, false);
    }
}

// The port may have been closed (Open ASCII closes it, a failed read or
// write closes it) or be held by an editor window, which gives it back: open
// it again, quietly. When it does not open, the control is bound to the
// stored port for the next click's open. A chosen port the system no longer
// lists is left alone: nothing is opened in its place.
void reopenPortQuietly(Module1::TestSerial1& port)
{
    if (Module1::SerialPortNummer == -1)
        return;
    if (device::openMain(port) == device::PortOpen::Failed)
        port.bindPort(Module1::SerialPortNummer);
}

// A rename started from a context menu and still pending is given up: a
// device list is redrawn from its drive index.
void cancelPendingRename(Window1& window, Window1::Pane& own)
{
    if (window.Remove != 1)
        return;
    if (const std::optional<Module1::DriveCode> drive = shownDrive(own))
        listNameFields(own.list, Module1::drive(*drive));
    window.Remove = 0;
}

}  // namespace

std::optional<QPoint> pressPointInRow(const PaneList& list, qint64 row, qint64 x, qint64 y)
{
    if (row < 0 || row >= list.ListCount())
        return std::nullopt;
    const QRect cell = list.visualItemRect(list.item(static_cast<int>(row)));
    return cell.topLeft() + QPoint(static_cast<int>(x), static_cast<int>(y));
}

void clickPaneList(Window1& window, Module1::PaneId id, std::optional<QPoint> pressPoint)
{
    Window1::Pane own = window.pane(id);
    deselectOtherPane(window.otherPane(id).list);
    reopenPortQuietly(window.TestSerial1);
    cancelPendingRename(window, own);
    const qint64 clicked = pressPoint ? rowAt(own.list, *pressPoint) : -1;
    writeSelectedSize(own, clicked, readClickKeys());
}

}  // namespace panes
