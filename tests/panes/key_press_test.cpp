// Real key presses in the pane lists: the copy keys, the other arrow, the
// type-ahead, Shift alone, the arrow well while a copy runs, and a key that
// comes while a copy runs.

#include "transfer/KeyFixture.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

namespace key_copy_testing {
namespace {

using KeyPress = KeyCopyTest;

Qt::Key copyKeyOf(const KeyDirection& d)
{
    return d.origin == PaneId::Quelle ? Qt::Key_Right : Qt::Key_Left;
}

TEST_F(KeyPress, OnlyTheCopyKeyCopiesAndTheListKeepsNoSelectedRow)
{
    const struct {
        const char* name;
        PaneId pressed;
        Qt::Key key;
        bool copies;
    } cases[] = {
        {"right arrow in the source list", PaneId::Quelle, Qt::Key_Right, true},
        {"left arrow in the target list", PaneId::Ziel, Qt::Key_Left, true},
        {"left arrow in the source list", PaneId::Quelle, Qt::Key_Left, false},
        {"right arrow in the target list", PaneId::Ziel, Qt::Key_Right, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolders();
        makeFile(folderOf(c.pressed), "a.txt", "a");
        listAnew();
        selectRows(c.pressed, {1});
        const PaneId other = c.pressed == PaneId::Quelle ? PaneId::Ziel : PaneId::Quelle;

        QTest::keyClick(&list(c.pressed), c.key);

        EXPECT_EQ(namesIn(folderOf(other)), c.copies ? QStringList{"a.txt"} : QStringList{});
        EXPECT_EQ(writes(), c.copies ? QStringList{"Neu\r\n"} : QStringList{});
        EXPECT_TRUE(selectedRows(c.pressed).isEmpty());
        EXPECT_TRUE(selectedRows(other).isEmpty());
    }
}

// Every key deselects the pressed list's rows and selects the first row that
// begins with it, letter case ignored, scrolled to the top. The source list
// compares the whole key text, the target list its first character.
TEST_F(KeyPress, KeysTypeAhead)
{
    for (const QTemporaryDir* dir : {&from, &to}) {
        for (const char* name : {"alpha.txt", "Beta.txt", "bravo.txt"})
            makeFile(*dir, name, name);
        for (int i = 0; i < 40; ++i)
            makeFile(*dir, QStringLiteral("m%1.txt").arg(i, 2, 10, QLatin1Char('0')), "m");
    }
    const auto typed = [](const QString& text) {
        return QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    };
    const struct {
        const char* name;
        PaneId pressed;
        QString text;
        QList<int> selected;
    } cases[] = {
        {"b, source", PaneId::Quelle, "b", {2}},
        {"B, target", PaneId::Ziel, "B", {2}},
        {"<, source", PaneId::Quelle, "<", {0}},
        {"m, target", PaneId::Ziel, "m", {4}},
        {"a digit no row begins with", PaneId::Quelle, "7", {}},
        {"two characters, source", PaneId::Quelle, "ab", {}},
        {"two characters, target", PaneId::Ziel, "ab", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listAnew();
        PaneList& pressed = list(c.pressed);
        selectRows(c.pressed, {1, 3});
        pressed.verticalScrollBar()->setValue(0);

        QKeyEvent key = typed(c.text);
        QApplication::sendEvent(&pressed, &key);

        EXPECT_EQ(selectedRows(c.pressed), c.selected);
        if (c.selected == QList<int>{4}) {
            EXPECT_EQ(pressed.indexAt(QPoint(2, 2)).row(), 4);  // the top row shown
        }
        EXPECT_TRUE(writes().isEmpty());
    }
}

// The list's scroll bar shows where the list stands, however it was scrolled:
// its value is the top row shown (the list scrolls a row at a time) after a
// type-ahead, as far as the list can scroll, and after the bar itself moved
// the list back.
TEST_F(KeyPress, TheScrollBarShowsTheTopRowAfterATypeAhead)
{
    for (const QTemporaryDir* dir : {&from, &to}) {
        makeFiles(*dir, {"alpha.txt", "beta.txt", "zulu.txt"});
        for (int i = 0; i < 40; ++i)
            makeFile(*dir, QStringLiteral("m%1.txt").arg(i, 2, 10, QLatin1Char('0')), "m");
    }
    for (const PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        SCOPED_TRACE(id == PaneId::Quelle ? "source list" : "target list");
        listAnew();
        PaneList& pressed = list(id);
        QScrollBar& bar = *pressed.verticalScrollBar();
        const auto topRow = [&] { return pressed.indexAt(QPoint(2, 2)).row(); };
        // Rows: "<--", alpha, beta, m00 ... m39, zulu.
        ASSERT_EQ(pressed.Cell(3, 0), "m00.txt");

        QTest::keyClick(&pressed, 'm');
        ASSERT_GT(bar.maximum(), 3);  // longer than the list shows
        ASSERT_LT(bar.maximum(), 43);
        EXPECT_EQ(topRow(), 3);
        EXPECT_EQ(bar.value(), 3);

        bar.triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(topRow(), 0);
        EXPECT_EQ(bar.value(), 0);

        // The last row as far up as the list scrolls.
        QTest::keyClick(&pressed, 'z');
        EXPECT_EQ(selectedRows(id), QList<int>{43});
        EXPECT_EQ(bar.value(), bar.maximum());
        EXPECT_EQ(topRow(), bar.maximum());

        QTest::keyClick(&pressed, 'b');
        EXPECT_EQ(topRow(), 2);
        EXPECT_EQ(bar.value(), 2);

        // A key no row begins with leaves the list where it stands.
        QTest::keyClick(&pressed, '7');
        EXPECT_EQ(topRow(), 2);
        EXPECT_EQ(bar.value(), 2);
    }
}

TEST_F(KeyPress, ShiftAloneChangesNothing)
{
    makeFile(from, "a.txt", "a");
    makeFile(from, "b.txt", "b");
    listAnew();
    selectRows(PaneId::Quelle, {1, 2});

    QTest::keyClick(&list(PaneId::Quelle), Qt::Key_Shift);

    EXPECT_EQ(selectedRows(PaneId::Quelle), (QList<int>{1, 2}));
}

// The arrow toward the destination shows its running picture while the copy
// runs (as every box sees it) and its resting picture after, however the
// copy ended.
TEST_F(KeyPress, TheArrowWellRunsWhileTheCopyRuns)
{
    const struct {
        const char* name;
        const char* item;  // a clash, a folder, a file that cannot be read
        QString box;
        bool copies;
    } cases[] = {
        {"copied under the copy name", "a.txt", "File quite available. A copy with the namea.COP is provided . ", true},
        {"a folder ends the batch", "dir", "No file for transferring .", false},
        {"a failure", "mem", "mem\n", false},
    };
    for (const KeyDirection& d : kDirections) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            freshFolders();
            makeFile(folderOf(d.origin), "a.txt", "a");
            makeFile(folderOf(d.destination), "a.txt", "old a");
            ASSERT_TRUE(QDir(folderOf(d.origin).path()).mkdir("dir"));
            ASSERT_TRUE(QFile::link("/proc/self/mem", pathIn(folderOf(d.origin), "mem")));
            listAnew();
            const QStringList originRows = rows(d.origin);
            selectRows(d.origin, {static_cast<int>(originRows.indexOf(c.item))});

            QTest::keyClick(&list(d.origin), copyKeyOf(d));

            const int toward = static_cast<int>(d.destination);
            ASSERT_EQ(atBoxes.size(), 1);
            EXPECT_TRUE(atBoxes[0].text.startsWith(c.box)) << atBoxes[0].text.toStdString();
            EXPECT_TRUE(atBoxes[0].arrowRunning[toward]);
            EXPECT_FALSE(atBoxes[0].arrowRunning[1 - toward]);
            EXPECT_TRUE(samePicture(pane(d.destination).arrow.Image(), pane(d.destination).arrowPicture()));
            EXPECT_EQ(writes().contains("Neu\r\n"), c.copies);
            EXPECT_TRUE(selectedRows(d.origin).isEmpty());
        }
    }
}

// The copy key held through a box repeats: the press that comes while the
// copy runs starts no second copy.
TEST_F(KeyPress, AKeyWhileACopyRunsStartsNothing)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFiles(folderOf(d.origin), {"a.txt", "b.txt"});
        makeFile(folderOf(d.destination), "b.txt", "old b");
        listAnew();
        selectRows(d.origin, {1, 2});
        onBox = [&](const QString&) { QTest::keyClick(&list(d.origin), copyKeyOf(d)); };

        QTest::keyClick(&list(d.origin), copyKeyOf(d));

        onBox = {};
        EXPECT_EQ(atBoxes.size(), 1);
        EXPECT_EQ(namesIn(folderOf(d.destination)), (QStringList{"a.txt", "b.COP", "b.txt"}));
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
        EXPECT_TRUE(samePicture(pane(d.destination).arrow.Image(), pane(d.destination).arrowPicture()));
    }
}

}  // namespace
}  // namespace key_copy_testing
