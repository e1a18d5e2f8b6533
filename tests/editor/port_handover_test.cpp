// The one serial port handed between the main window's control and the
// editor windows' controls.

#include "EditorBench.h"

#include "editor/EditorWrite.h"
#include "main_window/DeviceBoxes.h"
#include "panes/BrowsingClick.h"
#include "protocol/LineProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_testing;

// The fixture puts PROG.BAS on S1 before any test connects, so each test's
// openEditor(DriveCode::S1, 1, ...) finds an entry 1 to open. The 4096 bytes of memory leave room
// for the Yes save to go through.
class PortHandOverTest : public ::testing::Test, public EditorBench {
protected:
    PortHandOverTest()
    {
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", "10 PRINT\r\n", ",  12/13/26");
        sim.model().drive(DriveCode::S1).maxMemory = 4096;
    }
    // Clicks the Quelle pane list with no row chosen. Inside record, so the click's port
    // operations land in ops. The tests use it as the main window's way of taking its port again.
    void click() { record([&] { panes::clickPaneList(*w, PaneId::Quelle, std::nullopt); }); }
    // The operations that take, set up or give the port.
    QStringList portOps() const
    {
        // Keeps only the port operations, in their order. The recorded op's first word names the
        // holder (main, edit, save). Its second word, taken by section 1, is the operation: "edit
        // Baud 4800" gives "Baud" and is kept.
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
    // Nothing else holds the port here, so the click shows a bare Open with no Close before it.
    EXPECT_EQ(portOps(), QStringList{"main Open"});
    ASSERT_TRUE(w->TestSerial1.isOpen());

    // Answering No still leaves the port with the editor. The main control is closed first, then
    // the editor's control is bound to number 0, given the seven settings and opened last.
    pressSave(false);
    EXPECT_EQ(portOps(), (QStringList{"main Close", "edit Bind 0", "edit Baud 4800", "edit Stop 2", "edit Parity 1",
                                      "edit Bits 7", "edit XON True", "edit CTS False", "edit DTR True", "edit Open"}));
    EXPECT_EQ(device::portHolder(), &editorWindow()->TestSerial1);

    click();  // after No the editor still holds the port: it is handed back
    EXPECT_EQ(portOps(), (QStringList{"edit Close", "main Open"}));
    // After the hand-back no holder is named, even though the main control is open again.
    EXPECT_EQ(device::portHolder(), nullptr);

    pressSave(true);
    EXPECT_EQ(portOps().first(), "main Close");
    // mid(1, 9) covers entries 1 to 9: the Bind, the seven settings and the Open. Its last item
    // being "edit Open" checks that the Yes save sets up the port the same way as the No save did.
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
    // With "noext" refused, the save-as window stays open and its control keeps the port.
    saveAs(QStringLiteral("noext"));  // refused: the save-as control keeps the port
    ASSERT_TRUE(saveAsWindow()->TestSerial2.isOpen());

    // Opening the main control first closes whichever control holds the port, here the save-as
    // one. The holder is closed by the opener, not by its own window.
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

    // Leaving the editor closes its control as the window goes. That clears the holder, so the
    // main control can open without a Close in between.
    record([&] { editorWindow()->PushButtonZurueck_Action(); });
    EXPECT_EQ(portOps(), QStringList{"edit Close"});
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(device::portHolder(), nullptr);
    EXPECT_TRUE(device::openWithReport(w->TestSerial1));
}

}  // namespace

namespace {

// --- The chosen port found by its place ---

// Another serial adapter, with a device of its own on its own line.
struct OtherAdapter {
    explicit OtherAdapter(testing_support::TestEnvironment& env) : line(sim, env.clock)
    {
        line.attach(env.serialPorts, QStringLiteral("ttyA0"));
    }
    sim::Simulator sim;
    sim::VirtualLine line;
};

enum class Opener { EditorSave, SaveAsOk, Disconnect };

// Whoever opens the port finds the chosen one by its place: an adapter
// plugged in meanwhile, sorting in front of it, takes its number and gets
// nothing; a chosen port that is gone (its adapter unplugged) refuses with
// the port-open box, and nothing is sent anywhere.
TEST(PortByPlace, EveryOpenFollowsTheChosenPortAndAGonePortRefuses)
{
    // Each row names the action that opens the port, whether the chosen port is gone, and what the
    // device should see. An empty firstWrite, fileName or logLine means none is expected.
    const struct {
        const char* what;
        Opener opener;
        bool gone;
        QString firstWrite;   // the device's first line, when the port is there
        QString fileName;     // the file the action writes on S1:
        QString logLine;
    } cases[] = {
        {"the editor's Save, another adapter in front", Opener::EditorSave, false, "DELETE\r\n", "PROG.BAS",
         "The File PROG.BAS was overwritten ."},
        {"the editor's Save, the port gone", Opener::EditorSave, true, {}, "PROG.BAS", {}},
        {"the save-as OK, another adapter in front", Opener::SaveAsOk, false, "COPY\r\n", "NEW.BAS",
         "The File NEW.BAS was new provided ."},
        {"the save-as OK, the port gone", Opener::SaveAsOk, true, {}, "NEW.BAS", {}},
        {"DISCONNECT, another adapter in front", Opener::Disconnect, false, "QUIT\r\n", {}, {}},
        {"DISCONNECT, the port gone", Opener::Disconnect, true, {}, {}, {}},
    };
    const QString typed = QStringLiteral("10 PRINT \"NEW\"\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        b.sim.model().drive(DriveCode::S1).addFile("PROG.BAS", "10 PRINT\r\n", ",  12/13/26");
        b.sim.model().drive(DriveCode::S1).maxMemory = 4096;
        b.connect();
        // The chosen port is recorded by its place, "ttyS0", and not only by number.
        Module1::SerialPortLocation = QStringLiteral("ttyS0");
        b.show(PaneId::Quelle, DriveCode::S1);
        if (c.opener != Opener::Disconnect)
            b.openEditor(DriveCode::S1, 1, typed);
        else if (!c.gone)
            b.w->TestSerial1.Close();  // to be opened again; when gone, its line dies open
        if (c.opener == Opener::SaveAsOk)
            b.editorWindow()->PushButtonSichernUnter_Action();

        // The adapter is made only after the connect and the windows are set up, so it counts as
        // plugged in meanwhile.
        OtherAdapter other(b.env);
        if (c.gone) {
            b.line.setCablePulled(true);
            b.env.serialPorts.setPorts({{"ttyA0", "ttyA0"}});
        } else {
            b.env.serialPorts.setPorts({{"ttyA0", "ttyA0"}, {"ttyS0", "ttyS0"}});
        }

        switch (c.opener) {
        case Opener::EditorSave:
            // A gone port refuses before the overwrite question would show, so no answer is
            // passed. Otherwise the question is answered Yes.
            b.pressSave(c.gone ? std::nullopt : std::optional<bool>(true));
            break;
        case Opener::SaveAsOk:
            b.saveAs(QStringLiteral("NEW.BAS"));
            break;
        case Opener::Disconnect:
            b.record([&] { device::pressConnectButton(*b.w); });
            EXPECT_EQ(b.w->PushButtonConnect->text(), "CONNECT");
            break;
        }

        EXPECT_TRUE(other.sim.writes().isEmpty()) << other.sim.writtenTexts().join('|').toStdString();
        EXPECT_TRUE(other.sim.rawCapture().isEmpty());
        // PROG.BAS changes only in the editor's Save with the port there. It then holds the typed
        // text with device line ends.
        const QByteArray prog = c.gone || c.opener != Opener::EditorSave ? QByteArray("10 PRINT\r\n")
                                                                          : editor::withDeviceLineEnds(typed).toLatin1();
        EXPECT_EQ(b.deviceBytes(DriveCode::S1, "PROG.BAS"), prog);
        if (c.gone) {
            EXPECT_EQ(b.boxes(), QStringList{"Could not open serial port. Error 1"});
            EXPECT_TRUE(b.sim.writes().isEmpty()) << b.sim.writtenTexts().join('|').toStdString();
            // "(none)" is the bench's answer for a file the drive does not hold.
            EXPECT_EQ(b.deviceBytes(DriveCode::S1, "NEW.BAS"), "(none)");
            EXPECT_TRUE(b.linesStartingWith("log ").isEmpty());
        } else {
            // Only the editor's Save asks the overwrite question. The save-as and DISCONNECT cases
            // show no box.
            EXPECT_EQ(b.boxes(), c.opener == Opener::EditorSave ? QStringList{"S1:PROG.BAS really overwrite ?"}
                                                                : QStringList{});
            // The device's first line tells the actions apart: DELETE for Save, COPY for save-as,
            // QUIT for DISCONNECT.
            EXPECT_EQ(b.sim.writtenTexts().value(0), c.firstWrite);
            if (c.opener == Opener::SaveAsOk) {
                EXPECT_EQ(b.deviceBytes(DriveCode::S1, "NEW.BAS"), editor::withDeviceLineEnds(typed).toLatin1());
            }
            EXPECT_EQ(b.linesStartingWith("log "),
                      c.logLine.isEmpty() ? QStringList{} : QStringList{"log " + c.logLine});
            EXPECT_EQ(Module1::SerialPortNummer, 1) << "the number follows the port";
        }
        EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
    }
}

}  // namespace
