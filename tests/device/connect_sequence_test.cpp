// The connect sequence on the virtual line: what goes onto the wire and
// when, what the busy window and the log show, what the drive indexes, the
// drive popups, the battery gauge and the ROM label hold afterwards.

#include "ConnectFixture.h"

#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/WindowLog.h"
#include "state/Module1.h"

namespace {

using connect_testing::rowsOf;
using connect_testing::samePicture;
using sim::DriveCode;

// Object names of the serial-setting widgets, looked up with findChild. A successful connect
// disables all of them, and a failed one leaves them enabled.
const QStringList kPortControls = {"SerAuswahl", "PopupBaud",   "PopupBits",    "PopupCTS",
                                   "PopupDTR",   "PopupParity", "PopupStopBit", "PopupXON"};

class ConnectSequenceTest : public connect_testing::ConnectTest {
protected:
    bool portControlsEnabled(bool expected) const
    {
        // Starts true and ANDs in each control's comparison, so one control in the other state
        // makes the result false.
        bool all = true;
        for (const QString& name : kPortControls)
            all &= w.findChild<QWidget*>(name)->isEnabled() == expected;
        return all;
    }
};

TEST_F(ConnectSequenceTest, TwoRamCardsNoFloppy)
{
    Module1::Language = QStringLiteral("eng");
    // The ",P 12/13 14:30" tail is kept after the padded name in the index entry, as the entries
    // check below shows.
    sim.model().drive(DriveCode::S1).addFile("MORVO.DAT", QByteArray(300, 'm'), ",P 12/13 14:30");
    sim.model().drive(DriveCode::S1).addFile("PROG.BAS", QByteArray(1536, 'p'));
    sim.model().drive(DriveCode::S2).addFile("TEXT.TXT", QByteArray(100, 't'));
    startDeviceAndWait();

    press();

    // The wire: one write per line, at the pauses' times.
    EXPECT_EQ(sim.writtenTexts(), (QStringList{"QELM\r\n", "ROM\r\n", "TIME121314.3006\r\n", "INFO\r\n", "S1:\r\n",
                                               "MORVO.DAT\r\n", "PROG.BAS\r\n", "END\r\n", "INFO\r\n", "S2:\r\n",
                                               "TEXT.TXT\r\n", "END\r\n"}));
    // Each write time follows from the pauses before it. For example, TIME goes out at 2350, then
    // 400 + 150 + 300 ms of pauses put the first INFO at 3200.
    EXPECT_EQ(writeTimes(), (QList<qint64>{1500, 2050, 2350, 3200, 3350, 3530, 3700, 3870, 4170, 4320, 4500, 4670}));
    EXPECT_EQ(env.clock.pauses(),
              (QList<qint64>{150, 200,                      // greeting read, busy window opening
                             150, 150, 150, 250,            // identify
                             150, 150,                      // ROM
                             400, 150, 300,                 // TIME and the status reply
                             150, 180, 170, 170, 150, 150,  // S1: sizes
                             150, 180, 170, 150, 150,       // S2: sizes
                             100}));
    EXPECT_EQ(sim.model().deviceTime, "121314.3006");

    // The busy window's steps and bar.
    EXPECT_EQ(stepTexts(), (QStringList{"Starting  ....", "Reading ROM  ....", "Initaling Time and Date  ....",
                                        "Reading Batterie Power  ....", "S1: availability  ....",
                                        "S2: availability  ....", "Reading Files  ....", "S1: DSKF  ....",
                                        "S2: DSKF  ....", "S1: File Infos  ....", "S1: File Infos  ....",
                                        "S2: File Infos  ....", "S2: File Infos  ....", "S2: File Infos  ....",
                                        "Ready  ...."}));
    // Each DSKF and File Infos step adds two squares. The Ready step sets the bar to 24 however
    // many squares came before, as the German case going from 27 down to 24 shows.
    EXPECT_EQ(stepSquares(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 15, 17, 19, 21, 24}));
    EXPECT_EQ(lastBar, busy_bar::connectEndFill());
    EXPECT_EQ(steps.at(0).caption, "CONNECT");
    EXPECT_EQ(steps.at(1).caption, "DISCONNECT");  // set before "Reading ROM" shows
    // The busy window is already closed by the time the press returns.
    EXPECT_EQ(existing<WindowBusy>(), nullptr);

    // The log.
    EXPECT_EQ(logText(), "14:30:06 PC-1600 data are capture .\n14:30:09 All drive data are be imported .\n");
    // With LogFenster left on, the log window is created and shown. The test that turns it off
    // finds the window created but hidden.
    ASSERT_NE(existing<Window_Log>(), nullptr);
    EXPECT_TRUE(existing<Window_Log>()->isVisible());

    // The drive indexes.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 2);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[1], "MORVO   .DAT,P 12/13 14:30");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[2], "PROG    .BAS");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 300);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[2], 1536);
    // S1:'s free memory is the 32768-byte card less 512 for the 300-byte file and 2048 for the
    // 1536-byte one, each costing (size / 512 + 1) × 512.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 32768 - 512 - 2048);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 32768);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries[1], "TEXT    .TXT");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).sizes[1], 100);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 32768 - 512);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).status, 32768);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).count, 0);
    // X: is absent here and is still not flagged empty. The German case instead flags the present,
    // fileless S2:.
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S1).empty || Module1::drive(Module1::DriveCode::S2).empty || Module1::drive(Module1::DriveCode::X).empty);
    EXPECT_FALSE(Module1::Floppy);
    EXPECT_FALSE(Module1::DiskProtekt);

    // The window.
    EXPECT_TRUE(w.S1 && w.S2 && !w.X_);
    // The present drives are added at the end of both popup menus, S1: before S2:.
    EXPECT_EQ(rowsOf(*w.PopupMenuQuelle).mid(rowsOf(*w.PopupMenuQuelle).size() - 2),
              (QStringList{"PC-1600 S1:", "PC-1600 S2:"}));
    EXPECT_EQ(rowsOf(*w.PopupMenuZiel).mid(rowsOf(*w.PopupMenuZiel).size() - 2),
              (QStringList{"PC-1600 S1:", "PC-1600 S2:"}));
    // The battery field is kept as sent, leading spaces included, because 200 is not above 500.
    // 200 lies between the tested 191 and 254, which both give level 100, and the gauge shows the
    // full picture.
    EXPECT_EQ(w.Batterie, "   200");
    EXPECT_TRUE(samePicture(w.ImageWell1->Image(), Batterie_100()));
    // 130 is the one ROM number that romLabel names "Rom 1.3"; the German case's 141 gives "Rom
    // 4/5".
    EXPECT_EQ(w.RomVersion, 130);
    EXPECT_EQ(w.LabelRom->text(), "Rom 1.3");
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    // ReScan stays disabled while the device is connected.
    EXPECT_FALSE(w.PushButtonReScan->isEnabled());
    EXPECT_TRUE(portControlsEnabled(false));
    // The time parts hold the fixture clock's time when the connect read it, the same second the
    // first log line shows.
    EXPECT_EQ(Module1::Stunde, "14");
    EXPECT_EQ(Module1::Minute, "30");
    EXPECT_EQ(Module1::Sekunde, "06");
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST_F(ConnectSequenceTest, ThreeDrivesWithAWriteProtectedDiskInGerman)
{
    // This case uses a write-protected floppy and a battery of 172. The connect must report
    // DiskProtekt, show "172" without spaces and change the gauge.
    sim.model().setFloppyAttached(true);
    sim.model().diskWriteProtected = true;
    sim.model().battery = 172;
    sim.model().romNumber = 141;
    sim.model().drive(DriveCode::S1).addFile("A.BAS", QByteArray(10, 'a'));
    sim.model().drive(DriveCode::X).addFile("DISK.TXT", QByteArray(2000, 'd'));
    // A zero-byte file still costs 512 bytes of X:'s free memory, as the mem check below shows.
    sim.model().drive(DriveCode::X).addFile("MORE.DAT", QByteArray(0, 'd'));
    // S2: present, no file.
    startDeviceAndWait();
    // The gauge is captured before the press so the test proves the connect replaced it.
    const QPixmap gaugeBefore = w.ImageWell1->Image();

    press();

    EXPECT_EQ(sim.writtenTexts(), (QStringList{"QELM\r\n", "ROM\r\n", "TIME121314.3006\r\n", "INFO\r\n", "S1:\r\n",
                                               "A.BAS\r\n", "END\r\n", "INFO\r\n", "X:\r\n", "DISK.TXT\r\n",
                                               "MORE.DAT\r\n", "END\r\n"}));
    // With the floppy, the TIME step waits far longer (2000, 500 and 2000 ms). The floppy's
    // listing also pauses 700 ms after each name and 1000 ms after END, where a card pauses 170
    // and 150.
    EXPECT_EQ(env.clock.pauses(),
              (QList<qint64>{150, 200, 150, 150, 150, 250, 150, 150,
                             400, 2000, 500, 2000,               // TIME with the floppy
                             150, 180, 170, 150, 150,            // S1: sizes
                             150, 180, 700, 700, 1000, 150,      // X: sizes
                             100}));

    EXPECT_EQ(stepTexts(), (QStringList{"Starte   ....", "Lese ROM  ....", "Synchronisiere Zeit und Datum  ....",
                                        "Warte auf X:  ....", "Lese Batteriespannung  ....", "S1: vorhanden  ....",
                                        "S2: vorhanden  ....", "X: vorhanden  ....", "Lese Dateien ein  ....",
                                        "S1: Dateien  ....", "S2: Dateien  ....", "X: Dateien  ....",
                                        "S1: Datei informationen  ....", "S1: Datei informationen  ....",
                                        "S2: Datei informationen  ....", "S2: Datei informationen  ....",
                                        "X: Datei informationen  ....", "X: Datei informationen  ....",
                                        "Abgeschlossen  ...."}));
    EXPECT_EQ(stepSquares(),
              (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 24}));
    EXPECT_EQ(logText(),
              "14:30:06 Daten werden vom PC-1600 eingelesen.\n14:30:15 Alle Laufwerksinformationen eingelesen .\n");

    EXPECT_TRUE(Module1::Floppy);
    EXPECT_TRUE(Module1::DiskProtekt);
    // "172" together with DiskProtekt fits readBatteryField's rule for fields above 500, which
    // takes 500 off, so 672 becomes 172.
    EXPECT_EQ(w.Batterie, "172");
    EXPECT_FALSE(samePicture(w.ImageWell1->Image(), gaugeBefore));
    // 172 lies in the band batteryLevel maps to 20, so the gauge shows Batterie_20.
    EXPECT_TRUE(samePicture(w.ImageWell1->Image(), Batterie_20()));
    EXPECT_EQ(w.LabelRom->text(), "Rom 4/5");
    EXPECT_TRUE(w.S1 && w.S2 && w.X_);
    // S2: is present but lists no file, so it is flagged empty while keeping its 32768-byte
    // status.
    EXPECT_TRUE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).status, 32768);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 0);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).count, 2);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).entries[1], "DISK    .TXT");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).sizes[1], 2000);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).sizes[2], 0);
    // 65536 less 2048 for the 2000-byte file and 512 for the empty one.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).mem, 65536 - 2048 - 512);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).status, 65536);
    EXPECT_EQ(rowsOf(*w.PopupMenuZiel).mid(rowsOf(*w.PopupMenuZiel).size() - 3),
              (QStringList{"PC-1600 S1:", "PC-1600 S2:", "PC-1600 X:"}));
}

TEST_F(ConnectSequenceTest, NothingWaitingShowsTheNotConnectedBoxAndSendsNothing)
{
    Module1::Language = QStringLiteral("eng");
    // With no device started nothing waits on the line, so the connect stops before any pause or
    // write.
    press();

    EXPECT_EQ(env.dialogs.texts(),
              (QStringList{"Error !\n\nPC-1600 is not connected or wrong adjustments .\nIs QELM.BAS runing on "
                           "PC-1600 ?\nAn incorrect serial port ?\n\nTry to restart QELM.BAS on the PC-1600 !"}));
    EXPECT_TRUE(sim.writes().isEmpty());
    EXPECT_TRUE(env.clock.pauses().isEmpty());
    // On this failure the ReScan button is enabled and the port controls stay usable.
    EXPECT_TRUE(w.PushButtonReScan->isEnabled());
    EXPECT_TRUE(portControlsEnabled(true));
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_EQ(existing<Window_Log>(), nullptr);
    // No pause was taken, so the stored time is the fixture clock's start, 14:30:05, one second
    // before the first log line in the cases above.
    EXPECT_EQ(Module1::Stunde + Module1::Minute + Module1::Sekunde, "143005");
}

TEST_F(ConnectSequenceTest, NotConnectedBoxInGermanWithTheWindowsLineEnd)
{
    // The language is left at the fixture's setting, which gives the German text. "Win" turns the
    // box's line ends into CR LF.
    Module1::OSystem = QStringLiteral("Win");
    press();
    EXPECT_EQ(env.dialogs.texts(),
              (QStringList{"Fehler !\r\n\r\nPC-1600 ist nicht angeschlossen ?\r\nFalsche Übertragungsparameter ?"
                           "\r\nQELM.BAS auf PC-1600 nicht gestartet ?\r\nFalscher serieller Port ?\r\n\r\n"
                           "Versuche QELM.BAS auf dem PC-1600 erneut zu starten !"}));
}

TEST_F(ConnectSequenceTest, WrongGreetingShowsTheBaudRateBox)
{
    sim.knobs().garbledGreeting = true;
    startDeviceAndWait();
    // ReScan is enabled first so the test shows that a wrong greeting turns it off, unlike the
    // not-connected case.
    w.PushButtonReScan->setEnabled(true);

    press();

    EXPECT_EQ(env.dialogs.texts(), QStringList{"Falsche Baudrate !"});
    EXPECT_TRUE(sim.writes().isEmpty());
    // Only the greeting read's 150 ms pause is taken before the box appears.
    EXPECT_EQ(env.clock.pauses(), QList<qint64>{150});
    EXPECT_FALSE(w.PushButtonReScan->isEnabled());
    EXPECT_TRUE(portControlsEnabled(true));
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_EQ(existing<Window_Log>(), nullptr);
}

TEST_F(ConnectSequenceTest, WithoutTheLogWindowOnlyTheLastLineIsWrittenHidden)
{
    Module1::Language = QStringLiteral("eng");
    Module1::LogFenster = false;
    startDeviceAndWait();
    press();
    // The first log line is left out. The final line is still written, into a log window that
    // exists but stays hidden.
    EXPECT_EQ(logText(), "14:30:08 All drive data are be imported .\n");
    ASSERT_NE(existing<Window_Log>(), nullptr);
    EXPECT_FALSE(existing<Window_Log>()->isVisible());
}

TEST_F(ConnectSequenceTest, ASilentDeviceAfterTheGreetingStillEndsConnected)
{
    Module1::Language = QStringLiteral("eng");
    for (const char* word : {"QELM", "ROM", "TIME"})
        sim.knobs().replyTo[word].silent = true;
    startDeviceAndWait();

    press();

    EXPECT_EQ(sim.writtenTexts(), (QStringList{"QELM\r\n", "ROM\r\n", "TIME121314.3006\r\n"}));
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    EXPECT_EQ(w.LabelRom->text(), "Rom 4/5");
    EXPECT_FALSE(w.S1 || w.S2 || w.X_);
    EXPECT_EQ(w.Batterie, "");
    // Steps 1 to 5 of the status reply, six closing squares, the end.
    EXPECT_EQ(stepSquares(), (QList<qint64>{1, 2, 3, 4, 5, 7, 9, 11, 24}));
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST_F(ConnectSequenceTest, LateAnswersHeadTheNextReply)
{
    // The identify answer comes after its read; it heads the ROM reply.
    sim.model().setFloppyAttached(true);
    // Delaying QELM by 500 ms makes its answer arrive after the identify read.
    sim.knobs().replyTo["QELM"].latencyMs = 500;
    startDeviceAndWait();
    press();
    // The identify read found nothing, so the attached floppy is not recognised.
    EXPECT_FALSE(Module1::Floppy);
    // "8" CR LF "130" CR LF reads as 8.
    EXPECT_EQ(w.RomVersion, 8);
    EXPECT_EQ(w.LabelRom->text(), "Rom 4/5");
}

TEST_F(ConnectSequenceTest, AFailedWriteBooksNoSizesAndLogsNoSuccess)
{
    Module1::Language = QStringLiteral("eng");
    sim.model().drive(DriveCode::S1).addFile("A.BAS", QByteArray(10, 'a'));
    sim.knobs().replyTo["TIME"].latencyMs = 100;
    startDeviceAndWait();
    // The line fails once the TIME reply has come: the size queries' writes fail.
    sim.addCommand({"TIME", true, 0, [this](sim::Session& s, const QList<QByteArray>&) {
                        s.reply(s.model().statusReply());
                        line.setWritesFail(true);
                    }});
    // A stale size in slot 1 shows that the connect clears it rather than keeping it for A.BAS.
    Module1::drive(Module1::DriveCode::S1).sizes[1] = 77;

    press();

    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
    // Nor is the size of the entry that stood there before kept for A.BAS:
    // no size is known.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 0);
    // With the size queries failed, S1:'s status stays 0 and the "All drive data" line is not
    // logged, yet the button still reads DISCONNECT.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 0);
    EXPECT_EQ(logText(), "14:30:06 PC-1600 data are capture .\n");
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
}

}  // namespace
