// The editor's writes end to end: the real serial controls (QSerialPort) on
// a pseudo-terminal served by the simulator, in real time with the pauses
// shortened. Only one control can hold the pseudo-terminal at a time.

#include "support/PtyConnect.h"

#include "editor/EditorWrite.h"
#include "editor/WindowAscEdit.h"
#include "editor/WindowSichernUnter.h"
#include "main_window/DeviceBoxes.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "sim/FileCommands.h"

#include <gtest/gtest.h>

namespace {

using sim::DriveCode;

QByteArray bytesOf(sim::Simulator& sim, const QByteArray& name)
{
    const auto lock = sim.lock();
    const sim::DeviceFile* f = sim.model().drive(DriveCode::S1).find(name);
    return f ? f->bytes : QByteArray("(none)");
}

TEST(EditorPty, AnOverwriteThenASaveAs)
{
    // Pauses at half length, and a payload's quiet gap well above any delay
    // a loaded machine puts between two chunks.
    connect_testing::PtyConnect pty(0.5);
    sim::Simulator& sim = pty.sim;
    {
        const auto lock = sim.lock();
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", QByteArray(700, 'p'));
        sim.model().drive(DriveCode::S1).maxMemory = 8192;
        sim::addFileCommands(sim, {.copyQuietMs = 800});
    }
    Module1::Language = QStringLiteral("eng");
    Module1::BaudWert = 9600;
    ASSERT_TRUE(pty.start(9600));
    Window1& w = pty.w();
    pty.press();
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);

    // Open ASCII hands the port over: the main control is closed.
    const auto open = [&](const QString& text) {
        w.TestSerial1.Close();
        editor::prepareEditor(false);
        editor::fillEditor(DriveCode::S1, QStringLiteral("PROG.BAS"), text, Module1::drive(Module1::DriveCode::S1).entries.at(1), true);
    };
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("%1 PRINT \"\xe4\xa0\xff\"\n").arg(i * 10);
    open(text);
    pty.env.dialogs.answerYesNo(true);
    existing<WindowAscEdit>()->PushButtonErsetzen_Action();

    const QByteArray expected = editor::withDeviceLineEnds(text).toLatin1();
    ASSERT_GT(expected.size(), 512);
    EXPECT_EQ(bytesOf(sim, "PROG.BAS"), expected);
    EXPECT_EQ(pty.env.dialogs.texts(), QStringList{"S1:PROG.BAS really overwrite ?"});
    EXPECT_EQ(existing<WindowAscEdit>(), nullptr);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.at(1), device::occupiedSize(expected.size()));

    open(QStringLiteral("10 REM SAVED AS\n"));
    existing<WindowAscEdit>()->PushButtonSichernUnter_Action();
    existing<WindowSichernUnter>()->TextFieldSichUnt->setText(QStringLiteral("copy.bas"));
    existing<WindowSichernUnter>()->PushButtonOk_Action();

    EXPECT_EQ(bytesOf(sim, "COPY.BAS"), "10 REM SAVED AS\r\n");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 2);
    EXPECT_EQ(existing<WindowSichernUnter>(), nullptr);
    EXPECT_EQ(existing<WindowAscEdit>(), nullptr);
    EXPECT_EQ(pty.env.dialogs.texts().size(), 1) << pty.env.dialogs.texts().join('|').toStdString();

    // The port is free again for the main window.
    EXPECT_TRUE(device::openWithReport(w.TestSerial1));
    const auto lock = sim.lock();
    EXPECT_TRUE(sim.protocolErrors().isEmpty()) << sim.protocolErrors().join('|').toStdString();
}

}  // namespace
