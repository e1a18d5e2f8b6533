// The menu bar: its menus, items, shortcuts and visibility; the enabling
// routine's ticks; the four option actions with their messages and the log
// window; the Edit items acting on the focused text control; the same bar in
// the log window, its items chosen there with the mouse.
#include "MainWindowStart.h"

#include "main_window/MainMenuBar.h"
#include "main_window/WindowLog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using main_window_testing::MainWindowStart;

TEST(MenuBar, MenusItemsShortcutsAndVisibility)
{
    MainWindowStart start;
    Window1& w = start.open();
    MainMenuBar& bar = mainMenuBar();

    struct Item {
        const char* name;
        const char* text;      // as laid out
        const char* shortcut;
        bool separator;
    };
    const Item items[] = {
        {"FileMenu", "&File", "", false},
        {"FileQuit", "&Quit", "Ctrl+Q", false},
        {"EditMenu", "&Edit", "", false},
        {"EditUndo", "&Undo", "Ctrl+Z", false},
        {"EditSeparator1", "", "", true},
        {"EditCut", "Cu&t", "Ctrl+X", false},
        {"EditCopy", "&Copy", "Ctrl+C", false},
        {"EditPaste", "&Paste", "Ctrl+V", false},
        {"EditClear", "&Delete", "", false},
        {"EditSeparator2", "", "", true},
        {"EditSelectAll", "Select &All", "Ctrl+A", false},
        {"PreferencesMenu", "Optionen", "", false},
        {"PreferencesUpdateserlauben", "Updates erlauben.", "", false},
        {"PreferencesUpdatesverbieten", "Updates verbieten", "", false},
        {"UntitledSeparator", "", "", true},
        {"PreferencesLogfensterEin", "Logfenster Ein", "", false},
        {"PreferencesLogFensterAus", "Logfenster Aus", "", false},
        {"InfoMenu", "Info", "", false},
        {"InfoÜberTalvorenPC", "Über TalvorenPC", "", false},
    };
    QStringList names;
    for (const Item& i : items)
        names << QString::fromUtf8(i.name);
    EXPECT_EQ(bar.names(), names);
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        QAction* a = bar.item(QString::fromUtf8(i.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isSeparator(), i.separator);
        if (!i.separator && !QString::fromUtf8(i.name).startsWith("Preferences") && !QString::fromUtf8(i.name).startsWith("Info")
            && i.name != std::string("EditMenu") && i.name != std::string("EditUndo")) {
            EXPECT_EQ(a->text(), QString::fromUtf8(i.text));  // not touched by the activate handler
        }
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
        EXPECT_EQ(a->isVisible(), i.name != std::string("FileMenu"));
    }

    // The window's bar shows the four menus; the window keeps 746 x 625 for its content.
    auto* menuBar = qobject_cast<QMenuBar*>(w.menuWidget());
    ASSERT_NE(menuBar, nullptr);
    QStringList titles;
    for (QAction* a : menuBar->actions())
        titles << a->objectName();
    EXPECT_EQ(titles, (QStringList{"FileMenu", "EditMenu", "PreferencesMenu", "InfoMenu"}));
    EXPECT_EQ(w.content()->size(), QSize(746, 625));
    EXPECT_EQ(bar.menu("EditMenu")->menuAction(), bar.item("EditMenu"));
}

struct Ticks {
    bool allowTicked, allowEnabled, forbidTicked, forbidEnabled;
    bool onTicked, onEnabled, offTicked, offEnabled;
    bool operator==(const Ticks&) const = default;
};

Ticks ticks()
{
    MainMenuBar& bar = mainMenuBar();
    auto t = [&](const char* n) { return bar.item(QLatin1String(n))->isChecked(); };
    auto e = [&](const char* n) { return bar.item(QLatin1String(n))->isEnabled(); };
    return {t("PreferencesUpdateserlauben"), e("PreferencesUpdateserlauben"), t("PreferencesUpdatesverbieten"),
            e("PreferencesUpdatesverbieten"), t("PreferencesLogfensterEin"), e("PreferencesLogfensterEin"),
            t("PreferencesLogFensterAus"), e("PreferencesLogFensterAus")};
}

void PrintTo(const Ticks& t, std::ostream* os)
{
    *os << "allow " << t.allowTicked << t.allowEnabled << " forbid " << t.forbidTicked << t.forbidEnabled << " on "
        << t.onTicked << t.onEnabled << " off " << t.offTicked << t.offEnabled;
}

TEST(MenuBar, TicksFollowTheFlagsFromTheStartWithoutOpeningAMenu)
{
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        MainWindowStart start;
        Module1::ZRConnectionOK = consent;
        start.open();
        // The state named by the flag is ticked and disabled, the change is unticked and enabled.
        const Ticks expected = consent ? Ticks{true, false, false, true, true, false, false, true}
                                       : Ticks{false, true, true, false, true, false, false, true};
        EXPECT_EQ(ticks(), expected);
        // Opening the menu runs the routine again: the same state.
        emit mainMenuBar().menu("PreferencesMenu")->aboutToShow();
        EXPECT_EQ(ticks(), expected);
    }
}

TEST(MenuBar, ConsentActionsShowTheirMessageThenSwapFlagAndTicks)
{
    const QString site = makerWebSite();
    struct Case {
        const char* language;
        QStringList messages;  // allow, then forbid
    };
    const Case cases[] = {
        {"ger", {"TalvorenPC darf Verbindung zu " + site + " herstellen.",
                 "TalvorenPC darf keine Verbindung zu " + site + " herstellen."}},
        {"eng", {"TalvorenPC may make connection to " + site + ".", "TalvorenPC may not make any connection to " + site}},
        {"fra", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindowStart start;
        Module1::Language = QString::fromLatin1(c.language);
        start.open();

        mainMenuBar().item("PreferencesUpdateserlauben")->trigger();
        EXPECT_TRUE(Module1::ZRConnectionOK);
        EXPECT_EQ(ticks(), (Ticks{true, false, false, true, true, false, false, true}));

        mainMenuBar().item("PreferencesUpdatesverbieten")->trigger();
        EXPECT_FALSE(Module1::ZRConnectionOK);
        EXPECT_EQ(ticks(), (Ticks{false, true, true, false, true, false, false, true}));
        EXPECT_EQ(start.env.dialogs.texts(), c.messages);
    }
}

TEST(MenuBar, ForbiddenWebAccessIsKeptByTheCloseAndStopsTheNextStartsDownloads)
{
    MainWindowStart start;
    Module1::ZRConnectionOK = true;
    Window1& w = start.open();
    EXPECT_EQ(start.events, (QStringList{"high scores", "news"}));
    EXPECT_TRUE(mainMenuBar().PreferencesUpdatesverbieten_Action());
    w.close();
    EXPECT_TRUE(start.preferencesText().contains(Preferences::consentKey() + "False"));
}

TEST(MenuBar, LogItemsShowAndDiscardTheLogWindow)
{
    MainWindowStart start;
    start.open();

    // Off without a log window: nothing shows.
    mainMenuBar().item("PreferencesLogFensterAus")->trigger();
    EXPECT_FALSE(Module1::LogFenster);
    EXPECT_EQ(existing<Window_Log>(), nullptr);
    EXPECT_EQ(ticks(), (Ticks{false, true, true, false, false, true, true, false}));

    // On: an empty log window is shown.
    mainMenuBar().item("PreferencesLogfensterEin")->trigger();
    EXPECT_TRUE(Module1::LogFenster);
    ASSERT_NE(existing<Window_Log>(), nullptr);
    EXPECT_TRUE(existing<Window_Log>()->isVisible());
    EXPECT_EQ(ticks(), (Ticks{false, true, true, false, true, false, false, true}));

    // Off closes it; it goes with its lines.
    mainMenuBar().item("PreferencesLogFensterAus")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existing<Window_Log>(), nullptr);
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
}

TEST(MenuBar, EditItemsActOnTheFocusedTextControl)
{
    MainWindowStart start;
    Window1& w = start.open();
    QApplication::setActiveWindow(&w);
    MainMenuBar& bar = mainMenuBar();

    // No text control in focus: the Edit items are disabled and do nothing.
    w.ListboxQuelle->setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != w.ListboxQuelle)
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_FALSE(bar.item("EditSelectAll")->isEnabled());
    EXPECT_FALSE(bar.item("EditPaste")->isEnabled());

    auto* field = new QLineEdit(w.content());
    field->setText(QStringLiteral("S1:MORVO.BAS"));
    field->show();
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(bar.item("EditSelectAll")->isEnabled());
    EXPECT_TRUE(bar.item("EditCut")->isEnabled());

    bar.item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "S1:MORVO.BAS");
    bar.item("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    bar.item("EditPaste")->trigger();
    bar.item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "S1:MORVO.BASS1:MORVO.BAS");
    bar.item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "S1:MORVO.BAS");
    field->setSelection(0, 3);
    bar.item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "MORVO.BAS");

    // A read-only text area: copy and select all only.
    auto* area = new QPlainTextEdit(w.content());
    area->setPlainText(QStringLiteral("10 PRINT"));
    area->setReadOnly(true);
    area->show();
    area->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar.item("EditCopy")->isEnabled());
    EXPECT_FALSE(bar.item("EditCut")->isEnabled());
    EXPECT_FALSE(bar.item("EditClear")->isEnabled());
    bar.item("EditSelectAll")->trigger();
    MainMenuBar::forwardEdit(MainMenuBar::EditCommand::Clear);
    EXPECT_EQ(area->toPlainText(), "10 PRINT");
    EXPECT_EQ(area->textCursor().selectedText(), "10 PRINT");
}

// ---------------------------------------------------------------------------
// The bar in the log window

QMenuBar* barOf(Window1& w)
{
    return qobject_cast<QMenuBar*>(w.menuWidget());
}

QMenuBar* barOf(Window_Log& log)
{
    return log.findChild<QMenuBar*>();
}

// The ticks after the enabling routine for these flags: of each pair, the
// item naming the state ticked and disabled, the other unticked and enabled.
Ticks ticksFor(bool consent, bool log)
{
    return {consent, !consent, !consent, consent, log, !log, !log, log};
}

// The menu of the bar that holds the item.
QMenu* menuHolding(QMenuBar& bar, QAction* item)
{
    for (QAction* title : bar.actions())
        if (title->menu() && title->menu()->actions().contains(item))
            return title->menu();
    return nullptr;
}

// Clicks the item's menu title in the bar and returns the menu that opened.
QMenu* openMenuOf(QMenuBar& bar, const char* itemName)
{
    QMenu* menu = menuHolding(bar, mainMenuBar().item(QString::fromUtf8(itemName)));
    if (!menu)
        return nullptr;
    const QRect title = bar.actionGeometry(menu->menuAction());
    if (title.isEmpty())
        return nullptr;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, title.center());
    return menu->isVisible() ? menu : nullptr;
}

// The click on an item of an open menu, as the user moves onto it and clicks.
void clickItem(QMenu& menu, const char* itemName)
{
    const QPoint at = menu.actionGeometry(mainMenuBar().item(QString::fromUtf8(itemName))).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
}

// The main window and a log window in front of it, the flags and the ticks
// as given, the captions in the language.
struct BothWindows {
    explicit BothWindows(const char* language, bool consent, bool log) : main(start.open())
    {
        Module1::Language = QString::fromLatin1(language);
        Module1::ZRConnectionOK = consent;
        Module1::LogFenster = log;
        main.show();
        main.Event_Activate();
        this->log.show();
        this->log.raise();
    }
    MainWindowStart start;
    Window1& main;
    Window_Log& log = instance<Window_Log>();
};

TEST(LogWindowMenuBar, ShowsTheMainWindowsMenusAboveTheLogText)
{
    BothWindows windows("ger", false, true);
    QMenuBar* bar = barOf(windows.log);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isNativeMenuBar());
    EXPECT_TRUE(bar->isVisible());

    // The same menus and items, not copies: a tick set through one bar is in the other.
    EXPECT_EQ(bar->actions(), barOf(windows.main)->actions());
    QStringList shown;
    for (QAction* title : bar->actions())
        if (!bar->actionGeometry(title).isEmpty())
            shown << title->objectName();
    EXPECT_EQ(shown, (QStringList{"EditMenu", "PreferencesMenu", "InfoMenu"}));  // the File menu stays hidden

    // The bar stands above the text area, which keeps its size and the whole width.
    const QRect text = windows.log.TextField_Log->geometry();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 350, text.top()));
    EXPECT_GT(text.top(), 0);
    EXPECT_EQ(text.size(), QSize(350, 250));
    EXPECT_EQ(windows.log.size(), QSize(350, text.top() + 250));
    EXPECT_EQ(windows.log.childAt(text.center()), windows.log.TextField_Log->viewport());
}

// Each option item chosen with the mouse in either window's bar: the same
// message, flags, ticks and log window.
TEST(LogWindowMenuBar, OptionItemsChosenInEitherWindowDoTheSame)
{
    const QString site = makerWebSite();
    enum class LogWindow { Shown, Discarded };
    struct Case {
        const char* item;
        const char* language;
        bool consentBefore, logBefore;
        QStringList messages;
        bool consentAfter, logAfter;
        LogWindow logWindow;
    };
    const Case cases[] = {
        {"PreferencesUpdateserlauben", "ger", false, true,
         {"TalvorenPC darf Verbindung zu " + site + " herstellen."}, true, true, LogWindow::Shown},
        {"PreferencesUpdateserlauben", "eng", false, true,
         {"TalvorenPC may make connection to " + site + "."}, true, true, LogWindow::Shown},
        {"PreferencesUpdatesverbieten", "ger", true, true,
         {"TalvorenPC darf keine Verbindung zu " + site + " herstellen."}, false, true, LogWindow::Shown},
        {"PreferencesUpdatesverbieten", "eng", true, true,
         {"TalvorenPC may not make any connection to " + site}, false, true, LogWindow::Shown},
        {"PreferencesLogFensterAus", "ger", true, true, {}, true, false, LogWindow::Discarded},
        {"PreferencesLogFensterAus", "eng", false, true, {}, false, false, LogWindow::Discarded},
        // A log window in front while the log is off.
        {"PreferencesLogfensterEin", "ger", false, false, {}, false, true, LogWindow::Shown},
    };
    for (const Case& c : cases) {
        for (const bool inLogWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + " " + c.language +
                         (inLogWindow ? " in the log window" : " in the main window"));
            BothWindows windows(c.language, c.consentBefore, c.logBefore);
            QMenuBar* bar = inLogWindow ? barOf(windows.log) : barOf(windows.main);
            ASSERT_NE(bar, nullptr);
            QMenu* menu = openMenuOf(*bar, c.item);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(ticks(), ticksFor(c.consentBefore, c.logBefore));  // opening the menu set them
            QSignalSpy chosen(mainMenuBar().item(QString::fromUtf8(c.item)), &QAction::triggered);

            clickItem(*menu, c.item);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            EXPECT_EQ(chosen.count(), 1);
            EXPECT_FALSE(menu->isVisible());
            EXPECT_EQ(windows.start.env.dialogs.texts(), c.messages);
            EXPECT_EQ(Module1::ZRConnectionOK, c.consentAfter);
            EXPECT_EQ(Module1::LogFenster, c.logAfter);
            EXPECT_EQ(ticks(), ticksFor(c.consentAfter, c.logAfter));
            if (c.logWindow == LogWindow::Shown) {
                ASSERT_NE(existing<Window_Log>(), nullptr);
                EXPECT_TRUE(existing<Window_Log>()->isVisible());
            } else {
                EXPECT_EQ(existing<Window_Log>(), nullptr);
            }
        }
    }
}

// The item naming the present state is disabled in the log window's bar
// too: a click on it chooses nothing and leaves the menu open.
TEST(LogWindowMenuBar, ATickedItemCannotBeChosen)
{
    struct Case {
        const char* item;
        bool consent, log;
    };
    const Case cases[] = {
        {"PreferencesUpdateserlauben", true, true},
        {"PreferencesUpdatesverbieten", false, true},
        {"PreferencesLogfensterEin", false, true},
        {"PreferencesLogFensterAus", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        BothWindows windows("ger", c.consent, c.log);
        QMenuBar* bar = barOf(windows.log);
        ASSERT_NE(bar, nullptr);
        QMenu* menu = openMenuOf(*bar, c.item);
        ASSERT_NE(menu, nullptr);
        QAction* item = mainMenuBar().item(QString::fromUtf8(c.item));
        EXPECT_TRUE(item->isChecked());
        EXPECT_FALSE(item->isEnabled());
        QSignalSpy chosen(item, &QAction::triggered);

        clickItem(*menu, c.item);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(chosen.count(), 0);
        EXPECT_TRUE(windows.start.env.dialogs.texts().isEmpty());
        EXPECT_EQ(Module1::ZRConnectionOK, c.consent);
        EXPECT_EQ(Module1::LogFenster, c.log);
        EXPECT_EQ(ticks(), ticksFor(c.consent, c.log));
        ASSERT_NE(existing<Window_Log>(), nullptr);
        EXPECT_TRUE(existing<Window_Log>()->isVisible());

        EXPECT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
}

}  // namespace
