// The double click that walks the desktop's folders.

#include "browse_fixture.h"

#include "panes/BrowsingFolders.h"

namespace browse_test {
namespace {

// Popup text of the desktop drive; showDrive sets the pane's drive code to "Mac" for it.
const QString kHd = QStringLiteral("Intern HD");

// root/
//   Alpha/          (folder)
//     inner.bas
//   beta.BAS  zeta.bas  gamma.txt  notes.bas.txt  old.BAS  x.a  .hidden  .dotdir/
//   Folder.bas/     (a folder whose name ends with the filter)
struct FolderTree : BrowseFixture {
    // Builds the tree pictured above in the temporary folder and shows root on the desktop drive
    // in the source pane. Its rows leave out some of root's entries, so any relisting shows in the
    // rows.
    FolderTree()
    {
        makeFolder(QStringLiteral("root/Alpha"));
        makeFile(QStringLiteral("root/Alpha/inner.bas"), 5);
        for (const char* file : {"beta.BAS", "zeta.bas", "gamma.txt", "notes.bas.txt", "old.BAS", "x.a", ".hidden"})
            makeFile(QStringLiteral("root/") + QString::fromLatin1(file), 3);
        makeFolder(QStringLiteral("root/.dotdir"));
        makeFolder(QStringLiteral("root/Folder.bas"));
        // The path is set directly; showDrive changes only the popup and the drive code.
        Module1::pane(Module1::PaneId::Quelle).pfad = path(QStringLiteral("root"));
        showDrive(PaneId::Quelle, kHd);
        setRows(PaneId::Quelle, {"<--", "Alpha", "beta.BAS", "gamma.txt", "zeta.bas"});
    }
    int rowOf(const QString& text)
    {
        // Gives -1 when the text is not a row; the cast narrows qsizetype to the int row the
        // helpers take.
        return static_cast<int>(rows(PaneId::Quelle).indexOf(text));
    }
    QStringList index()
    {
        // Reads only the first hdCount names of the pane's desktop index, so entries past the
        // count are ignored.
        QStringList names;
        for (qint64 i = 0; i < Module1::pane(Module1::PaneId::Quelle).hdCount; ++i)
            names << Module1::pane(Module1::PaneId::Quelle).hdIndex.at(i);
        return names;
    }
};

// Every name in root except the two dot names, in no particular order, so the tests compare it as
// a set.
const QStringList kRootNames = {"Alpha", "beta.BAS", "zeta.bas", "gamma.txt", "notes.bas.txt",
                                "old.BAS", "x.a", "Folder.bas"};

TEST(BrowseFolders, IntoAFolderAndBackUp)
{
    FolderTree f;
    const QString root = f.path(QStringLiteral("root"));
    // Double-clicking a folder row extends the path by the folder's name. The rows become the back
    // row plus the folder's contents, the index holds the folder's entries, and no row stays
    // selected.
    f.doubleClick(PaneId::Quelle, f.rowOf(QStringLiteral("Alpha")));
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, root + QStringLiteral("/Alpha"));
    EXPECT_EQ(f.rows(PaneId::Quelle), (QStringList{"<--", "inner.bas"}));
    EXPECT_EQ(f.index(), QStringList{"inner.bas"});
    EXPECT_EQ(f.selectedRows(PaneId::Quelle), QList<int>{});

    // Row 0 is the back row, which walks up one folder.
    f.doubleClick(PaneId::Quelle, 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, root);
    // Every folder and file, sorted together, under the back row; the index
    // holds every name in the folder's own order, no dot names.
    EXPECT_EQ(f.rows(PaneId::Quelle), (QStringList{"<--", "Alpha", "beta.BAS", "Folder.bas", "gamma.txt",
                                                   "notes.bas.txt", "old.BAS", "x.a", "zeta.bas"}));
    // The index is checked twice: as a set against the known names, and in order against an
    // unsorted QDir listing with the same filter. Together these show that it keeps the order the
    // file system returns.
    const QStringList index = f.index();
    EXPECT_EQ(QSet<QString>(index.begin(), index.end()), QSet<QString>(kRootNames.begin(), kRootNames.end()));
    QDir listing(root);
    listing.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    listing.setSorting(QDir::Unsorted);
    EXPECT_EQ(index, listing.entryList());
}

TEST(BrowseFolders, FilterListsEveryFolderAndTheFilesEndingWithIt)
{
    FolderTree f;
    const struct {
        const char* filter;
        QStringList rows;
    } cases[] = {
        {"*.*", {"<--", "Alpha", "beta.BAS", "Folder.bas", "gamma.txt", "notes.bas.txt", "old.BAS", "x.a", "zeta.bas"}},
        {".bas", {"<--", "Alpha", "beta.BAS", "Folder.bas", "old.BAS", "zeta.bas"}},
        {".txt", {"<--", "Alpha", "Folder.bas", "gamma.txt", "notes.bas.txt"}},
        {".A", {"<--", "Alpha", "Folder.bas", "x.a"}},
    };
    // The filter matches the end of a file name, ignoring case (".A" lists "x.a"), and "*.*" lists
    // every file. Folders are listed whatever their name, as "Folder.bas" shows under ".txt". The
    // index keeps all eight names whatever the filter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Module1::pane(Module1::PaneId::Quelle).extention = QString::fromLatin1(c.filter);
        // Row 1 is a file, and double-clicking it relists the current folder, which applies this
        // case's filter.
        f.setRows(PaneId::Quelle, {"<--", "gamma.txt"});
        f.doubleClick(PaneId::Quelle, 1);  // a file: the folder is listed again
        EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, f.path(QStringLiteral("root")));
        EXPECT_EQ(f.rows(PaneId::Quelle), c.rows);
        EXPECT_EQ(f.index().size(), kRootNames.size());
    }
}

TEST(BrowseFolders, WalkUpEndsAtTheTopFolder)
{
    // A trailing slash is dropped before the last part is removed. A single part under the root
    // gives "/". The root and a bare drive letter stay where they are, and an empty path stays
    // empty.
    const struct {
        const char* path;
        const char* above;
    } cases[] = {
        {"/a/b/c", "/a/b"},
        {"/a/b/", "/a/b"},
        // The top: the root on this system (the folder of volumes stays
        // where it is on the other Unix-family system).
        {"/a", "/"},
        {"/home", "/"},
        {"/", "/"},
        {"C:", "C:"},
        {"C:/Users", "C:"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panes::folderAbove(QString::fromLatin1(c.path)), QString::fromLatin1(c.above)) << c.path;

    // At the top the back row lists the same folder again.
    FolderTree f;
    // The machine's real root; the check below relies on it holding "tmp".
    Module1::pane(Module1::PaneId::Quelle).pfad = QStringLiteral("/");
    f.setRows(PaneId::Quelle, {"<--"});
    f.doubleClick(PaneId::Quelle, 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/");
    EXPECT_TRUE(f.rows(PaneId::Quelle).contains(QStringLiteral("tmp")));
    EXPECT_EQ(f.rows(PaneId::Quelle).first(), "<--");

    // From /home the back row reaches the root, and a folder row there leads
    // back down without a doubled "/".
    Module1::pane(Module1::PaneId::Quelle).pfad = QStringLiteral("/home");
    f.setRows(PaneId::Quelle, {"<--"});
    f.doubleClick(PaneId::Quelle, 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/");
    const qsizetype home = f.rows(PaneId::Quelle).indexOf(QStringLiteral("home"));
    ASSERT_GT(home, 0);
    // Scrolled into view so that the double click lands on the row itself.
    f.list(PaneId::Quelle).scrollToItem(f.list(PaneId::Quelle).item(home));
    f.doubleClick(PaneId::Quelle, home);
    // The path joins "/" and "home" without a doubled slash.
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/home");
}

TEST(BrowseFolders, NothingHappensOnADeviceDriveOrBelowTheRows)
{
    FolderTree f;
    const QString root = f.path(QStringLiteral("root"));
    const QStringList rows = f.rows(PaneId::Quelle);
    // Zeroed so that any relisting would show in the count.
    Module1::pane(Module1::PaneId::Quelle).hdCount = 0;

    // With a device drive code, double clicks on a folder row and on the back row must do nothing.
    Module1::pane(Module1::PaneId::Quelle).laufwerk = QStringLiteral("S1");
    f.doubleClick(PaneId::Quelle, f.rowOf(QStringLiteral("Alpha")));
    f.doubleClick(PaneId::Quelle, 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, root);
    EXPECT_EQ(f.rows(PaneId::Quelle), rows);

    Module1::pane(Module1::PaneId::Quelle).laufwerk = QStringLiteral("Mac");
    // A point near the bottom of the viewport, below the five rows, hits no row.
    f.doubleClickAt(PaneId::Quelle, {5, f.list(PaneId::Quelle).viewport()->height() - 3});
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, root);
    EXPECT_EQ(f.rows(PaneId::Quelle), rows);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).hdCount, 0);
}

TEST(BrowseFolders, FolderGoneLeavesTheListEmptyAndTheIndexAsItWas)
{
    FolderTree f;
    f.doubleClick(PaneId::Quelle, f.rowOf(QStringLiteral("Alpha")));
    ASSERT_EQ(f.index(), QStringList{"inner.bas"});
    // The folder vanishes while the pane still shows its contents.
    ASSERT_TRUE(QDir(f.path(QStringLiteral("root/Alpha"))).removeRecursively());

    // Row 1 is the file "inner.bas", so the click relists the folder that is now gone.
    f.doubleClick(PaneId::Quelle, 1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, f.path(QStringLiteral("root/Alpha")));
    // The list ends up empty, without even the back row, while the index keeps its last contents.
    EXPECT_EQ(f.rows(PaneId::Quelle), QStringList{});
    EXPECT_EQ(f.index(), QStringList{"inner.bas"});
}

TEST(BrowseFolders, TargetPaneWalksItsOwnFolder)
{
    FolderTree f;
    // The target pane has its own path and index, and walking it must leave the source pane's path
    // and rows alone.
    Module1::pane(Module1::PaneId::Ziel).pfad = f.path(QStringLiteral("root"));
    f.showDrive(PaneId::Ziel, kHd);
    f.setRows(PaneId::Ziel, {"<--", "Alpha"});
    f.doubleClick(PaneId::Ziel, 1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, f.path(QStringLiteral("root/Alpha")));
    EXPECT_EQ(f.rows(PaneId::Ziel), (QStringList{"<--", "inner.bas"}));
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).hdCount, 1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, f.path(QStringLiteral("root")));
    EXPECT_EQ(f.rows(PaneId::Quelle), (QStringList{"<--", "Alpha", "beta.BAS", "gamma.txt", "zeta.bas"}));
}

}  // namespace
}  // namespace browse_test
