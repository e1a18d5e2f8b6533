// A device copy and a download end to end, through both drop entry points:
// the real serial control (QSerialPort) on a pseudo-terminal served by the
// simulator, in real time with the pauses shortened.

#include "DeviceFixture.h"

#include "support/PtyConnect.h"
#include "sim/DeviceModel.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace device_drop_testing {
namespace {

// Each drop entry point: rows dragged from one pane onto the other.
const struct EntryPoint {
    const char* name;
    PaneId origin;
    PaneId destination;
    void (*drop)(Window1&, const QStringList&);
} kEntryPoints[] = {
    {"onto the target pane", PaneId::Quelle, PaneId::Ziel, dropOnTarget},
    {"onto the source pane", PaneId::Ziel, PaneId::Quelle, testing_support::dropOnSource},
};

TEST(DevicePty, ACopyMadeWithIncopyDownloadsAsTheOriginalBytes)
{
    for (const EntryPoint& e : kEntryPoints) {
        SCOPED_TRACE(e.name);
        // Half the pauses: a poll pause of 50 ms still outlasts any stall of
        // the device's thread on a busy machine (the copy is booked with its
        // occupied size, so a reply cut after 2560 bytes would pass as whole).
        connect_testing::PtyConnect pty(0.5);
        QByteArray original(3000, '\0');
        for (int i = 0; i < original.size(); ++i)
            original[i] = static_cast<char>((i * 13 + i / 256) % 256);
        pty.sim.model().drive(DriveCode::S1).addFile("PROG.BAS", original);
        pty.sim.model().drive(DriveCode::S2).addFile("TWO.TXT", "two");
        ASSERT_TRUE(pty.start(115200));
        Module1::Language = QStringLiteral("eng");
        pty.press();
        Window1& w = pty.w();
        ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");

        // PROG.BAS copied from S1: onto S2: by the device itself.
        showDrive(w, e.origin, DriveCode::S1);
        showDrive(w, e.destination, DriveCode::S2);
        e.drop(w, {"PROG    .BAS"});
        ASSERT_EQ(rowsOf(w.pane(e.destination).list), (QStringList{"<--", "PROG.BAS", "TWO     .TXT"}));

        // The copy fetched from S2: into a desktop folder.
        QTemporaryDir desk;
        showDrive(w, e.origin, DriveCode::S2);
        showDesktopFolder(w, e.destination, desk.path());
        e.drop(w, {"PROG.BAS"});

        // The device takes the last "Neu" in its own time.
        QElapsedTimer waited;
        waited.start();
        while (pty.sim.writtenTexts().count("Neu\r\n") < 2 && waited.elapsed() < 5000)
            QThread::msleep(5);

        QFile file(desk.filePath("PROG.BAS"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fetched = file.readAll();
        EXPECT_EQ(fetched.size(), original.size());
        EXPECT_TRUE(fetched == original);
        const QStringList written = pty.sim.writtenTexts();
        const qsizetype from = written.indexOf("INCOPY\r\n");
        ASSERT_GE(from, 0);
        EXPECT_EQ(shown(written.mid(from)), shown({"INCOPY\r\n", "PROG.BAS\r\n", "S1:\r\n", "PROG.BAS\r\n", "S2:\r\n",
                                                   "Neu\r\n", "OUTCOPY\r\n", "PROG.BAS\r\n", "S2:\r\n", "Neu\r\n"}));
        EXPECT_TRUE(pty.env.dialogs.shown().isEmpty());
    }
}

}  // namespace
}  // namespace device_drop_testing
