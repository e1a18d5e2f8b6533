// The first install of the device program: QELM/QELM.BAS next to the
// application sent raw over the line, on the virtual line and over a
// pseudo-terminal from the first run's dialog on.

#include "ConnectFixture.h"
#include "support/PtyConnect.h"

#include "connect/FirstInstall.h"
#include "main_window/LogLine.h"
#include "main_window/WindowErstInst.h"
#include "main_window/WindowLog.h"
#include "state/Module1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// A program text whose every byte value shows where it came from.
QByteArray programOf(qsizetype n)
{
    // Each byte is (i*7 + i/256) % 256, so index 1 holds 7, and index 256 holds 1 while index 0
    // holds 0. The i/256 term shifts every 256-byte block, so a chunk that lands in the wrong
    // block or is doubled no longer compares equal.
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return bytes;
}

void writeProgramFile(const testing_support::TempAppFolder& folder, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("QELM")));
    QFile file(folder.file(QStringLiteral("QELM/QELM.BAS")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Comparing the written count with the size makes sure the whole text is on disk. The QFile
    // closes when it leaves scope, before any test presses the button and the install reads the
    // file.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class FirstInstallTest : public connect_testing::ConnectTest {
protected:
    // Every test starts from the state that makes the next press run the first install rather than
    // a connect: both install flags set and the button reading "FIRST INSTALL". Tests that press
    // again must set ErstInstallOK back to true, because a press clears it.
    FirstInstallTest()
    {
        Module1::Language = QStringLiteral("eng");
        Module1::BaudWert = 9600;
        Module1::ErstInstallFlag = true;
        Module1::ErstInstallOK = true;
        w.PushButtonConnect->setText(QStringLiteral("FIRST INSTALL"));
        w.PushButtonReScan->setEnabled(false);  // the press's mouse-down
        // "Write " is six characters, so an op of "Write " plus 300 bytes is recorded as "Write
        // 300", and every other op is kept word for word.
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1&, const QString& op) {
            // Written text would make the trace unreadable: the write's size will do.
            trace << (op.startsWith(QStringLiteral("Write ")) ? QStringLiteral("Write %1").arg(op.size() - 6) : op);
        });
        // Puts the simulated device in the state of taking a program. The tests check this later
        // with awaitsProgramLoad and loadedAfterQuiet.
        sim.awaitProgramLoad();
    }

    void pressAndNoteTimes()
    {
        // The stamps taken before and after the press are the two log prefixes the tests expect:
        // the start line under the first, and the end line under the second.
        stampAtPress = timeStampOf(env.clock.now().time());
        startMs = env.clock.elapsedMs();
        press();
        stampAtEnd = timeStampOf(env.clock.now().time());
    }

    QList<qint64> writeSizes() const
    {
        QList<qint64> sizes;
        for (const sim::HostWrite& h : sim.writes())
            sizes << h.bytes.size();
        return sizes;
    }
    // Write times relative to the press, so a single write after the opening 300 ms pause reads as
    // 300.
    QList<qint64> writeOffsets() const
    {
        QList<qint64> offsets;
        for (const sim::HostWrite& h : sim.writes())
            offsets << h.atMs - startMs;
        return offsets;
    }

    // What the device took once the line has been quiet long enough.
    QByteArray loadedAfterQuiet()
    {
        // The fake clock moves only when told to. Advancing it by the quiet gap and then letting
        // the simulator catch up is what makes the device treat the load as finished.
        env.clock.advance(sim::Simulator::kProgramLoadQuietMs);
        sim.advance(env.clock.elapsedMs());
        return sim.loadedProgram();
    }

    // This is the end state shared by success and by every failure below: the button reads CONNECT
    // again, both flags are cleared and no busy window is left.
    void expectIdle()
    {
        EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
        EXPECT_FALSE(Module1::ErstInstallOK);
        EXPECT_FALSE(Module1::ErstInstallFlag);
        EXPECT_FALSE(w.PushButtonReScan->isEnabled()) << "the install leaves Re-Scan as the press left it";
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }

    QStringList trace;
    QString stampAtPress;
    QString stampAtEnd;
    qint64 startMs = 0;
};

// These are the English texts with "\n" line ends; the "Win" case below expects "\r\n" instead.
const QString kDoneBox = QStringLiteral(
    "Transfer completely .\nNow type RUN and start QELM.BAS\nPress CONNECT and connection is starting.");

TEST_F(FirstInstallTest, AProgramOf300BytesGoesInOneWriteBetweenTwoPauses)
{
    const QByteArray program = programOf(300);
    writeProgramFile(env.appFolder, program);
    Module1::BaudWert = 4800;
    Module1::ParityWert = 1;
    Module1::CTSWert = true;

    pressAndNoteTimes();

    ASSERT_EQ(sim.writes().size(), 1);
    EXPECT_EQ(sim.writes().at(0).bytes, program) << "whole and unchanged, nothing added";
    // The single write comes after the first 300 ms pause, and the second pause follows it, with
    // no busy window or poll in between.
    EXPECT_EQ(writeOffsets(), QList<qint64>{300});
    EXPECT_EQ(env.clock.pauses(), (QList<qint64>{300, 300}));
    EXPECT_EQ(trace, (QStringList{"Close", "Bind 0", "Reset", "Baud 4800", "Stop 0", "Parity 1", "Bits 8",
                                  "XON False", "CTS True", "DTR False", "Open", "Write 300", "XmitWait"}))
        << "set up again from the stored settings; no poll, nothing read; the wait tells whether it left";
    EXPECT_TRUE(line.isOpen()) << "left open for the connect that follows";
    EXPECT_EQ(line.baud(), 4800);
    EXPECT_TRUE(steps.isEmpty()) << "no busy window for a single write";

    EXPECT_EQ(env.dialogs.texts(), QStringList{kDoneBox});
    EXPECT_EQ(logText(), stampAtPress + "Installation of QELM.BAS is starting .\n" + stampAtEnd +
                             "QELM.BAS was transfered .\n");
    expectIdle();

    EXPECT_TRUE(sim.awaitsProgramLoad()) << "the device is still taking the program";
    EXPECT_EQ(loadedAfterQuiet(), program);
    EXPECT_TRUE(sim.running());
    EXPECT_EQ(w.TestSerial1.ReadAll().toLatin1(), sim.model().greeting);
}

TEST_F(FirstInstallTest, AProgramOf1300BytesGoesInSendChunksWithTheBusyWindow)
{
    const QByteArray program = programOf(1300);
    writeProgramFile(env.appFolder, program);

    pressAndNoteTimes();

    // 1300 = 512 + 512 + 276, so the last chunk carries the rest.
    EXPECT_EQ(writeSizes(), (QList<qint64>{512, 512, 276}));
    EXPECT_EQ(sim.writes().at(0).bytes + sim.writes().at(1).bytes + sim.writes().at(2).bytes, program);
    // The busy window's opening pause, then 500 ms before each chunk.
    EXPECT_EQ(env.clock.pauses(), (QList<qint64>{200, 500, 500, 500}));
    // Each offset is 200 ms plus 500 ms per chunk so far: 700 = 200 + 500, then 1200, then 1700.
    EXPECT_EQ(writeOffsets(), (QList<qint64>{700, 1200, 1700}));
    EXPECT_EQ(trace.mid(trace.indexOf("Open")),
              (QStringList{"Open", "Write 512", "Poll", "Write 512", "Poll", "Write 276", "Poll", "XmitWait"}));

    // The step text, then the send progress after each chunk: 24 / 2 per chunk.
    EXPECT_EQ(stepTexts(), (QStringList{"Transfer  ....", "Transfer  ....", "Transfer  ....", "Transfer  ...."}));
    // TransferTeile is 1300 / 512 rounded down, which is 2, so each chunk adds 24 / 2 = 12
    // squares, and Pause ends at 24 + 12 = 36.
    EXPECT_EQ(stepSquares(), (QList<qint64>{0, 12, 24, 36}));
    EXPECT_EQ(lastBar, busy_bar::squares(36));
    EXPECT_EQ(Module1::TransferTeile, 2);
    EXPECT_DOUBLE_EQ(Module1::Pause, 36.0);

    EXPECT_EQ(env.dialogs.texts(), QStringList{kDoneBox});
    EXPECT_EQ(logText(), stampAtPress + "Installation of QELM.BAS is starting .\n" + stampAtEnd +
                             "QELM.BAS was transfered .\n");
    expectIdle();
    EXPECT_EQ(loadedAfterQuiet(), program);
}

TEST_F(FirstInstallTest, ChunkBoundaries)
{
    struct Case {
        qsizetype n;
        QList<qint64> writes;
        QList<qint64> pauses;
        qint64 transferTeile;
    };
    // In every case the chunk count is n / 512 rounded down, plus one. For 1024 that gives a
    // third, empty write. For 25599 it gives 49 full chunks (25088 bytes) and 511 left over; for
    // 30000 it gives 58 full chunks (29696 bytes) and 304 left over. Up to 512 bytes, including 0,
    // take the single-write path with its 300/300 pauses.
    const Case cases[] = {
        {0, {0}, {300, 300}, 0},
        {512, {512}, {300, 300}, 0},
        {513, {512, 1}, {200, 500, 500}, 1},
        {1024, {512, 512, 0}, {200, 500, 500, 500}, 2},
        {25599, QList<qint64>(49, 512) << 511, QList<qint64>{200} + QList<qint64>(50, 500), 49},
        {30000, QList<qint64>(58, 512) << 304, QList<qint64>{200} + QList<qint64>(59, 500), 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Records and pauses from the previous case would add to this case's lists, so both are
        // cleared before each press.
        sim.clearRecord();
        env.clock.clearPauses();
        Module1::ErstInstallOK = true;
        const QByteArray program = programOf(c.n);
        writeProgramFile(env.appFolder, program);

        press();

        EXPECT_EQ(writeSizes(), c.writes);
        EXPECT_EQ(env.clock.pauses(), c.pauses);
        QByteArray sent;
        for (const sim::HostWrite& h : sim.writes())
            sent += h.bytes;
        EXPECT_EQ(sent, program) << "a program of any size is sent whole";
        // TransferTeile and Pause are set only on the chunked path, so the single-write cases
        // leave them unchecked.
        if (c.n > 512) {
            EXPECT_EQ(Module1::TransferTeile, c.transferTeile);
            // For 513 this is 24 + 24 / 1 = 48; for 30000 it is 24 + 24 / 58.
            EXPECT_NEAR(Module1::Pause, 24.0 + 24.0 / static_cast<double>(c.transferTeile), 1e-9);
        }
        EXPECT_EQ(env.dialogs.texts().last(), kDoneBox);
        expectIdle();
    }
}

TEST_F(FirstInstallTest, InGermanWithTheWindowsLineEnd)
{
    Module1::Language = QStringLiteral("ger");
    // The "Win" main window shows its first-install dialog while the first-run
    // mark is set; here only the line end matters.
    Module1::ErstInstallFlag = false;
    // "Win" switches the box and log texts to "\r\n" line ends.
    Module1::OSystem = QStringLiteral("Win");
    writeProgramFile(env.appFolder, programOf(20));
    pressAndNoteTimes();
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Fertig übertragen .\r\nJetzt QELM.BAS mit RUN starten.\r\n"
                                               "Mit CONNECT die Verbindung starten."});
    EXPECT_EQ(logText(), stampAtPress + "Übertragung von QELM.BAS startet .\r\n" + stampAtEnd +
                             "QELM.BAS wurde übertragen .\r\n");
    expectIdle();
}

TEST_F(FirstInstallTest, AnotherLanguageShowsNoBoxAndLogsNothingButStillSends)
{
    Module1::Language = QStringLiteral("fra");
    writeProgramFile(env.appFolder, programOf(40));
    press();
    EXPECT_EQ(writeSizes(), QList<qint64>{40});
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_EQ(logText(), "");
    expectIdle();
}

TEST_F(FirstInstallTest, APortThatDoesNotOpenGetsNothingAndTheInstallIsNotReportedDone)
{
    struct Case {
        const char* what;
        qint64 portNumber;
        int openError;
        QString box;
    };
    // Stored number 3 with only one port listed gives the same text as a failed open, with error
    // 1.
    const Case cases[] = {
        {"the open fails", 0, 2, "Could not open serial port. Error 2"},
        {"no port at the stored position", 3, 0, "Could not open serial port. Error 1"},
    };
    writeProgramFile(env.appFolder, programOf(1300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.dialogs = {};
        if (Window_Log* log = existing<Window_Log>())
            log->close();
        Module1::ErstInstallOK = true;
        Module1::ErstInstallFlag = true;
        Module1::SerialPortNummer = c.portNumber;
        if (c.openError != 0)
            env.serialPorts.failOpen(QStringLiteral("ttyS0"), c.openError);

        pressAndNoteTimes();

        EXPECT_TRUE(sim.writes().isEmpty());
        EXPECT_FALSE(line.isOpen());
        EXPECT_EQ(env.dialogs.texts(), QStringList{c.box}) << "no \"Transfer completely .\"";
        // Only the "not executed" line is logged, with no "starting" line, so the open is tried
        // before the start is logged. No pauses and no busy steps come before it.
        EXPECT_EQ(logText(), stampAtPress + "Installation of QELM.BAS was not executed .\n");
        EXPECT_TRUE(env.clock.pauses().isEmpty());
        EXPECT_TRUE(steps.isEmpty());
        expectIdle();
        // The failure stays on the port until cleared, so it is removed here before the next case
        // presses.
        env.serialPorts.clearFailure(QStringLiteral("ttyS0"));
    }
}

TEST_F(FirstInstallTest, TheProgramGoesToTheChosenPortAndToNoOtherDevice)
{
    // Another serial device on the system, on a line of its own.
    sim::Simulator otherSim;
    sim::VirtualLine other{otherSim, env.clock};
    other.attach(env.serialPorts, QStringLiteral("ttyACM0"));
    writeProgramFile(env.appFolder, programOf(300));
    Module1::SerialPortLocation = QStringLiteral("ttyS0");

    // It sorts in front of the chosen port: the number follows the chosen port.
    env.serialPorts.setPorts({{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM0")},
                              {QStringLiteral("ttyS0"), QStringLiteral("ttyS0")}});
    // The stored number 0 would point at ttyACM0. The install binds by the stored location
    // instead, which is at index 1, and stores that index back.
    Module1::SerialPortNummer = 0;
    pressAndNoteTimes();
    EXPECT_EQ(trace.mid(0, 2), (QStringList{"Close", "Bind 1"}));
    EXPECT_EQ(Module1::SerialPortNummer, 1);
    ASSERT_EQ(sim.writes().size(), 1);
    EXPECT_EQ(env.dialogs.texts(), QStringList{kDoneBox});
    EXPECT_FALSE(other.calls().contains(QStringLiteral("Open")));

    // The chosen port is gone and the other device has its number: the
    // report of a port that is not listed; nothing is opened or sent.
    env.serialPorts.setPorts({{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM0")}});
    env.dialogs = {};
    trace.clear();
    sim.clearRecord();
    if (Window_Log* log = existing<Window_Log>())
        log->close();
    // The first press cleared both flags, so they are set again to make this press another first
    // install.
    Module1::ErstInstallOK = true;
    Module1::ErstInstallFlag = true;
    pressAndNoteTimes();
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Could not open serial port. Error 1"});
    EXPECT_FALSE(trace.contains(QStringLiteral("Open")));
    EXPECT_TRUE(sim.writes().isEmpty());
    EXPECT_FALSE(other.calls().contains(QStringLiteral("Open")));
    EXPECT_TRUE(otherSim.writes().isEmpty());
    expectIdle();
}

TEST_F(FirstInstallTest, AWriteThatFailsEndsTheSendAndIsNotReportedDone)
{
    writeProgramFile(env.appFolder, programOf(1300));
    line.setWritesFail(true);
    pressAndNoteTimes();
    // The first chunk's write is tried once and fails, and no later chunk is tried. Nothing
    // reaches the simulator, no box is shown, and the log closes with "not executed".
    EXPECT_EQ(trace.count(QStringLiteral("Write 512")), 1) << "no chunk after the one that failed";
    EXPECT_TRUE(sim.writes().isEmpty());
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
    EXPECT_EQ(logText(), stampAtPress + "Installation of QELM.BAS is starting .\n" + stampAtEnd +
                             "Installation of QELM.BAS was not executed .\n");
    expectIdle();
}

TEST_F(FirstInstallTest, AProgramHeldBackByFlowControlIsNotReportedDone)
{
    // CTS on and a cable without handshake lines: the writes are taken,
    // but nothing leaves the port.
    for (const qsizetype size : {qsizetype(300), qsizetype(1300)}) {
        SCOPED_TRACE(size);
        env.dialogs = {};
        if (Window_Log* log = existing<Window_Log>())
            log->close();
        Module1::ErstInstallOK = true;
        Module1::ErstInstallFlag = true;
        writeProgramFile(env.appFolder, programOf(size));
        // The held-back setting stays on for both sizes, so the single-write path and the chunked
        // path are each checked against a port that accepts the writes but sends nothing.
        line.setHeldBack(true);

        pressAndNoteTimes();

        EXPECT_TRUE(sim.writes().isEmpty());
        EXPECT_TRUE(env.dialogs.texts().isEmpty()) << "no \"Transfer completely .\"";
        EXPECT_TRUE(logText().endsWith("Installation of QELM.BAS was not executed .\n")) << logText().toStdString();
        EXPECT_FALSE(logText().contains("was transfered"));
        expectIdle();
    }
}

TEST_F(FirstInstallTest, WithoutTheProgramFileThePortIsNotTouched)
{
    struct Case {
        const char* what;
        std::function<void(const QDir&)> makeFolder;
    };
    // The file must sit at exactly QELM/QELM.BAS and be a file. An empty folder, a directory with
    // that name, or the file under "qelm" in lower case all count as missing.
    const Case cases[] = {
        {"no folder QELM", [](const QDir&) {}},
        {"QELM without QELM.BAS", [](const QDir& app) { app.mkpath(QStringLiteral("QELM/other")); }},
        {"QELM.BAS is a folder", [](const QDir& app) { app.mkpath(QStringLiteral("QELM/QELM.BAS")); }},
        {"the file in another folder", [](const QDir& app) {
             app.mkpath(QStringLiteral("qelm"));
             QFile f(app.filePath(QStringLiteral("qelm/QELM.BAS")));
             f.open(QIODevice::WriteOnly);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh application folder, so folders made by one case are gone in the
        // next.
        testing_support::TempAppFolder app;
        env.appFolder.setPath(app.path());
        c.makeFolder(QDir(app.path()));
        env.dialogs = {};
        trace.clear();
        if (Window_Log* log = existing<Window_Log>())
            log->close();
        Module1::ErstInstallOK = true;

        pressAndNoteTimes();

        EXPECT_EQ(env.dialogs.texts(), QStringList{"No file for transferring .\nFolder QELM and QELM.BAS is missing ."});
        EXPECT_EQ(logText(), stampAtPress + "Installation of QELM.BAS was not executed .\n");
        // The trace is empty, so the port gets no call at all, not even Close, when the file is
        // missing.
        EXPECT_TRUE(trace.isEmpty()) << trace.join(", ").toStdString();
        EXPECT_TRUE(sim.writes().isEmpty());
        EXPECT_TRUE(line.isOpen()) << "the port stays as it was";
        expectIdle();
    }
}

TEST_F(FirstInstallTest, WithoutTheProgramFileInGerman)
{
    Module1::Language = QStringLiteral("ger");
    // No program file is written here, so the fixture's application folder has no QELM folder and
    // this is the missing-file path.
    pressAndNoteTimes();
    EXPECT_EQ(env.dialogs.texts(), QStringList{"Keine Datei zum Übertragen .\nOrdner QELM mit QELM.BAS fehlt ."});
    EXPECT_EQ(logText(), stampAtPress + "Instalation von QELM.BAS wurde nicht ausgeführt .\n");
    expectIdle();
}

// From the first run's dialog to the program on the device, over a
// pseudo-terminal with the real serial control.
TEST(FirstInstallPty, FirstRunOkOnTheDialogThenFirstInstallLoadsTheExactBytes)
{
    connect_testing::PtyConnect pty(0.05);
    // Without a pseudo-terminal the test is skipped rather than failed.
    if (!pty.device.isValid())
        GTEST_SKIP() << "no pseudo-terminal";
    pty.device.attach(pty.env.serialPorts, QStringLiteral("ttyPTY"));
    Module1::Language = QStringLiteral("eng");
    Module1::SerialPortNummer = 0;
    Module1::BaudWert = 38400;
    Module1::ErstInstallFlag = true;
    const QByteArray program = programOf(2000);
    writeProgramFile(pty.env.appFolder, program);
    pty.sim.awaitProgramLoad(300);

    Window1& w = instance<Window1>();
    // With ErstInstallFlag set, creating the main window shows the first-install dialog. Pressing
    // its yes button arms the install by setting the button text and ErstInstallOK.
    WindowErstInst* dialog = existing<WindowErstInst>();
    ASSERT_NE(dialog, nullptr) << "the first run shows the first-install dialog";
    EXPECT_FALSE(w.TestSerial1.isOpen()) << "and leaves the port closed";
    dialog->PushButtonJa_Action();
    EXPECT_EQ(w.PushButtonConnect->text(), "FIRST INSTALL");
    ASSERT_TRUE(Module1::ErstInstallOK);

    device::pressConnectButton(w);

    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_EQ(pty.env.dialogs.texts(), QStringList{kDoneBox});
    // On the pseudo-terminal time is real, not the fake clock. The test polls every 10 ms, for up
    // to 10 s, until the simulator reports that the program is running.
    QElapsedTimer waited;
    waited.start();
    while (!pty.sim.running() && waited.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(pty.sim.loadedProgram(), program);
    EXPECT_TRUE(pty.sim.running()) << "the program starts once the load has gone quiet";
    // The port is left open after the install, for the connect that follows.
    EXPECT_TRUE(w.TestSerial1.isOpen());
}

}  // namespace
