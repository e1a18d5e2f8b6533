// The main window's open handler: placement, the News folder, the battery
// gauge, the start-up downloads, the stored port's tests and messages, the
// port's set-up and open, and the first run of both editions; the activate
// handler's title and captions; minimise, restore and a mouse press with the
// log window.
#include "MainWindowStart.h"

#include "main_window/MainMenuBar.h"
#include "main_window/Pictures.h"
#include "main_window/WindowLog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using main_window_testing::defaultSettings;
using main_window_testing::MainWindowStart;

// Returns the operations from the first occurrence of first to the end, or an empty list when it
// never occurs, so earlier operations are ignored. For example {"Scan", "Bind 0", "Reset"} with
// "Bind 0" gives {"Bind 0", "Reset"}.
QStringList after(const QStringList& operations, const QString& first)
{
    // indexOf gives -1 when the name is absent, which the negative test below catches.
    const qsizetype at = operations.indexOf(first);
    return at < 0 ? QStringList() : operations.mid(at);
}

TEST(OpenHandler, NormalStartBindsConfiguresAndOpensTheStoredPort)
{
    MainWindowStart start;
    Window1& w = start.open();

    // Bound, reset, the seven settings in their order, then opened.
    QStringList expected = {"Bind 0", "Reset"};
    expected << defaultSettings() << "Open";
    EXPECT_EQ(after(start.operations, "Bind 0"), expected);
    EXPECT_TRUE(start.line.isOpen());
    // After the settings the line runs at 9600 baud.
    EXPECT_EQ(start.line.baud(), 9600);
    EXPECT_TRUE(Module1::FensterPlaziert);
    EXPECT_FALSE(Module1::ErstInstallFlag);
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());

    // Both panes start with the filter "*.*".
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).extention, "*.*");
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).extention, "*.*");
    EXPECT_TRUE(QFileInfo(start.env.appFolder.file("News")).isDir());
    // The gauge starts with the picture Batterie_00; both sides are compared as images, so pixel
    // content is compared.
    EXPECT_EQ(w.ImageWell1->Image().toImage(), Batterie_00().toImage());
    // Without consent no download runs.
    EXPECT_TRUE(start.events.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST(OpenHandler, DownloadsRunOnlyWithConsentHighScoresFirst)
{
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        MainWindowStart start;
        Module1::ZRConnectionOK = consent;
        start.open();
        // With consent the high scores are fetched before the news, and nothing is fetched without
        // it.
        const QStringList expected = consent ? QStringList{"high scores", "news"} : QStringList{};
        EXPECT_EQ(start.events, expected);
    }
}

TEST(OpenHandler, NewsFolderIsMadeOnlyWhenNothingOfThatNameExists)
{
    MainWindowStart start;
    // A plain file named News is put there before the open; afterwards it is still a file, not
    // replaced by a folder.
    QFile file(start.env.appFolder.file("News"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();
    start.open();
    EXPECT_TRUE(QFileInfo(start.env.appFolder.file("News")).isFile());
}

TEST(OpenHandler, PlacementFollowsTheScreenWidth)
{
    struct Case {
        QSize screen;
        QPoint place;
    };
    // Centring gives (screen − content) / 2, truncated: 1920 gives (1920 − 746) / 2 = 587, and a
    // height of 1080 gives (1080 − 625) / 2 = 227.5, so 227.
    const Case cases[] = {
        {{1280, 800}, {445, 87}},     // at most 1280 wide: left edge 445; 400 - 312.5 truncated
        {{1281, 800}, {267, 87}},     // wider: centred
        {{1920, 1080}, {587, 227}},
        {{1024, 600}, {445, -12}},    // a half below zero is truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.screen.width()).arg(c.screen.height()).toStdString());
        // The pure placement and a real open must agree on each screen.
        EXPECT_EQ(mainWindowPlace(c.screen, {746, 625}), c.place);
        MainWindowStart start;
        // The size is set before the open, since the open handler places the window.
        start.env.screen.setSize(c.screen);
        EXPECT_EQ(start.open().pos(), c.place);
    }
}

// The stored port's tests, in both languages: each case names the port list,
// the stored index and an open failure, and gives the boxes, whether the
// control was bound and whether the opened mark is set.
TEST(OpenHandler, StoredPortOutsideTheListOrFailingToOpenIsReported)
{
    struct Case {
        const char* what;
        int extraPorts;          // ports listed after the virtual line
        qint64 index;
        int openError;           // 0: the virtual line opens
        QStringList german;
        QStringList english;
        bool bound;
    };
    // The German message puts the error number on a new line after "\r", while the English one
    // adds the number directly.
    const QString ger = QStringLiteral("Konnte seriellen Port nicht öffnen !");
    const QString eng = QStringLiteral("Could not open serial port. Error ");
    const QString cr = QStringLiteral("\r");
    // With three ports, index 5 binds nothing, so its first box has no number and opening the
    // unbound control gives error 1. Index 3 equals the port count and, like -1, is out of range
    // with error 0. A port that fails to open gives its own error, 13, and stays bound.
    const Case cases[] = {
        {"three ports, index 5: no binding, then the open of the unbound control fails", 2, 5, 0,
         {ger, ger + cr + "Fehler 1"}, {eng, eng + "1"}, false},
        {"three ports, index 3: out of range, then the open fails", 2, 3, 0,
         {ger + cr + "Fehler 0", ger + cr + "Fehler 1"}, {eng + "0", eng + "1"}, false},
        {"a negative index is out of range", 0, -1, 0,
         {ger + cr + "Fehler 0", ger + cr + "Fehler 1"}, {eng + "0", eng + "1"}, false},
        {"the stored port does not open", 0, 0, 13, {ger + cr + "Fehler 13"}, {eng + "13"}, true},
    };
    for (const Case& c : cases) {
        for (const char* language : {"ger", "eng"}) {
            SCOPED_TRACE(std::string(c.what) + " / " + language);
            MainWindowStart start;
            // The virtual line is first in the list, so the list holds extraPorts + 1 ports; the
            // added paths do not exist.
            for (int i = 0; i < c.extraPorts; ++i)
                start.env.serialPorts.addPort(QStringLiteral("ttyX%1").arg(i), QStringLiteral("/nonexistent/ttyX%1").arg(i));
            // Makes the virtual line fail to open with the given error number.
            if (c.openError)
                start.env.serialPorts.failOpen("ttyS0", c.openError);
            // Both values are set before the open, because the open handler reads them.
            Module1::SerialPortNummer = c.index;
            Module1::Language = QString::fromLatin1(language);
            Window1& w = start.open();
            EXPECT_EQ(start.env.dialogs.texts(), QLatin1String(language) == "ger" ? c.german : c.english);
            EXPECT_EQ(w.TestSerial1.isBound(), c.bound);
            // No case leaves the control open.
            EXPECT_FALSE(w.TestSerial1.isOpen());
            EXPECT_TRUE(Module1::FensterPlaziert);
            EXPECT_FALSE(Module1::ErstInstallFlag);
            // No binding: no reset and no settings either.
            EXPECT_EQ(start.operations.contains("Reset"), c.bound);
        }
    }
}

TEST(OpenHandler, FirstRunShowsTheEditionsDialogAndLeavesThePortClosed)
{
    for (const char* edition : {"Mac", "Win"}) {
        for (const char* language : {"ger", "eng"}) {
            SCOPED_TRACE(std::string(edition) + " / " + language);
            MainWindowStart start;
            Module1::OSystem = QString::fromLatin1(edition);
            Module1::Language = QString::fromLatin1(language);
            Module1::ErstInstallFlag = true;
            // The flag is cleared first, so the true checked after the open shows that the first
            // run sets it.
            Module1::LogFenster = false;
            Window1& w = start.open();

            EXPECT_EQ(start.events, QStringList{QLatin1String(edition) == "Mac" ? "WindowErstInst" : "WindowErstInstWin"});
            QStringList expected = {"Bind 0", "Reset"};
            expected << defaultSettings();
            // The port is bound, reset and configured, but no "Open" follows.
            EXPECT_EQ(after(start.operations, "Bind 0"), expected);
            EXPECT_TRUE(w.TestSerial1.isBound());
            EXPECT_FALSE(start.line.isOpen());
            EXPECT_TRUE(Module1::LogFenster);
            EXPECT_FALSE(Module1::ErstInstallFlag);
            // On a first run the window is not marked as placed.
            EXPECT_FALSE(Module1::FensterPlaziert);
            EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
        }
    }
}

TEST(OpenHandler, FirstRunWithoutAnyPortTakesTheNormalStart)
{
    MainWindowStart start;
    // With no port at all the first-run dialog is skipped. Index 0 is then out of range, giving
    // error 0 and then error 1 from the open.
    start.env.serialPorts.setPorts({});
    Module1::ErstInstallFlag = true;
    Module1::SerialPortNummer = 0;
    start.open();
    EXPECT_TRUE(start.events.isEmpty());
    EXPECT_EQ(start.env.dialogs.texts(),
              (QStringList{"Konnte seriellen Port nicht öffnen !\rFehler 0", "Konnte seriellen Port nicht öffnen !\rFehler 1"}));
    EXPECT_TRUE(Module1::FensterPlaziert);
    EXPECT_FALSE(Module1::ErstInstallFlag);
}

// ---------------------------------------------------------------------------
// Activate

QString textOf(Window1& w, const char* item)
{
    // Menu items are looked up first, then labels and buttons in the content. "(none)" makes a
    // missing name fail visibly in the comparison.
    if (QAction* a = mainMenuBar().item(QString::fromUtf8(item)))
        return a->text();
    QObject* o = w.content()->findChild<QObject*>(QString::fromUtf8(item));
    if (auto* label = qobject_cast<QLabel*>(o))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(o))
        return button->text();
    return QStringLiteral("(none)");
}

TEST(ActivateHandler, TitleEditionAndEveryCaptionInBothLanguages)
{
    struct Caption {
        const char* item;
        const char* german;
        const char* english;
    };
    const Caption captions[] = {
        {"PushButtonReScan", "Re-Scan Serial", "Re-Scan Serial"},
        {"LabelSeriellerPort", "Seriellen Port wählen", "Choose Serial Port"},
        {"LabelDruck", "Druck Höhe/Zeilen", "Print Height/Lines"},
        {"LabelQuelle", "Quelle", "Source"},
        {"LabelZiel", "Ziel", "Target"},
        {"LabelLaufwerkQuelle", "Laufwerk Quelle", "Source Drive"},
        {"LabelLaufwerkZiel", "Laufwerk Ziel", "Target Drive"},
        {"LabelLaufwerkInfoQuelle", "Laufwerk Info", "Drive Info"},
        {"LabelLaufwerkInfoZiel", "Laufwerk Info", "Drive Info"},
        {"LabelSelectKbQuelle", "Select.KB", "Select.KB"},
        {"LabelSelectKbZiel", "Select.KB", "Select.KB"},
        {"PreferencesUpdateserlauben", "Updates erlauben", "Enable Updates on"},
        {"PreferencesUpdatesverbieten", "Updates verbieten", "Enable Updates off"},
        {"PreferencesLogfensterEin", "Logfenster Ein", "Log On"},
        {"PreferencesLogFensterAus", "Logfenster Aus", "Log Off"},
        {"EditUndo", "Wiederrufen", "Undo"},
        {"EditMenu", "Bearbeiten", "Edit"},
        {"InfoMenu", "Info", "About"},
        {"PreferencesMenu", "Option", "Options"},
        {"InfoÜberTalvorenPC", "Über TalvorenPC", "About TalvorenPC"},
        {"LabelDateimanager", "der PC-1600 Dateimanager", "a PC-1600 Filemanager"},
        {"LabelBatterie", "Batterie", "Battery"},
        // Untouched: the same in both languages.
        {"LabelBaud", "Baud", "Baud"},
        {"LabelXon", "XON / XOFF", "XON / XOFF"},
        {"PushButtonConnect", "CONNECT", "CONNECT"},
        {"FileQuit", "&Quit", "&Quit"},
        {"EditCut", "Cu&t", "Cu&t"},
        {"EditSelectAll", "Select &All", "Select &All"},
    };
    struct Edition {
        const char* osystem;
        const char* name;
    };
    // Each edition in each language: the edition sets the name in the title and the label, and the
    // language sets the captions.
    for (const Edition edition : {Edition{"Mac", "TalvorenMac"}, Edition{"Win", "TalvorenPC"}}) {
        for (const bool german : {true, false}) {
            SCOPED_TRACE(std::string(edition.osystem) + (german ? " / ger" : " / eng"));
            MainWindowStart start;
            Window1& w = start.open();
            // The flags are changed after the open, so the activate handler is called directly to
            // apply them.
            Module1::OSystem = QString::fromLatin1(edition.osystem);
            Module1::Language = german ? QStringLiteral("ger") : QStringLiteral("eng");
            w.Event_Activate();
            EXPECT_EQ(w.LabelTalvorenPc->text(), QLatin1String(edition.name));
            // The title is the edition's name, four blanks, then the credit text.
            EXPECT_EQ(w.windowTitle(), QLatin1String(edition.name) + "    " + creditText());
            for (const Caption& c : captions)
                EXPECT_EQ(textOf(w, c.item), QString::fromUtf8(german ? c.german : c.english)) << c.item;
        }
    }
}

TEST(ActivateHandler, AnotherLanguageChangesNoCaptionAndTheWindowSystemsActivationRunsIt)
{
    MainWindowStart start;
    Window1& w = start.open();
    Module1::Language = QStringLiteral("eng");
    w.Event_Activate();
    // An unknown language leaves the English captions of the previous activation in place.
    Module1::Language = QStringLiteral("fra");
    w.Event_Activate();
    EXPECT_EQ(w.LabelQuelle->text(), "Source");
    EXPECT_EQ(mainMenuBar().menu("PreferencesMenu")->title(), "Options");

    Module1::Language = QStringLiteral("ger");
    // This time the window system's activation, not a direct call, has to apply German. The test
    // is skipped where the platform activates no window.
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &w)
        GTEST_SKIP() << "the platform activates no window";
    EXPECT_EQ(w.LabelQuelle->text(), "Quelle");
}

// ---------------------------------------------------------------------------
// Minimise, restore and mouse press

TEST(WindowEvents, MinimiseAndRestoreCarryAVisibleLogWindowOnly)
{
    MainWindowStart start;
    Window1& w = start.open();

    ASSERT_EQ(existing<Window_Log>(), nullptr);
    // Minimising makes a log window, hidden, when there is none; restoring leaves a hidden window
    // hidden.
    w.Event_Minimize();
    ASSERT_NE(existing<Window_Log>(), nullptr);  // made, hidden
    EXPECT_FALSE(existing<Window_Log>()->isVisible());
    w.Event_Restore();
    EXPECT_FALSE(existing<Window_Log>()->isVisible());

    Window_Log& log = instance<Window_Log>();
    log.show();
    // A shown log window is minimised and restored together with the main window.
    w.Event_Minimize();
    EXPECT_TRUE(log.windowState() & Qt::WindowMinimized);
    w.Event_Restore();
    EXPECT_FALSE(log.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(log.isVisible());
}

TEST(WindowEvents, MousePressShowsTheLogWindowWhileLogOnIsTicked)
{
    MainWindowStart start;
    Window1& w = start.open();
    // The action handlers are called directly. With the log off, a mouse press returns false and
    // makes no window.
    mainMenuBar().PreferencesLogFensterAus_Action();
    EXPECT_FALSE(w.Event_MouseDown(10, 10));
    EXPECT_EQ(existing<Window_Log>(), nullptr);

    mainMenuBar().PreferencesLogfensterEin_Action();
    // With the log on, a press shows the hidden window again and also returns false.
    instance<Window_Log>().hide();
    EXPECT_FALSE(w.Event_MouseDown(10, 10));
    EXPECT_TRUE(instance<Window_Log>().isVisible());
}

}  // namespace
