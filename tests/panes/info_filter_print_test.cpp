// The info lists, the extension filters and the print-size popup.

#include "ListingFixture.h"

#include "panes/PaneListing.h"

namespace {

using namespace listing_testing;

// Before any drive is chosen, each info list holds one placeholder row, with no row selected, and
// is disabled.
TEST_F(ListingTest, InfoListOpensWithItsPlaceholderAndNothingSelected)
{
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        EXPECT_EQ(rowsOf(pane(id).info), QStringList{"Max. Speicher :"});
        EXPECT_EQ(pane(id).info.ListIndex(), -1);
        EXPECT_FALSE(pane(id).info.isEnabled());
    }
}

// The mouse-down handlers return false every time; they enable the info list only while the pane
// is on a device drive.
TEST_F(ListingTest, InfoListMouseDownEnablesItOnlyOnADevicePane)
{
    window();
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        Window1::Pane p = pane(id);
        auto mouseDown = [&] {
            return id == PaneId::Quelle ? window().PopupMenuInfoQuelle_MouseDown(5, 5)
                                        : window().PopupMenuInfoZiel_MouseDown(5, 5);
        };
        EXPECT_FALSE(mouseDown());
        EXPECT_FALSE(p.info.isEnabled()) << "a pane on Intern HD keeps it disabled";

        offerDrives(id);
        choose(id, "PC-1600 S1:");
        // The list is disabled by hand so that the next mouse-down must enable it again; a second
        // mouse-down leaves it enabled.
        p.info.setEnabled(false);
        EXPECT_FALSE(mouseDown());
        EXPECT_TRUE(p.info.isEnabled());
        EXPECT_FALSE(mouseDown());
        EXPECT_TRUE(p.info.isEnabled());
    }
}

TEST_F(ListingTest, InfoListChoiceChangesNothing)
{
    Folder folder({"A.BAS"});
    Module1::pane(Module1::PaneId::Ziel).pfad = folder.path();
    window();
    setDrive(DriveCode::S1, {{"B.BAS", 1}, {"A.BAS", 2}});
    offerDrives(PaneId::Ziel);
    choose(PaneId::Ziel, "PC-1600 S1:");
    const QList<Entry> index = entriesOf(DriveCode::S1);
    const QStringList rows = rowsOf(pane(PaneId::Ziel).list);
    // The drive is seeded again with an unsorted index; any re-listing would sort it or change the
    // rows.
    setDrive(DriveCode::S1, {{"Z.BAS", 1}, {"A.BAS", 2}});
    pane(PaneId::Ziel).info.setListIndex(2);
    pane(PaneId::Ziel).info.setListIndex(0);
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), rows);
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"Z.BAS", 1}, {"A.BAS", 2}}));
    // This proves the new seed differs from the sorted index, so the check above is meaningful.
    EXPECT_NE(entriesOf(DriveCode::S1), index);
}

TEST_F(ListingTest, ExtensionFilterStoresEachRowsValueAndRebuildsBothPanes)
{
    const QStringList rows = {"*.BAS", "*.BIN", "*.TXT", "*.ASC", "*.CFG", "*.COP", "*.CLC",
                              "*.VID", "*.DAT", "*.BAK", "*.A",   "*.J",   "*.P",   "*.*"};
    // Multi-letter rows store a lower-case extension, while one-letter rows keep upper case, as
    // ".A" does.
    const QStringList values = {".bas", ".bin", ".txt", ".asc", ".cfg", ".cop", ".clc",
                                ".vid", ".dat", ".bak", ".A",   ".J",   ".P",   "*.*"};
    Folder quelle;
    Folder ziel;
    Module1::pane(Module1::PaneId::Quelle).pfad = quelle.path();
    Module1::pane(Module1::PaneId::Ziel).pfad = ziel.path();
    window();
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        Popup& extension = pane(id).extension;
        EXPECT_EQ(rowsOf(extension), rows);
        // Row 13, "*.*", is selected when the window opens.
        EXPECT_EQ(extension.ListIndex(), 13);
        for (qint64 row = 0; row < rows.size(); ++row) {
            SCOPED_TRACE(rows[row].toStdString());
            // Each choice rebuilds both panes: new files show in both.
            quelle.add(QStringLiteral("Q%1").arg(row) + values[row]);
            ziel.add(QStringLiteral("Z%1").arg(row) + values[row]);
            extension.setListIndex(row);
            EXPECT_EQ(Module1::pane(id).extention, values[row]);
            EXPECT_TRUE(rowsOf(pane(PaneId::Quelle).list).contains(QStringLiteral("Q%1").arg(row) + values[row]));
            EXPECT_TRUE(rowsOf(pane(PaneId::Ziel).list).contains(QStringLiteral("Z%1").arg(row) + values[row]));
        }
    }
}

TEST_F(ListingTest, ExtensionFilterWithoutASelectedRowKeepsTheValueAndStillRebuilds)
{
    Folder folder({"A.BAS"});
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    window();
    pane(PaneId::Quelle).extension.setListIndex(0);
    folder.add("B.BAS");
    // With no row selected the stored filter stays ".bas", yet the list is rebuilt, as the new
    // B.BAS shows.
    pane(PaneId::Quelle).extension.setListIndex(-1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).extention, ".bas");
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "A.BAS", "B.BAS"}));
}

TEST_F(ListingTest, ExtensionFilterOneLetterRowsListOnlyThatExtension)
{
    window();
    setDrive(DriveCode::S1, {{"TEXT    .ASC\r", 1}, {"PROG    .A  \r", 2}, {"prog.a", 3}, {"DATA    .DAT\r", 4}});
    offerDrives(PaneId::Quelle);
    choose(PaneId::Quelle, "PC-1600 S1:");
    pane(PaneId::Quelle).extension.setListIndex(10);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).extention, ".A");
    // This listing keeps the unpadded "prog.a", which the editor rebuild's exact-extension test
    // does not; "TEXT    .ASC" is left out.
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "PROG    .A  ", "prog.a"}));
}

struct FilterCase {
    const char* filter;
    const char* text;
    bool contains;   // a desktop name, tested by containment
    bool endsWith;   // a desktop name, tested by its end
    bool entry;      // a device entry
};

// Each text goes through all three tests; for example "prog.bas.txt" passes ".bas" by containment
// and as an entry but not by its end, and "PROG    .A  " passes ".A" only as an entry.
TEST(ExtensionFilter, TestsNamesAndEntries)
{
    testing_support::TestEnvironment env;
    const FilterCase cases[] = {
        {"*.*", ".anything", true, true, true},
        {"*.*", "", true, true, true},
        {".bas", "PROG.BAS", true, true, true},
        {".bas", "prog.bas.txt", true, false, true},
        {".bas", "PROG.BA", false, false, false},
        {".dat", "MORVO   .DAT\r", true, false, true},
        {".bas", "NAME    .TXT,  01/02 .bas", true, true, true},
        {".A", "x.a", true, true, true},
        {".A", "x.asc", false, false, false},
        {".A", "TAPE    .ASC\r", false, false, false},
        {".A", "PROG    .A  \r", false, false, true},
        {".J", "GAME.J", true, true, true},
        {".P", "p", false, false, false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.text);
        EXPECT_EQ(panes::namePassesFilter(c.filter, c.text), c.contains);
        EXPECT_EQ(panes::namePassesFilter(c.filter, c.text, panes::FilterTest::EndsWith), c.endsWith);
        EXPECT_EQ(panes::entryPassesFilter(c.filter, c.text), c.entry);
    }
}

TEST_F(ListingTest, PrintSizeSetsTextSizeAndLinesPerPage)
{
    Window1& w = window();
    // Each row reads as text size and lines per page; row 2, 10/58, is the default.
    EXPECT_EQ(rowsOf(*w.PopupMenuDruck), (QStringList{"08/67", "09/62", "10/58", "11/48", "12/44"}));
    EXPECT_EQ(w.PopupMenuDruck->ListIndex(), 2);
    EXPECT_EQ(w.Zeichenhoehe, 10);
    EXPECT_EQ(w.ZeilenAnzahl, 58);
    const qint64 sizes[][2] = {{8, 67}, {9, 62}, {10, 58}, {11, 48}, {12, 44}};
    // The rows are visited out of order so that each pair of values must come from the row chosen.
    for (qint64 row : {4, 0, 1, 3, 2}) {
        w.PopupMenuDruck->setListIndex(row);
        EXPECT_EQ(w.Zeichenhoehe, sizes[row][0]);
        EXPECT_EQ(w.ZeilenAnzahl, sizes[row][1]);
    }
    w.PopupMenuDruck->setListIndex(4);
    // With no row selected, the last chosen size, 12/44, stays.
    w.PopupMenuDruck->setListIndex(-1);
    EXPECT_EQ(w.Zeichenhoehe, 12);
    EXPECT_EQ(w.ZeilenAnzahl, 44);
}

}  // namespace
