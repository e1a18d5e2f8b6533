#pragma once
// The program's one menu bar: a hidden File menu with Quit, the Edit menu,
// the option menu (consent to web access, log window on and off) and the
// Info menu with the about box.
//
// There is one set of menus and items for the whole run (mainMenuBar()).
// A window that shows the menu bar gets a bar widget of its own (setBarOf,
// or barInside for the log window) that shows these same menus, so every
// window reaches the same items with the same enabled state and tick marks.
// Items are found by name (item("PreferencesLogfensterEin")); a menu's title
// is found by the menu's name ("EditMenu").
//
// The enabling routine (EnableMenuItems) keeps the option items' ticks and
// enabled state in step with Module1::ZRConnectionOK and Module1::LogFenster:
// of each pair, the item naming the present state is ticked and disabled,
// the other unticked and enabled. It runs when a window takes the bar, when
// a menu opens, and after each option action.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

class MainMenuBar : public QObject {
    Q_OBJECT
public:
    ~MainMenuBar() override;

    // An item, a separator or a menu title by its name; nullptr for a name
    // the bar does not have.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& titleName) const;
    // The names of the titles and items, in the order of the bar and menus.
    QStringList names() const { return order_; }

    // Gives the window its menu bar: a bar widget showing the one set of
    // menus, and the quit shortcut in the window. Runs the enabling routine.
    void setBarOf(QMainWindow& window);

    // The menu bar for a plain window, where the platform has no menu bar
    // shared by the whole application: a bar widget showing the one set of
    // menus, a child of the window, which lays it out above its content.
    // Runs the enabling routine. nullptr where the platform's shared menu
    // bar serves every window.
    QMenuBar* barInside(QWidget& window);

    // The enabling routine.
    void EnableMenuItems();

    // The option actions; each returns True (handled).
    bool PreferencesUpdateserlauben_Action();
    bool PreferencesUpdatesverbieten_Action();
    bool PreferencesLogfensterEin_Action();
    bool PreferencesLogFensterAus_Action();

    // The Edit items act on the text control that has the focus.
    enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };
    static void forwardEdit(EditCommand command);
    // The Edit items are enabled while a text control has the focus.
    void enableEditItems();

private:
    friend MainMenuBar& mainMenuBar();
    MainMenuBar();

    // The four menus, in the order of the bar.
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    // A bar widget in the window showing the menus.
    QMenuBar* newBar(QWidget& window) const;

    QMenu* addTitle(const QString& name, const QString& text, bool visible = true);
    QAction* addItem(const QString& titleName, const QString& name, const QString& text,
                     const QString& shortcut = QString());
    void tick(const char* name, bool on);
    void enable(const char* name, bool on);

    QList<QMenu*> menus_;
    QHash<QString, QAction*> items_;
    QStringList order_;
};

// The one menu bar of the run, made on first use.
MainMenuBar& mainMenuBar();

// The web site the consent messages and the about box name.
QString makerWebSite();
