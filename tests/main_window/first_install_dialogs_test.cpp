// The first-install dialogs of both editions: layout, instruction texts,
// placement, language choice, the two buttons and what they leave on the main
// window, and the "Win" dialog's taking the main window away and back.
#include "main_window/CloseSequence.h"
#include "main_window/FirstInstallDialogs.h"
#include "main_window/Window1.h"
#include "main_window/WindowErstInst.h"
#include "state/Module1.h"
#include "state/Preferences.h"

#include "support/TestEnvironment.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using testing_support::TestEnvironment;

// The main window of an ordinary start and the dialog of the edition named.
struct Edition {
    // The value that Module1::OSystem is set to for this edition.
    const char* osystem;
    // True picks WindowErstInstWin, false picks WindowErstInst.
    bool win;
};
constexpr Edition kEditions[] = {{"Mac", false}, {"Win", true}};

// Makes the edition's dialog or returns the existing one; making it runs its open handler, which
// reads OSystem and Language at that moment.
FirstInstallWindow& nameDialog(bool win)
{
    if (win)
        return instance<WindowErstInstWin>();
    return instance<WindowErstInst>();
}

// Returns the edition's dialog only if it exists and never makes one, so a null result shows that
// the dialog has gone.
FirstInstallWindow* existingDialog(bool win)
{
    if (win)
        return existing<WindowErstInstWin>();
    return existing<WindowErstInst>();
}

// Destroys the widgets already scheduled with deleteLater, so a QPointer to a closed window
// becomes null.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One entry per line of the label's text; blank lines come out as empty strings, so the count of
// 28 includes them.
QStringList lines(const QLabel& label) { return label.text().split(QLatin1Char('\n')); }

// ---------------------------------------------------------------------------
// Texts

const QStringList kGermanMac = {
    QStringLiteral("Erstinstallation:"),
    QString(),
    QStringLiteral("Um TalvorenPC zusammen mit dem Sharp PC-1600 benutzen zu können,"),
    QStringLiteral("muß ein Basic Programm (QELM.BAS) auf dem PC-1600 übertragen und "),
    QStringLiteral("gestartet werden."),
    QString(),
    QStringLiteral("Es muss eine Verbindung via RS-232 Anschlußkabel am PC-1600"),
    QStringLiteral("(COM1:) oder (COM2:) und einem PC / Mac vorhanden sein."),
    QString(),
    QStringLiteral("Am PC-1600 jetzt folgende Zeilen im RUN Mode für eine Verbindung"),
    QStringLiteral("über COM1: oder COM2: eingeben und mit ENTER bestätigen:"),
    QString(),
    QStringLiteral("SETCOM \"COM1:\",9600,8,N,1,N,N  (ENTER)"),
    QStringLiteral("PCONSOLE \"COM1:\",255,2 (ENTER)"),
    QStringLiteral("INIT \"COM1:\",2048 (ENTER)"),
    QStringLiteral("LOAD \"COM1:\" (ENTER)"),
    QString(),
    QStringLiteral("oder"),
    QString(),
    QStringLiteral("SETCOM \"COM2:\",9600,8,N,1,N,N  (ENTER)"),
    QStringLiteral("PCONSOLE \"COM2:\",255,2 (ENTER)"),
    QStringLiteral("INIT \"COM2:\",2048 (ENTER)"),
    QStringLiteral("LOAD \"COM2:\" (ENTER)"),
    QString(),
    QStringLiteral("Nach Verlassen des Fensters mit OK erst den SERIELLEN PORT des PC/Mac "),
    QStringLiteral("WÄHLEN mit dem der PC-1600 verbunden ist."),
    QString(),
    QStringLiteral("Anschließend den Button ERST INSTALL drücken ."),
};

// Also 28 lines, but its blank lines fall differently from the German ones: two follow the
// heading, and none comes before the last instruction.
const QStringList kEnglishMac = {
    QStringLiteral("First installation:"),
    QString(),
    QString(),
    QStringLiteral("To be able to use TalvorenPC together with Sharp PC-1600, "),
    QStringLiteral("a basic program (QELM. BAS) must transfer and started on PC-1600."),
    QString(),
    QStringLiteral("It has to do a connection via RS-232 connecting lead (COM1:) "),
    QStringLiteral("or (COM2:) in PC-1600 and exist a PC / Mac."),
    QString(),
    QStringLiteral("For a \"COM1:\" connection or"),
    QStringLiteral("for a \"COM2:\" connection"),
    QStringLiteral("now set PC-1600 in RUN MODE and type in:"),
    QString(),
    QStringLiteral("SETCOM \"COM1:\",9600,8,N,1,N,N  (ENTER)"),
    QStringLiteral("PCONSOLE \"COM1:\",255,2 (ENTER)"),
    QStringLiteral("INIT \"COM1:\",2048"),
    QStringLiteral("LOAD \"COM1:\" (ENTER)"),
    QString(),
    QStringLiteral("or"),
    QString(),
    QStringLiteral("SETCOM \"COM2:\",9600,8,N,1,N,N  (ENTER)"),
    QStringLiteral("PCONSOLE \"COM2:\",255,2 (ENTER)"),
    QStringLiteral("INIT \"COM2:\",2048"),
    QStringLiteral("LOAD \"COM2:\" (ENTER)"),
    QString(),
    QStringLiteral("After you close the window with OK, CHOOSE the SERIAL PORT "),
    QStringLiteral("of the PC / Mac  with PC-1600 is connected."),
    QStringLiteral("Then push the button FIRST INSTALL ."),
};

// The "Win" texts: the macOS ones with these lines in their own wording.
struct WinLine {
    bool english;
    int line;
    const char* text;
};
const WinLine kWinLines[] = {
    {false, 15, "INIT \"COM1:\",2024 (ENTER)"},
    {false, 22, "INIT \"COM2:\",2024 (ENTER)"},
    {false, 26, "wählen mit dem der PC-1600 verbunden ist."},
    {true, 5, "a basic program (QELM. BAS) must be transferred and started on PC-1600."},
    {true, 16, "INIT \"COM1:\",2024"},
    {true, 23, "INIT \"COM2:\",2024"},
    {true, 26, "After you close the window at OK, CHOOSE the SERIAL PORT"},
    {true, 27, "of the PC/Mac where PC-1600 is connected."},
};

TEST(FirstInstallDialogs, EachEditionShowsItsTwentyEightLinesInBothLanguages)
{
    TestEnvironment env;
    // Copies of the macOS lists, which the loop below overwrites line by line to give the Win
    // texts.
    QStringList germanWin = kGermanMac;
    QStringList englishWin = kEnglishMac;
    for (const WinLine& w : kWinLines)
        (w.english ? englishWin : germanWin)[w.line - 1] = QString::fromUtf8(w.text);

    // References to the lists built above, which outlive the loop.
    struct Case {
        bool win;
        const QStringList& german;
        const QStringList& english;
    };
    for (const Case& c : {Case{false, kGermanMac, kEnglishMac}, Case{true, germanWin, englishWin}}) {
        // Set before the dialog is named, since its open handler reads it.
        Module1::OSystem = QLatin1String(c.win ? "Win" : "Mac");
        FirstInstallWindow& d = nameDialog(c.win);
        // Checked on the expected lists first, so a table with the wrong length fails here, before
        // the texts are compared.
        ASSERT_EQ(c.german.size(), 28);
        ASSERT_EQ(c.english.size(), 28);
        EXPECT_EQ(lines(*d.ErstInstTextGer), c.german) << c.win;
        EXPECT_EQ(lines(*d.ErstInstTextEng), c.english) << c.win;
        for (QLabel* label : {d.ErstInstTextGer, d.ErstInstTextEng}) {
            // Plain text, so nothing in the lines is read as markup, and the text cannot be
            // selected.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
        }
        deleteClosedWindows();
    }
}

TEST(FirstInstallDialogs, EveryLineFitsItsLabelAtFourteenPixels)
{
    TestEnvironment env;
    // Both dialog types are made under the "Mac" edition; the check covers only their labels'
    // fonts and geometry.
    Module1::OSystem = QStringLiteral("Mac");
    for (const Edition& e : kEditions) {
        FirstInstallWindow& d = nameDialog(e.win);
        for (QLabel* label : {d.ErstInstTextGer, d.ErstInstTextEng}) {
            EXPECT_EQ(label->font().pixelSize(), 14);
            const QFontMetrics metrics = label->fontMetrics();
            // All 28 lines must fit the label's height at its line spacing.
            EXPECT_LE(28 * metrics.lineSpacing(), label->height()) << label->objectName().toStdString();
            // No line's advance width may exceed the label width, so no line is cut off at 14 px.
            for (const QString& line : lines(*label))
                EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
        }
    }
}

// ---------------------------------------------------------------------------
// Layout and placement

TEST(FirstInstallDialogs, LayoutOfBothEditions)
{
    struct Case {
        bool win;
        const char* objectName;
        const char* title;
        int height;
        // The geometry both text labels share.
        QRect label;
        // The y position both buttons share.
        int buttonTop;
    };
    // The Mac dialog is 618 high with its labels starting at y -7; the Win dialog is 632 high with
    // its labels starting at y 20, and its buttons sit 22 px lower.
    const Case cases[] = {
        {false, "WindowErstInst", "QELM.BAS Instalation (Mac)", 618, {34, -7, 510, 549}, 546},
        {true, "WindowErstInstWin", "QELM.BAS Instalation (Win)", 632, {34, 20, 510, 536}, 568},
    };
    for (const Case& c : cases) {
        TestEnvironment env;
        // Another edition's dialog does nothing at open: the layout as it stands.
        Module1::OSystem = QStringLiteral("other");
        FirstInstallWindow& d = nameDialog(c.win);
        SCOPED_TRACE(c.objectName);
        EXPECT_EQ(d.objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(d.windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(d.size(), QSize(578, c.height));
        // Equal minimum and maximum sizes: the dialog cannot be resized.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // The title bar offers no close, minimize or maximize button.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        // Not modal, so the main window stays usable beside it.
        EXPECT_FALSE(d.isModal());
        EXPECT_TRUE(d.isVisible());

        QStringList created;
        // Widget children in the order they were added; non-widget children are skipped.
        for (QObject* child : d.children())
            if (child->isWidgetType())
                created << child->objectName();
        EXPECT_EQ(created, (QStringList{"ErstInstTextGer", "PushButtonJa", "PushButtonNein", "ErstInstTextEng"}));
        EXPECT_EQ(d.ErstInstTextGer->geometry(), c.label);
        EXPECT_EQ(d.ErstInstTextEng->geometry(), c.label);
        EXPECT_EQ(d.PushButtonJa->geometry(), QRect(268, c.buttonTop, 120, 20));
        EXPECT_EQ(d.PushButtonNein->geometry(), QRect(419, c.buttonTop, 125, 20));
        // The default button, which Return presses, as a later test checks.
        EXPECT_TRUE(d.PushButtonJa->isDefault());
        // Neither language: both texts show and the buttons keep the layout captions.
        EXPECT_TRUE(d.ErstInstTextGer->isVisibleTo(&d));
        EXPECT_TRUE(d.ErstInstTextEng->isVisibleTo(&d));
        EXPECT_EQ(d.PushButtonJa->text(), QStringLiteral("OK"));
        EXPECT_EQ(d.PushButtonNein->text(), QStringLiteral("Nicht übertragen"));
    }
}

TEST(FirstInstallDialogs, PlaceIsBesideTheMainWindowAndCentredOnTheScreen)
{
    struct Case {
        int mainLeft;
        int screenHeight;
        QSize dialog;
        QPoint place;
    };
    // Truncated toward zero, never clamped.
    const Case cases[] = {
        {100, 900, {578, 618}, {156, 141}},  {100, 901, {578, 618}, {156, 141}},
        {100, 600, {578, 618}, {156, -9}},   {100, 601, {578, 618}, {156, -8}},
        {100, 900, {578, 632}, {156, 134}},  {100, 901, {578, 632}, {156, 134}},
        {100, 600, {578, 632}, {156, -16}},  {100, 601, {578, 632}, {156, -15}},
        {0, 900, {578, 618}, {56, 141}},     {-300, 900, {578, 618}, {-244, 141}},
        {100, 900, {577, 618}, {156, 141}},  {-100, 900, {577, 618}, {-43, 141}},
    };
    // x is the main window's left plus 56 for a 578-wide dialog, and y is half the leftover screen
    // height: (900 - 618) / 2 = 141, and (601 - 618) / 2 = -8. At width 577, the half pixel also
    // truncates toward zero, giving 156 at left 100 but -43 at left -100.
    for (const Case& c : cases)
        EXPECT_EQ(firstInstallDialogPlace(c.mainLeft, c.screenHeight, c.dialog), c.place)
            << c.mainLeft << " " << c.screenHeight << " " << c.dialog.width() << "x" << c.dialog.height();
}

TEST(FirstInstallDialogs, EachEditionIsPlacedFromTheMainWindowAndTheScreen)
{
    for (const Edition& e : kEditions) {
        TestEnvironment env;
        SCOPED_TRACE(e.osystem);
        Module1::OSystem = QLatin1String(e.osystem);
        // With a 1000-high screen, y is (1000 - 618) / 2 = 191 for Mac and (1000 - 632) / 2 = 184
        // for Win.
        env.screen.setSize(QSize(1280, 1000));
        // Left edge 100, so x is 156 in both editions.
        instance<Window1>().setGeometry(100, 40, 746, 625);
        FirstInstallWindow& d = nameDialog(e.win);
        EXPECT_EQ(d.geometry(), QRect(156, e.win ? 184 : 191, 578, e.win ? 632 : 618));
    }
}

// ---------------------------------------------------------------------------
// Language and buttons

struct LanguageCase {
    // The value put into Module1::Language.
    const char* language;
    bool germanShows;
    bool englishShows;
    // The caption the second button takes.
    const char* cancelCaption;
    const char* connectAfterOk;   // the caption "OK" leaves on the connect button
};
// The match ignores case: "GER" and "Eng" behave like "ger" and "eng".
const LanguageCase kLanguages[] = {
    {"ger", true, false, "Nicht übertragen", "ERST INSTALL"},
    {"GER", true, false, "Nicht übertragen", "ERST INSTALL"},
    {"eng", false, true, "Not transfering", "FIRST INSTALL"},
    {"Eng", false, true, "Not transfering", "FIRST INSTALL"},
    // Neither: both texts, the layout captions, the caption left as it was.
    {"fra", true, true, "Nicht übertragen", "CONNECT"},
};

TEST(FirstInstallDialogs, LanguageChoosesTheTextAndTheCaptions)
{
    for (const Edition& e : kEditions) {
        for (const LanguageCase& l : kLanguages) {
            TestEnvironment env;
            SCOPED_TRACE(testing::Message() << e.osystem << " " << l.language);
            Module1::OSystem = QLatin1String(e.osystem);
            Module1::Language = QLatin1String(l.language);
            FirstInstallWindow& d = nameDialog(e.win);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.ErstInstTextGer->isVisible(), l.germanShows);
            EXPECT_EQ(d.ErstInstTextEng->isVisible(), l.englishShows);
            // The first button reads OK in every language.
            EXPECT_EQ(d.PushButtonJa->text(), QStringLiteral("OK"));
            EXPECT_EQ(d.PushButtonNein->text(), QString::fromUtf8(l.cancelCaption));
        }
    }
}

TEST(FirstInstallDialogs, OkArmsTheFirstInstallAndCancelDeclinesIt)
{
    for (const Edition& e : kEditions) {
        for (const LanguageCase& l : kLanguages) {
            for (const bool ok : {true, false}) {
                TestEnvironment env;
                SCOPED_TRACE(testing::Message() << e.osystem << " " << l.language << (ok ? " OK" : " cancel"));
                Module1::OSystem = QLatin1String(e.osystem);
                Module1::Language = QLatin1String(l.language);
                // Preset to the opposite value, so the expected one can only come from the click.
                Module1::ErstInstallOK = !ok;
                // A main window is made first, because the buttons leave their caption on its
                // connect button.
                instance<Window1>();
                FirstInstallWindow& d = nameDialog(e.win);
                deleteClosedWindows();

                (ok ? d.PushButtonJa : d.PushButtonNein)->click();
                EXPECT_EQ(Module1::ErstInstallOK, ok);
                // The click takes the dialog away at once: existing<> no longer finds it.
                EXPECT_EQ(existingDialog(e.win), nullptr);
                EXPECT_FALSE(d.isVisible());
                Window1* main = existing<Window1>();
                ASSERT_NE(main, nullptr);
                // OK leaves the language's install caption, except under an unknown language,
                // which keeps CONNECT; the other button leaves CONNECT in every case.
                EXPECT_EQ(main->PushButtonConnect->text(),
                          QString::fromUtf8(ok ? l.connectAfterOk : "CONNECT"));
                EXPECT_TRUE(main->isVisible());
            }
        }
    }
}

TEST(FirstInstallDialogs, ReturnPressesOkAndEscapeTheOtherButton)
{
    for (const bool returnKey : {true, false}) {
        TestEnvironment env;
        Module1::OSystem = QStringLiteral("Mac");
        Module1::Language = QStringLiteral("eng");
        // Preset to the opposite of the expected result, as in the button test.
        Module1::ErstInstallOK = !returnKey;
        instance<Window1>();
        FirstInstallWindow& d = nameDialog(false);
        // The key goes to the button that has the focus, and on to the dialog.
        d.PushButtonNein->setFocus();
        QTest::keyClick(d.PushButtonNein, returnKey ? Qt::Key_Return : Qt::Key_Escape);
        // Return presses OK even though the other button has the focus, while Escape presses the
        // other button.
        EXPECT_EQ(Module1::ErstInstallOK, returnKey);
        EXPECT_EQ(existing<WindowErstInst>(), nullptr);
        EXPECT_EQ(existing<Window1>()->PushButtonConnect->text(),
                  QLatin1String(returnKey ? "FIRST INSTALL" : "CONNECT"));
    }
}

TEST(FirstInstallDialogs, TheWindowSystemCannotCloseTheDialog)
{
    TestEnvironment env;
    Module1::OSystem = QStringLiteral("Mac");
    instance<Window1>();
    FirstInstallWindow& d = nameDialog(false);
    // The platform window exists only once the dialog has been shown, and the close event below is
    // sent to it.
    ASSERT_NE(d.windowHandle(), nullptr);
    // The close the desktop asks for reaches the platform window.
    QCloseEvent fromTheDesktop;
    QCoreApplication::sendEvent(d.windowHandle(), &fromTheDesktop);
    // The dialog ignores the close, so the event stays unaccepted and the dialog remains open and
    // shown.
    EXPECT_FALSE(fromTheDesktop.isAccepted());
    EXPECT_EQ(existing<WindowErstInst>(), &d);
    EXPECT_TRUE(d.isVisible());
}

// ---------------------------------------------------------------------------
// The first run through the main window

// A first run up to the dialog: the main window's open handler shows it.
// Starts a first run; gives the main window that was made (in the "Win"
// edition it has closed itself by then and is on its way out).
Window1* startFirstRun(TestEnvironment& env, const char* osystem, const char* language)
{
    // Clears a quit left by an earlier test, so the checks after the run see only this one.
    close_sequence::clearQuitRequest();
    Module1::OSystem = QLatin1String(osystem);
    Module1::Language = QLatin1String(language);
    // This flag makes the main window's open handler show the dialog.
    Module1::ErstInstallFlag = true;
    Module1::SerialPortNummer = 0;
    // One port, ttyS0, so index 0 is valid when an ordinary main window opens the port.
    env.serialPorts.addPort(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"));
    // A 900-high screen: the dialog's y is (900 - 618) / 2 = 141 for Mac and (900 - 632) / 2 = 134
    // for Win.
    env.screen.setSize(QSize(1280, 900));
    // The pointer is returned even when the Win window has closed itself; callers hold it in a
    // QPointer to see it deleted.
    return &instance<Window1>();
}

TEST(FirstInstallDialogs, MacDialogStandsBesideTheOpenMainWindow)
{
    TestEnvironment env;
    startFirstRun(env, "Mac", "ger");
    Window1* main = existing<Window1>();
    ASSERT_NE(main, nullptr);
    WindowErstInst* d = existing<WindowErstInst>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(existing<WindowErstInstWin>(), nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(d->isVisible());
    // The flag is cleared once the dialog has been shown, so a later open takes the ordinary path.
    EXPECT_FALSE(Module1::ErstInstallFlag);
    // The main window's left as its open handler placed it, + 56.
    EXPECT_EQ(d->geometry().topLeft(), QPoint(445 + 56, 141));

    // OK keeps the same main window and sets the German caption, because the language is "ger".
    d->PushButtonJa->click();
    EXPECT_EQ(existing<Window1>(), main);
    EXPECT_EQ(main->PushButtonConnect->text(), QStringLiteral("ERST INSTALL"));
    EXPECT_TRUE(Module1::ErstInstallOK);
    EXPECT_FALSE(close_sequence::quitRequested());
}

TEST(FirstInstallDialogs, WinDialogTakesTheMainWindowAwayAndEitherButtonShowsANewOne)
{
    for (const bool ok : {true, false}) {
        TestEnvironment env;
        SCOPED_TRACE(ok ? "OK" : "cancel");
        QStringList serial;
        // Records every serial operation, to tell whether a main window opened the port.
        Module1::TestSerial1::setTrace(
            [&serial](const Module1::TestSerial1&, const QString& operation) { serial << operation; });
        // A QPointer, so the deletion of the first window can be observed.
        QPointer<Window1> first = startFirstRun(env, "Win", "eng");

        WindowErstInstWin* d = existing<WindowErstInstWin>();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(existing<WindowErstInst>(), nullptr);
        // Placed from the main window before it went: its left + 56.
        EXPECT_EQ(d->geometry().topLeft(), QPoint(445 + 56, 134));

        // The main window went without the close sequence: no preferences
        // file, nothing on the line, no quit.
        ASSERT_TRUE(first);
        // No main window is found, although the object itself still exists until the deferred
        // deletions run.
        EXPECT_EQ(existing<Window1>(), nullptr);
        EXPECT_FALSE(first->isVisible());
        EXPECT_FALSE(QFile::exists(env.appFolder.file(Preferences::fileName())));
        EXPECT_FALSE(serial.contains(QStringLiteral("Open")));
        EXPECT_FALSE(close_sequence::quitRequested());
        EXPECT_FALSE(Module1::ErstInstallFlag);
        deleteClosedWindows();
        // Flushing the deferred deletions destroyed the window, which nulled the QPointer.
        EXPECT_TRUE(first.isNull());

        // Cleared so that the check below sees only the second window's operations.
        serial.clear();
        (ok ? d->PushButtonJa : d->PushButtonNein)->click();
        // Either button makes a new main window.
        Window1* second = existing<Window1>();
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->isVisible());
        EXPECT_EQ(second->PushButtonConnect->text(), QLatin1String(ok ? "FIRST INSTALL" : "CONNECT"));
        EXPECT_EQ(Module1::ErstInstallOK, ok);
        EXPECT_EQ(existing<WindowErstInstWin>(), nullptr);
        // Its open handler took the ordinary start: the port was opened.
        EXPECT_TRUE(serial.contains(QStringLiteral("Open")));
        EXPECT_FALSE(close_sequence::quitRequested());
    }
}

TEST(FirstInstallDialogs, WinButtonsMakeANewMainWindowEvenBeforeTheOldOneIsDeleted)
{
    TestEnvironment env;
    QPointer<Window1> first = startFirstRun(env, "Win", "ger");
    ASSERT_TRUE(first);
    // The first window has closed itself but is not yet deleted, because this test never flushes
    // the deferred deletions.
    EXPECT_EQ(existing<Window1>(), nullptr);
    // Even with the old object still alive, the click must make a new main window rather than
    // reuse it.
    existing<WindowErstInstWin>()->PushButtonJa->click();
    Window1* second = existing<Window1>();
    ASSERT_NE(second, nullptr);
    // A different object from the closed window.
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->PushButtonConnect->text(), QStringLiteral("ERST INSTALL"));
}

}  // namespace
