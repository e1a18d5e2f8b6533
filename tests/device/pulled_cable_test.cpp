// A cable pulled in the middle of a download and plugged in again: the
// failed read closes the main window's serial control, and the next exchange
// opens the port anew, so that DISCONNECT and CONNECT work again without a
// Re-Scan. On the virtual line with exact texts, and end to end over a
// pseudo-terminal that is hung up and replaced at the same place.

#include "connect/ConnectButton.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "platform/RealSerialPorts.h"
#include "protocol/DriveIndex.h"
#include "sim/PtyDevice.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Module1::DriveCode;
using Module1::PaneId;

const QString kConnectText = QStringLiteral("CONNECT");
const QString kDisconnectText = QStringLiteral("DISCONNECT");

QStringList logLines()
{
    return testing_support::unstampedLines(logText());
}

// The window's log and boxes from a point on.
struct Seen {
    explicit Seen(const testing_support::ScriptedDialogs& dialogs)
        : dialogs(dialogs), boxesBefore(dialogs.texts().size()), logBefore(logLines().size())
    {
    }
    QStringList boxes() const { return dialogs.texts().mid(boxesBefore); }
    QStringList log() const { return logLines().mid(logBefore); }

    const testing_support::ScriptedDialogs& dialogs;
    qsizetype boxesBefore;
    qsizetype logBefore;
};

// --- On the virtual line ---

enum class Pull { MidDownload, WhileIdle };

TEST(PulledCable, TheNextExchangeOpensThePortAnewWithoutReScan)
{
    const struct {
        const char* what;
        Pull pull;
        bool backBeforeDisconnect;
        QStringList downloadReport;  // its box and log line
        QStringList disconnectBoxes;
        QStringList disconnectWire;
    } cases[] = {
        {"pulled mid-download, back before DISCONNECT", Pull::MidDownload, true,
         {"PROG.BAS incomplete : 2000 of 5000 Bytes ."}, {}, {"QUIT\r\n"}},
        {"pulled mid-download, back only after DISCONNECT", Pull::MidDownload, false,
         {"PROG.BAS incomplete : 2000 of 5000 Bytes ."}, {"Could not open serial port. Error 1"}, {}},
        // No read noticed it: the open finds the dead line.
        {"pulled while idle and back", Pull::WhileIdle, true, {}, {}, {"QUIT\r\n"}},
    };
    const QByteArray prog(5000, 'p');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEnvironment env;
        sim::Simulator sim;
        sim::VirtualLine line(sim, env.clock);
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", prog);
        sim.knobs().replyTo["OUTCOPY"].gapAfterBytes = 2000;
        sim.knobs().replyTo["OUTCOPY"].gapMs = 2000;  // the first read takes the 2000 bytes
        Window1& w = testing_support::mainWindowOnLine(sim, line, env);
        Module1::SerialPortLocation = QStringLiteral("ttyS0");
        ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, w));
        QTemporaryDir desk;
        testing_support::showDrive(w, PaneId::Quelle, DriveCode::S1);
        testing_support::showDesktopFolder(w, PaneId::Ziel, desk.path());

        Seen download(env.dialogs);
        if (c.pull == Pull::MidDownload) {
            line.pullCableAfterNextRead();
            testing_support::dropOnTarget(w, {"PROG    .BAS"});
            EXPECT_FALSE(w.TestSerial1.isOpen()) << "the failed read closed the control";
        } else {
            line.setCablePulled(true);
        }
        EXPECT_EQ(download.boxes(), c.downloadReport);
        // A fetch that did not come whole ends the drop through the failure path.
        const QStringList failedLine =
            c.downloadReport.isEmpty() ? QStringList{} : QStringList{"Transfer of PROG.BAS failed ."};
        EXPECT_EQ(download.log(), c.downloadReport + failedLine);
        EXPECT_EQ(QDir(desk.path()).entryList(QDir::Files), QStringList{}) << "nothing written";

        if (c.backBeforeDisconnect)
            line.setCablePulled(false);
        sim.clearRecord();
        Seen disconnect(env.dialogs);
        device::pressConnectButton(w);
        EXPECT_EQ(w.PushButtonConnect->text(), kConnectText);
        EXPECT_EQ(disconnect.boxes(), c.disconnectBoxes);
        EXPECT_EQ(sim.writtenTexts(), c.disconnectWire);

        // Plugged in, the device program started again, CONNECT pressed.
        line.setCablePulled(false);
        sim.start();
        env.clock.advance(1000);
        sim.clearRecord();
        Seen connect(env.dialogs);
        device::pressConnectButton(w);
        EXPECT_EQ(w.PushButtonConnect->text(), kDisconnectText);
        EXPECT_EQ(connect.boxes(), QStringList{});
        EXPECT_EQ(sim.writtenTexts().mid(0, 2), (QStringList{"QELM\r\n", "ROM\r\n"}));
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.value(1), 5000);
        EXPECT_TRUE(sim.takeProtocolErrors().isEmpty());
    }
}

// A later connect lists new files, and the cable comes out at its size
// query: no size of the new files was reported. The size of the file that
// stood at the same place before is not taken for theirs: once plugged in
// again, the new file comes whole.
TEST(PulledCable, AtTheSizeQueryTheFilesListedGetNoSizeOfOthers)
{
    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line(sim, env.clock);
    sim.model().drive(DriveCode::S1).addFile("BIG.BAS", QByteArray(5000, 'b'));
    Window1& w = testing_support::mainWindowOnLine(sim, line, env);
    Module1::SerialPortLocation = QStringLiteral("ttyS0");
    ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, w));
    device::pressConnectButton(w);
    ASSERT_EQ(w.PushButtonConnect->text(), kConnectText);

    const QByteArray small(100, 's');
    sim.model().drive(DriveCode::S1).files.clear();
    sim.model().drive(DriveCode::S1).addFile("SMALL.BAS", small);
    Module1::TestSerial1::setTrace([&line](const Module1::TestSerial1&, const QString& op) {
        if (op == QLatin1String("Write INFO\r\n"))
            line.setCablePulled(true);
    });
    sim.start();
    env.clock.advance(1000);
    device::pressConnectButton(w);
    Module1::TestSerial1::setTrace({});
    ASSERT_EQ(Module1::drive(DriveCode::S1).count, 1);
    EXPECT_EQ(device::nameField(Module1::drive(DriveCode::S1).entries.value(1)), "SMALL   .BAS");
    line.setCablePulled(false);

    QTemporaryDir desk;
    testing_support::showDrive(w, PaneId::Quelle, DriveCode::S1);
    testing_support::showDesktopFolder(w, PaneId::Ziel, desk.path());
    Seen download(env.dialogs);
    testing_support::dropOnTarget(w, {"SMALL   .BAS"});

    EXPECT_EQ(download.boxes(), QStringList{});
    EXPECT_EQ(download.log(), QStringList{"Transfer of  SMALL.BAS is finished ."});
    QFile file(QDir(desk.path()).filePath(QStringLiteral("SMALL.BAS")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), small);
    sim.takeProtocolErrors();
}

// --- End to end over a pseudo-terminal ---

// The real serial control on a pseudo-terminal standing at the place
// "ttyUSB0"; a new pseudo-terminal stands there once the adapter is plugged
// in again. The pauses shortened by a factor.
class PulledCableOnPty : public ::testing::Test {
protected:
    PulledCableOnPty() : clock(0.5), clockInForce(withClock(clock))
    {
        Module1::Language = QStringLiteral("eng");
        env.serialPorts.addPort(kPlace, kPlace);
        Module1::SerialPortNummer = 0;
        Module1::SerialPortLocation = kPlace;
    }
    ~PulledCableOnPty() override { discardAllWindows(); }

    // The adapter at the place: a device on a new pseudo-terminal.
    void plugIn(sim::Simulator& sim, std::unique_ptr<sim::PtyDevice>& device)
    {
        device = std::make_unique<sim::PtyDevice>(sim);
        ASSERT_TRUE(device->isValid());
        env.serialPorts.openAt(kPlace, device->slavePath());
    }
    // The device program started; its greeting waits at the control.
    void startProgram(sim::Simulator& sim, Window1& w)
    {
        sim.start();
        QElapsedTimer waited;
        waited.start();
        while (w.TestSerial1.BytesAvailable() < sim.model().greeting.size() && waited.elapsed() < 5000)
            QThread::msleep(5);
    }

    static platform::Services withClock(platform::Clock& c)
    {
        platform::Services services = platform::services();
        services.clock = &c;
        return services;
    }

    const QString kPlace = QStringLiteral("ttyUSB0");
    testing_support::TestEnvironment env;
    testing_support::ScaledClock clock;
    platform::ScopedServices clockInForce;
};

TEST_F(PulledCableOnPty, AHangUpMidDownloadThenDisconnectAndConnectWork)
{
    const QByteArray prog(20000, 'p');
    sim::Simulator first;
    sim::Simulator again;  // the device on the line plugged in again
    first.model().drive(DriveCode::S1).addFile("PROG.BAS", prog);
    std::unique_ptr<sim::PtyDevice> device;
    ASSERT_NO_FATAL_FAILURE(plugIn(first, device));

    Window1& w = instance<Window1>();
    w.TestSerial1.setBaud(38400);
    ASSERT_TRUE(w.TestSerial1.bindPort(0));
    ASSERT_TRUE(w.TestSerial1.Open());
    startProgram(first, w);
    device::pressConnectButton(w);
    ASSERT_EQ(w.PushButtonConnect->text(), kDisconnectText);
    QTemporaryDir desk;
    testing_support::showDrive(w, PaneId::Quelle, DriveCode::S1);
    testing_support::showDesktopFolder(w, PaneId::Ziel, desk.path());

    // The cable comes out after 3000 bytes of the file.
    Seen download(env.dialogs);
    device->hangUpAfterSending(3000);
    testing_support::dropOnTarget(w, {"PROG    .BAS"});
    EXPECT_TRUE(device->hungUp());
    EXPECT_FALSE(w.TestSerial1.isOpen()) << "the failed read closed the control";
    EXPECT_EQ(download.log().size(), 2);
    EXPECT_TRUE(download.log().value(0).startsWith("PROG.BAS incomplete : ")) << download.log().join('|').toStdString();
    EXPECT_EQ(download.log().value(1), "Transfer of PROG.BAS failed .");
    EXPECT_EQ(download.boxes(), download.log().mid(0, 1));
    EXPECT_EQ(QDir(desk.path()).entryList(QDir::Files), QStringList{}) << "nothing written";

    // Plugged in again: the same place, a new line and the device as it was.
    again.model() = first.model();
    device.reset();
    ASSERT_NO_FATAL_FAILURE(plugIn(again, device));

    Seen disconnect(env.dialogs);
    device::pressConnectButton(w);
    EXPECT_EQ(w.PushButtonConnect->text(), kConnectText);
    EXPECT_EQ(disconnect.boxes(), QStringList{});
    QElapsedTimer waited;
    waited.start();
    while (again.rawCapture() != "QUIT\r\n" && waited.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_EQ(again.rawCapture(), "QUIT\r\n") << "the QUIT reached the device";

    startProgram(again, w);
    Seen connect(env.dialogs);
    device::pressConnectButton(w);
    EXPECT_EQ(w.PushButtonConnect->text(), kDisconnectText);
    EXPECT_EQ(connect.boxes(), QStringList{});
    const QStringList written = again.writtenTexts();
    EXPECT_EQ(written.mid(0, 3), (QStringList{"QUIT\r\n", "QELM\r\n", "ROM\r\n"}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes.value(1), 20000);
}

}  // namespace
