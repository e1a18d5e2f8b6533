// The rename of a device file end to end: the real serial control
// (QSerialPort) on a pseudo-terminal served by the simulator, in real time
// with the pauses shortened, the name typed into the real cell editor.

#include "support/PtyConnect.h"

#include "panes/Rename.h"
#include "panes/RenameBench.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Module1::PaneId;
using sim::DriveCode;

TEST(RenamePty, AnS1FileIsRenamedOnTheDevice)
{
    connect_testing::PtyConnect pty(0.25);
    sim::Simulator& sim = pty.sim;
    {
        const auto lock = sim.lock();
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", QByteArray(700, 'p'), ", 12/13/26 10:15");
        sim.model().drive(DriveCode::S1).addFile("ZED.TXT", QByteArray(100, 'z'));
    }
    Module1::Language = QStringLiteral("eng");
    ASSERT_TRUE(pty.start(9600));
    Window1& w = pty.w();
    pty.press();
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");

    Popup& drive = *w.PopupMenuQuelle;
    drive.setListIndex(testing_support::rowsOf(drive).indexOf(device::drivePopupText(DriveCode::S1)));
    ASSERT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "PROG    .BAS", "ZED     .TXT"}));
    ASSERT_TRUE(panes::startRename(w, PaneId::Quelle, 1, Module1::drive(Module1::DriveCode::S1).entries.at(device::rowLookup(Module1::drive(DriveCode::S1), "PROG    .BAS"))));
    QLineEdit* editor = rename_testing::openEditor(*w.ListboxQuelle);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "game.b");
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);

    // The device has taken the last line once its file has the new name.
    QElapsedTimer waited;
    waited.start();
    QByteArray field;
    while (waited.elapsed() < 5000) {
        {
            const auto lock = sim.lock();
            field = sim.model().drive(DriveCode::S1).files.at(0).nameField;
        }
        if (field == "GAME    .B  ")
            break;
        QThread::msleep(5);
    }
    EXPECT_EQ(field, "GAME    .B  ");
    const QStringList written = sim.writtenTexts();
    ASSERT_GE(written.size(), 4);
    EXPECT_EQ(written.mid(written.size() - 4), (QStringList{"RENAME\r\n", "PROG.BAS\r\n", "S1:\r\n", "GAME.B\r\n"}));
    {
        const auto lock = sim.lock();
        EXPECT_EQ(sim.model().drive(DriveCode::S1).files.at(0).tail, ", 12/13/26 10:15");
    }
    EXPECT_TRUE(pty.env.dialogs.texts().isEmpty());
    EXPECT_EQ(rename_testing::RenameBench::logLinesOf(logText()).last(), "File PROG.BAS was renamed in GAME.B");
    EXPECT_EQ(testing_support::rowsOf(*w.ListboxQuelle), (QStringList{"<--", "GAME    .B  ", "ZED     .TXT"}));
    EXPECT_EQ(w.Remove, 0);
}

}  // namespace
