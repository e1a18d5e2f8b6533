// The pane list's real cell editor during a rename: what it does with the
// keys that do not commit, what ends it, and the commit that closes it and
// redraws the list under it.

#include "panes/RenameBench.h"

#include <QApplication>

namespace {

using namespace rename_testing;

// Shows and activates the window so that key and focus events reach the real editor. It opens the
// rename on PROG's row and then clears whatever the setup recorded.
struct EditorBench : RenameBench {
    EditorBench()
    {
        putFile(DriveCode::S1, "PROG.BAS", 700);
        putFile(DriveCode::S1, "ZED.TXT", 100);
        connect();
        show(PaneId::Quelle, DriveCode::S1);
        w->show();
        QApplication::setActiveWindow(w);
        startDevice(PaneId::Quelle, DriveCode::S1, "PROG    .BAS");
        editor = openEditor(list(PaneId::Quelle));
        forget();
    }
    // The item's own text, as opposed to Cell, which follows what is typed into the open editor.
    QString rowText(int row) { return list(PaneId::Quelle).item(row)->text(); }
    QLineEdit* editor = nullptr;
};

TEST(RenameCellEditor, ReturnAndTabNeitherCommitNorCloseItInTheWindowsEdition)
{
    EditorBench b;
    ASSERT_NE(b.editor, nullptr);
    // The Unix-family edition commits on Return (tests/panes/rename_keys_test).
    Module1::OSystem = QStringLiteral("Win");
    b.editor->selectAll();
    QTest::keyClicks(b.editor, "ga");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(static_cast<int>(key));
        // processEvents lets any deferred close or commit run before the checks. The editor must
        // be the same object, with its text kept and the row text unchanged.
        QTest::keyClick(b.editor, key);
        QApplication::processEvents();
        EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), b.editor);
        EXPECT_EQ(b.list(PaneId::Quelle).Cell(1, 0), "ga");
        EXPECT_EQ(b.rowText(1), "PROG    .BAS");
    }
    QTest::keyClicks(b.editor, "me");
    EXPECT_EQ(b.list(PaneId::Quelle).Cell(1, 0), "game");
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_EQ(b.w->Remove, 1);
}

TEST(RenameCellEditor, EscapeOrTheFocusLeavingDropsTheTextAndLeavesTheRenamePending)
{
    {
        EditorBench b;
        ASSERT_NE(b.editor, nullptr);
        QTest::keyClicks(b.editor, "xy");
        // Escape closes the editor and puts back the row's old name in both item and cell. The
        // rename stays pending (Remove 1) with nothing sent.
        QTest::keyClick(b.editor, Qt::Key_Escape);
        EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), nullptr);
        EXPECT_EQ(b.rowText(1), "PROG    .BAS");
        EXPECT_EQ(b.list(PaneId::Quelle).Cell(1, 0), "PROG    .BAS");
        EXPECT_EQ(b.w->Remove, 1);
    }
    {
        EditorBench b;
        ASSERT_NE(b.editor, nullptr);
        b.editor->setFocus();
        QTest::keyClicks(b.editor, "xy");
        // Moving focus to the extension popup closes the editor in the same way, and nothing is
        // sent.
        b.w->PopupMenuExtQuelle->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), nullptr);
        EXPECT_EQ(b.rowText(1), "PROG    .BAS");
        EXPECT_EQ(b.w->Remove, 1);
        EXPECT_TRUE(b.deviceLines().isEmpty());
    }
}

TEST(RenameCellEditor, KeypadEnterCommitsClosesTheEditorAndRedrawsUnderIt)
{
    for (const PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        SCOPED_TRACE(id == PaneId::Quelle ? "Quelle" : "Ziel");
        EditorBench b;
        if (id == PaneId::Ziel) {
            // Only one rename may be pending, so Quelle's editor is closed and Remove is cleared
            // before the rename is started in Ziel.
            b.list(PaneId::Quelle).CloseCellEditor();
            b.w->Remove = 0;
            b.show(PaneId::Ziel, DriveCode::S1);
            b.startDevice(PaneId::Ziel, DriveCode::S1, "PROG    .BAS");
            b.editor = openEditor(b.list(PaneId::Ziel));
        }
        ASSERT_NE(b.editor, nullptr);
        b.editor->selectAll();
        QTest::keyClicks(b.editor, "game");
        EXPECT_EQ(openEditor(b.list(id)), b.editor);
        b.forget();
        // Enter counts as the keypad Enter only when it carries KeypadModifier.
        QTest::keyClick(b.editor, Qt::Key_Enter, Qt::KeypadModifier);

        EXPECT_EQ(b.deviceLines(), (QStringList{"RENAME", "PROG.BAS", "S1:", "GAME."}));
        EXPECT_EQ(openEditor(b.list(id)), nullptr);
        EXPECT_EQ(b.rows(id), (QStringList{"<--", "GAME    .   ", "ZED     .TXT"}));
        // The closed editor goes with the posted deletions; nothing is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(b.list(id).viewport()->findChildren<QLineEdit*>().isEmpty());
        EXPECT_EQ(b.w->Remove, 0);
    }
}

TEST(RenameCellEditor, ASecondStartWhileOneIsPendingDoesNothing)
{
    EditorBench b;
    ASSERT_NE(b.editor, nullptr);
    const QString oldName = Module1::RemoveNameAlt;
    QTest::keyClicks(b.editor, "xy");
    // A second start is refused in either pane. The old name, the open editor and row 2's cell are
    // all unchanged.
    EXPECT_FALSE(panes::startRename(*b.w, PaneId::Quelle, 2, "ZED     .TXT, 12/13/26 10:15"));
    EXPECT_FALSE(panes::startRename(*b.w, PaneId::Ziel, 1, "ZED     .TXT, 12/13/26 10:15"));
    EXPECT_EQ(Module1::RemoveNameAlt, oldName);
    EXPECT_EQ(openEditor(b.list(PaneId::Quelle)), b.editor);
    EXPECT_EQ(openEditor(b.list(PaneId::Ziel)), nullptr);
    EXPECT_EQ(b.list(PaneId::Quelle).Cell(2, 0), "ZED     .TXT");
    EXPECT_EQ(b.w->Remove, 1);
}

}  // namespace
