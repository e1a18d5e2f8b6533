// The connect end to end: the real serial control (QSerialPort) on a
// pseudo-terminal served by the simulator, in real time with the pauses
// shortened.

#include "support/PtyConnect.h"

#include "main_window/WindowBusy.h"
#include "support/WidgetRows.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

using sim::DriveCode;

TEST(ConnectPtyTest, ConnectFillsTheDriveIndexesOverARealSerialLine)
{
    connect_testing::PtyConnect pty(0.25);
    sim::Simulator& sim = pty.sim;
    sim.model().setFloppyAttached(true);
    sim.model().drive(DriveCode::S1).addFile("MORVO.DAT", QByteArray(171, 'm'), ",P");
    sim.model().drive(DriveCode::S1).addFile("PROG.BAS", QByteArray(4000, 'p'));
    sim.model().drive(DriveCode::S2).addFile("NOTES.TXT", QByteArray(10, 'n'));
    sim.model().drive(DriveCode::X).addFile("DISK.DAT", QByteArray(1024, 'd'));
    // ASSERT stops the test here if the pseudo-terminal line cannot be opened at 38400, because
    // every check below needs the serial control connected.
    ASSERT_TRUE(pty.start(38400));
    Window1& w = pty.w();
    // The source pane shows S1:, the target pane X: (as if picked before).
    Module1::pane(Module1::PaneId::Quelle).laufwerk = QStringLiteral("S1");
    Module1::pane(Module1::PaneId::Ziel).laufwerk = QStringLiteral("X");
    Module1::pane(Module1::PaneId::Quelle).extention = Module1::pane(Module1::PaneId::Ziel).extention = QStringLiteral("*.*");

    // The press runs the whole connect before it returns, so the button caption, the busy window
    // and the simulator's record can be checked straight away.
    pty.press();

    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    const QStringList written = sim.writtenTexts();
    ASSERT_GE(written.size(), 3);
    EXPECT_EQ(written.mid(0, 2), (QStringList{"QELM\r\n", "ROM\r\n"}));
    // The TIME argument is built from the real clock here, so only its command word is checked.
    // The rest of the wire is fixed by the drives filled above.
    EXPECT_TRUE(written.at(2).startsWith("TIME"));
    EXPECT_EQ(written.mid(3), (QStringList{"INFO\r\n", "S1:\r\n", "MORVO.DAT\r\n", "PROG.BAS\r\n", "END\r\n",
                                           "INFO\r\n", "S2:\r\n", "NOTES.TXT\r\n", "END\r\n", "INFO\r\n",
                                           "X:\r\n", "DISK.DAT\r\n", "END\r\n"}));

    EXPECT_TRUE(Module1::Floppy);
    EXPECT_TRUE(w.S1 && w.S2 && w.X_);
    EXPECT_EQ(w.LabelRom->text(), "Rom 1.3");
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S1).count, 2);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[1], "MORVO   .DAT,P");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 171);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[2], 4000);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 32768);
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).sizes[1], 10);
    ASSERT_EQ(Module1::drive(Module1::DriveCode::X).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).sizes[1], 1024);
    // X:'s free memory drops by 1536 for the 1024-byte DISK.DAT. This is the same per-file cost of
    // (size / 512 + 1) × 512 that the sequence tests show, where a 300-byte file takes 512.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).mem, 65536 - 1536);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).status, 65536);

    // The panes were rebuilt from the drive indexes.
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "MORVO   .DAT", "PROG    .BAS"}));
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxZiel), (QStringList{"<--", "DISK    .DAT"}));

    pty.press();
    // The second press disconnects. The pause gives the simulator time to read QUIT and stop
    // before running() is asked.
    QThread::msleep(100);
    EXPECT_FALSE(sim.running());
    EXPECT_EQ(sim.writtenTexts().last(), "QUIT\r\n");
}

}  // namespace
