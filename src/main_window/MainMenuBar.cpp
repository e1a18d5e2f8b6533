/*
 * Builds one set of menus and actions for the whole run and lends them to each window's own bar
 * widget, so a tick or enabled state set once shows in every window. The constructor fills the
 * menus through Untitled0 to Untitled3, which register each title and item by name in items_ and
 * order_, and then wires the option, Info, Quit and Edit items to them. EnableMenuItems derives
 * the option ticks from Module1::ZRConnectionOK and Module1::LogFenster. enableEditItems follows
 * the focused text control. Each option action changes its flag and then reruns EnableMenuItems.
 */
#include "main_window/MainMenuBar.h"

#include "main_window/CloseSequence.h"
#include "main_window/ImplicitWindow.h"
#include "main_window/Window1.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"
#include "state/Preferences.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <type_traits>

namespace {

// A QPointer reads as null once the bar object has been deleted, so mainMenuBar then builds a new
// one instead of returning a dangling reference.
QPointer<MainMenuBar>& theBar()
{
    static QPointer<MainMenuBar> bar;
    return bar;
}

// The menus are windows of their own: they go when the application goes.
void discardBar()
{
    // data() is null when the bar is already gone, and deleting null does nothing; otherwise the
    // destructor runs and deletes the parentless menus.
    delete theBar().data();
}

// A shortcut in the bar's notation: "Cmd+Q" is Ctrl+Q here.
QKeySequence shortcutOf(const QString& text)
{
    // Only the prefix "Cmd+" is rewritten, so "Cmd+Q" becomes "Ctrl+Q"; an empty text gives an
    // empty sequence, which leaves the item without a shortcut.
    QString keys = text;
    keys.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence(keys);
}

}  // namespace

MainMenuBar& mainMenuBar()
{
    QPointer<MainMenuBar>& bar = theBar();
    if (!bar) {
        bar = new MainMenuBar();
        // qAddPostRoutine makes discardBar run from the application object's destructor, so the
        // bar and its menus are deleted while the application still exists.
        qAddPostRoutine(discardBar);
    }
    return *bar;
}

QString makerWebSite()
{
    return QString::fromUtf16(Preferences::webHost);
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // The four build steps must come first: every connect below finds its item by a name they
    // register.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();

    // Only these four option items carry tick marks; the Edit, Quit and Info items stay
    // uncheckable.
    for (const char* name : {"PreferencesUpdateserlauben", "PreferencesUpdatesverbieten", "PreferencesLogfensterEin",
                             "PreferencesLogFensterAus"})
        item(QLatin1String(name))->setCheckable(true);

    // The option items do the same whichever window is in front.
    connect(item(QStringLiteral("PreferencesUpdateserlauben")), &QAction::triggered, this,
            [this] { PreferencesUpdateserlauben_Action(); });
    connect(item(QStringLiteral("PreferencesUpdatesverbieten")), &QAction::triggered, this,
            [this] { PreferencesUpdatesverbieten_Action(); });
    connect(item(QStringLiteral("PreferencesLogfensterEin")), &QAction::triggered, this,
            [this] { PreferencesLogfensterEin_Action(); });
    connect(item(QStringLiteral("PreferencesLogFensterAus")), &QAction::triggered, this,
            [this] { PreferencesLogFensterAus_Action(); });

    // The Info item: the about box of the main window (the one that exists,
    // not one that has closed and waits to go).
    connect(item(QStringLiteral("InfoÜberTalvorenPC")), &QAction::triggered, this, [] {
        if (Window1* main = existing<Window1>())
            main->InfoUeberTalvorenPC_Action();
    });

    // Quit closes the main window, whose close runs the close sequence.
    QAction* quit = item(QStringLiteral("FileQuit"));
    // QuitRole lets Qt move the item into the application menu on platforms that have one.
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { quitFromMenu(); });

    // Each Edit item is tied to one command value; forwardEdit is static, so the lambdas capture
    // only that value.
    const std::pair<const char*, EditCommand> edits[] = {
        {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},     {"EditCopy", EditCommand::Copy},
        {"EditPaste", EditCommand::Paste}, {"EditClear", EditCommand::Clear}, {"EditSelectAll", EditCommand::SelectAll},
    };
    for (const auto& [name, command] : edits)
        connect(item(QLatin1String(name)), &QAction::triggered, this, [command] { forwardEdit(command); });
    // Every focus change anywhere in the application recomputes the Edit items, so their state
    // follows the focused control without any window calling in.
    connect(qApp, &QApplication::focusChanged, this, [this] { enableEditItems(); });

    // Opening any menu refreshes both routines just before it shows, so flags changed elsewhere
    // appear without explicit calls.
    for (QMenu* m : std::as_const(menus_))
        connect(m, &QMenu::aboutToShow, this, [this] {
            EnableMenuItems();
            enableEditItems();
        });
    // Sets the Edit items' first state before any focus change has happened.
    enableEditItems();
}

MainMenuBar::~MainMenuBar()
{
    // The menus were created without a parent, so the bar deletes them; each QMenu deletes the
    // actions it owns, its title action included.
    for (QMenu* m : std::as_const(menus_))
        delete m;
}

QMenu* MainMenuBar::addTitle(const QString& name, const QString& text, bool visible)
{
    auto* m = new QMenu(text);
    m->setObjectName(name);
    // The menu's own menuAction stands for the title: it is stored under the menu's name, so
    // item("EditMenu") returns it, and hiding it hides the menu in every bar.
    QAction* title = m->menuAction();
    title->setObjectName(name);
    title->setVisible(visible);
    menus_.append(m);
    // A name added twice replaces the earlier entry in items_ but appears twice in order_.
    items_.insert(name, title);
    order_.append(name);
    return m;
}

QAction* MainMenuBar::addItem(const QString& titleName, const QString& name, const QString& text,
                              const QString& shortcut)
{
    // titleName must be one already registered by addTitle, as menu() returns nullptr for any
    // other.
    QMenu* m = menu(titleName);
    QAction* a = nullptr;
    // The text "-" makes a separator, which takes no shortcut; it is still registered under its
    // name, as "EditSeparator1".
    if (text == QLatin1String("-")) {
        a = m->addSeparator();
    } else {
        a = m->addAction(text);
        a->setShortcut(shortcutOf(shortcut));
    }
    a->setObjectName(name);
    a->setVisible(true);
    items_.insert(name, a);
    order_.append(name);
    return a;
}

void MainMenuBar::Untitled0()
{
    // The File menu is built hidden: Quit is reached by its shortcut, which setBarOf adds to the
    // window, or from the platform's application menu through QuitRole.
    addTitle(QStringLiteral("FileMenu"), QStringLiteral("&File"), false);
    addItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+Q"));
}

void MainMenuBar::Untitled1()
{
    const QString edit = QStringLiteral("EditMenu");
    addTitle(edit, QStringLiteral("&Edit"));
    addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    addItem(edit, QStringLiteral("EditSeparator1"), QStringLiteral("-"));
    addItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"));
    addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"));
    addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    // Delete is given no shortcut; the empty default text leaves it without one.
    addItem(edit, QStringLiteral("EditClear"), QStringLiteral("&Delete"));
    addItem(edit, QStringLiteral("EditSeparator2"), QStringLiteral("-"));
    addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Cmd+A"));
}

void MainMenuBar::Untitled2()
{
    const QString options = QStringLiteral("PreferencesMenu");
    addTitle(options, QStringLiteral("Optionen"));
    addItem(options, QStringLiteral("PreferencesUpdateserlauben"), QStringLiteral("Updates erlauben."));
    addItem(options, QStringLiteral("PreferencesUpdatesverbieten"), QStringLiteral("Updates verbieten"));
    addItem(options, QStringLiteral("UntitledSeparator"), QStringLiteral("-"));
    addItem(options, QStringLiteral("PreferencesLogfensterEin"), QStringLiteral("Logfenster Ein"));
    addItem(options, QStringLiteral("PreferencesLogFensterAus"), QStringLiteral("Logfenster Aus"));
}

void MainMenuBar::Untitled3()
{
    addTitle(QStringLiteral("InfoMenu"), QStringLiteral("Info"));
    addItem(QStringLiteral("InfoMenu"), QStringLiteral("InfoÜberTalvorenPC"), QStringLiteral("Über TalvorenPC"));
}

QAction* MainMenuBar::item(const QString& name) const
{
    // The nullptr default covers unknown names; tick and enable use the result directly, so they
    // must be given registered names.
    return items_.value(name, nullptr);
}

QMenu* MainMenuBar::menu(const QString& titleName) const
{
    // A linear search over the four menus, matching the objectName that addTitle set to the
    // title's name.
    for (QMenu* m : menus_)
        if (m->objectName() == titleName)
            return m;
    return nullptr;
}

QMenuBar* MainMenuBar::newBar(QWidget& window) const
{
    // Each call makes a new bar owned by the window; QMenuBar::addMenu does not take ownership, so
    // several bars can show the same QMenu objects.
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    for (QMenu* m : menus_)
        bar->addMenu(m);
    return bar;
}

void MainMenuBar::setBarOf(QMainWindow& window)
{
    QMenuBar* bar = newBar(window);
    // Forces a widget bar inside the main window even where the platform would otherwise use its
    // shared bar.
    bar->setNativeMenuBar(false);
    window.setMenuBar(bar);
    // The File menu is hidden: its quit shortcut works through the window.
    window.addAction(item(QStringLiteral("FileQuit")));
    EnableMenuItems();
}

QMenuBar* MainMenuBar::barInside(QWidget& window)
{
    QMenuBar* bar = newBar(window);
    // Where the platform shows one menu bar for the whole application, the
    // window needs none of its own.
    if (bar->isNativeMenuBar()) {
        // The unused bar is deleted and nullptr returned, so the caller lays out no bar.
        delete bar;
        return nullptr;
    }
    EnableMenuItems();
    return bar;
}

void MainMenuBar::tick(const char* name, bool on)
{
    // QLatin1String converts the literal byte by byte, so names passed here must be plain ASCII.
    item(QLatin1String(name))->setChecked(on);
}

void MainMenuBar::enable(const char* name, bool on)
{
    item(QLatin1String(name))->setEnabled(on);
}

void MainMenuBar::EnableMenuItems()
{
    // Of each pair, the item naming the present state is ticked and
    // disabled, the other unticked and enabled: only the change can be chosen.
    if (!Module1::ZRConnectionOK) {
        enable("PreferencesUpdatesverbieten", false);
        enable("PreferencesUpdateserlauben", true);
        tick("PreferencesUpdatesverbieten", true);
        tick("PreferencesUpdateserlauben", false);
    }
    if (Module1::ZRConnectionOK) {
        enable("PreferencesUpdatesverbieten", true);
        tick("PreferencesUpdateserlauben", true);
        enable("PreferencesUpdateserlauben", false);
        tick("PreferencesUpdatesverbieten", false);
    }
    if (Module1::LogFenster) {
        enable("PreferencesLogfensterEin", false);
        tick("PreferencesLogfensterEin", true);
        enable("PreferencesLogFensterAus", true);
        tick("PreferencesLogFensterAus", false);
    }
    if (!Module1::LogFenster) {
        enable("PreferencesLogFensterAus", false);
        tick("PreferencesLogFensterAus", true);
        enable("PreferencesLogfensterEin", true);
        tick("PreferencesLogfensterEin", false);
    }
}

bool MainMenuBar::PreferencesUpdateserlauben_Action()
{
    // The box is shown before the flag changes; the tick calls set the pair at once, and
    // EnableMenuItems then also disables the chosen item.
    Module1::languageBox(QStringLiteral("TalvorenPC darf Verbindung zu ") + makerWebSite() + QStringLiteral(" herstellen."),
                         QStringLiteral("TalvorenPC may make connection to ") + makerWebSite() + QStringLiteral("."));
    Module1::ZRConnectionOK = true;
    tick("PreferencesUpdateserlauben", true);
    tick("PreferencesUpdatesverbieten", false);
    EnableMenuItems();
    return true;
}

bool MainMenuBar::PreferencesUpdatesverbieten_Action()
{
    Module1::languageBox(QStringLiteral("TalvorenPC darf keine Verbindung zu ") + makerWebSite() +
                             QStringLiteral(" herstellen."),
                         QStringLiteral("TalvorenPC may not make any connection to ") + makerWebSite());
    Module1::ZRConnectionOK = false;
    tick("PreferencesUpdateserlauben", false);
    tick("PreferencesUpdatesverbieten", true);
    EnableMenuItems();
    return true;
}

bool MainMenuBar::PreferencesLogfensterEin_Action()
{
    tick("PreferencesLogfensterEin", true);
    tick("PreferencesLogFensterAus", false);
    Module1::LogFenster = true;
    // instance creates the log window when none exists, so turning the log on always leaves a
    // window shown.
    instance<Window_Log>().show();
    EnableMenuItems();
    return true;
}

bool MainMenuBar::PreferencesLogFensterAus_Action()
{
    tick("PreferencesLogFensterAus", true);
    tick("PreferencesLogfensterEin", false);
    Module1::LogFenster = false;
    // existing does not create a window just to close it; with no log window only the flag and
    // ticks change.
    if (Window_Log* log = existing<Window_Log>())
        log->close();
    EnableMenuItems();
    return true;
}

namespace {

// What the focused text control can do; nothing when no text control has
// the focus.
struct TextControl {
    // At most one pointer is set, since qobject_cast gives null for every class the widget is not,
    // and the three classes do not derive from one another.
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;

    static TextControl focused()
    {
        QWidget* w = QApplication::focusWidget();
        return {qobject_cast<QLineEdit*>(w), qobject_cast<QPlainTextEdit*>(w), qobject_cast<QTextEdit*>(w)};
    }
    bool exists() const { return line || plain || rich; }
    bool readOnly() const
    {
        // With no control, read-only counts as true, so nothing is writable.
        return line ? line->isReadOnly() : plain ? plain->isReadOnly() : rich ? rich->isReadOnly() : true;
    }
};

}  // namespace

void MainMenuBar::forwardEdit(EditCommand command)
{
    // The generic lambda is instantiated once per control type, so each call below must exist on
    // all three classes.
    auto onText = [command](auto* edit) {
        switch (command) {
        case EditCommand::Undo: edit->undo(); break;
        case EditCommand::Cut: edit->cut(); break;
        case EditCommand::Copy: edit->copy(); break;
        case EditCommand::Paste: edit->paste(); break;
        case EditCommand::SelectAll: edit->selectAll(); break;
        case EditCommand::Clear:
            // QLineEdit::del removes the selection, or the character after the cursor when nothing
            // is selected; the text edits instead remove only the selection and are left alone
            // when read-only.
            if constexpr (std::is_same_v<decltype(edit), QLineEdit*>) {
                edit->del();
            } else if (!edit->isReadOnly()) {
                QTextCursor cursor = edit->textCursor();
                cursor.removeSelectedText();
                // textCursor returns a copy, so it is written back to move the edit's visible
                // cursor after the removal.
                edit->setTextCursor(cursor);
            }
            break;
        }
    };
    const TextControl t = TextControl::focused();
    if (t.line)
        onText(t.line);
    else if (t.plain)
        onText(t.plain);
    else if (t.rich)
        onText(t.rich);
}

void MainMenuBar::enableEditItems()
{
    const TextControl t = TextControl::focused();
    const bool writable = t.exists() && !t.readOnly();
    // Copy and Select All need only a focused text control, so they stay enabled in read-only
    // fields; Undo, Cut, Paste and Delete need a writable one.
    enable("EditUndo", writable);
    enable("EditCut", writable);
    enable("EditCopy", t.exists());
    enable("EditPaste", writable);
    enable("EditClear", writable);
    enable("EditSelectAll", t.exists());
}
