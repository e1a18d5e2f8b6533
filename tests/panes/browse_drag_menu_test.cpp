// The drag that leaves a pane list, and the pane lists' context menus.

#include "browse_fixture.h"

#include "panes/ContextMenuBuild.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QApplication>
#include <QDrag>

namespace browse_test {
namespace {

// Device-style rows: a back row "<--" followed by names padded to eight characters plus an
// extension, shared by the drag tests and the secondary-click test.
const QStringList kDeviceRows = {"<--", "MORVO   .DAT", "PROG    .BAS", "README      ", "TEXT    .TXT"};

TEST(BrowseDrag, CarriesTheSelectedRowsInRowOrder)
{
    BrowseFixture f;
    // Each case gives the pane, the rows selected in the order they are set, the texts the drag
    // must carry in row order, and the origin name the handler records. The first case selects 4,
    // 1, 3 and expects rows 1, 3, 4. The empty case shows that a drag with nothing selected still
    // goes on, carrying no texts.
    const struct {
        PaneId id;
        QList<int> selected;
        QStringList items;
        const char* origin;
    } cases[] = {
        {PaneId::Quelle, {4, 1, 3}, {"MORVO   .DAT", "README      ", "TEXT    .TXT"}, "ListboxQuelle"},
        {PaneId::Quelle, {2, 0}, {"<--", "PROG    .BAS"}, "ListboxQuelle"},
        {PaneId::Ziel, {}, {}, "ListboxZiel"},
        {PaneId::Ziel, {1}, {"MORVO   .DAT"}, "ListboxZiel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        f.setRows(c.id, kDeviceRows);
        for (int row : c.selected)
            f.list(c.id).setSelected(row, true);
        // Cleared so that the origin checked below can only come from this case's drag handler.
        f.w.DragQuelle.clear();
        DragItem drag;
        // The item already in the drag must not survive: texts() has to equal the selected rows
        // alone.
        drag.AddItem(0, 0, 0, 0);  // the toolkit's own item
        // Row 2 is passed as the dragged row in every case, yet the carried texts depend only on
        // the selection.
        const bool goesOn = c.id == PaneId::Quelle ? f.w.ListboxQuelle_DragRow(drag, 2) : f.w.ListboxZiel_DragRow(drag, 2);
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(drag.texts(), c.items);
        EXPECT_EQ(f.w.DragQuelle, c.origin);
        // The drag must leave the rows, and the number of selected rows, as they were.
        EXPECT_EQ(f.rows(c.id), kDeviceRows);
        EXPECT_EQ(f.selectedRows(c.id).size(), c.selected.size());
    }
}

TEST(BrowseDrag, ReachesTheOtherListAsExactlyTheRowTexts)
{
    BrowseFixture f;
    f.setRows(PaneId::Quelle, kDeviceRows);
    f.setRows(PaneId::Ziel, {"<--"});
    f.select(PaneId::Quelle, {1, 3});
    QStringList received;
    // Captures the texts that reach the target list's drop handler.
    f.list(PaneId::Ziel).onDropObject = [&](DragItem& item, qint64) { received = item.texts(); };

    // A real drag start: press on a selected row and move with the button
    // held (the first move makes the list ready, the next one starts it).
    QWidget* from = f.list(PaneId::Quelle).viewport();
    const QPoint press = f.rowCentre(PaneId::Quelle, 3);
    QTest::mousePress(from, Qt::LeftButton, {}, press);
    QTest::mouseMove(from, press + QPoint(2, 1));
    QTest::mouseMove(from, press + QPoint(40, 30));
    // Collected before the release, while the drag object still exists as a child of the source
    // list.
    const QList<QDrag*> drags = f.list(PaneId::Quelle).findChildren<QDrag*>();
    QTest::mouseRelease(from, Qt::LeftButton, {}, press + QPoint(40, 30));
    EXPECT_EQ(f.w.DragQuelle, "ListboxQuelle");
    ASSERT_EQ(drags.size(), 1);
    const QMimeData* mime = drags.first()->mimeData();
    // The drop below reuses this mime data, so it must hold the lists' own row format.
    ASSERT_TRUE(mime && mime->hasFormat(PaneList::rowsMimeType));

    // Dropped on the other list, the items are exactly the selected rows.
    QWidget* to = f.list(PaneId::Ziel).viewport();
    const QPoint at = to->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &enter);
    // An accepted enter shows that the target list takes the row format.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &drop);
    // Source rows 1 and 3 arrive in row order, with their padding intact.
    EXPECT_EQ(received, (QStringList{"MORVO   .DAT", "README      "}));
}

// Builds a pane's context menu on top of one existing action and returns only the added captions.
// Every added action must be a plain, enabled item with no separator, submenu, check mark or
// shortcut.
QStringList menuCaptions(Window1& w, PaneId id)
{
    QMenu menu;
    menu.addAction(QStringLiteral("kept"));
    const bool shown = id == PaneId::Quelle ? w.ListboxQuelle_ConstructContextualMenu(menu, 3, 4)
                                            : w.ListboxZiel_ConstructContextualMenu(menu, 3, 4);
    EXPECT_TRUE(shown);
    QStringList captions;
    for (QAction* a : menu.actions()) {
        EXPECT_FALSE(a->isSeparator() || a->menu() || a->isCheckable() || !a->isEnabled()) << a->text().toStdString();
        EXPECT_TRUE(a->shortcut().isEmpty());
        captions << a->text();
    }
    // The existing action must stay first, so the handler appends to the menu and does not clear
    // it.
    EXPECT_EQ(captions.value(0), "kept");
    return captions.mid(1);
}

TEST(BrowseContextMenu, CaptionsByDriveLanguageAndSelection)
{
    const QStringList german = {"Info", "Löschen", "Umbenennen", "Drucken", "Schreibschutz", "Öffnen ASCII", "Öffnen HEX"};
    const QStringList english = {"Info", "Delete", "Rename", "Print", "protect", "Open ASCII", "Open HEX"};
    const QStringList deskGerman = {"Löschen", "Umbenennen"};
    const QStringList deskEnglish = {"Delete", "Rename"};
    // Row 0 is the back row.
    const QStringList desktopRows = {"<--", "folder", "a.txt", "b.txt"};
    // Cases: the language code (the upper-case "ENG" is accepted too), the drive popup text, the
    // selection and the expected captions. Device drives show the full menu even with nothing
    // selected or with the back row selected. The desktop drive shows only delete and rename, and
    // only when some row is selected and the back row is not among the selected rows. An unknown
    // language gives no items.
    const struct {
        const char* language;
        const char* drive;
        QList<int> selected;
        QStringList captions;
    } cases[] = {
        {"ger", "PC-1600 S1:", {}, german},
        {"eng", "PC-1600 X:", {}, english},
        {"ENG", "PC-1600 S2:", {0}, english},
        {"ger", "PC-1600 S2:", {0, 1, 2}, german},
        {"ger", "Intern HD", {2}, deskGerman},
        {"eng", "Intern HD", {1}, deskEnglish},
        {"eng", "Intern HD", {1, 3}, deskEnglish},
        {"eng", "Intern HD", {0}, {}},
        {"eng", "Intern HD", {0, 2}, {}},
        {"eng", "Intern HD", {}, {}},
        {"fra", "PC-1600 S1:", {}, {}},
        {"fra", "Intern HD", {2}, {}},
    };
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        BrowseFixture f;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.language << " " << c.drive << " " << c.selected.size());
            Module1::Language = QString::fromLatin1(c.language);
            f.showDrive(id, QString::fromLatin1(c.drive));
            f.setRows(id, desktopRows);
            for (int row : c.selected)
                f.list(id).setSelected(row, true);
            // The other pane's selection plays no part.
            f.setRows(id == PaneId::Quelle ? PaneId::Ziel : PaneId::Quelle, desktopRows);
            // The other pane has row 2 selected in every case, and the captions must not change
            // because of it.
            f.select(id == PaneId::Quelle ? PaneId::Ziel : PaneId::Quelle, {2});

            EXPECT_EQ(menuCaptions(f.w, id), c.captions);
            // Building the menu must not change the selection.
            EXPECT_EQ(f.selectedRows(id), c.selected);
        }
    }
}

TEST(BrowseContextMenu, SecondaryClickKeepsTheSelection)
{
    BrowseFixture f;
    Module1::Language = QStringLiteral("eng");
    f.showDrive(PaneId::Quelle, QStringLiteral("PC-1600 S1:"));
    f.setRows(PaneId::Quelle, kDeviceRows);
    f.select(PaneId::Quelle, {1, 3});
    // A secondary click on row 2, which is not selected, must neither select it nor clear rows 1
    // and 3.
    QTest::mouseClick(f.list(PaneId::Quelle).viewport(), Qt::RightButton, {}, f.rowCentre(PaneId::Quelle, 2));
    EXPECT_EQ(f.selectedRows(PaneId::Quelle), (QList<int>{1, 3}));
}

}  // namespace
}  // namespace browse_test
