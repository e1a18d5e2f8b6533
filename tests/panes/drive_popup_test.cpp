// The drive popups: what a pane shows after a choice of "Intern HD" or a
// device drive, and how the two panes' popups differ.

#include "ListingFixture.h"

namespace {

using namespace listing_testing;

// Both folders are set before the first pane() call, so the window lists them as it opens; each
// pane must open with "Intern HD" as its only drive row, selected, the drive code "Mac", the info
// list disabled and the volume popup enabled.
TEST_F(ListingTest, DrivePopupOpensWithInternHdSelectedAndBothPanesListed)
{
    Folder quelle({"Q.BAS"});
    Folder ziel({"Z.BAS"});
    Module1::pane(Module1::PaneId::Quelle).pfad = quelle.path();
    Module1::pane(Module1::PaneId::Ziel).pfad = ziel.path();
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        Window1::Pane p = pane(id);
        EXPECT_EQ(rowsOf(p.drive), QStringList{"Intern HD"});
        EXPECT_EQ(p.drive.ListIndex(), 0);
        EXPECT_EQ(p.state.laufwerk, "Mac");
        EXPECT_FALSE(p.info.isEnabled());
        EXPECT_TRUE(p.volume.isEnabled());
    }
    // On a desktop folder the back row "<--" heads the listing, ahead of the folder's files.
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "Q.BAS"}));
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), (QStringList{"<--", "Z.BAS"}));
    // The target pane's index holds the file names alone, without the back row.
    EXPECT_EQ(hdIndexOf(PaneId::Ziel), QStringList{"Z.BAS"});
}

// The choices go from device to device, to Intern HD and back to a device, so the swap of the
// enabled controls is checked in both directions.
TEST_F(ListingTest, DrivePopupChoiceSetsTheDriveCodeAndSwapsInfoListAndVolumePopup)
{
    const struct {
        const char* row;
        const char* code;
        bool device;
    } choices[] = {
        {"PC-1600 S1:", "S1", true}, {"PC-1600 S2:", "S2", true}, {"PC-1600 X:", "X", true},
        {"Intern HD", "Mac", false}, {"PC-1600 X:", "X", true},
    };
    // Only S1 gets an entry; the other drives are chosen with whatever the fixture holds for them.
    setDrive(DriveCode::S1, {{"A.BAS", 1}});
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        // The device rows must be offered first, since the popup opens with "Intern HD" alone.
        offerDrives(id);
        // p is fetched once, before the choices; each check reads the pane's current state through
        // it after each choice.
        Window1::Pane p = pane(id);
        for (const auto& c : choices) {
            SCOPED_TRACE(c.row);
            choose(id, c.row);
            EXPECT_EQ(p.state.laufwerk, c.code);
            // A device drive enables the info list and disables the volume popup, and Intern HD
            // does the reverse.
            EXPECT_EQ(p.info.isEnabled(), c.device);
            EXPECT_EQ(p.volume.isEnabled(), !c.device);
            if (!c.device) {
                // Back on Intern HD, the info list must keep no row selected.
                EXPECT_EQ(p.info.ListIndex(), -1);
            }
        }
    }
}

// Deleting every row leaves the popup with no selected row; the change handler, also called
// directly, must leave the drive code, the list and both enable states as they were.
TEST_F(ListingTest, DrivePopupWithoutASelectedRowChangesNothing)
{
    window();
    Window1::Pane p = pane(PaneId::Quelle);
    // "KEPT" marks the list, so any rebuild would show as its loss.
    p.list.AddRow("KEPT");
    p.drive.DeleteAllRows();   // runs the change with no row selected
    window().PopupMenuQuelle_Change();
    EXPECT_EQ(p.state.laufwerk, "Mac");
    EXPECT_EQ(rowsOf(p.list).last(), "KEPT");
    EXPECT_FALSE(p.info.isEnabled());
    EXPECT_TRUE(p.volume.isEnabled());
}

TEST_F(ListingTest, DrivePopupListsADeviceDriveSortedWithItsIndexReordered)
{
    // A device entry is a name padded to eight characters, a dot, the extension and a carriage
    // return; the listed row drops the return.
    const Entry bBas{"B       .BAS\r", 600};
    const Entry aTxt{"A       .TXT\r", 100};
    Module1::Language = "eng";
    window();
    for (const char* filter : {"*.*", ".bas"}) {
        for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
            SCOPED_TRACE(filter);
            // The drive is seeded again on every pass because each choice sorts its index, and
            // every pass must start with B ahead of A.
            setDrive(DriveCode::S2, {bBas, aTxt}, 5000, 9000);
            Module1::pane(id).extention = filter;
            offerDrives(id);
            choose(id, "PC-1600 S2:");
            // "*.*" lists both entries sorted by name; ".bas" keeps B alone, matched although the
            // filter is lower case and the entry upper case.
            const QStringList rows = QString(filter) == "*.*" ? QStringList{"<--", "A       .TXT", "B       .BAS"}
                                                              : QStringList{"<--", "B       .BAS"};
            EXPECT_EQ(rowsOf(pane(id).list), rows);
            EXPECT_EQ(entriesOf(DriveCode::S2), (QList<Entry>{aTxt, bBas}));
            // The file count is 2 under either filter, so it counts the index and not the rows
            // shown.
            EXPECT_EQ(rowsOf(pane(id).info),
                      (QStringList{"Max. Memory : 9000", "Free Memory: 5000", "Number of Files : 2"}));
            // The second info row, the free memory, is expected to be selected.
            EXPECT_EQ(pane(id).info.ListIndex(), 1);
            // The popup goes back to "Intern HD" alone, so the next offerDrives starts from the
            // rows the window opened with.
            pane(id).drive.DeleteAllRows();
            pane(id).drive.AddRow("Intern HD");
        }
    }
}

// An empty drive: the source pane shows nothing, the target pane shows the
// back row alone on X: only.
TEST_F(ListingTest, DrivePopupOnAnEmptyDriveDiffersBetweenThePanes)
{
    const struct {
        PaneId pane;
        const char* row;
        DriveCode drive;
        QStringList rows;
    } cases[] = {
        {PaneId::Quelle, "PC-1600 S1:", DriveCode::S1, {}},
        {PaneId::Quelle, "PC-1600 X:", DriveCode::X, {}},
        {PaneId::Ziel, "PC-1600 S1:", DriveCode::S1, {}},
        {PaneId::Ziel, "PC-1600 X:", DriveCode::X, {"<--"}},
    };
    Module1::Language = "ger";
    window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each drive is set empty, with 700 free and 0 maximum memory.
        setDrive(c.drive, {}, 700, 0, /*empty=*/true);
        offerDrives(c.pane);
        // "OLD" shows that the list is cleared on an empty drive, not left as it was.
        pane(c.pane).list.AddRow("OLD");
        choose(c.pane, c.row);
        EXPECT_EQ(rowsOf(pane(c.pane).list), c.rows);
        // An empty drive still fills all three info rows, here worded in German.
        EXPECT_EQ(pane(c.pane).info.ListCount(), 3);
        EXPECT_EQ(pane(c.pane).info.List(1), "Freier Speicher: 700");
        EXPECT_EQ(pane(c.pane).info.ListIndex(), 1);
        // Selecting row 0 ("Intern HD") before the rows are rebuilt returns the pane to the
        // desktop between cases.
        pane(c.pane).drive.setListIndex(0);
        pane(c.pane).drive.DeleteAllRows();
        pane(c.pane).drive.AddRow("Intern HD");
    }
}

TEST_F(ListingTest, DrivePopupProtectRowOfTheFloppyIsWordedPerPane)
{
    const struct {
        const char* language;
        QString quelle;
        QString ziel;
    } cases[] = {
        {"eng", "Disk protect", "Disk protect"},
        {"ger", "Diskette ist schreibgeschützt", "Disk ist schreibgeschützt"},
    };
    window();
    Module1::DiskProtekt = true;
    // The X: drive is set with a maximum of 99999, which the info list does not show.
    setDrive(DriveCode::X, {{"A.BAS", 1}}, 100, 99999);
    offerDrives(PaneId::Quelle);
    offerDrives(PaneId::Ziel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Module1::Language = c.language;
        choose(PaneId::Quelle, "PC-1600 X:");
        choose(PaneId::Ziel, "PC-1600 X:");
        // In German the two panes word the fourth row differently; in English they word it alike.
        EXPECT_EQ(pane(PaneId::Quelle).info.List(3), c.quelle);
        EXPECT_EQ(pane(PaneId::Ziel).info.List(3), c.ziel);
        // Row 0 ends with 62464 rather than the 99999 set above.
        EXPECT_TRUE(pane(PaneId::Quelle).info.List(0).endsWith(": 62464"));
        choose(PaneId::Quelle, "PC-1600 S1:");
        choose(PaneId::Ziel, "PC-1600 S1:");
        // S1 shows three info rows and no protect row, even with DiskProtekt set.
        EXPECT_EQ(pane(PaneId::Ziel).info.ListCount(), 3);
    }
}

// The source pane sorts the desktop rows; the target pane lists them in the
// folder's order after the back row. Folders are listed whatever the filter.
TEST_F(ListingTest, DrivePopupListsTheDesktopFolderPerPane)
{
    // A trailing "/" makes a folder; ".hidden" is expected in neither the list nor the index.
    Folder folder({"Sub/", "Prog.BAS", "prog.txt", ".hidden", "old.bas/"});
    // The order is fixed explicitly, so the target pane's unsorted order can be checked.
    env.volumes.setListingOrder(folder.path(), {"Sub", "Prog.BAS", "prog.txt", ".hidden", "old.bas"});
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    Module1::pane(Module1::PaneId::Ziel).pfad = folder.path();
    window();
    const struct {
        const char* filter;
        QStringList quelle;
        QStringList ziel;
    } cases[] = {
        {".bas", {"<--", "old.bas", "Prog.BAS", "Sub"}, {"<--", "Sub", "Prog.BAS", "old.bas"}},
        {"*.*", {"<--", "old.bas", "Prog.BAS", "prog.txt", "Sub"}, {"<--", "Sub", "Prog.BAS", "prog.txt", "old.bas"}},
    };
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel})
        offerDrives(id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
            Module1::pane(id).extention = c.filter;
            // hdCount is zeroed before each pane is listed again.
            Module1::pane(id).hdCount = 0;
            // Leaving for S1 and coming back makes "Intern HD" a change, so the desktop is listed
            // again under the new filter.
            choose(id, "PC-1600 S1:");
            choose(id, "Intern HD");
            // Under both filters the index holds every listed name in the folder's order, without
            // the back row.
            EXPECT_EQ(hdIndexOf(id), (QStringList{"Sub", "Prog.BAS", "prog.txt", "old.bas"}));
        }
        EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), c.quelle);
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), c.ziel);
    }
}

TEST_F(ListingTest, DrivePopupStartsAPaneWithoutAFolderOnTheChosenVolume)
{
    Folder users({"HOME.TXT"});
    const struct {
        const char* what;
        const char* osystem;
        platform::VolumeForm form;
        platform::Volume volume;
        QString path;
    } cases[] = {
        {"macOS", "Mac", platform::VolumeForm::MacVolumes, {"Macintosh HD", "/"}, "/Volumes/Macintosh HD/users"},
        {"Windows", "Win", platform::VolumeForm::DriveNames, {"D:\\", "D:\\"}, "D:\\"},
        {"Linux, root file system", "Mac", platform::VolumeForm::MountPoints, {"root", "/"}, "/linux-home"},
        {"Linux, another volume", "Mac", platform::VolumeForm::MountPoints, {"data", "/mnt/data"}, "/mnt/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEnvironment own;
        own.volumes.setForm(c.form);
        own.volumes.setVolumes({{"first", "/first"}, c.volume});
        own.volumes.setDefaultFolder("/linux-home");
        own.volumes.standIn(c.path, users.path());
        Module1::OSystem = c.osystem;
        Window1& w = instance<Window1>();
        Module1::pane(Module1::PaneId::Ziel).pfad.clear();
        // volNummer 1 picks the second of the two volumes set above, c.volume.
        Module1::pane(Module1::PaneId::Ziel).volNummer = 1;
        w.PopupMenuZiel->AddRow("PC-1600 S1:");
        // Selecting the device row and then row 0 makes "Intern HD" a change, which starts the
        // pane's empty path on that volume: under the Volumes folder on macOS, at the drive root
        // on Windows, at the default folder for the Linux root and at the mount point for any
        // other Linux volume.
        w.PopupMenuZiel->setListIndex(1);
        w.PopupMenuZiel->setListIndex(0);
        EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, c.path);
        EXPECT_EQ(rowsOf(*w.ListboxZiel), (QStringList{"<--", "HOME.TXT"}));
        // The window is discarded so that the next case's instance<Window1>() opens a new one
        // under its own environment.
        discardAllWindows();
    }
}

// A folder that cannot be found gives an empty list, without even the back row, while the pane
// stays on "Mac" with the volume popup enabled.
TEST_F(ListingTest, DrivePopupOnAnUnresolvedFolderLeavesTheListEmpty)
{
    Module1::pane(Module1::PaneId::Quelle).pfad = "/no/such/folder";
    window();
    offerDrives(PaneId::Quelle);
    choose(PaneId::Quelle, "PC-1600 S1:");
    choose(PaneId::Quelle, "Intern HD");
    EXPECT_EQ(pane(PaneId::Quelle).list.ListCount(), 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).laufwerk, "Mac");
    EXPECT_TRUE(pane(PaneId::Quelle).volume.isEnabled());
}

}  // namespace
