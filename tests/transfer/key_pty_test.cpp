// A download and a device copy by arrow key end to end: the real serial
// control (QSerialPort) on a pseudo-terminal served by the simulator, in real
// time with the pauses shortened, the keys pressed on the real lists.

#include "DeviceFixture.h"

#include "sim/DeviceModel.h"
#include "support/Files.h"
#include "support/PtyConnect.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace device_drop_testing {
namespace {

// The row of the list selected alone, and the key pressed in the list.
void pressOnRow(PaneList& list, const QString& row, Qt::Key key)
{
    for (qint64 r = 0; r < list.ListCount(); ++r)
        list.setSelected(r, list.Cell(r, 0) == row);
    list.setFocus();
    QTest::keyClick(&list, key);
}

TEST(KeyPty, AFloppyFileComesByteForByteAndACopyOntoTheFloppyWaitsForItsBox)
{
    connect_testing::PtyConnect pty(0.25);
    const QByteArray original = testing_support::byteValues(2000);
    pty.sim.model().setFloppyAttached(true);
    pty.sim.model().drive(DriveCode::X).addFile("DATA.BIN", original);
    pty.sim.model().drive(DriveCode::S1).addFile("PROG.BAS", "10 PRINT");
    ASSERT_TRUE(pty.start(115200));
    Module1::Language = QStringLiteral("eng");
    pty.press();
    Window1& w = pty.w();
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    const qsizetype boxesBefore = pty.env.dialogs.texts().size();

    // DATA.BIN fetched from X: by the right arrow in the source pane.
    QTemporaryDir desk;
    showDrive(w, PaneId::Quelle, DriveCode::X);
    showDesktopFolder(w, PaneId::Ziel, desk.path());
    pressOnRow(*w.ListboxQuelle, "DATA    .BIN", Qt::Key_Right);

    QFile file(desk.filePath("DATA.BIN"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == original);

    // PROG.BAS copied from S1: onto the floppy by the left arrow in the
    // target pane; the German box holds the log line until it is answered.
    showDrive(w, PaneId::Ziel, DriveCode::S1);
    showDrive(w, PaneId::Quelle, DriveCode::X);
    pressOnRow(*w.ListboxZiel, "PROG    .BAS", Qt::Key_Left);

    const QString box = QStringLiteral("DATA.BIN wurde übertragen  .\nErst OK drücken wenn der Motor\n"
                                       "des Diskettenlaufwerks nicht mehr läuft.");
    EXPECT_EQ(pty.env.dialogs.texts().mid(boxesBefore),
              (QStringList{box, QString(box).replace("DATA.BIN", "PROG.BAS")}));
    EXPECT_TRUE(logText().endsWith("Transfer of  PROG.BAS is finished .\n"));
    EXPECT_EQ(rowsOf(*w.ListboxQuelle), (QStringList{"<--", "DATA    .BIN", "PROG.BAS"}));

    // The device takes the last "Neu" in its own time, and has made the copy.
    QElapsedTimer waited;
    waited.start();
    const auto neuCount = [&] {
        const sim::Simulator::Lock lock = pty.sim.lock();
        return pty.sim.writtenTexts().count("Neu\r\n");
    };
    while (neuCount() < 2 && waited.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_EQ(neuCount(), 2);
    const sim::Simulator::Lock lock = pty.sim.lock();
    const sim::DeviceFile* copy = pty.sim.model().drive(DriveCode::X).find("PROG.BAS");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bytes, "10 PRINT");
    EXPECT_TRUE(pty.sim.protocolErrors().isEmpty());
}

}  // namespace
}  // namespace device_drop_testing
