// The editor windows' rebuild of the main window's panes: device rows by the
// exact extension and without the back row, desktop folders in their own
// order, the protect row worded by the window; everything else as the main
// rebuild.

#include "ListingFixture.h"

#include "panes/PaneRebuild.h"

namespace {

using namespace listing_testing;
using panes::EditorWindow;

// Each device case runs under both editor windows.
constexpr EditorWindow kWindows[] = {EditorWindow::TextEditor, EditorWindow::SaveAs};

const char* nameOf(EditorWindow w) { return w == EditorWindow::TextEditor ? "text editor" : "save-as"; }

// Returns the indexes of the selected rows in ascending order.
QList<int> selectedRows(PaneList& list)
{
    QList<int> rows;
    for (int r = 0; r < list.ListCount(); ++r) {
        if (list.Selected(r))
            rows << r;
    }
    return rows;
}

// before seeds the drive's index, rows is the list expected after the rebuild, and after is the
// index it must leave sorted.
struct DeviceCase {
    const char* what;
    QList<Entry> before;
    const char* filter;
    QStringList rows;
    QList<Entry> after;
};

TEST_F(ListingTest, EditorRebuildListsADeviceDriveByTheExactExtensionWithoutTheBackRow)
{
    // A tail after the comma is not shown: a row is the name and extension alone, as "BETA
    // .BAS" shows.
    const Entry zeta{"ZETA    .BAS,  12/01 10:00\r", 512};
    const Entry alpha{"ALPHA   .TXT, P12/01 10:00\r", 1024};
    const Entry beta{"BETA    .BAS,  12/02 11:00\r", 2048};
    const Entry progA{"PROG    .A  \r", 10};
    const Entry textAsc{"TEXT    .ASC\r", 20};
    const Entry unpadded{"PROG.BAS", 512};  // booked after an upload
    const Entry basInTail{"NOTE    .TXT, see .bas\r", 30};
    const Entry xb{"XB.BAS", 1}, a{"A.BAS", 2}, b{"B.BAS", 3};

    // An unpadded name such as "PROG.BAS" has no extension at characters 9 to 12, and ".bas" in a
    // tail is not there either, so only ZETA passes ".bas"; the index is still sorted with all
    // three, N before P before Z.
    const DeviceCase cases[] = {
        {"index reordered, rows by the extension, no back row", {zeta, alpha, beta}, ".bas",
         {"BETA    .BAS", "ZETA    .BAS"}, {alpha, beta, zeta}},
        {"a one-letter filter: characters 9 to 12 without their blanks", {textAsc, progA}, ".A", {"PROG    .A  "},
         {progA, textAsc}},
        {"an unpadded entry and a filter text in a tail are not the extension", {unpadded, basInTail, zeta}, ".bas",
         {"ZETA    .BAS"}, {basInTail, unpadded, zeta}},
        {"an unpadded entry under *.*", {unpadded, zeta}, "*.*", {"PROG.BAS", "ZETA    .BAS"}, {unpadded, zeta}},
        {"a name inside another: the walk takes the longer first", {xb, a, b}, "*.*", {"A.BAS", "B.BAS", "XB.BAS"},
         {a, b, xb}},
        {"an index already in order stays", {alpha, beta, zeta}, "*.*",
         {"ALPHA   .TXT", "BETA    .BAS", "ZETA    .BAS"}, {alpha, beta, zeta}},
        {"no entries: no rows at all", {}, "*.*", {}, {}},
    };
    window();
    for (const EditorWindow editor : kWindows) {
        for (const DeviceCase& c : cases) {
            SCOPED_TRACE(std::string(nameOf(editor)) + ": " + c.what);
            setDrive(DriveCode::S1, c.before);
            Module1::pane(Module1::PaneId::Ziel).laufwerk = "S1";
            Module1::pane(Module1::PaneId::Ziel).extention = c.filter;
            // A selected "OLD" row must vanish, and no row may stay selected after the rebuild.
            pane(PaneId::Ziel).list.AddRow("OLD");
            pane(PaneId::Ziel).list.setSelected(0, true);
            // The rebuild reads only the drive code and the filter set in Module1's pane state.
            panes::editorPaneRebuild(editor);
            EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), c.rows);
            EXPECT_EQ(selectedRows(pane(PaneId::Ziel).list), QList<int>{});
            EXPECT_EQ(entriesOf(DriveCode::S1), c.after);
        }
    }
}

// One drive in both panes: each pane filters by its own extension, and the index is left sorted
// once.
TEST_F(ListingTest, EditorRebuildShowsOneDriveInBothPanesWithEachPanesFilter)
{
    window();
    setDrive(DriveCode::S2, {{"B       .TXT\r", 2}, {"A       .BAS\r", 1}, {"C       .TXT\r", 3}}, 100, 900);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "S2";
    Module1::pane(Module1::PaneId::Ziel).laufwerk = "S2";
    Module1::pane(Module1::PaneId::Quelle).extention = "*.*";
    Module1::pane(Module1::PaneId::Ziel).extention = ".txt";
    panes::editorPaneRebuild(EditorWindow::SaveAs);
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"A       .BAS", "B       .TXT", "C       .TXT"}));
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), (QStringList{"B       .TXT", "C       .TXT"}));
    EXPECT_EQ(entriesOf(DriveCode::S2),
              (QList<Entry>{{"A       .BAS\r", 1}, {"B       .TXT\r", 2}, {"C       .TXT\r", 3}}));
}

TEST_F(ListingTest, EditorRebuildOfAnEmptyDriveKeepsTheRowsAndRefillsTheInfoList)
{
    Module1::Language = "eng";
    window();
    Window1::Pane quelle = pane(PaneId::Quelle);
    quelle.list.clear();
    quelle.list.AddRow("OLD ROW");
    quelle.list.setSelected(0, true);
    // The drive is flagged empty while its index still holds one entry, so the info list counts 1
    // file while the stale row and its selection stay.
    setDrive(DriveCode::S2, {{"GONE    .BAS", 5}}, 4096, 8192, /*empty=*/true);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "S2";
    panes::editorPaneRebuild(EditorWindow::TextEditor);
    EXPECT_EQ(rowsOf(quelle.list), QStringList{"OLD ROW"});
    EXPECT_TRUE(quelle.list.Selected(0));
    EXPECT_EQ(rowsOf(quelle.info), (QStringList{"Max. Memory : 8192", "Free Memory: 4096", "Number of Files : 1"}));
}

TEST_F(ListingTest, EditorRebuildInfoListWordsTheProtectRowByTheWindow)
{
    struct Case {
        EditorWindow editor;
        const char* language;
        const char* protectRow;
    };
    const Case cases[] = {
        {EditorWindow::TextEditor, "ger", "Diskette ist schreibgeschützt"},
        {EditorWindow::SaveAs, "ger", "Disk schreibgeschützt"},
        {EditorWindow::TextEditor, "eng", "Disk protect"},
        {EditorWindow::SaveAs, "eng", "Disk protect"},
    };
    window();
    Module1::DiskProtekt = true;
    // X: is set with a maximum of 70000, but its first row must still end with 62464.
    setDrive(DriveCode::X, {{"A       .BAS", 10}}, 3000, 70000);
    setDrive(DriveCode::S1, {{"B       .BAS", 10}}, 500, 9000);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "X";
    Module1::pane(Module1::PaneId::Ziel).laufwerk = "S1";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.editor)) + " " + c.language);
        Module1::Language = c.language;
        panes::editorPaneRebuild(c.editor);
        const QStringList floppy = rowsOf(pane(PaneId::Quelle).info);
        ASSERT_EQ(floppy.size(), 4);
        EXPECT_TRUE(floppy[0].endsWith(" : 62464")) << floppy[0].toStdString();
        EXPECT_EQ(floppy[3], QString::fromUtf8(c.protectRow));
        // The free memory row is the one expected to be selected.
        EXPECT_EQ(pane(PaneId::Quelle).info.ListIndex(), 1);
        // S1: shows no protect row, whatever the floppy.
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).info).size(), 3);
    }
    // Both panes word it alike.
    Module1::Language = "ger";
    // Moving the target pane onto X: must give the same German protect row that the source pane
    // gets under the save-as window.
    Module1::pane(Module1::PaneId::Ziel).laufwerk = "X";
    panes::editorPaneRebuild(EditorWindow::SaveAs);
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).info).value(3), QString::fromUtf8("Disk schreibgeschützt"));
}

TEST_F(ListingTest, EditorRebuildListsADesktopFolderInItsOwnOrder)
{
    // The names are given out of order and the same order is fixed below, so the unsorted listing
    // can be checked against it.
    Folder folder({"b.txt", "Sub/", ".hidden", "a.txt", "PROG.BAS", "Game.Bas", "PROG.BASIC", "NOTES.TXT", "Data/",
                   "Old.bas/"});
    env.volumes.setListingOrder(folder.path(), {"b.txt", "Sub", ".hidden", "a.txt", "PROG.BAS", "Game.Bas",
                                                "PROG.BASIC", "NOTES.TXT", "Data", "Old.bas"});
    Module1::pane(Module1::PaneId::Ziel).pfad = folder.path();
    window();
    Module1::pane(Module1::PaneId::Ziel).laufwerk = "Mac";
    const struct {
        const char* filter;
        QStringList rows;
    } cases[] = {
        {"*.*", {"<--", "b.txt", "Sub", "a.txt", "PROG.BAS", "Game.Bas", "PROG.BASIC", "NOTES.TXT", "Data", "Old.bas"}},
        {".bas", {"<--", "Sub", "PROG.BAS", "Game.Bas", "Data", "Old.bas"}},
        {".txt", {"<--", "b.txt", "Sub", "a.txt", "NOTES.TXT", "Data", "Old.bas"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Module1::pane(Module1::PaneId::Ziel).extention = c.filter;
        panes::editorPaneRebuild(EditorWindow::TextEditor);
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), c.rows);
        // Under every filter the index keeps all nine shown names in the folder's order, without
        // ".hidden".
        EXPECT_EQ(hdIndexOf(PaneId::Ziel), (QStringList{"b.txt", "Sub", "a.txt", "PROG.BAS", "Game.Bas", "PROG.BASIC",
                                                        "NOTES.TXT", "Data", "Old.bas"}));
    }

    // A folder that resolves to nothing empties that pane alone.
    setDrive(DriveCode::S1, {{"B       .BAS", 10}});
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "S1";
    Module1::pane(Module1::PaneId::Quelle).extention = "*.*";
    // The target path cannot be found; the target list must be emptied while its index stays at
    // its nine names, and the source pane is still rebuilt.
    Module1::pane(Module1::PaneId::Ziel).pfad = folder.path() + "/gone";
    panes::editorPaneRebuild(EditorWindow::SaveAs);
    EXPECT_EQ(pane(PaneId::Ziel).list.ListCount(), 0);
    EXPECT_EQ(hdIndexOf(PaneId::Ziel).size(), 9) << "the index as it was";
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), QStringList{"B       .BAS"});
}

TEST_F(ListingTest, EditorRebuildKeepsEveryEntryOfAFullDrive)
{
    QList<Entry> entries;
    for (int i = 100; i >= 1; --i)
        entries.append({QStringLiteral("F%1     .BAS").arg(i, 3, 10, QLatin1Char('0')).left(8) + ".BAS", i});
    window();
    setDrive(DriveCode::X, entries);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "X";
    Module1::pane(Module1::PaneId::Quelle).extention = ".bas";
    panes::editorPaneRebuild(EditorWindow::TextEditor);
    const QList<Entry> after = entriesOf(DriveCode::X);
    ASSERT_EQ(after.size(), 100);
    // After sorting, entry i must be the one of size i + 1, so no entry is lost or repeated.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(after[i].size, i + 1);
    EXPECT_EQ(pane(PaneId::Quelle).list.ListCount(), 100);
}

}  // namespace
