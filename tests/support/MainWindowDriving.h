#pragma once
// Driving the main window as the user does: CONNECT pressed, a row picked in
// a pane's drive popup, rows dropped on either pane or copied by arrow key.

#include "connect/ConnectButton.h"
#include "main_window/Controls.h"
#include "main_window/Popup.h"
#include "main_window/Window1.h"
#include "panes/BrowsingRows.h"
#include "protocol/DriveIndex.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "state/Module1.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace testing_support {

// What a control opening the line gets instead of the line itself (a line
// that passes everything on and watches it).
using LineWrap = std::function<std::unique_ptr<platform::SerialLine>(std::unique_ptr<platform::SerialLine>)>;

// The main window of the "Mac" edition in English, its serial control bound
// to the simulator's virtual line at "ttyS0" and open; the simulator answers
// at exact times.
inline Window1& mainWindowOnLine(sim::Simulator& sim, sim::VirtualLine& line, TestEnvironment& env,
                                 const LineWrap& wrap = {})
{
    sim.knobs().pacing = false;  // exact times
    line.attach(env.serialPorts, QStringLiteral("ttyS0"));
    if (wrap)
        env.serialPorts.registerLine(QStringLiteral("ttyS0"), [&line, wrap] { return wrap(line.open()); });
    Module1::SerialPortNummer = 0;
    Module1::OSystem = QStringLiteral("Mac");
    Module1::Language = QStringLiteral("eng");
    Window1& w = instance<Window1>();
    w.TestSerial1.bindPort(0);
    EXPECT_TRUE(w.TestSerial1.Open());
    return w;
}

// The user starts the device program and presses CONNECT a second later; the
// connect shows no box.
inline void connectByButton(sim::Simulator& sim, TestEnvironment& env, Window1& w)
{
    sim.start();
    env.clock.advance(1000);
    device::pressConnectButton(w);
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    for (const auto& box : env.dialogs.shown())
        ADD_FAILURE() << "box at connect: " << box.text.toStdString();
}

// Picks a row of a pane's drive popup by its text: the popup's change
// handling lists the pane. Picking the row that is already chosen lists the
// pane again.
inline void chooseDriveRow(Window1& w, Module1::PaneId id, const QString& row)
{
    Popup& popup = w.pane(id).drive;
    for (qint64 i = 0; i < popup.ListCount(); ++i) {
        if (popup.List(i) == row) {
            popup.setListIndex(-1);
            popup.setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "the drive popup has no row " << row.toStdString();
}

// The pane shows a desktop folder ("Intern HD").
inline void showDesktopFolder(Window1& w, Module1::PaneId id, const QString& folder)
{
    Module1::pane(id).pfad = folder;
    chooseDriveRow(w, id, panes::kInternHd);
}

// The pane shows a device drive (the connect offered its row).
inline void showDrive(Window1& w, Module1::PaneId id, Module1::DriveCode drive)
{
    chooseDriveRow(w, id, device::drivePopupText(drive));
}

// Rows dragged from the source pane and dropped on the target pane, handed
// over as the toolkit hands them.
inline void dropOnTarget(Window1& w, const QStringList& items)
{
    w.DragQuelle = QStringLiteral("ListboxQuelle");
    DragItem drag(items);
    w.ListboxZiel_DropObject(drag, 1);
}

// Rows dragged from the target pane and dropped on the source pane, handed
// over as the toolkit hands them.
inline void dropOnSource(Window1& w, const QStringList& items)
{
    w.DragQuelle = QStringLiteral("ListboxZiel");
    DragItem drag(items);
    w.ListboxQuelle_DropObject(drag, 1);
}

// The origin pane's rows of these texts selected, no other, and the arrow
// key's copy into the other pane run.
inline void copyByKey(Window1& w, Module1::PaneId origin, const QStringList& items)
{
    PaneList& list = w.pane(origin).list;
    for (qint64 row = 0; row < list.ListCount(); ++row)
        list.setSelected(row, items.contains(list.Cell(row, 0)));
    if (origin == Module1::PaneId::Quelle)
        w.DoDropToZiel();
    else
        w.DoDropToQuelle();
}

// The source pane's rows of these texts copied by the right arrow key.
inline void copyToTargetByKey(Window1& w, const QStringList& items)
{
    copyByKey(w, Module1::PaneId::Quelle, items);
}

// The user presses the mouse on the list at `press`, moves it off and lets
// go: the drag that started, or null when none did.
inline QDrag* dragOff(PaneList& from, const QPoint& press)
{
    QWidget* start = from.viewport();
    QTest::mousePress(start, Qt::LeftButton, {}, press);
    QTest::mouseMove(start, press + QPoint(2, 1));
    QTest::mouseMove(start, press + QPoint(40, 30));
    const QList<QDrag*> drags = from.findChildren<QDrag*>();
    QTest::mouseRelease(start, Qt::LeftButton, {}, press + QPoint(40, 30));
    return drags.size() == 1 ? drags.first() : nullptr;
}

// The drag's data carried onto the list and dropped there; false when the
// list turns the drag away as it enters.
inline bool dropDragOn(PaneList& to, const QDrag& drag)
{
    QWidget* target = to.viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return true;
}

// Shows the row in the popup without its change handling, adding the row
// when the popup has none of that text.
inline void showInPopupQuietly(Popup& popup, const QString& text)
{
    auto change = std::exchange(popup.onChange, {});
    qint64 row = -1;
    for (qint64 r = 0; r < popup.ListCount() && row < 0; ++r) {
        if (popup.List(r) == text)
            row = r;
    }
    if (row < 0) {
        popup.AddRow(text);
        row = popup.ListCount() - 1;
    }
    popup.setListIndex(row);
    popup.onChange = std::move(change);
}

}  // namespace testing_support
