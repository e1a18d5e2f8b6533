// The trash can end to end: the real serial control (QSerialPort) on a
// pseudo-terminal served by the simulator, in real time with the pauses
// shortened.

#include "support/PtyConnect.h"

#include "protocol/DriveIndex.h"
#include "support/WidgetRows.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Module1::PaneId;
using sim::DriveCode;

TEST(TrashPty, ADeviceFileDroppedOnTheTrashLeavesTheDrive)
{
    connect_testing::PtyConnect pty(0.25);
    sim::Simulator& sim = pty.sim;
    {
        const auto lock = sim.lock();
        sim.model().drive(DriveCode::S1).addFile("KEEP.BAS", QByteArray(300, 'k'));
        sim.model().drive(DriveCode::S1).addFile("DROP.DAT", QByteArray(700, 'd'));
    }
    Module1::Language = QStringLiteral("eng");
    ASSERT_TRUE(pty.start(9600));
    Window1& w = pty.w();
    pty.press();
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::S1).mem;

    // The source pane shows S1:, its row DROP.DAT is dragged onto the trash can.
    Popup& drive = *w.PopupMenuQuelle;
    drive.setListIndex(testing_support::rowsOf(drive).indexOf(device::drivePopupText(DriveCode::S1)));
    ASSERT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "DROP    .DAT", "KEEP    .BAS"}));
    w.ListboxQuelle->setSelected(1, true);
    pty.env.dialogs.answerYesNo(true);
    DragItem drag(QStringList{"DROP    .DAT"});
    w.ImageWellTrash_DropObject(drag, 1);

    // "Neu" is the last line; the device has taken every line before it.
    QElapsedTimer waited;
    waited.start();
    while (!sim.writtenTexts().endsWith(QStringLiteral("Neu\r\n")) && waited.elapsed() < 5000)
        QThread::msleep(5);
    const QStringList written = sim.writtenTexts();
    ASSERT_GE(written.size(), 4);
    EXPECT_EQ(written.mid(written.size() - 4), (QStringList{"DELETE\r\n", "DROP.DAT\r\n", "S1:\r\n", "Neu\r\n"}));
    {
        const auto lock = sim.lock();
        QStringList names;
        for (const sim::DeviceFile& f : sim.model().drive(DriveCode::S1).files)
            names << QString::fromLatin1(f.spacelessName());
        EXPECT_EQ(names, QStringList{"KEEP.BAS"});
    }
    EXPECT_EQ(pty.env.dialogs.texts(), QStringList{"File realy delete ?"});
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, freeBefore + 1024);
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "KEEP    .BAS"}));
}

}  // namespace
