// The volume popups: the start-up match that keeps the stored folder, a
// volume choice, in the macOS, Windows and Linux forms; and the volume seam's
// real Linux implementation.

#include "ListingFixture.h"

#include "platform/Services.h"

namespace {

using namespace listing_testing;
using platform::Volume;
using platform::VolumeForm;

// Each volume's root is "/" plus its name, so "Data" gets root "/Data". The popups below land on
// "/Volumes/<name>" or on a stood-in folder, so these roots are never listed directly.
QList<Volume> named(const QStringList& names)
{
    QList<Volume> volumes;
    for (const QString& name : names)
        volumes.append({name, "/" + name});
    return volumes;
}

TEST_F(ListingTest, VolumePopupSelectsTheVolumeOfTheStoredFolderAndKeepsIt)
{
    Folder projects({"P.BAS"});
    env.volumes.setVolumes(named({"Macintosh HD", "Data"}));
    env.volumes.standIn("/Volumes/Data/Projects", projects.path());
    Module1::pane(Module1::PaneId::Quelle).pfad = "/Volumes/Data/Projects";
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    Module1::pane(Module1::PaneId::Ziel).startFlag = true;
    window();
    Window1::Pane p = pane(PaneId::Quelle);
    // VolumAnz holds the highest popup index, not the count. Two volumes give 1, nine volumes
    // capped at seven give 6, and no volumes give -1.
    EXPECT_EQ(Module1::VolumAnz, 1);
    EXPECT_EQ(rowsOf(p.volume), (QStringList{"Macintosh HD", "Data"}));
    // "/Volumes/Data/Projects" holds the name "Data" but not "Macintosh HD", so only index 1
    // matches. With a single match the pane keeps the stored folder and clears its start flag.
    EXPECT_EQ(p.volume.ListIndex(), 1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).volNummer, 1);
    EXPECT_FALSE(Module1::pane(Module1::PaneId::Quelle).startFlag);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/Volumes/Data/Projects");
    EXPECT_EQ(rowsOf(p.list), (QStringList{"<--", "P.BAS"}));
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).volNames[0], "Macintosh HD");
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).volNames[1], "Data");
    // The target pane's stored folder names no volume: nothing selected,
    // its start flag still set.
    EXPECT_EQ(pane(PaneId::Ziel).volume.ListIndex(), -1);
    EXPECT_TRUE(Module1::pane(Module1::PaneId::Ziel).startFlag);
}

TEST_F(ListingTest, VolumePopupWithTwoMatchingVolumesMovesToTheLast)
{
    Folder projects({"IN_PROJECTS"});
    // Both "Data" and "projects" appear in the stored path, the second with its case ignored,
    // while "Other" does not.
    env.volumes.setVolumes(named({"Data", "projects", "Other"}));
    env.volumes.standIn("/Volumes/projects", projects.path());
    Module1::pane(Module1::PaneId::Ziel).pfad = "/Volumes/Data/Projects";
    Module1::pane(Module1::PaneId::Ziel).startFlag = true;
    window();
    // With two matches the last one wins, index 1. Unlike a single match, the pane moves to that
    // volume's folder instead of keeping the stored one.
    EXPECT_EQ(pane(PaneId::Ziel).volume.ListIndex(), 1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, "/Volumes/projects");
    EXPECT_FALSE(Module1::pane(Module1::PaneId::Ziel).startFlag);
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), (QStringList{"<--", "IN_PROJECTS"}));
}

TEST_F(ListingTest, VolumePopupOffersAtMostSevenVolumes)
{
    // Nine volumes are offered, but only the first seven reach either popup.
    env.volumes.setVolumes(named({"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8"}));
    window();
    EXPECT_EQ(Module1::VolumAnz, 6);
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).volume), (QStringList{"V0", "V1", "V2", "V3", "V4", "V5", "V6"}));
    EXPECT_EQ(pane(PaneId::Ziel).volume.ListCount(), 7);
}

TEST_F(ListingTest, VolumePopupWithoutVolumesStaysEmptyAndThePanesAreStillListed)
{
    Folder folder({"A.BAS"});
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    window();
    // No volumes were set, so the popup is empty with nothing selected. The start flag stays set,
    // and the pane is still listed from its stored folder.
    EXPECT_EQ(Module1::VolumAnz, -1);
    EXPECT_EQ(pane(PaneId::Quelle).volume.ListCount(), 0);
    EXPECT_EQ(pane(PaneId::Quelle).volume.ListIndex(), -1);
    EXPECT_TRUE(Module1::pane(Module1::PaneId::Quelle).startFlag);
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "A.BAS"}));
}

// Without a match at start, the first choice keeps the stored folder and
// the next moves to the chosen volume.
TEST_F(ListingTest, VolumeChoiceAfterStartMovesThePaneToTheVolume)
{
    Folder stored({"STORED.TXT"});
    Folder data({"DATA.TXT"});
    env.volumes.setVolumes(named({"Macintosh HD", "Data"}));
    env.volumes.standIn("/Volumes/Data", data.path());
    Module1::pane(Module1::PaneId::Quelle).pfad = stored.path();
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    window();
    Window1::Pane p = pane(PaneId::Quelle);
    // The stored temporary folder holds neither volume name, so nothing is selected at start and
    // the start flag stays set for the first choice.
    EXPECT_EQ(p.volume.ListIndex(), -1);

    // Because the start flag is still set, this first choice keeps the stored folder and only
    // records volume 0 and clears the flag.
    p.volume.setListIndex(0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, stored.path());
    EXPECT_FALSE(Module1::pane(Module1::PaneId::Quelle).startFlag);
    EXPECT_EQ(rowsOf(p.list), (QStringList{"<--", "STORED.TXT"}));
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).volNummer, 0);

    // With the flag now clear, a choice moves the pane to the volume's folder and rebuilds both
    // the rows and the drive index from it.
    p.volume.setListIndex(1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/Volumes/Data");
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).volNummer, 1);
    EXPECT_EQ(rowsOf(p.list), (QStringList{"<--", "DATA.TXT"}));
    EXPECT_EQ(hdIndexOf(PaneId::Quelle), QStringList{"DATA.TXT"});

    // A volume whose root does not resolve: empty list, the path stays there.
    p.volume.setListIndex(0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/Volumes/Macintosh HD");
    EXPECT_EQ(p.list.ListCount(), 0);
    EXPECT_EQ(hdIndexOf(PaneId::Quelle), QStringList{"DATA.TXT"});
}

TEST_F(ListingTest, VolumeChoiceListsFoldersWhateverTheFilterAndTouchesNothingElse)
{
    // A trailing "/" makes a folder. The entries starting with "." are expected in no listing,
    // whatever the filter.
    Folder data({"Sub/", "x.bas/", "PROG.BAS", "notes.txt", ".hidden.bas", ".dot/"});
    Folder other({"OTHER.TXT"});
    env.volumes.setVolumes(named({"Data"}));
    env.volumes.standIn("/Volumes/Data", data.path());
    Module1::pane(Module1::PaneId::Ziel).pfad = other.path();
    window();
    offerDrives(PaneId::Ziel);
    setDrive(DriveCode::S1, {{"A.BAS", 1}});
    choose(PaneId::Ziel, "PC-1600 S1:");
    // The target pane's rows, info and arrow picture are taken here so the end of the test can
    // show that choosing a volume in the source pane leaves them alone.
    const QStringList zielRows = rowsOf(pane(PaneId::Ziel).list);
    const QStringList zielInfo = rowsOf(pane(PaneId::Ziel).info);
    pane(PaneId::Ziel).arrow.setImage(right_inv());

    const struct {
        const char* filter;
        QStringList rows;
    } cases[] = {
        {".bas", {"<--", "PROG.BAS", "Sub", "x.bas"}},
        {"*.*", {"<--", "notes.txt", "PROG.BAS", "Sub", "x.bas"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Module1::pane(Module1::PaneId::Quelle).extention = c.filter;
        Window1::Pane p = pane(PaneId::Quelle);
        // Resetting to -1 first means choosing index 0 again on the second pass is a fresh choice
        // rather than the same index set twice.
        p.volume.setListIndex(-1);
        p.volume.setListIndex(0);
        EXPECT_EQ(rowsOf(p.list), c.rows);
        // The drive stays "Mac" on this Linux run, since a volume choice makes the pane a desktop
        // pane.
        EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).laufwerk, "Mac");
    }
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), zielRows);
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).info), zielInfo);
    EXPECT_TRUE(samePicture(pane(PaneId::Ziel).arrow.Image(), right_inv()));
}

TEST_F(ListingTest, VolumeChoiceOnWindowsMakesTheVolumeNameThePath)
{
    Folder drive({"AUTOEXEC.BAT"});
    Module1::OSystem = "Win";
    // In the drive-name form each volume's name is also its root. The stored "C:\Users" matches
    // "C:\" at index 0 and is kept.
    env.volumes.setForm(VolumeForm::DriveNames);
    env.volumes.setVolumes({{"C:\\", "C:\\"}, {"D:\\", "D:\\"}});
    env.volumes.standIn("D:\\", drive.path());
    Module1::pane(Module1::PaneId::Quelle).pfad = "C:\\Users";
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    window();
    Window1::Pane p = pane(PaneId::Quelle);
    EXPECT_EQ(p.volume.ListIndex(), 0);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "C:\\Users");
    p.volume.setListIndex(1);
    // After start the choice sets the path to the volume name itself, here "D:\".
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "D:\\");
    EXPECT_EQ(rowsOf(p.list), (QStringList{"<--", "AUTOEXEC.BAT"}));
}

TEST_F(ListingTest, VolumePopupOnLinuxSelectsOnlyTheLongestMountPoint)
{
    Folder deep({"DEEP.BAS"});
    env.volumes.setForm(VolumeForm::MountPoints);
    // "/mnt/dat" is a leading text of the stored path but not a leading folder, so it does not
    // match. Of "/", "/mnt/data" and "/mnt/data/deep", the longest, index 2, is the one selected.
    env.volumes.setVolumes({{"root", "/"}, {"data", "/mnt/data"}, {"deep", "/mnt/data/deep"}, {"dat", "/mnt/dat"}});
    env.volumes.standIn("/mnt/data/deep/work", deep.path());
    Module1::pane(Module1::PaneId::Quelle).pfad = "/mnt/data/deep/work";
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    window();
    Window1::Pane p = pane(PaneId::Quelle);
    EXPECT_EQ(p.volume.ListIndex(), 2);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/mnt/data/deep/work");
    EXPECT_EQ(rowsOf(p.list), (QStringList{"<--", "DEEP.BAS"}));
    // A later choice moves the pane to the mount point.
    env.volumes.standIn("/mnt/data", deep.path());
    p.volume.setListIndex(1);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/mnt/data");
}

struct MatchCase {
    const char* what;
    VolumeForm form;
    QString path;
    // Indexes into the volume list of every volume the path matches, in list order.
    QList<qsizetype> rows;
};

TEST(VolumeSeam, MatchesAStoredFolderToItsVolumes)
{
    testing_support::TestEnvironment env;
    // Two entries share the root "/", which lets the mount-point cases show that only the first of
    // equal roots, index 0, is returned.
    const QList<Volume> volumes = {{"root", "/"}, {"Data", "/mnt/data"}, {"data2", "/mnt/data2"}, {"Macintosh HD", "/"}};
    const MatchCase cases[] = {
        {"mount point: longest leading folder", VolumeForm::MountPoints, "/mnt/data2/x", {2}},
        {"mount point: the folder itself", VolumeForm::MountPoints, "/mnt/data", {1}},
        {"mount point: a name that only begins alike", VolumeForm::MountPoints, "/mnt/database", {0}},
        {"mount point: case counts", VolumeForm::MountPoints, "/MNT/data", {0}},
        {"mount point: a relative path", VolumeForm::MountPoints, "mnt/data", {}},
        {"names: every name in the path, case ignored", VolumeForm::MacVolumes, "/Volumes/DATA2/root",
         {0, 1, 2}},
        {"names: none", VolumeForm::DriveNames, "C:\\Users", {}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        env.volumes.setForm(c.form);
        // In the names form, matching is by contained text: "/Volumes/DATA2/root" holds "root",
        // "Data" inside "DATA2", and "data2", giving 0, 1 and 2, but not "Macintosh HD".
        EXPECT_EQ(env.volumes.volumesOf(volumes, c.path), c.rows);
    }
}

TEST(VolumeSeam, RealLinuxVolumesAreMountPointsWithTheRootAmongThem)
{
    platform::RealVolumes real;
    // These expectations hold only on a Linux host, where every root is an absolute mount point
    // and the root file system is always mounted.
    EXPECT_EQ(real.form(), VolumeForm::MountPoints);
    const QList<Volume> volumes = real.list();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(), [](const Volume& v) { return v.root == "/"; }));
    for (const Volume& v : volumes) {
        EXPECT_FALSE(v.name.isEmpty());
        EXPECT_TRUE(v.root.startsWith('/')) << v.root.toStdString();
        EXPECT_EQ(real.folderOf(v), v.root);
    }
    // On the root volume the start folder is "/home" rather than the root itself.
    EXPECT_EQ(real.startFolderOn({"root", "/"}), "/home");
}

TEST(VolumeSeam, RealFolderListingHoldsEveryItemUnsorted)
{
    Folder folder({"b.txt", "A.BAS", ".hidden", "Sub/"});
    platform::RealVolumes real;
    // The listing keeps hidden entries and is not sorted, so the names are sorted here before
    // comparing. A file, a missing path and an empty path give no listing at all.
    const std::optional<QList<platform::FolderItem>> items = real.folderItems(folder.path());
    ASSERT_TRUE(items.has_value());
    QStringList names;
    QStringList folders;
    for (const platform::FolderItem& item : *items) {
        names << item.name;
        if (item.isFolder)
            folders << item.name;
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{".hidden", "A.BAS", "Sub", "b.txt"}));
    EXPECT_EQ(folders, QStringList{"Sub"});
    EXPECT_FALSE(real.folderItems(folder.path() + "/A.BAS").has_value());
    EXPECT_FALSE(real.folderItems(folder.path() + "/none").has_value());
    EXPECT_FALSE(real.folderItems("").has_value());
}

// The window on the real volume list: the stored folder's own file system
// is selected once and the stored folder kept.
TEST(VolumeSeam, MainWindowOnTheRealLinuxVolumes)
{
    testing_support::TestEnvironment env;
    platform::RealVolumes real;
    platform::Services services = platform::services();
    services.volumes = &real;
    platform::ScopedServices scope(services);

    Folder folder({"REAL.BAS"});
    // The expected selection is worked out with the same longest-mount-point rule over the first
    // seven real volumes, the most the popup offers. "/" always holds, so some volume is always
    // expected.
    const QList<Volume> listed = real.list().mid(0, 7);
    qsizetype expected = -1;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QString& root = listed[i].root;
        const bool holds = root == "/" || folder.path() == root || folder.path().startsWith(root + "/");
        if (holds && (expected < 0 || root.size() > listed[expected].root.size()))
            expected = i;
    }
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    // The window is made directly rather than through the fixture, so every window is discarded at
    // the end.
    Window1& w = instance<Window1>();
    EXPECT_EQ(w.PopupMenuVolumeQuelle->ListIndex(), expected);
    EXPECT_EQ(w.PopupMenuVolumeQuelle->ListCount(), listed.size());
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, folder.path());
    EXPECT_EQ(rowsOf(*w.ListboxQuelle), (QStringList{"<--", "REAL.BAS"}));
    discardAllWindows();
}

}  // namespace
