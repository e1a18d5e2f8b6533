// The close sequence: the preferences file, the port steps with "QUIT"
// between two pauses, and the quit; once per close, whether the window is
// closed or Quit is chosen; and the close the "Win" first-install dialog
// makes without the sequence. The last test runs over a pseudo-terminal.
#include "MainWindowStart.h"

#include "main_window/MainMenuBar.h"
#include "sim/PtyDevice.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using main_window_testing::defaultSettings;
using main_window_testing::MainWindowStart;

// Delivers every DeferredDelete event already posted, so a window that closed with deleteLater is
// destroyed now rather than at a later event-loop turn.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The preferences text of the close: the twelve lines of the current values
// and the chosen port's location.
QString expectedPreferences(const QString& lineEnd)
{
    // Thirteen entries in the file's order: the two pane paths, the eight port settings, the
    // consent key, the language and the port location. The four booleans are written as True or
    // False, never as numbers.
    const QStringList lines = {
        "Pathsource=" + Module1::pane(Module1::PaneId::Quelle).pfad,
        "Pathtarget=" + Module1::pane(Module1::PaneId::Ziel).pfad,
        QStringLiteral("BaudWert=%1").arg(Module1::BaudWert),
        QStringLiteral("StopBittWert=%1").arg(Module1::StopBittWert),
        QStringLiteral("ParityWert=%1").arg(Module1::ParityWert),
        QStringLiteral("BitWert=%1").arg(Module1::BitWert),
        QStringLiteral("XONWert=") + (Module1::XONWert ? "True" : "False"),
        QStringLiteral("CTSWert=") + (Module1::CTSWert ? "True" : "False"),
        QStringLiteral("DTRWert=") + (Module1::DTRWert ? "True" : "False"),
        QStringLiteral("SerialPort=%1").arg(Module1::SerialPortNummer),
        Preferences::consentKey() + (Module1::ZRConnectionOK ? "True" : "False"),
        "Language=" + Module1::Language,
        "SerialPortLocation=" + Module1::SerialPortLocation,
    };
    // The line end also follows the last entry, so with "\n" a split at '\n' gives 14 parts, the
    // last one empty, as the pseudo-terminal test expects.
    return lines.join(lineEnd) + lineEnd;
}

TEST(CloseSequence, NormalCloseWritesThePreferencesAndQuitBetweenTwoPauses)
{
    // Each edition gets its own MainWindowStart, built inside the loop, so nothing of the first
    // close carries into the second.
    for (const char* edition : {"Mac", "Win"}) {
        SCOPED_TRACE(edition);
        MainWindowStart start;
        // Set after the start is built but before open(), so both the open and the close take this
        // edition's path.
        Module1::OSystem = QString::fromLatin1(edition);
        Window1& w = start.open();
        // Drops the operations, pauses and writes of the open, so the checks below see only what
        // the close did.
        start.takeOperations();
        start.env.clock.clearPauses();
        start.sim.clearRecord();
        // Changed after the open: the file must carry this value, which shows it is written from
        // the globals at close time.
        Module1::pane(Module1::PaneId::Quelle).pfad = QStringLiteral("/home/user/pc1600");
        // Baseline on the test clock: the write is expected at t0 + 200 and the close to end at t0
        // + 400.
        const qint64 t0 = start.env.clock.elapsedMs();

        EXPECT_TRUE(w.close());

        // The close opens the port afresh at index 0, resets it, applies the default settings,
        // sends QUIT, waits for transmission and closes the line.
        QStringList expected = {"Open", "Bind 0", "Reset"};
        expected << defaultSettings() << "Write QUIT\r\n" << "XmitWait" << "Close";
        EXPECT_EQ(start.takeOperations(), expected);
        // Two 200 ms pauses: the write is stamped at t0 + 200, after the first one, and the clock
        // reaches t0 + 400 only after the second.
        EXPECT_EQ(start.env.clock.pauses(), (QList<qint64>{200, 200}));
        ASSERT_EQ(start.sim.writes().size(), 1);
        EXPECT_EQ(start.sim.writes().at(0).bytes, QByteArray("QUIT\r\n"));
        EXPECT_EQ(start.sim.writes().at(0).atMs, t0 + 200);
        EXPECT_EQ(start.env.clock.elapsedMs(), t0 + 400);
        EXPECT_FALSE(start.line.isOpen());
        // An optional holding 0, not an empty one; an empty optional would mean that no quit was
        // requested.
        EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));
        EXPECT_TRUE(start.env.dialogs.shown().isEmpty());

        // The edition's file name and line end; the text is that of the globals.
        EXPECT_TRUE(Preferences::filePath().endsWith(QLatin1String(edition) == "Win" ? "QelmPrefw.txt" : "QelmPref.txt"));
        // The line end comes from Module1::lineEnd(), so it changes with the edition set above.
        EXPECT_EQ(start.preferencesText(), expectedPreferences(Module1::lineEnd()));

        deleteClosedWindows();
        // Once the deferred deletions are flushed, no main window remains.
        EXPECT_EQ(existing<Window1>(), nullptr);
    }
}

// The port steps when the stored port is missing, out of range, or does not
// open, in both languages.
TEST(CloseSequence, PortFailuresAreReportedAndTheRunStillEnds)
{
    // One faulty port setup: the control's expected operations, the dialog texts for each
    // language, and whether any bytes reached the simulator.
    struct Case {
        const char* what;
        qint64 index;            // stored after the window opened
        int openError;           // the port fails to open from the start
        QStringList operations;  // the control's operations during the close
        QStringList german;
        QStringList english;
        bool quitSent;
    };
    // The steps after the port opens; the last case puts "Open" in front of them.
    QStringList fullSteps = {"Bind 0", "Reset"};
    fullSteps << defaultSettings() << "Write QUIT\r\n" << "XmitWait" << "Close";
    // The default start has one port, so index 1 already equals the port count. With 1 or -1 the
    // control opens but binding fails with error 0, while index 5 stops before anything opens.
    // With open error 16 every step still runs, yet nothing reaches the simulator.
    const Case cases[] = {
        {"stored port beyond the list: nothing goes out", 5, 0, {},
         {"Konnte seriellen Port nicht öffnen !"}, {"Could not open serial port. Error "}, false},
        {"stored port equal to the number of ports: the binding fails", 1, 0, {"Open", "Bind 1"},
         {"Konnte seriellen Port nicht öffnen !\rFehler 0"}, {"Could not open serial port. Error 0"}, false},
        {"negative port number: the binding fails", -1, 0, {"Open", "Bind -1"},
         {"Konnte seriellen Port nicht öffnen !\rFehler 0"}, {"Could not open serial port. Error 0"}, false},
        {"the port does not open: the steps go on", 0, 16, QStringList{"Open"} + fullSteps,
         {"Konnte Device nicht öffnen. Fehler 16"}, {"Could not open serial port. Error 16"}, false},
    };
    for (const Case& c : cases) {
        for (const char* language : {"ger", "eng"}) {
            SCOPED_TRACE(std::string(c.what) + " / " + language);
            MainWindowStart start;
            Module1::Language = QString::fromLatin1(language);
            // Injected before open(), so the port fails from the window's own open onward, not
            // only during the close.
            if (c.openError)
                start.env.serialPorts.failOpen("ttyS0", c.openError);
            Window1& w = start.open();
            // Forgets the dialogs the open may have shown, so only those of the close are
            // compared.
            start.env.dialogs = {};
            start.takeOperations();
            start.sim.clearRecord();
            // Stored only now, so the open ran on port 0 and only the close meets the bad index.
            Module1::SerialPortNummer = c.index;

            w.close();

            EXPECT_EQ(start.takeOperations(), c.operations);
            EXPECT_EQ(start.env.dialogs.texts(), QLatin1String(language) == "ger" ? c.german : c.english);
            // The simulator records bytes only when they reach the device.
            EXPECT_EQ(!start.sim.writes().isEmpty(), c.quitSent);
            EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));
            // The file holds the values of the close, the port number included.
            EXPECT_EQ(start.preferencesText(), expectedPreferences("\n"));
        }
    }
}

TEST(CloseSequence, AFailedPreferencesWriteIsShownAndQuitStillGoesOut)
{
    MainWindowStart start;
    Window1& w = start.open();
    start.sim.clearRecord();
    // Points the application folder at a folder that does not exist, so writing the preferences
    // file fails.
    start.env.appFolder.setPath(start.env.appFolder.path() + "/missing/folder");
    w.close();
    // Exactly one dialog, naming the file; the failure does not stop the port steps.
    ASSERT_EQ(start.env.dialogs.texts().size(), 1);
    EXPECT_TRUE(start.env.dialogs.texts().at(0).contains("QelmPref.txt"));
    EXPECT_EQ(start.sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));
}

TEST(CloseSequence, RunsOncePerCloseWhetherClosedOrQuit)
{
    // Quit from the menu closes the main window; a second close request or
    // a second Quit does not run the sequence again.
    MainWindowStart start;
    Window1& w = start.open();
    start.sim.clearRecord();
    // The Quit action is looked up by its name in the main menu bar.
    QAction* quit = mainMenuBar().item("FileQuit");
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    EXPECT_FALSE(w.isVisible());
    // A further close and a further Quit after the window is already closed; the single QUIT below
    // shows that neither ran the sequence again.
    w.close();
    quit->trigger();
    deleteClosedWindows();
    EXPECT_EQ(start.sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));
    EXPECT_EQ(existing<Window1>(), nullptr);
}

TEST(CloseSequence, QuitShortcutIsTheWindowsOwn)
{
    MainWindowStart start;
    Window1& w = start.open();
    QAction* quit = mainMenuBar().item("FileQuit");
    // Ctrl+Q; Qt maps Qt::CTRL to the Command key on macOS.
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The action belongs to the window itself, so its shortcut works while that window is active.
    EXPECT_TRUE(w.actions().contains(quit));
    // QuitRole lets Qt move the action into the application menu on macOS.
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
}

TEST(CloseSequence, TheWinFirstInstallDialogsCloseSkipsTheSequence)
{
    MainWindowStart start;
    Module1::OSystem = QStringLiteral("Win");
    // With this flag set, the Win edition's open shows its first-install dialog.
    Module1::ErstInstallFlag = true;
    Window1& w = start.open();
    start.sim.clearRecord();
    // Removed first, so the check below proves that this close writes no preferences file.
    QFile::remove(Preferences::filePath());

    // The close the first-install dialog uses: the window goes, but the sequence is skipped.
    w.closeWithoutCloseSequence();
    deleteClosedWindows();

    EXPECT_EQ(existing<Window1>(), nullptr);
    EXPECT_TRUE(start.sim.writes().isEmpty());
    EXPECT_FALSE(QFile::exists(Preferences::filePath()));
    // An empty optional: no quit was requested at all.
    EXPECT_FALSE(close_sequence::quitRequested());
    // Naming the main window makes a new one, which opens normally.
    Window1& again = instance<Window1>();
    EXPECT_NE(existing<Window1>(), nullptr);
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(Module1::FensterPlaziert);
}

TEST(CloseSequence, TheWinDialogMayCloseTheWindowFromItsOpenHandler)
{
    MainWindowStart start;
    Module1::OSystem = QStringLiteral("Win");
    Module1::ErstInstallFlag = true;
    // The watcher runs when the first-install dialog is made, while open() is still running. It
    // finds the main window among the top-level widgets by type and object name.
    setFirstInstallDialogWatcher([](FirstInstallDialog) {
        // The dialog's open handler takes the main window away while it is made.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<Window1*>(top); main && main->objectName() == "Window1")
                main->closeWithoutCloseSequence();
    });
    Window1& w = start.open();
    // open() still returns the reference, but that window is already hidden.
    EXPECT_FALSE(w.isVisible());
    deleteClosedWindows();
    EXPECT_EQ(existing<Window1>(), nullptr);
    EXPECT_FALSE(close_sequence::quitRequested());
    EXPECT_TRUE(start.sim.writes().isEmpty());
}

// ---------------------------------------------------------------------------
// End to end over a pseudo-terminal

TEST(CloseSequenceOverPty, TheDeviceReceivesQuitAndTheFileHoldsThePopupsChoices)
{
    // Its own environment instead of MainWindowStart, so that a scaled clock can be installed
    // among the services.
    testing_support::TestEnvironment env;
    // Factor 0.1, yet the pauses are still recorded at their nominal 200 ms, as checked below.
    testing_support::ScaledClock clock(0.1);
    platform::ScopedServices scaled({&clock, &env.dialogs, &env.appFolder, &env.serialPorts, &env.volumes, &env.screen});
    // Clears any quit request left by an earlier test, so the check after the close sees only this
    // one.
    close_sequence::clearQuitRequest();
    sim::Simulator sim;
    sim::PtyDevice device(sim);
    // Creating a pseudo-terminal can fail, and the rest of the test needs one.
    ASSERT_TRUE(device.isValid());
    device.attach(env.serialPorts, QStringLiteral("ttyPTY"));
    Preferences::applyToGlobals(Preferences::newFileValues(false, QStringLiteral("eng")));
    Module1::OSystem = QStringLiteral("Mac");
    // Started before the window is made, so the device answers when the open opens the port.
    sim.start();

    Window1& w = instance<Window1>();
    ASSERT_TRUE(w.TestSerial1.isOpen());
    w.PopupBaud->setListIndex(1);     // 19200: the port is reopened
    w.PopupBits->setListIndex(2);     // 7
    w.PopupParity->setListIndex(1);   // even
    w.PopupStopBit->setListIndex(2);  // 2
    w.PopupXON->setListIndex(1);      // XON on: CTS and DTR off
    EXPECT_TRUE(env.dialogs.shown().isEmpty());

    w.close();
    EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));

    // QUIT reaches the simulator asynchronously, so the test polls every 10 ms for up to 3000 ms
    // and stops as soon as anything is recorded.
    QElapsedTimer waited;
    waited.start();
    while (sim.writtenTexts().isEmpty() && waited.elapsed() < 3000)
        QThread::msleep(10);
    EXPECT_EQ(sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_FALSE(sim.running());
    sim.expectNoProtocolErrors();
    EXPECT_EQ(clock.pauses(), (QList<qint64>{200, 200}));

    QFile file(env.appFolder.file("QelmPref.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Thirteen lines plus the empty text after the final "\n" give 14 parts.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    ASSERT_EQ(lines.size(), 14);
    // mid(2, 9) takes parts 2 to 10, from BaudWert to the consent line, and skips the two path
    // lines, whose values depend on the environment.
    EXPECT_EQ(lines.mid(2, 9), (QStringList{"BaudWert=19200", "StopBittWert=2", "ParityWert=1", "BitWert=7",
                                            "XONWert=True", "CTSWert=False", "DTRWert=False", "SerialPort=0",
                                            Preferences::consentKey() + "False"}));
    EXPECT_EQ(lines.at(11), "Language=eng");
    EXPECT_EQ(lines.at(12), "SerialPortLocation=");
    discardAllWindows();
}

}  // namespace
