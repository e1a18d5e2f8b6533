// The one serial port handed between the main window's control and the
// editor windows' controls.

#include "EditorBench.h"

#include "device/LineProtocol.h"
#include "panes/BrowsingClick.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_testing;

class PortHandOverTest : public ::testing::Test, public EditorBench {
protected:
    PortHandOverTest()
    {
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", "10 PRINT\r\n", ",  12/13/26");
        sim.model().drive(DriveCode::S1).maxMemory = 4096;
    }
    void click() { record([&] { panes::clickPaneList(*w, PaneId::Quelle, std::nullopt); }); }
    // The operations that take, set up or give the port.
    QStringList portOps() const
    {
        QStringList kept;
        for (const QString& op : ops) {
            const QString what = op.section(QLatin1Char(' '), 1, 1);
            if (QStringList{"Bind", "Open", "Close", "Baud", "Stop", "Parity", "Bits", "XON", "CTS", "DTR"}.contains(what))
                kept << op;
        }
        return kept;
    }
};

TEST_F(PortHandOverTest, TheEditorTakesThePortForItsWriteAndTheMainWindowTakesItBack)
{
    Module1::BaudWert = 4800;
    Module1::StopBittWert = 2;
    Module1::ParityWert = 1;
    Module1::BitWert = 7;
    Module1::XONWert = true;
    Module1::CTSWert = false;
    Module1::DTRWert = true;
    connect();
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    click();  // the main window's control opened again
    EXPECT_EQ(portOps(), QStringList{"main Open"});
    ASSERT_TRUE(w->TestSerial1.isOpen());

    pressSave(false);
    EXPECT_EQ(portOps(), (QStringList{"main Close", "edit Bind 0", "edit Baud 4800", "edit Stop 2", "edit Parity 1",
                                      "edit Bits 7", "edit XON True", "edit CTS False", "edit DTR True", "edit Open"}));
    EXPECT_EQ(device::portHolder(), &editorWindow()->TestSerial1);

    click();  // after No the editor still holds the port: it is handed back
    EXPECT_EQ(portOps(), (QStringList{"edit Close", "main Open"}));
    EXPECT_EQ(device::portHolder(), nullptr);

    pressSave(true);
    EXPECT_EQ(portOps().first(), "main Close");
    EXPECT_EQ(portOps().mid(1, 9).last(), "edit Open");
    EXPECT_EQ(portOps().last(), "edit Close") << "closed at the end";
    EXPECT_EQ(linesStartingWith("log "), QStringList{"log The File PROG.BAS was overwritten ."});
    EXPECT_FALSE(w->TestSerial1.isOpen());

    click();
    EXPECT_EQ(portOps(), QStringList{"main Open"});
}

TEST_F(PortHandOverTest, ATransferAfterARefusedSaveHandsThePortBackToTheMainWindow)
{
    connect();
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    editorWindow()->PushButtonSichernUnter_Action();
    saveAs(QStringLiteral("noext"));  // refused: the save-as control keeps the port
    ASSERT_TRUE(saveAsWindow()->TestSerial2.isOpen());

    record([&] { EXPECT_TRUE(device::openWithReport(w->TestSerial1)); });
    EXPECT_EQ(portOps(), (QStringList{"save Close", "main Open"}));
    EXPECT_FALSE(saveAsWindow()->TestSerial2.isOpen());
}

TEST_F(PortHandOverTest, ClosingAWindowReleasesItsControl)
{
    connect();
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT\n"));
    pressSave(false);
    ASSERT_TRUE(editorWindow()->TestSerial1.isOpen());

    record([&] { editorWindow()->PushButtonZurueck_Action(); });
    EXPECT_EQ(portOps(), QStringList{"edit Close"});
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(device::portHolder(), nullptr);
    EXPECT_TRUE(device::openWithReport(w->TestSerial1));
}

}  // namespace
