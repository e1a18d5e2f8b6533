// The connect end to end: the real serial control (QSerialPort) on a
// pseudo-terminal served by the simulator, in real time with the pauses
// shortened.

#include "PtyConnect.h"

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
    ASSERT_TRUE(pty.start(38400));
    Window1& w = pty.w();
    // The source pane shows S1:, the target pane X: (as if picked before).
    Module1::LaufwerkQuelle = QStringLiteral("S1");
    Module1::LaufwerkZiel = QStringLiteral("X");
    Module1::ExtentionQuelle = Module1::ExtentionZiel = QStringLiteral("*.*");

    pty.press();

    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    const QStringList written = sim.writtenTexts();
    ASSERT_GE(written.size(), 3);
    EXPECT_EQ(written.mid(0, 2), (QStringList{"QELM\r\n", "ROM\r\n"}));
    EXPECT_TRUE(written.at(2).startsWith("TIME"));
    EXPECT_EQ(written.mid(3), (QStringList{"INFO\r\n", "S1:\r\n", "MORVO.DAT\r\n", "PROG.BAS\r\n", "END\r\n",
                                           "INFO\r\n", "S2:\r\n", "NOTES.TXT\r\n", "END\r\n", "INFO\r\n",
                                           "X:\r\n", "DISK.DAT\r\n", "END\r\n"}));

    EXPECT_TRUE(Module1::Floppy);
    EXPECT_TRUE(w.S1 && w.S2 && w.X_);
    EXPECT_EQ(w.LabelRom->text(), "Rom 1.3");
    ASSERT_EQ(Module1::IndexS1Anzahl, 2);
    EXPECT_EQ(Module1::IndexS1[1], "MORVO   .DAT,P");
    EXPECT_EQ(Module1::IndexS1Gr[1], 171);
    EXPECT_EQ(Module1::IndexS1Gr[2], 4000);
    EXPECT_EQ(Module1::IndexS1Status, 32768);
    ASSERT_EQ(Module1::IndexS2Anzahl, 1);
    EXPECT_EQ(Module1::IndexS2Gr[1], 10);
    ASSERT_EQ(Module1::IndexXAnzahl, 1);
    EXPECT_EQ(Module1::IndexXGr[1], 1024);
    EXPECT_EQ(Module1::IndexXMem, 65536 - 1536);
    EXPECT_EQ(Module1::IndexXStatus, 65536);

    // The panes were rebuilt from the drive indexes.
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "MORVO   .DAT", "PROG    .BAS"}));
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxZiel), (QStringList{"<--", "DISK    .DAT"}));

    pty.press();
    QThread::msleep(100);
    EXPECT_FALSE(sim.running());
    EXPECT_EQ(sim.writtenTexts().last(), "QUIT\r\n");
}

}  // namespace
