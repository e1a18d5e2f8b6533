// The menu bar: its menus, items, shortcuts and visibility; the enabling
// routine's ticks; the four option actions with their messages and the log
// window; the Edit items acting on the focused text control.
#include "MainWindowStart.h"

#include "main_window/MainMenuBar.h"
#include "main_window/WindowLog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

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

}  // namespace
