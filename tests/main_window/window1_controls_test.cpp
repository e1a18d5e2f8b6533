/*
 * Exercises the main window's control classes one at a time: DragItem as a cursor over dragged row
 * texts, keyText's mapping of keys to characters, PaneList's row operations and handlers,
 * PictureWell's drop handling, and the handler wiring Window1 sets up. Each test creates a
 * TestEnvironment before any widget, builds widgets directly or through ListFixture, drives them
 * with QTest or hand-built events, and records handler calls in lambdas that capture local lists.
 * Drops all go through dropOn, which sends a drag-enter and, only if that is accepted, a drop, and
 * which deletes the mime data it is given.
 */
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::TestEnvironment;

// Reads from the item's current position to the end, taking the current text before each NextItem,
// so the first text is included. An item with no text gives an empty list. The item is left at its
// last entry.
QStringList itemsOf(DragItem& item)
{
    QStringList out;
    if (!item.TextAvailable())
        return out;
    do
        out << item.Text();
    while (item.NextItem());
    return out;
}

TEST(DragItem, CarriesItsItemsInOrder)
{
    // A drag start: the toolkit's first item has no text; the rows follow.
    DragItem drag;
    // The drag's first item has zero size and no text, so TextAvailable is false and texts() below
    // lists only the rows that were given text.
    drag.AddItem(0, 0, 0, 0);
    EXPECT_FALSE(drag.TextAvailable());
    for (const char* row : {"<--", "MORVO   .DAT", "PROG    .BAS"}) {
        drag.AddItem(0, 0, 20, 4);
        // setText names the item just added, so each row must be added before its text is set.
        drag.setText(QString::fromLatin1(row));
    }
    EXPECT_EQ(drag.texts(), (QStringList{"<--", "MORVO   .DAT", "PROG    .BAS"}));

    // A receiver stands at the first row item and walks forward.
    DragItem received(drag.texts());
    EXPECT_EQ(received.Text(), "<--");
    EXPECT_TRUE(received.NextItem());
    EXPECT_EQ(received.Text(), "MORVO   .DAT");
    EXPECT_TRUE(received.NextItem());
    // At the end NextItem returns false and the item stays on the last row, which Text still
    // reports.
    EXPECT_FALSE(received.NextItem());
    EXPECT_EQ(received.Text(), "PROG    .BAS");

    // With no texts at all, Text gives an empty string and NextItem is false.
    DragItem empty(QStringList{});
    EXPECT_FALSE(empty.TextAvailable());
    EXPECT_EQ(empty.Text(), "");
    EXPECT_FALSE(empty.NextItem());
}

TEST(KeyText, NavigationKeysGiveTheirControlCharacters)
{
    // Each case is the key code, the text the toolkit delivers with it, and the expected result.
    // Return and Enter both deliver "\r" but give 13 and 3, so keyText goes by the key code for
    // these. Letters pass the typed text through with its case, and Shift alone gives a null
    // string.
    const struct {
        int key;
        const char* typed;
        QString expected;
    } cases[] = {
        {Qt::Key_Left, "", QString(QChar(28))},
        {Qt::Key_Right, "", QString(QChar(29))},
        {Qt::Key_Up, "", QString(QChar(30))},
        {Qt::Key_Down, "", QString(QChar(31))},
        {Qt::Key_Return, "\r", QString(QChar(13))},
        {Qt::Key_Enter, "\r", QString(QChar(3))},
        {Qt::Key_Escape, "\x1b", QString(QChar(27))},
        {Qt::Key_A, "a", QStringLiteral("a")},
        {Qt::Key_A, "A", QStringLiteral("A")},
        {Qt::Key_Shift, "", QString()},
    };
    // The key code is printed on failure to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(keyText(c.key, QString::fromLatin1(c.typed)), c.expected) << c.key;
}

// A pane list of its own, with rows.
struct ListFixture {
    // The window is the parent of both lists and deletes them when the fixture is destroyed.
    QWidget window;
    PaneList* list = new PaneList(&window);
    PaneList* other = new PaneList(&window);
    ListFixture()
    {
        // The names match the main window's panes; foreignRows below claims "ListboxQuelle" as its
        // origin.
        list->setObjectName(QStringLiteral("ListboxQuelle"));
        other->setObjectName(QStringLiteral("ListboxZiel"));
        // Side by side with no overlap, so a focus change or drop reaches only the intended list.
        list->setGeometry(0, 0, 200, 200);
        other->setGeometry(210, 0, 200, 200);
        window.resize(420, 220);
        // The rows are out of order and mixed in case, so Sort has work to do: "Alpha.bas" must
        // move in front of "beta.txt".
        for (const char* row : {"<--", "beta.txt", "Alpha.bas", "gamma"})
            list->AddRow(QString::fromLatin1(row));
        // Shown so the rows have on-screen rectangles for clicks, hit tests and the grab.
        window.show();
    }
    // A row's centre in viewport coordinates, where mouse clicks are sent.
    QPoint rowCentre(PaneList* l, int row) const { return l->visualItemRect(l->item(row)).center(); }
};

TEST(PaneList, RowOperations)
{
    TestEnvironment env;
    ListFixture f;
    PaneList& l = *f.list;
    EXPECT_EQ(l.ListCount(), 4);
    EXPECT_EQ(l.Cell(1, 0), "beta.txt");
    // A column beyond the first, or a row beyond the last (row 9 of 4), gives an empty string.
    EXPECT_EQ(l.Cell(1, 1), "");
    EXPECT_EQ(l.Cell(9, 0), "");
    EXPECT_EQ(l.ListIndex(), -1);

    l.setSelected(3, true);
    l.setSelected(2, true);
    EXPECT_TRUE(l.Selected(2));
    EXPECT_FALSE(l.Selected(1));
    // With rows 2 and 3 selected, ListIndex reports 2.
    EXPECT_EQ(l.ListIndex(), 2);

    // The sort ignores letter case and keeps each row's selection.
    l.Sort();
    EXPECT_EQ(l.Cell(0, 0), "<--");
    EXPECT_EQ(l.Cell(1, 0), "Alpha.bas");
    EXPECT_EQ(l.Cell(2, 0), "beta.txt");
    EXPECT_EQ(l.Cell(3, 0), "gamma");
    EXPECT_TRUE(l.Selected(1));
    EXPECT_FALSE(l.Selected(2));
    EXPECT_TRUE(l.Selected(3));

    // Removing and reinserting the first row leaves four rows; RemoveRow(42), past the end,
    // changes nothing.
    l.RemoveRow(0);
    l.InsertRow(0, QStringLiteral("<--"));
    l.RemoveRow(42);
    EXPECT_EQ(l.ListCount(), 4);
    EXPECT_EQ(l.Cell(0, 0), "<--");
    // RowFromXY takes y in the list's own coordinates, so the viewport's offset is added to the
    // viewport-relative row centre.
    EXPECT_EQ(l.RowFromXY(f.rowCentre(&l, 2).x(), f.rowCentre(&l, 2).y() + l.viewport()->y()), 2);
    // A point in the empty part below the four rows hits no row.
    EXPECT_EQ(l.RowFromXY(5, 195), -1);
    l.DeleteAllRows();
    EXPECT_EQ(l.ListCount(), 0);
}

TEST(PaneList, CellClickRunsBeforeTheSelectionChanges)
{
    TestEnvironment env;
    ListFixture f;
    QList<qint64> clicked;
    QList<bool> selectedWhenClicked;
    bool take = false;
    // Records whether the row was already selected when the handler ran; the return value decides
    // whether the click is taken.
    f.list->onCellClick = [&](qint64 row, qint64 column, qint64, qint64) {
        clicked << row;
        EXPECT_EQ(column, 0);
        selectedWhenClicked << f.list->Selected(row);
        return take;
    };
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowCentre(f.list, 2));
    EXPECT_EQ(clicked, QList<qint64>{2});
    // Row 2 was not yet selected during the handler, and becomes selected afterwards because the
    // handler returned false.
    EXPECT_EQ(selectedWhenClicked, QList<bool>{false});
    EXPECT_TRUE(f.list->Selected(2));

    // A handler that takes the click keeps the selection as it was.
    take = true;
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowCentre(f.list, 1));
    EXPECT_EQ(clicked, (QList<qint64>{2, 1}));
    // A taken click neither selects row 1 nor clears row 2.
    EXPECT_FALSE(f.list->Selected(1));
    EXPECT_TRUE(f.list->Selected(2));

    // A secondary click leaves the selection alone.
    take = false;
    QTest::mouseClick(f.list->viewport(), Qt::RightButton, {}, f.rowCentre(f.list, 3));
    EXPECT_TRUE(f.list->Selected(2));
    EXPECT_FALSE(f.list->Selected(3));
}

TEST(PaneList, KeysGoToTheKeyHandlerAndLettersSelectNothingByThemselves)
{
    TestEnvironment env;
    ListFixture f;
    QStringList keys;
    // Returning false leaves the key untaken, yet "g" still must not jump the selection to
    // "gamma".
    f.list->onKeyDown = [&](const QString& key) {
        keys << key;
        return false;
    };
    f.list->setFocus();
    QTest::keyClick(f.list, Qt::Key_Right);
    QTest::keyClick(f.list, Qt::Key_G);
    // The right arrow arrives as character 29, as keyText maps it.
    EXPECT_EQ(keys, (QStringList{QString(QChar(29)), QStringLiteral("g")}));
    EXPECT_FALSE(f.list->Selected(3));
}

TEST(PaneList, EditedCellReportsItsKeysAndTypedText)
{
    TestEnvironment env;
    ListFixture f;
    QList<qint64> rows;
    QStringList keys;
    f.list->onCellKeyDown = [&](qint64 row, qint64, const QString& key) {
        rows << row;
        keys << key;
        // Returning true for "Z" keeps that key out of the editor, so the cell ends as "NEW".
        return key == QStringLiteral("Z");  // taken: never reaches the cell
    };
    // EditCell opens a QLineEdit as a child of the list; each typed key reaches onCellKeyDown with
    // the edited row first.
    f.list->EditCell(1, 0);
    auto* editor = f.list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("NEWZ"));
    EXPECT_EQ(keys, (QStringList{"N", "E", "W", "Z"}));
    EXPECT_EQ(rows, (QList<qint64>{1, 1, 1, 1}));
    // While the cell is edited its text is what was typed so far.
    EXPECT_EQ(f.list->Cell(1, 0), "NEW");
    EXPECT_EQ(f.list->Cell(2, 0), "Alpha.bas");
}

TEST(PaneList, PaintingHandlerSetsTheTextColour)
{
    TestEnvironment env;
    ListFixture f;
    QList<qint64> painted;
    // Only row 1 gets a red text colour; returning false leaves the drawing to the list, which
    // uses that colour.
    f.list->onCellTextPaint = [&](CellGraphics& g, qint64 row, qint64, qint64, qint64) {
        painted << row;
        if (row == 1)
            g.textColor = QColor(255, 0, 0);
        return false;
    };
    // The grab paints the viewport, which runs the handler.
    const QImage image = f.list->viewport()->grab().toImage();
    EXPECT_TRUE(painted.contains(1));
    auto redPixels = [&](int row) {
        const QRect r = f.list->visualItemRect(f.list->item(row));
        int n = 0;
        // Counts clearly red pixels inside the row's rectangle; the loose thresholds allow for
        // antialiased text edges.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.red() > 160 && c.green() < 90 && c.blue() < 90)
                    ++n;
        return n;
    };
    EXPECT_GT(redPixels(1), 0);
    EXPECT_EQ(redPixels(2), 0);
}

TEST(PaneList, LosingTheFocusRunsTheHandlerButNotForItsOwnEditor)
{
    TestEnvironment env;
    ListFixture f;
    int lost = 0;
    f.list->onLostFocus = [&] { ++lost; };
    // Activating the window lets setFocus give the list the real focus, so focus-out events are
    // delivered.
    QApplication::setActiveWindow(&f.window);
    f.list->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.list->hasFocus());

    // Editing moves the focus into the cell editor without running the handler.
    f.list->EditCell(1, 0);
    EXPECT_EQ(lost, 0);
    f.other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(lost, 0);  // the editor had the focus, not the list

    f.list->setFocus(Qt::OtherFocusReason);
    // Only when the list itself held the focus does moving it to the other list run the handler
    // once.
    f.other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(lost, 1);
}

// Sends a drag over a widget and drops it there; true when the drop was taken.
bool dropOn(QWidget* target, QMimeData* mime, QPoint at = {20, 20})
{
    // Owns the mime data for the whole exchange, so callers hand it over and never delete it; a
    // refused enter means no drop is sent.
    std::unique_ptr<QMimeData> owner(mime);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Lays out a leading number, an origin name and the texts as the list's own row data does, but the
// number is fixed here rather than taken from this run's drag, so naming the right origin list is
// not enough.
QMimeData* foreignRows(const QString& origin, const QStringList& texts)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << quint64(12345) << origin << texts;
    auto* mime = new QMimeData;
    mime->setData(PaneList::rowsMimeType, data);
    mime->setText(texts.join('\n'));
    return mime;
}

// This run's own drag of no rows from `origin`, its row data replaced by
// `tail`: a forged drag that carries the right token.
QMimeData* forgedRows(const PaneList* origin, const QByteArray& tail)
{
    // A real drag of no rows gives this run's exact prefix, ending in a row count of zero.
    std::unique_ptr<QMimeData> real(origin->rowsMimeData({}));
    QByteArray data = real->data(PaneList::rowsMimeType);
    // QDataStream writes a QStringList as a quint32 count followed by its strings, so an empty
    // list is just those four bytes; without them the hand-made count and rows in `tail` follow
    // the prefix directly.
    data.chop(4);  // the row count of the empty list of rows
    auto* mime = new QMimeData;
    mime->setData(PaneList::rowsMimeType, data + tail);
    return mime;
}

// QDataStream writes big-endian by default, giving the four bytes of a count or a string's byte
// length as the row data holds them.
QByteArray bigEndian(quint32 n)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << n;
    return bytes;
}

QMimeData* plainText(const QString& text)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}

TEST(PaneList, TakesOnlyRowsDraggedFromTheProgramsOwnLists)
{
    TestEnvironment env;
    ListFixture f;
    QList<QStringList> drops;
    // Records the texts of each drop taken; every drop that reaches it must carry action 1.
    f.other->onDropObject = [&](DragItem& item, qint64 action) {
        drops << itemsOf(item);
        EXPECT_EQ(action, 1);
    };
    PaneList* source = f.list;
    const QStringList rows{"beta.txt", "gamma"};

    // Before the list is made to accept text, nothing is taken.
    EXPECT_FALSE(dropOn(f.other->viewport(), source->rowsMimeData(rows)));
    f.other->AcceptTextDrop();

    // The mime objects are all created here and each is deleted by dropOn in the loop.
    const struct {
        const char* what;
        QMimeData* mime;
        bool taken;
    } cases[] = {
        {"rows of the list the drag began in", source->rowsMimeData(rows), true},
        {"a row the origin list does not have", source->rowsMimeData({"beta.txt", "delta"}), false},
        {"rows that claim this run's list but come from elsewhere", foreignRows("ListboxQuelle", rows), false},
        {"text from another program", plainText("beta.txt"), false},
        // A forged count or length must be refused before anything is
        // allocated for it.
        {"a row count far beyond the origin list's rows", forgedRows(source, bigEndian(0xFFFFFFF0u)), false},
        {"a row whose length runs past the data", forgedRows(source, bigEndian(1) + bigEndian(0x7FFFFFF0u)), false},
        {"rows cut short", forgedRows(source, bigEndian(2) + bigEndian(2) + QByteArray("\0b", 2)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dropOn(f.other->viewport(), c.mime), c.taken);
    }
    // Only the first case reaches the handler.
    EXPECT_EQ(drops, QList<QStringList>{rows});
}

TEST(PictureWell, AcceptsAnyTextOnceAskedAndReportsHoverExitAndDrop)
{
    TestEnvironment env;
    ListFixture f;
    auto* well = new PictureWell(&f.window);
    well->setGeometry(0, 205, 44, 15);
    well->show();
    QStringList events;
    well->onDragOver = [&](qint64, qint64, DragItem& item, qint64) {
        events << "over " + itemsOf(item).join('|');
        return false;
    };
    well->onDragExit = [&](DragItem& item, qint64) { events << "exit " + itemsOf(item).join('|'); };
    well->onDropObject = [&](DragItem& item, qint64) { events << "drop " + itemsOf(item).join('|'); };

    // A well refuses text until AcceptTextDrop is called; once it is, rows from a list and plain
    // text from anywhere are both taken.
    EXPECT_FALSE(dropOn(well, plainText("x")));
    well->AcceptTextDrop();

    EXPECT_TRUE(dropOn(well, f.list->rowsMimeData({"<--", "gamma"}), {5, 5}));
    // The drop's handler runs once the drop event has returned.
    EXPECT_FALSE(events.contains("drop <--|gamma"));
    // Processing events runs the deferred drop handler before the next drop, keeping the recorded
    // order.
    QApplication::processEvents();
    EXPECT_TRUE(dropOn(well, plainText("from elsewhere"), {5, 5}));
    QApplication::processEvents();
    // A drag that enters and leaves without dropping is sent by hand; its mime data is deleted
    // here because dropOn is not used.
    auto* hover = plainText("just passing");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, hover, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &enter);
    QDragLeaveEvent leave;
    QApplication::sendEvent(well, &leave);
    delete hover;

    EXPECT_EQ(events, (QStringList{"over <--|gamma", "drop <--|gamma", "over from elsewhere",
                                   "drop from elsewhere", "over just passing", "exit just passing"}));

    // A picture and no picture.
    well->setImage(trash_inv());
    EXPECT_EQ(well->Image().cacheKey(), trash_inv().cacheKey());
    well->setImage(QPixmap());
    EXPECT_TRUE(well->Image().isNull());
    EXPECT_TRUE(well->pixmap().isNull());
}

TEST(PictureWell, RefusingHandlerRefusesTheDrag)
{
    TestEnvironment env;
    PictureWell well;
    well.resize(44, 55);
    well.show();
    well.AcceptTextDrop();
    // A drag-over handler that returns true makes the drag-enter refused, so no drop is sent.
    well.onDragOver = [](qint64, qint64, DragItem&, qint64) { return true; };
    EXPECT_FALSE(dropOn(&well, plainText("no")));
}

TEST(Window1Controls, EveryHandledEventIsBound)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();
    for (PaneList* l : {w.ListboxQuelle, w.ListboxZiel}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_TRUE(l->onDoubleClick && l->onCellClick && l->onDragRow && l->onConstructContextualMenu
                    && l->onContextualMenuAction && l->onCellTextPaint && l->onLostFocus && l->onDropObject
                    && l->onCellKeyDown && l->onKeyDown);
    }
    // Every Popup anywhere under the content widget has a change handler.
    for (Popup* p : w.content()->findChildren<Popup*>())
        EXPECT_TRUE(p->onChange) << p->objectName().toStdString();
    EXPECT_TRUE(w.PopupMenuInfoQuelle->onMouseDown && w.PopupMenuInfoZiel->onMouseDown);
    // Only the info popups react to a press; the drive popup has no press handler.
    EXPECT_FALSE(w.PopupMenuQuelle->onMouseDown);
    EXPECT_TRUE(w.ImageWellTrash->onDragOver && w.ImageWellTrash->onDragExit && w.ImageWellTrash->onDropObject);
    EXPECT_FALSE(w.ImageWell1->onMouseDown);

    // The arrow wells do nothing with a press.
    EXPECT_FALSE(w.ImageWell2_MouseDown(3, 4));
    EXPECT_FALSE(w.ImageWell3_MouseDown(3, 4));
}

}  // namespace
