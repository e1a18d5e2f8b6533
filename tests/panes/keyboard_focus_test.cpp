// Where the keyboard goes after the actions the pane lists start, and what
// Return and the keypad Enter press. The user works as on the desktop: real
// key and mouse events, the real context menu, real drags, real boxes closed
// with Return. Afterwards the keyboard is with the list the action started
// from, and a Return or a keypad Enter pressed there sends nothing to the
// device: connected, the connect button reads DISCONNECT, which neither key
// ever presses. While it reads CONNECT, both press it from any control.

#include "panes/RenameBench.h"

#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "support/Files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <string>

namespace {

using namespace rename_testing;

std::string joined(const QStringList& lines)
{
    return lines.join(QStringLiteral(" | ")).toStdString();
}

// The control that has the keyboard, by the name of the nearest named
// control it is part of ("" for none).
std::string keyboardAt()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName().toStdString();
    }
    return {};
}

// Every box a real modal box, its text recorded, that the user closes with
// Return once it is up (Yes where it asks).
class BoxesClosedByReturn : public testing_support::ScriptedDialogs {
public:
    void message(const QString& text) override
    {
        ScriptedDialogs::message(text);
        closeWhenUp();
        platform::RealDialogs().message(text);
    }
    bool askYesNo(const QString& text, bool questionIcon) override
    {
        answerYesNo(true);
        ScriptedDialogs::askYesNo(text, questionIcon);
        closeWhenUp();
        return platform::RealDialogs().askYesNo(text, questionIcon);
    }

private:
    static void closeWhenUp()
    {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
    }
};

// A drag takes the mouse button's release for itself: the list the drag
// began in never sees it.
class ReleaseTakenByTheDrag : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonRelease; }
};

struct FocusBench : RenameBench {
    FocusBench() : scope(withBoxesAndKeys(boxes, keyboard))
    {
        putFile(DriveCode::S1, "PROG.BAS", 700);
        putFile(DriveCode::S1, "ZED.TXT", 300);
        putFile(DriveCode::S2, "NOTE.TXT", 200);
        testing_support::writeFileBytes(desk.filePath("alpha.txt"), "alpha");
        testing_support::writeFileBytes(desk.filePath("beta.txt"), "beta");
        w->show();
        activateMain();
    }
    QWindow* window() { return w->windowHandle(); }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window(), *c);
    }
    QPoint rowPoint(PaneId id, const QString& text)
    {
        PaneList& l = list(id);
        const qsizetype row = rows(id).indexOf(text);
        EXPECT_GE(row, 0) << "no row " << text.toStdString();
        return l.visualItemRect(l.item(static_cast<int>(row))).center();
    }
    // The user clicks a row (with Shift: the rows up to it).
    void click(PaneId id, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list(id).viewport(), Qt::LeftButton, modifiers, rowPoint(id, text));
    }
    // The user opens a row's context menu and picks an item by its caption.
    void pickFromMenu(PaneId id, const QString& row, const QString& caption)
    {
        click(id, row);
        QTimer::singleShot(0, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions()) {
                if (a->text() == caption)
                    menu->setActiveAction(a);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        PaneList& l = list(id);
        const QPoint at = rowPoint(id, row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, l.viewport()->mapToGlobal(at));
        QApplication::sendEvent(l.viewport(), &event);
        activateMain();
    }
    // The rename of S1:'s PROG.BAS started from the source list's context
    // menu, and a new name typed over the old one.
    void startRenameAndType()
    {
        show(PaneId::Quelle, DriveCode::S1);
        pickFromMenu(PaneId::Quelle, "PROG    .BAS", "Rename");
        ASSERT_NE(openEditor(list(PaneId::Quelle)), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), openEditor(list(PaneId::Quelle)));
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        type("GAME");
    }
    // The user clicks a row, drags it off its list and lets go over a
    // control, which receives the drop.
    void drag(PaneId from, const QString& row, QWidget* onto)
    {
        click(from, row);
        QWidget* start = list(from).viewport();
        const QPoint press = rowPoint(from, row);
        QTest::mousePress(start, Qt::LeftButton, {}, press);
        QTest::mouseMove(start, press + QPoint(2, 1));
        QTest::mouseMove(start, press + QPoint(40, 30));
        const QList<QDrag*> drags = list(from).findChildren<QDrag*>();
        ASSERT_EQ(drags.size(), 1);
        ReleaseTakenByTheDrag taken;
        start->installEventFilter(&taken);
        QTest::mouseRelease(start, Qt::LeftButton, {}, press + QPoint(40, 30));
        start->removeEventFilter(&taken);

        const QPoint at = onto->rect().center();
        const QMimeData* mime = drags.first()->mimeData();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &dropped);
        QApplication::processEvents();  // the trash can's drop runs after its event
    }

    // Two volumes for the volume popups, both mounted on the desk folder.
    void twoVolumes() { env.volumes.setVolumes({{"One", desk.path()}, {"Two", desk.path()}}); }

    QTemporaryDir desk;
    BoxesClosedByReturn boxes;
    platform::RealKeyboard keyboard;
    platform::ScopedServices scope;
};

TEST(PaneKeyboard, AfterEachActionReturnAndEnterStayWithTheListItStartedFrom)
{
    const struct {
        const char* action;
        PaneId list;  // the list the action started from
        std::function<void(FocusBench&)> run;
        QStringList wire;   // what the action itself sent
        QStringList boxes;  // the boxes it showed
    } cases[] = {
        {"a rename committed with Return", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             QTest::keyClick(b.window(), Qt::Key_Return);
         },
         {"RENAME", "PROG.BAS", "S1:", "GAME."}, {}},
        {"a rename committed with the keypad Enter", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             QTest::keyClick(b.window(), Qt::Key_Enter, Qt::KeypadModifier);
         },
         {"RENAME", "PROG.BAS", "S1:", "GAME."}, {}},
        {"a rename refused in a box", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             b.type("TOOLONGNAME");
             QTest::keyClick(b.window(), Qt::Key_Return);
         },
         {}, {"Name are longer than 12 characters."}},
        {"a rename closed with Escape", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             QTest::keyClick(b.window(), Qt::Key_Escape);
         },
         {}, {}},
        {"a rename kept open by Tab, then closed with Escape", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             QTest::keyClick(b.window(), Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget(), openEditor(b.list(PaneId::Quelle))) << "Tab left the cell";
             QTest::keyClick(b.window(), Qt::Key_Escape);
         },
         {}, {}},
        {"a rename closed by a click on another row", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             b.click(PaneId::Quelle, "ZED     .TXT");
         },
         {}, {}},
        {"a rename closed by a click below the rows", PaneId::Quelle,
         [](FocusBench& b) {
             b.startRenameAndType();
             PaneList& l = b.list(PaneId::Quelle);
             QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.viewport()->rect().center() + QPoint(0, 100));
         },
         {}, {}},
        {"two desktop files copied onto S2: by the right arrow key", PaneId::Quelle,
         [](FocusBench& b) {
             b.showDesktop(PaneId::Quelle, b.desk.path());
             b.show(PaneId::Ziel, DriveCode::S2);
             b.click(PaneId::Quelle, "alpha.txt");
             b.click(PaneId::Quelle, "beta.txt", Qt::ShiftModifier);
             QTest::keyClick(b.window(), Qt::Key_Right);
         },
         {"COPY", "BETA.TXT", "S2:", "beta", "COPY", "ALPHA.TXT", "S2:", "alpha", "Neu"}, {}},
        {"a file of S2: copied to the desktop by the left arrow key", PaneId::Ziel,
         [](FocusBench& b) {
             b.showDesktop(PaneId::Quelle, b.desk.path());
             b.show(PaneId::Ziel, DriveCode::S2);
             b.click(PaneId::Ziel, "NOTE    .TXT");
             QTest::keyClick(b.window(), Qt::Key_Left);
         },
         {"OUTCOPY", "NOTE.TXT", "S2:", "Neu"}, {}},
        // A drop leaves the keyboard with the list the rows were dragged
        // from, where the user pressed the mouse.
        {"a desktop file dropped onto the target pane showing S2:", PaneId::Quelle,
         [](FocusBench& b) {
             b.showDesktop(PaneId::Quelle, b.desk.path());
             b.show(PaneId::Ziel, DriveCode::S2);
             b.drag(PaneId::Quelle, "alpha.txt", b.list(PaneId::Ziel).viewport());
         },
         {"COPY", "ALPHA.TXT", "S2:", "alpha", "Neu"}, {}},
        {"a desktop file dropped onto the source pane showing S1:", PaneId::Ziel,
         [](FocusBench& b) {
             b.show(PaneId::Quelle, DriveCode::S1);
             b.showDesktop(PaneId::Ziel, b.desk.path());
             b.drag(PaneId::Ziel, "alpha.txt", b.list(PaneId::Quelle).viewport());
         },
         {"COPY", "ALPHA.TXT", "S1:", "alpha", "Neu"}, {}},
        {"a file of S2: dropped on the trash can", PaneId::Ziel,
         [](FocusBench& b) {
             b.show(PaneId::Ziel, DriveCode::S2);
             b.drag(PaneId::Ziel, "NOTE    .TXT", b.w->ImageWellTrash);
         },
         {"DELETE", "NOTE.TXT", "S2:", "Neu"}, {"File realy delete ?"}},
        {"a file of S1: deleted from the context menu", PaneId::Quelle,
         [](FocusBench& b) {
             b.show(PaneId::Quelle, DriveCode::S1);
             b.pickFromMenu(PaneId::Quelle, "ZED     .TXT", "Delete");
         },
         {"DELETE", "ZED.TXT", "S1:"}, {"ZED     .TXT Really delete ?"}},
        {"a file's Info box from the context menu", PaneId::Ziel,
         [](FocusBench& b) {
             b.show(PaneId::Ziel, DriveCode::S2);
             b.pickFromMenu(PaneId::Ziel, "NOTE    .TXT", "Info");
         },
         {}, {"Name                 :   NOTE    .TXT\nGespeichert am  :   2/13/26 10:15\n"
              "Schreibschutz    :    \nGröße                 :   200 KB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        FocusBench b;
        b.connect();
        b.forget();
        c.run(b);
        b.activateMain();
        EXPECT_EQ(joined(b.deviceLines()), joined(c.wire));
        EXPECT_EQ(joined(b.boxes.texts()), joined(c.boxes));
        EXPECT_EQ(QApplication::focusWidget(), &b.list(c.list));

        b.forget();
        QTest::keyClick(b.window(), Qt::Key_Return);
        QTest::keyClick(b.window(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(joined(b.deviceLines()), "");
        EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");
        EXPECT_EQ(joined(b.boxes.texts()), joined(c.boxes)) << "a connect started";
        EXPECT_EQ(QApplication::focusWidget(), &b.list(c.list));
    }
}

// The user opens a popup with the mouse and picks a row with the arrow
// keys; the popup's own Return closes it on the row.
void chooseByMouse(Popup& popup)
{
    QComboBox* combo = popup.comboBox();
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the popup did not open";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(list->isVisible()) << "the popup did not close";
}

// The pane shows the desk folder on one of two volumes; the user picks the
// other volume with the mouse.
void chooseVolume(FocusBench& b, PaneId id)
{
    b.twoVolumes();
    if (id == PaneId::Quelle)
        b.w->PopupMenuVolumeQuelle_Open();
    else
        b.w->PopupMenuVolumeZiel_Open();
    b.showDesktop(id, b.desk.path());
    chooseByMouse(b.w->pane(id).volume);
}

// Return and the keypad Enter, each as the user presses it.
const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} kReturnKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

void pressBoth(FocusBench& b)
{
    for (const auto& k : kReturnKeys)
        QTest::keyClick(b.window(), k.key, k.modifiers);
}

// While the button reads CONNECT, Return and the keypad Enter press it from
// whatever control has the keyboard: at the start, after a popup or
// Re-Scan. Once connected, a stray Return or keypad Enter after a popup of
// the panes sends nothing: DISCONNECT is never pressed by them.
TEST(PaneKeyboard, ReturnPressesConnectFromEveryControlButNeverDisconnect)
{
    const struct {
        const char* action;
        bool connected;
        std::function<void(FocusBench&)> run;
    } cases[] = {
        {"the start", false, [](FocusBench&) {}},
        {"a click on a row of the source pane", false,
         [](FocusBench& b) {
             b.showDesktop(PaneId::Quelle, b.desk.path());
             b.click(PaneId::Quelle, "alpha.txt");
         }},
        {"the port popup", false, [](FocusBench& b) { chooseByMouse(*b.w->SerAuswahl); }},
        {"the baud popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupBaud); }},
        {"the bits popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupBits); }},
        {"the parity popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupParity); }},
        {"the stop bit popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupStopBit); }},
        {"the DTR popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupDTR); }},
        {"the CTS popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupCTS); }},
        {"the XON popup", false, [](FocusBench& b) { chooseByMouse(*b.w->PopupXON); }},
        {"Re-Scan", false, [](FocusBench& b) { QTest::mouseClick(b.w->PushButtonReScan, Qt::LeftButton); }},
        {"the source drive popup", true, [](FocusBench& b) { chooseByMouse(*b.w->PopupMenuQuelle); }},
        {"the target drive popup", true, [](FocusBench& b) { chooseByMouse(*b.w->PopupMenuZiel); }},
        {"the source filter popup", true, [](FocusBench& b) { chooseByMouse(*b.w->PopupMenuExtQuelle); }},
        {"the target filter popup", true, [](FocusBench& b) { chooseByMouse(*b.w->PopupMenuExtZiel); }},
        {"the source volume popup", true, [](FocusBench& b) { chooseVolume(b, PaneId::Quelle); }},
        {"the target volume popup", true, [](FocusBench& b) { chooseVolume(b, PaneId::Ziel); }},
    };
    for (const auto& c : cases) {
        for (const auto& k : kReturnKeys) {
            SCOPED_TRACE(std::string(c.action) + ", then " + k.name);
            FocusBench b;
            if (c.connected)
                b.connect();
            c.run(b);
            if (!c.connected) {
                b.sim.start();  // the device program greets; the user has not pressed CONNECT yet
                b.env.clock.advance(1000);
            }
            b.activateMain();
            const QStringList boxes = b.boxes.texts();
            ASSERT_NE(keyboardAt(), "PushButtonConnect");

            b.forget();
            QTest::keyClick(b.window(), k.key, k.modifiers);
            if (c.connected) {
                EXPECT_EQ(joined(b.deviceLines()), "");
                EXPECT_EQ(joined(b.boxes.texts()), joined(boxes)) << "a box came up";
            } else {
                ASSERT_FALSE(b.deviceLines().isEmpty()) << "no connect started";
                EXPECT_EQ(b.deviceLines().first(), "QELM");
                EXPECT_EQ(joined(b.boxes.texts()), "");
            }
            EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");

            // Connected now: neither key presses DISCONNECT.
            b.forget();
            pressBoth(b);
            EXPECT_EQ(joined(b.deviceLines()), "");
            EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");
        }
    }
}

// The user moves the keyboard to the connect button with Tab; Return and
// the keypad Enter leave DISCONNECT alone there, Space presses it.
void tabToTheButton(FocusBench& b)
{
    for (int i = 0; i < 40 && QApplication::focusWidget() != b.w->PushButtonConnect; ++i)
        QTest::keyClick(b.window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), b.w->PushButtonConnect) << "Tab never reached the button";
}

// A click on CONNECT while the keyboard is on a control that the connect
// disables (Re-Scan, the port popup, a line-setting popup): the keyboard
// goes to the pane list the user last worked in, else to the source list,
// never to the button, now DISCONNECT. There Return and the keypad Enter
// send nothing; Tab reaches the button, and there too they send nothing,
// while Space disconnects.
TEST(PaneKeyboard, AfterTheConnectTheKeyboardIsNotOnDisconnectAndOnlySpaceThereDisconnects)
{
    const struct {
        const char* action;
        std::function<void(FocusBench&)> run;
        PaneId keyboardTo;
    } cases[] = {
        {"Re-Scan", [](FocusBench& b) { QTest::mouseClick(b.w->PushButtonReScan, Qt::LeftButton); }, PaneId::Quelle},
        {"the port popup", [](FocusBench& b) { chooseByMouse(*b.w->SerAuswahl); }, PaneId::Quelle},
        {"the baud popup", [](FocusBench& b) { chooseByMouse(*b.w->PopupBaud); }, PaneId::Quelle},
        {"a row of the target pane, then the baud popup",
         [](FocusBench& b) {
             b.showDesktop(PaneId::Ziel, b.desk.path());
             b.click(PaneId::Ziel, "beta.txt");
             chooseByMouse(*b.w->PopupBaud);
         },
         PaneId::Ziel},
        {"a row of the target pane, then Re-Scan",
         [](FocusBench& b) {
             b.showDesktop(PaneId::Ziel, b.desk.path());
             b.click(PaneId::Ziel, "beta.txt");
             QTest::mouseClick(b.w->PushButtonReScan, Qt::LeftButton);
         },
         PaneId::Ziel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        FocusBench b;
        c.run(b);
        b.sim.start();
        b.env.clock.advance(1000);
        b.activateMain();
        ASSERT_FALSE(qobject_cast<PaneList*>(QApplication::focusWidget())) << "the keyboard is still in " << keyboardAt();

        QTest::mouseClick(b.w->PushButtonConnect, Qt::LeftButton);
        b.activateMain();
        ASSERT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");
        EXPECT_EQ(joined(b.boxes.texts()), "");
        EXPECT_EQ(keyboardAt(), c.keyboardTo == PaneId::Quelle ? "ListboxQuelle" : "ListboxZiel");

        b.forget();
        pressBoth(b);
        EXPECT_EQ(joined(b.deviceLines()), "");
        EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");

        tabToTheButton(b);
        pressBoth(b);
        EXPECT_EQ(joined(b.deviceLines()), "");
        EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");

        QTest::keyClick(b.window(), Qt::Key_Space);
        EXPECT_EQ(joined(b.deviceLines()), "QUIT");
        EXPECT_EQ(b.w->PushButtonConnect->text(), "CONNECT");
    }
}

// A click on CONNECT runs the press and leaves the keyboard, and with it
// the selection, with the pane list; Tab still reaches the button.
TEST(PaneKeyboard, AClickOnConnectLeavesTheKeyboardWithThePaneList)
{
    FocusBench b;
    b.showDesktop(PaneId::Quelle, b.desk.path());
    b.click(PaneId::Quelle, "beta.txt");
    ASSERT_EQ(QApplication::focusWidget(), &b.list(PaneId::Quelle));

    // The device program is not running: the press ends in its box.
    QTest::mouseClick(b.w->PushButtonConnect, Qt::LeftButton);
    b.activateMain();
    EXPECT_EQ(b.boxes.texts().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &b.list(PaneId::Quelle));
    const int beta = static_cast<int>(b.rows(PaneId::Quelle).indexOf("beta.txt"));
    EXPECT_EQ(testing_support::selectedRowsOf(b.list(PaneId::Quelle)), QList<int>{beta});

    b.w->SerAuswahl->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(b.window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b.w->PushButtonConnect);
}

}  // namespace
