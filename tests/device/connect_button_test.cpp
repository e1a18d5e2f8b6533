// The connect button's modes and the disconnect.

#include "ConnectFixture.h"

#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/Popup.h"
#include "main_window/WindowErstInst.h"
#include "main_window/WindowLog.h"
#include "state/Module1.h"

#include <QComboBox>
#include <QTest>

namespace {

using connect_testing::rowsOf;
using connect_testing::samePicture;
using sim::DriveCode;

class ConnectButtonTest : public connect_testing::ConnectTest {
protected:
    void connectWithFiles()
    {
        sim.model().drive(DriveCode::S1).addFile("MORVO.DAT", QByteArray(300, 'm'));
        sim.model().drive(DriveCode::S2).addFile("TEXT.TXT", QByteArray(100, 't'));
        sim.model().battery = 200;
        startDeviceAndWait();
        press();
        ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
        Module1::DiskProtekt = true;
        sim.clearRecord();
        env.clock.clearPauses();
    }

    void expectIdleAfterDisconnect()
    {
        EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
        EXPECT_TRUE(w.PushButtonReScan->isEnabled());
        for (QWidget* control : {static_cast<QWidget*>(w.SerAuswahl), static_cast<QWidget*>(w.PopupBaud),
                                 static_cast<QWidget*>(w.PopupBits), static_cast<QWidget*>(w.PopupCTS),
                                 static_cast<QWidget*>(w.PopupDTR), static_cast<QWidget*>(w.PopupParity),
                                 static_cast<QWidget*>(w.PopupStopBit), static_cast<QWidget*>(w.PopupXON)})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(rowsOf(*w.PopupMenuQuelle), QStringList{"Intern HD"});
        EXPECT_EQ(rowsOf(*w.PopupMenuZiel), QStringList{"Intern HD"});
        EXPECT_EQ(w.PopupMenuQuelle->ListIndex(), 0);
        EXPECT_EQ(w.PopupMenuZiel->ListIndex(), 0);
        EXPECT_FALSE(w.S1 || w.S2 || w.X_);
        for (DriveCode drive : {DriveCode::S1, DriveCode::S2, DriveCode::X}) {
            const Module1::DriveIndex& index = Module1::drive(drive);
            EXPECT_EQ(index.count, 0);
            EXPECT_EQ(index.mem, 0);
            EXPECT_EQ(index.status, 0);
            EXPECT_FALSE(index.empty);
        }
        EXPECT_FALSE(Module1::Floppy);
        EXPECT_EQ(existing<Window_Log>(), nullptr);
        EXPECT_EQ(w.LabelRom->text(), "Rom ---");
        EXPECT_TRUE(samePicture(w.ImageWell1->Image(), Batterie_00()));
    }
};

TEST_F(ConnectButtonTest, DisconnectSendsQuitAndTakesTheWindowBackToIdle)
{
    connectWithFiles();
    EXPECT_TRUE(samePicture(w.ImageWell1->Image(), Batterie_100()));
    const qsizetype stepsOfTheConnect = steps.size();
    press();

    EXPECT_EQ(sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_FALSE(sim.running());
    EXPECT_TRUE(env.clock.pauses().isEmpty());
    EXPECT_EQ(steps.size(), stepsOfTheConnect);  // no busy window this time
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    expectIdleAfterDisconnect();
    // Entries, sizes, the disk's protection and the readings stay.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[1], "MORVO   .DAT");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 300);
    EXPECT_TRUE(Module1::DiskProtekt);
    EXPECT_EQ(w.Batterie, "   200");
    EXPECT_EQ(w.RomVersion, 130);
    EXPECT_TRUE(w.TestSerial1.isOpen());

    // The next log line starts an empty log.
    writeLogLine(QStringLiteral("x"));
    EXPECT_EQ(logText().mid(9), "x\n");
}

TEST_F(ConnectButtonTest, DisconnectWhilePortWillNotOpenReportsOnceAndStillEndsIdle)
{
    Module1::Language = QStringLiteral("eng");
    connectWithFiles();
    w.TestSerial1.Close();
    env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);

    press();

    EXPECT_EQ(env.dialogs.texts(), QStringList{"Could not open serial port. Error 2"});
    EXPECT_TRUE(sim.writes().isEmpty());
    expectIdleAfterDisconnect();
}

TEST_F(ConnectButtonTest, TheModeIsChosenByTheFirstInstallMarkThenByTheCaption)
{
    connectWithFiles();

    // Armed first install wins over "DISCONNECT": without a device program
    // next to the application nothing is sent, and the button ends idle.
    Module1::ErstInstallOK = true;
    press();
    EXPECT_TRUE(sim.writes().isEmpty());
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_FALSE(Module1::ErstInstallOK);

    // The caption in any letter case disconnects.
    w.TestSerial1.Open();
    w.PushButtonConnect->setText(QStringLiteral("disConnect"));
    press();
    EXPECT_EQ(sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");

    // "ERST INSTALL" without the mark connects.
    sim.clearRecord();
    w.PushButtonConnect->setText(QStringLiteral("ERST INSTALL"));
    startDeviceAndWait();
    press();
    ASSERT_FALSE(sim.writtenTexts().isEmpty());
    EXPECT_EQ(sim.writtenTexts().first(), "QELM\r\n");
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
}

TEST_F(ConnectButtonTest, AReconnectAddsTheDriveRowsAgainAfterIntern)
{
    connectWithFiles();
    press();  // disconnect
    startDeviceAndWait();
    press();  // connect again
    EXPECT_EQ(rowsOf(*w.PopupMenuQuelle), (QStringList{"Intern HD", "PC-1600 S1:", "PC-1600 S2:"}));
    EXPECT_EQ(w.PopupMenuQuelle->ListIndex(), 0);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 32768);
}

}  // namespace

namespace {

using ConnectButtonEventsTest = connect_testing::ConnectTest;

// Return presses CONNECT as the window's default button, but never
// DISCONNECT, not even with the keyboard on the button; Space there does.
TEST_F(ConnectButtonEventsTest, TheReturnKeyPressesConnectButNeverDisconnect)
{
    w.show();
    startDeviceAndWait();
    w.PushButtonReScan->setEnabled(true);
    if (QWidget* control = w.focusWidget())
        control->clearFocus();
    ASSERT_EQ(w.focusWidget(), nullptr);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    ASSERT_FALSE(sim.writtenTexts().isEmpty());
    EXPECT_EQ(sim.writtenTexts().first(), "QELM\r\n");

    sim.clearRecord();
    QTest::keyClick(&w, Qt::Key_Return);
    w.PushButtonConnect->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.PushButtonConnect, Qt::Key_Return);
    QTest::keyClick(w.PushButtonConnect, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    EXPECT_TRUE(sim.writtenTexts().isEmpty());

    QTest::keyClick(w.PushButtonConnect, Qt::Key_Space);
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_EQ(sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_TRUE(w.PushButtonReScan->isEnabled());
}

// The first install armed: Return in the port chooser runs it, as it runs
// the connect.
TEST_F(ConnectButtonEventsTest, ReturnInThePortChooserRunsTheArmedFirstInstall)
{
    w.show();
    Module1::ErstInstallOK = true;
    w.PushButtonConnect->setText(QStringLiteral("FIRST INSTALL"));
    QTest::keyClick(w.SerAuswahl->comboBox(), Qt::Key_Return);
    EXPECT_FALSE(Module1::ErstInstallOK);
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
}

// The first-install window stands beside the main window. A user whose
// PC-1600 already runs the device program connects, then closes that window
// with OK by Return: nothing is armed, DISCONNECT stays, Return in a pane
// list still sends nothing, and a click on DISCONNECT sends "QUIT".
TEST_F(ConnectButtonEventsTest, TheFirstInstallWindowsOkWhileConnectedArmsNothing)
{
    Module1::OSystem = QStringLiteral("Mac");
    Module1::Language = QStringLiteral("eng");
    w.show();
    WindowErstInst& dialog = instance<WindowErstInst>();
    ASSERT_TRUE(dialog.isVisible());
    startDeviceAndWait();
    QTest::mouseClick(w.PushButtonConnect, Qt::LeftButton);
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    sim.clearRecord();

    QTest::keyClick(&dialog, Qt::Key_Return);

    EXPECT_EQ(existing<WindowErstInst>(), nullptr);
    EXPECT_FALSE(Module1::ErstInstallOK);
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    QTest::keyClick(w.ListboxQuelle, Qt::Key_Return);
    QTest::keyClick(w.ListboxZiel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(sim.writtenTexts().isEmpty());
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");

    QTest::mouseClick(w.PushButtonConnect, Qt::LeftButton);
    EXPECT_EQ(sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST_F(ConnectButtonEventsTest, AMouseClickRunsThePress)
{
    w.show();
    QTest::mouseClick(w.PushButtonConnect, Qt::LeftButton);
    // Nothing waiting: the not-connected box, Re-Scan usable again.
    EXPECT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_TRUE(w.PushButtonReScan->isEnabled());
    EXPECT_TRUE(sim.writes().isEmpty());
}

}  // namespace
