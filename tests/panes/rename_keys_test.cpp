// The keys of a rename pressed as on the desktop: real key events sent to the
// main window, the desktop keyboard's own record of the keys down, and every
// box a real modal box that the user closes with a key. What the user keeps
// is asserted: the files, the wire, the boxes, the log and where the keys go.

#include "panes/RenameBench.h"

#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

using namespace rename_testing;

// The boxes are the program's own modal boxes, their texts recorded. Once a
// box is up, the user lets go of the key that opened it (on the desktop the
// release goes to the window the box now blocks, where it is lost) and
// closes the box with Return.
class BoxesClosedByKey : public testing_support::ScriptedDialogs {
public:
    void message(const QString& text) override
    {
        ScriptedDialogs::message(text);
        QTimer::singleShot(0, [this] { closeTheBox(); });
        platform::RealDialogs().message(text);
    }

    QWidget* blocked = nullptr;
    Qt::Key keyDown = Qt::Key_Enter;

private:
    void closeTheBox()
    {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyRelease(blocked->windowHandle(), keyDown, Qt::KeypadModifier);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    }
};

struct KeysBench : RenameBench {
    KeysBench() : scope(withBoxesAndKeys(boxes, keyboard))
    {
        boxes.blocked = w;
        putFile(DriveCode::S1, "PROG.BAS", 700);
        putFile(DriveCode::S1, "ZED.TXT", 300);
        connect();
        show(PaneId::Quelle, DriveCode::S1);
        showDesktop(PaneId::Ziel, desk.path());
        w->show();
        activateMain();
    }
    QWindow* window() { return w->windowHandle(); }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    // The rename started from the context menu; the name typed over the old
    // one, the first key Ctrl+A.
    void startAndType(PaneId id, const QString& rowText, const QString& oldName, const QString& typed)
    {
        start(id, rowText, oldName);
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(deviceLines().isEmpty()) << "Ctrl+A sent " << deviceLines().join('|').toStdString();
        EXPECT_EQ(openEditor(list(id)), QApplication::focusWidget());
        type(typed);
    }
    void make(const QString& name, const QByteArray& content)
    {
        QFile f(desk.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QMap<QString, QByteArray> deskFiles()
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(desk.path()).entryList(QDir::Files)) {
            QFile f(desk.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            files[name] = f.readAll();
        }
        return files;
    }

    QTemporaryDir desk;
    BoxesClosedByKey boxes;
    platform::RealKeyboard keyboard;
    platform::ScopedServices scope;
};

// A rename refused on the keypad Enter, then a second rename typed and
// committed with real keys: the second commits the typed name on its own
// Enter, and after the box the keys go to the pane list the user was in.
TEST(RenameKeys, ARefusedRenameLeavesNoKeyDownAndTheKeyboardWithThePane)
{
    const QByteArray prog = QByteArray(700, 'x');
    const struct {
        const char* refusal;
        PaneId pane;
        QString row;      // the row renamed, both times
        QString refused;  // the name typed the first time
        QString box;
        QString typed;    // the name typed the second time
        QStringList wire;
        QStringList log;
    } cases[] = {
        {"a device name over 12 characters", PaneId::Quelle, "PROG    .BAS", "TOOLONGNAME.BASIC",
         "Name are longer than 12 characters.", "GAME", {"RENAME", "PROG.BAS", "S1:", "GAME."},
         {"File PROG.BAS was renamed in GAME."}},
        {"a device name not allowed", PaneId::Quelle, "PROG    .BAS", "A,B", "File name not allowed : A,B.", "GAME",
         {"RENAME", "PROG.BAS", "S1:", "GAME."}, {"File PROG.BAS was renamed in GAME."}},
        {"a desktop name taken", PaneId::Ziel, "old.txt", "taken.txt", " Error 17", "new.txt", {},
         {"New Name new.txt was changed ."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        KeysBench b;
        b.make("old.txt", "old content");
        b.make("taken.txt", "taken content");
        b.showDesktop(PaneId::Ziel, b.desk.path());
        const bool onDevice = c.pane == PaneId::Quelle;
        const QString oldName = onDevice ? KeysBench::entryOfRow(DriveCode::S1, c.row) : c.row;
        const QStringList deviceBefore = b.filesOn(DriveCode::S1);
        b.forget();

        b.startAndType(c.pane, c.row, oldName, c.refused);
        QTest::keyPress(b.window(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(b.boxes.texts(), QStringList{c.box});
        EXPECT_FALSE(b.keyboard.isKeyDown(Qt::Key_Enter));
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(openEditor(b.list(c.pane)), nullptr);
        // The box hands the keyboard back to the window it stood over.
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.w));
        EXPECT_EQ(QApplication::focusWidget(), &b.list(c.pane));

        b.startAndType(c.pane, c.row, oldName, c.typed);
        QTest::keyClick(b.window(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(b.boxes.texts(), QStringList{c.box}) << "no second box";
        EXPECT_EQ(b.deviceLines(), c.wire);
        EXPECT_EQ(b.logLines(), c.log);
        EXPECT_EQ(b.w->Remove, 0);
        b.activateMain();
        EXPECT_EQ(QApplication::focusWidget(), &b.list(c.pane));

        // A blank and a Return typed next reach the pane list, not CONNECT.
        b.forget();
        QTest::keyClick(b.window(), Qt::Key_Space);
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT");

        if (onDevice) {
            EXPECT_EQ(b.filesOn(DriveCode::S1),
                      (QStringList{"GAME    .   , 12/13/26 10:15", deviceBefore.at(1)}));
            EXPECT_EQ(b.sim.model().drive(DriveCode::S1).files.at(0).bytes, prog);
            EXPECT_EQ(b.deskFiles(), (QMap<QString, QByteArray>{{"old.txt", "old content"},
                                                                 {"taken.txt", "taken content"}}));
        } else {
            EXPECT_EQ(b.filesOn(DriveCode::S1), deviceBefore);
            EXPECT_EQ(b.deskFiles(), (QMap<QString, QByteArray>{{"new.txt", "old content"},
                                                                 {"taken.txt", "taken content"}}));
        }
    }
}

// Laptop keyboards have no keypad Enter: in the Unix-family edition Return
// commits as the keypad Enter does; the "Win" edition keeps the keypad Enter
// alone. Tab neither commits nor leaves the cell in either.
TEST(RenameKeys, ReturnCommitsInTheUnixEditionOnly)
{
    const struct {
        const char* edition;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool commits;
    } cases[] = {
        {"Mac", Qt::Key_Return, Qt::NoModifier, true},
        {"Mac", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Mac", Qt::Key_Tab, Qt::NoModifier, false},
        {"Win", Qt::Key_Return, Qt::NoModifier, false},
        {"Win", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Win", Qt::Key_Tab, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " key " + std::to_string(c.key));
        KeysBench b;
        Module1::OSystem = QString::fromLatin1(c.edition);
        b.forget();
        b.startAndType(PaneId::Quelle, "PROG    .BAS", KeysBench::entryOfRow(DriveCode::S1, "PROG    .BAS"), "GAME");
        QTest::keyClick(b.window(), c.key, c.modifiers);
        if (c.commits) {
            EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S1:", "GAME."}));
            EXPECT_EQ(b.filesOn(DriveCode::S1).at(0), "GAME    .   , 12/13/26 10:15");
            // The "Win" edition's log lines end in CR LF.
            EXPECT_EQ(b.logLines().replaceInStrings("\r", ""), QStringList{"File PROG.BAS was renamed in GAME."});
            EXPECT_EQ(b.w->Remove, 0);
            EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), nullptr);
            b.activateMain();
            EXPECT_EQ(QApplication::focusWidget(), &b.list(PaneId::Quelle));
        } else {
            EXPECT_TRUE(b.deviceLines().isEmpty());
            EXPECT_EQ(b.w->Remove, 1);
            EXPECT_NE(openEditor(b.list(PaneId::Quelle)), nullptr);
            EXPECT_EQ(b.list(PaneId::Quelle).Cell(1, 0), "GAME");
            EXPECT_EQ(b.w->PushButtonConnect->text(), "DISCONNECT") << "the key reached CONNECT";
        }
        EXPECT_TRUE(b.boxes.texts().isEmpty());
    }
}

}  // namespace
