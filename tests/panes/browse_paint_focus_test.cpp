// How pane rows are drawn, and what a pane list does when it loses the focus.

#include "browse_fixture.h"

#include "panes/RowPainting.h"

namespace browse_test {
namespace {

// Text colour expected on protected rows.
const QColor kRed(255, 0, 0);
// Colour expected, together with italic, on desktop folder rows.
const QColor kDarkBlue(0, 0, 153);

// What the paint handler set for one row: its text colour (an invalid colour means it was left
// untouched) and italic.
struct Style {
    QColor colour;
    bool italic = false;
    bool operator==(const Style& o) const { return colour == o.colour && italic == o.italic; }
};

std::ostream& operator<<(std::ostream& os, const Style& s)
{
    // Printed by gtest when a comparison fails; an invalid colour prints as "default".
    return os << (s.colour.isValid() ? s.colour.name().toStdString() : "default") << (s.italic ? " italic" : "");
}

// Runs the pane's cell paint handler for each row of one column with a fresh graphics object and
// records the colour and italic it left. The handler must return false, so the list still draws
// the text itself.
QList<Style> paintedRows(BrowseFixture& f, PaneId id, qint64 column = 0)
{
    QList<Style> out;
    for (qint64 row = 0; row < f.list(id).ListCount(); ++row) {
        CellGraphics g;
        const bool drawnByHandler = id == PaneId::Quelle ? f.w.ListboxQuelle_CellTextPaint(g, row, column, 2, 2)
                                                         : f.w.ListboxZiel_CellTextPaint(g, row, column, 2, 2);
        EXPECT_FALSE(drawnByHandler);
        out << Style{g.textColor, g.italic};
    }
    return out;
}

// The back row plus three device names, used both as the rows and as the names in the drive index.
const QStringList kRows = {"<--", "AAA     .BAS", "BBB     .BAS", "CCC     .BAS"};

TEST(BrowsePainting, ProtectMarksOnDeviceDrives)
{
    const Style none;
    const Style red{kRed};
    // A protected X: disk marks every row red, selected or not. The disk flag has no effect on
    // other drives. Otherwise only the first selected row is checked, and it turns red when its
    // entry holds ",P". With rows 1 and 3 selected and only entry 3 protected, no row is marked.
    const struct {
        const char* what;
        const char* drive;
        bool diskProtected;
        const char* protectedEntries;  // the rows (1 to 3) whose entry holds ",P"
        QList<int> selected;
        QList<Style> styles;
    } cases[] = {
        {"protected floppy: every row", "PC-1600 X:", true, "", {}, {red, red, red, red}},
        {"protected floppy, rows selected", "PC-1600 X:", true, "", {2}, {red, red, red, red}},
        {"floppy not protected", "PC-1600 X:", false, "", {1}, {none, none, none, none}},
        {"floppy not protected, protected file selected", "PC-1600 X:", false, "2", {2}, {none, none, red, none}},
        {"protected selected file", "PC-1600 S1:", false, "1", {1, 3}, {none, red, none, none}},
        {"only a later selected row protected", "PC-1600 S1:", false, "3", {1, 3}, {none, none, none, none}},
        {"protected file not selected", "PC-1600 S2:", false, "2", {1}, {none, none, none, none}},
        {"nothing selected", "PC-1600 S2:", false, "123", {}, {none, none, none, none}},
        {"disk flag is for X: only", "PC-1600 S1:", true, "", {}, {none, none, none, none}},
    };
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        BrowseFixture f;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QString drive = QString::fromLatin1(c.drive);
            QList<Entry> entries;
            // Each entry is the row name, a comma, "P" or a blank, then a date and a carriage
            // return, each with size 10.
            for (int row = 1; row <= 3; ++row) {
                // protectedEntries is a string of row digits; "123" marks all three rows.
                const bool prot = QByteArray(c.protectedEntries).contains(char('0' + row));
                entries.append({kRows[row] + (prot ? QStringLiteral(",P 01.02.26\r") : QStringLiteral(",  01.02.26\r")), 10});
            }
            // Fills the drive index for the drive the popup text names, before showDrive selects
            // that drive in the pane.
            BrowseFixture::setDrive(*device::driveFromPopupText(drive), entries);
            Module1::DiskProtekt = c.diskProtected;
            f.showDrive(id, drive);
            f.setRows(id, kRows);
            for (int row : c.selected)
                f.list(id).setSelected(row, true);
            EXPECT_EQ(paintedRows(f, id), c.styles);
        }
    }
}

TEST(BrowsePainting, EqualNamesOneProtectedAndOtherColumns)
{
    BrowseFixture f;
    // Two entries share one name and only the second is protected. The red row shows that the
    // lookup does not stop at the first entry with that name.
    BrowseFixture::setDrive(DriveCode::S1, {{"AAA     .BAS,  01.02.26\r", 1}, {"AAA     .BAS,P 01.02.26\r", 2}});
    f.showDrive(PaneId::Quelle, QStringLiteral("PC-1600 S1:"));
    f.setRows(PaneId::Quelle, {"<--", "AAA     .BAS"});
    f.select(PaneId::Quelle, {1});
    EXPECT_EQ(paintedRows(f, PaneId::Quelle), (QList<Style>{{}, {kRed}}));
    // Column 1 is never marked.
    EXPECT_EQ(paintedRows(f, PaneId::Quelle, 1), (QList<Style>{{}, {}}));
}

// A protected file whose name differs in letter case only is another file:
// the row's own file is not protected.
TEST(BrowsePainting, AProtectedFileOfAnotherCaseDoesNotMarkTheRow)
{
    BrowseFixture f;
    BrowseFixture::setDrive(DriveCode::S1, {{"AAA     .BAS,  01.02.26\r", 1}, {"aaa     .bas,P 01.02.26\r", 2}});
    f.showDrive(PaneId::Quelle, QStringLiteral("PC-1600 S1:"));
    f.setRows(PaneId::Quelle, {"<--", "AAA     .BAS", "aaa     .bas"});
    f.select(PaneId::Quelle, {1});
    EXPECT_EQ(paintedRows(f, PaneId::Quelle), (QList<Style>{{}, {}, {}}));
    f.list(PaneId::Quelle).setSelected(1, false);
    // Selecting the lower-case row instead marks it red, since its own entry is protected: names
    // match case-sensitively.
    f.select(PaneId::Quelle, {2});
    EXPECT_EQ(paintedRows(f, PaneId::Quelle), (QList<Style>{{}, {}, {kRed}}));
}

TEST(BrowsePainting, DesktopFoldersAreDarkBlueItalic)
{
    BrowseFixture f;
    // Only "Sub" exists as a folder; "gone" is a row with nothing behind it, so it gets no style.
    f.makeFolder(QStringLiteral("Sub"));
    f.makeFile(QStringLiteral("file.txt"), 3);
    Module1::pane(Module1::PaneId::Ziel).pfad = f.path();
    f.showDrive(PaneId::Ziel, QStringLiteral("Intern HD"));
    f.setRows(PaneId::Ziel, {"<--", "file.txt", "gone", "Sub"});
    f.select(PaneId::Ziel, {3});
    const Style folder{kDarkBlue, true};
    // Both "Mac" and "Win" style folders; any other OSystem value, such as "Amiga" here, leaves
    // every row unstyled.
    for (const char* edition : {"Mac", "Win"}) {
        Module1::OSystem = QString::fromLatin1(edition);
        EXPECT_EQ(paintedRows(f, PaneId::Ziel), (QList<Style>{{}, {}, {}, folder})) << edition;
    }
    Module1::OSystem = QStringLiteral("Amiga");
    EXPECT_EQ(paintedRows(f, PaneId::Ziel), (QList<Style>{{}, {}, {}, {}}));

    // The style follows the disk at each paint.
    Module1::OSystem = QStringLiteral("Mac");
    // Once the folder is removed, the same row paints plain.
    ASSERT_TRUE(QDir(f.path()).rmdir(QStringLiteral("Sub")));
    EXPECT_EQ(paintedRows(f, PaneId::Ziel), (QList<Style>{{}, {}, {}, {}}));
}

// --- Focus loss ---

void loseFocus(BrowseFixture& f, PaneId id)
{
    // Calls the pane's own focus-loss handler directly, without moving the focus.
    if (id == PaneId::Quelle)
        f.w.ListboxQuelle_LostFocus();
    else
        f.w.ListboxZiel_LostFocus();
}

TEST(BrowseFocusLoss, SelectionDroppedRowsSortedUnderTheBackRow)
{
    // On focus loss the rows are sorted under a back row, which is added when it is missing, even
    // on an empty list. The selection is cleared unless aktListBox is set. When it is set, each
    // selected name follows its row to the sorted place, as ZED does from row 0 to row 2, and the
    // back row does not stay selected.
    const struct {
        const char* what;
        QStringList rows;
        QList<int> selected;
        bool trashMark;
        QStringList after;
        QList<int> selectedAfter;
    } cases[] = {
        {"row added out of order", {"<--", "BETA", "DELTA", "ALPHA"}, {1, 3}, false, {"<--", "ALPHA", "BETA", "DELTA"}, {}},
        {"trash mark keeps the selection", {"<--", "BETA", "DELTA", "ALPHA"}, {0, 3}, true, {"<--", "ALPHA", "BETA", "DELTA"}, {1}},
        {"list without back row", {"ZED", "ALPHA"}, {0}, false, {"<--", "ALPHA", "ZED"}, {}},
        {"list without back row, trash mark", {"ZED", "ALPHA"}, {0}, true, {"<--", "ALPHA", "ZED"}, {2}},
        {"empty list", {}, {}, false, {"<--"}, {}},
    };
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        BrowseFixture f;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            f.setRows(id, c.rows);
            for (int row : c.selected)
                f.list(id).setSelected(row, true);
            Module1::pane(id).aktListBox = c.trashMark;
            loseFocus(f, id);
            EXPECT_EQ(f.rows(id), c.after);
            EXPECT_EQ(f.selectedRows(id), c.selectedAfter);
            // The handler leaves aktListBox itself as it was.
            EXPECT_EQ(Module1::pane(id).aktListBox, c.trashMark);
        }
    }
}

TEST(BrowseFocusLoss, HeldCopyKeyLeavesTheListAsItIs)
{
    // ZED comes before ALPHA, so a sort would show.
    const QStringList rows = {"<--", "ZED", "ALPHA"};
    // The source pane keeps its rows and selection while Right is held, and the target pane while
    // Left is held. The opposite arrow key does not stop the sort.
    const struct {
        PaneId id;
        Qt::Key held;
        bool unchanged;
    } cases[] = {
        {PaneId::Quelle, Qt::Key_Right, true},
        {PaneId::Quelle, Qt::Key_Left, false},
        {PaneId::Ziel, Qt::Key_Left, true},
        {PaneId::Ziel, Qt::Key_Right, false},
    };
    for (const auto& c : cases) {
        BrowseFixture f;
        f.setRows(c.id, rows);
        f.select(c.id, {1});
        // Held through the test environment's keyboard, which the focus-loss handler reads.
        f.env.keyboard.hold(c.held);
        loseFocus(f, c.id);
        const QStringList sorted = {"<--", "ALPHA", "ZED"};
        EXPECT_EQ(f.rows(c.id), c.unchanged ? rows : sorted) << int(c.held);
        EXPECT_EQ(f.selectedRows(c.id), c.unchanged ? QList<int>{1} : QList<int>{}) << int(c.held);
    }
}

TEST(BrowseFocusLoss, RunsWhenTheFocusMovesToAnotherControl)
{
    BrowseFixture f;
    // The window has to be active for setFocus to move the focus, which is what triggers focus
    // loss in the list.
    f.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    f.setRows(PaneId::Quelle, {"<--", "ZED", "ALPHA"});
    f.list(PaneId::Quelle).setFocus(Qt::MouseFocusReason);
    f.select(PaneId::Quelle, {2});
    // Moving the focus to the target list must run the source list's focus-loss handling.
    f.list(PaneId::Ziel).setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.rows(PaneId::Quelle), (QStringList{"<--", "ALPHA", "ZED"}));
    EXPECT_EQ(f.selectedRows(PaneId::Quelle), QList<int>{});
}

TEST(BrowseFocusLoss, ArrowWellsTakeNoPress)
{
    BrowseFixture f;
    // The mouse-down handlers of both arrow wells return false, so the wells do not take the
    // press.
    EXPECT_FALSE(f.w.ImageWell2_MouseDown(3, 4));
    EXPECT_FALSE(f.w.ImageWell3_MouseDown(3, 4));
}

}  // namespace
}  // namespace browse_test
