// The upload end to end: the real serial control (QSerialPort) on a
// pseudo-terminal served by the simulator, in real time with the pauses
// shortened, from the connect to "Neu": by a drop onto either pane and by
// arrow key.

#include "TransferFixture.h"

#include "support/PtyConnect.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

using namespace transfer_testing;

// "Neu" has left the port; the device reads it a moment later, and holds
// DATA.BIN as it was sent.
void expectStored(connect_testing::PtyConnect& pty, DriveCode drive, const QByteArray& content)
{
    QElapsedTimer waited;
    waited.start();
    auto neuArrived = [&] {
        const sim::Simulator::Lock lock = pty.sim.lock();
        return !pty.sim.writtenTexts().isEmpty() && pty.sim.writtenTexts().last() == "Neu\r\n";
    };
    while (!neuArrived() && waited.elapsed() < 2000)
        QThread::msleep(5);
    EXPECT_TRUE(neuArrived());

    const sim::Simulator::Lock lock = pty.sim.lock();
    const sim::DeviceFile* stored = pty.sim.model().drive(drive).find("DATA.BIN");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->bytes == content) << "arrived " << stored->bytes.size() << " bytes";
    EXPECT_TRUE(pty.sim.protocolErrors().isEmpty());
}

TEST(UploadPtyTest, ABinaryFileArrivesOnS2ByteForByte)
{
    connect_testing::PtyConnect pty(0.25);
    Module1::Language = QStringLiteral("eng");
    // The pauses before and between the chunks come to 350 ms at a quarter
    // of their length; the device takes a longer quiet as the payload's end.
    sim::addFileCommands(pty.sim, {.copyQuietMs = 800});
    ASSERT_TRUE(pty.start(9600));
    pty.press();
    Window1& w = pty.w();
    ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");

    QTemporaryDir folder;
    const QByteArray content = allByteValues(1300);
    makeItem(folder.path(), QStringLiteral("data.bin"), content);
    showDesktopFolder(w, PaneId::Quelle, folder.path());
    showDrive(w, PaneId::Ziel, DriveCode::S2);
    const qsizetype boxesBefore = pty.env.dialogs.texts().size();

    dropOnTarget(w, {QStringLiteral("data.bin")});

    EXPECT_EQ(pty.env.dialogs.texts().mid(boxesBefore), QStringList());
    EXPECT_TRUE(logText().endsWith("Transfer of  DATA.BIN is finished .\n"));
    EXPECT_EQ(entriesOf(DriveCode::S2), (QList<Entry>{{"DATA.BIN", 1536}}));
    EXPECT_EQ(rowsOf(*w.ListboxZiel), (QStringList{"<--", "DATA.BIN"}));

    expectStored(pty, DriveCode::S2, content);
}

// Rows of one pane sent onto a drive the other pane shows.
struct PtyUpload {
    const char* name;
    PaneId origin;
    PaneId destination;
    DriveCode drive;
    qsizetype bytes;
    void (*copy)(Window1&, const QStringList&);
};

TEST(UploadPtyTest, ADropOntoTheSourcePaneAndAKeyUploadArriveByteForByte)
{
    const PtyUpload cases[] = {
        {"a drop onto the source pane", PaneId::Ziel, PaneId::Quelle, DriveCode::S1, 1300,
         testing_support::dropOnSource},
        {"the right arrow key", PaneId::Quelle, PaneId::Ziel, DriveCode::X, 1025,
         testing_support::copyToTargetByKey},
    };
    for (const PtyUpload& c : cases) {
        SCOPED_TRACE(c.name);
        connect_testing::PtyConnect pty(0.25);
        Module1::Language = QStringLiteral("eng");
        // The longest pause before a chunk, 2000 ms onto X: by key, comes to
        // 500 ms; the device takes a longer quiet as the payload's end.
        sim::addFileCommands(pty.sim, {.copyQuietMs = 800});
        pty.sim.model().setFloppyAttached(true);
        ASSERT_TRUE(pty.start(9600));
        pty.press();
        Window1& w = pty.w();
        ASSERT_EQ(w.PushButtonConnect->text(), "DISCONNECT");

        QTemporaryDir folder;
        const QByteArray content = allByteValues(c.bytes);
        makeItem(folder.path(), QStringLiteral("data.bin"), content);
        showDesktopFolder(w, c.origin, folder.path());
        showDrive(w, c.destination, c.drive);
        const qsizetype boxesBefore = pty.env.dialogs.texts().size();

        c.copy(w, {QStringLiteral("data.bin")});

        EXPECT_EQ(pty.env.dialogs.texts().mid(boxesBefore), QStringList());
        EXPECT_TRUE(logText().endsWith("Transfer of  DATA.BIN is finished .\n"));
        EXPECT_EQ(entriesOf(c.drive), (QList<Entry>{{"DATA.BIN", 1536}}));

        expectStored(pty, c.drive, content);
    }
}

}  // namespace
