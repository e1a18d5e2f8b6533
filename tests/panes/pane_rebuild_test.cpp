// The pane rebuild DoAktS1_S2_X: device drives listed from their indexes
// (the index put in the rows' order first), desktop folders listed with the
// PC folder index refilled, the info lists, and the arrow pictures.

#include "ListingFixture.h"

#include "panes/PaneListing.h"

#include <QRandomGenerator>

namespace {

using namespace listing_testing;

// --- Device drives ---

struct DeviceCase {
    const char* what;
    // The drive index handed to setDrive before the rebuild; rows and after are what the rebuild
    // must leave, and in every case below after lists the entries in the same order as the rows
    // below the back row.
    QList<Entry> before;
    const char* filter;
    QStringList rows;      // the pane's rows afterwards
    QList<Entry> after;    // the drive index afterwards
};

TEST_F(ListingTest, RebuildListsADeviceDriveSortedWithItsIndexInRowOrder)
{
    // A device entry holds a 12-character name field, then a comma, date text and a carriage
    // return; the expected rows show only the name field, such as "B       .BAS".
    const Entry bBas{"B       .BAS,  12/01 10:00\r", 600};
    const Entry aTxt{"A       .TXT,  12/01 10:00\r", 100};
    const Entry morvo{"MORVO   .DAT\r", 171};
    // The one-letter extension is padded to three with spaces; the ".a" case lists it but not TEXT
    // .ASC, whose extension only starts with A.
    const Entry progA{"PROG    .A  \r", 10};
    const Entry textAsc{"TEXT    .ASC\r", 20};
    // The twins share the name field and differ only after the comma; the index afterwards holds
    // twinOne before twinTwo although twinTwo comes first before.
    const Entry twinOne{"SAME    .BAS, P12/01 10:00\r", 1};
    const Entry twinTwo{"SAME    .BAS,  12/02 11:00\r", 2};
    // Booked entries hold the bare name; one lies inside another.
    const Entry abc{"ABC.BAS", 3};
    const Entry xabc{"XABC.BAS", 4};
    const Entry zed{"ZED.BAS", 5};
    const Entry mmm{"MMM.BAS", 6};

    // In the inside-name cases the rows are not alphabetical: {xabc, abc} stays XABC then ABC, and
    // {zed, xabc, abc, mmm} comes back as XABC, MMM, ZED, ABC, with the index following the rows.
    const DeviceCase cases[] = {
        {"sorted index stays", {aTxt, bBas}, "*.*", {"<--", "A       .TXT", "B       .BAS"}, {aTxt, bBas}},
        {"unsorted index is put in row order, sizes along",
         {bBas, aTxt}, "*.*", {"<--", "A       .TXT", "B       .BAS"}, {aTxt, bBas}},
        {"the filter hides rows but the whole index is sorted",
         {bBas, aTxt}, ".bas", {"<--", "B       .BAS"}, {aTxt, bBas}},
        {"the filter looks at the whole entry, case ignored",
         {bBas, morvo, aTxt}, ".dat", {"<--", "MORVO   .DAT"}, {aTxt, bBas, morvo}},
        {"a one-letter filter takes only names ending in it",
         {textAsc, progA, morvo}, ".a", {"<--", "PROG    .A  "}, {morvo, progA, textAsc}},
        {"equal name fields keep both entries with their sizes",
         {twinTwo, aTxt, twinOne}, "*.*", {"<--", "A       .TXT", "SAME    .BAS", "SAME    .BAS"},
         {aTxt, twinOne, twinTwo}},
        {"a short name inside a longer one: the walk takes the longer first and stops",
         {xabc, abc}, "*.*", {"<--", "XABC.BAS", "ABC.BAS"}, {xabc, abc}},
        {"after an early stop the taken lead in row order, the rest keep their order",
         {zed, xabc, abc, mmm}, "*.*", {"<--", "XABC.BAS", "MMM.BAS", "ZED.BAS", "ABC.BAS"},
         {xabc, mmm, zed, abc}},
        {"no entries: the back row alone", {}, "*.*", {"<--"}, {}},
    };
    // The window is built once; each case then sets the drive's entries and the target pane's
    // drive and filter afresh, so no case rests on the one before.
    window();
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.what);
        setDrive(DriveCode::S1, c.before);
        Module1::pane(Module1::PaneId::Ziel).laufwerk = "S1";
        Module1::pane(Module1::PaneId::Ziel).extention = c.filter;
        window().DoAktS1_S2_X();
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), c.rows);
        EXPECT_EQ(entriesOf(DriveCode::S1), c.after);
    }
}

// Whatever the entries, the rebuild keeps every entry with its own size.
TEST_F(ListingTest, RebuildNeverLosesAnEntryOrItsSize)
{
    // Names that lie inside one another ("A", "AB", "XAB"), mixed case and a digit suffix of 0 to
    // 2 give many near and exact duplicates.
    const QStringList chunks = {"A", "AB", "XAB", "B.BAS", "AB.BAS", "ab   .bas", "Z"};
    // A fixed seed makes the 200 rounds the same on each run.
    QRandomGenerator random(1600);
    window();
    for (int round = 0; round < 200; ++round) {
        QList<Entry> entries;
        // bounded(1, 12) excludes 12, so each round has 1 to 11 entries.
        const int n = random.bounded(1, 12);
        for (int i = 0; i < n; ++i)
            entries.append({chunks[random.bounded(chunks.size())] + QString::number(random.bounded(3)), i + 1});
        setDrive(DriveCode::S2, entries);
        Module1::pane(Module1::PaneId::Quelle).laufwerk = "S2";
        Module1::pane(Module1::PaneId::Quelle).extention = "*.*";
        window().DoAktS1_S2_X();
        QList<Entry> after = entriesOf(DriveCode::S2);
        auto bySize = [](const Entry& a, const Entry& b) { return a.size < b.size; };
        // Sizes are 1..n, each once, so sorting by size restores the order the entries were made
        // in; equality then means no entry was lost, doubled or given another's size.
        std::sort(after.begin(), after.end(), bySize);
        ASSERT_EQ(after, entries) << "round " << round;
        // With "*.*" every entry gets a row, plus the back row: n + 1.
        EXPECT_EQ(pane(PaneId::Quelle).list.ListCount(), n + 1);
    }
}

TEST_F(ListingTest, RebuildOfAnEmptyDriveKeepsTheListAndRefillsTheInfoList)
{
    Module1::Language = "eng";
    window();
    Window1::Pane quelle = pane(PaneId::Quelle);
    quelle.list.clear();
    quelle.list.AddRow("OLD ROW");
    quelle.list.AddRow("OTHER");
    quelle.list.setSelected(1, true);
    // The empty flag is set; the figures land as free memory 4096 and max memory 8192, and the
    // info list still counts the one entry while the rows and their selection stay as they were.
    setDrive(DriveCode::S2, {{"GONE    .BAS", 5}}, 4096, 8192, /*empty=*/true);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "S2";
    window().DoAktS1_S2_X();
    EXPECT_EQ(rowsOf(quelle.list), (QStringList{"OLD ROW", "OTHER"}));
    EXPECT_TRUE(quelle.list.Selected(1));
    EXPECT_EQ(rowsOf(quelle.info),
              (QStringList{"Max. Memory : 8192", "Free Memory: 4096", "Number of Files : 1"}));
    // The second info row, the free memory line, is the selected one.
    EXPECT_EQ(quelle.info.ListIndex(), 1);
}

// Expected info rows of each pane; they differ only in the protect row.
struct InfoCase {
    const char* what;
    const char* language;
    DriveCode drive;
    bool protectedDisk;
    QStringList ziel;
    QStringList quelle;
};

TEST_F(ListingTest, RebuildInfoListShowsTheDriveFiguresAndTheProtectRowPerPane)
{
    // For X: the max shown is 62464 whatever max is passed, while S1: shows the 30000 given; S1:
    // gets no protect row even when protected; "GER" in capitals still picks German; "fra" leaves
    // both info lists empty.
    const InfoCase cases[] = {
        {"English S1:", "eng", DriveCode::S1, true,
         {"Max. Memory : 30000", "Free Memory: 1234", "Number of Files : 2"},
         {"Max. Memory : 30000", "Free Memory: 1234", "Number of Files : 2"}},
        {"German X:, not protected", "ger", DriveCode::X, false,
         {"Max. Speicher : 62464", "Freier Speicher: 1234", "Anzahl Files    : 2"},
         {"Max. Speicher : 62464", "Freier Speicher: 1234", "Anzahl Files    : 2"}},
        {"English X:, protected", "eng", DriveCode::X, true,
         {"Max. Memory : 62464", "Free Memory: 1234", "Number of Files : 2", "Disk is protect"},
         {"Max. Memory : 62464", "Free Memory: 1234", "Number of Files : 2", "Disk protect"}},
        {"German X:, protected", "GER", DriveCode::X, true,
         {"Max. Speicher : 62464", "Freier Speicher: 1234", "Anzahl Files    : 2", "Diskette ist schreibgeschützt"},
         {"Max. Speicher : 62464", "Freier Speicher: 1234", "Anzahl Files    : 2", "Disk ist schreibgeschützt"}},
        {"neither language: no rows", "fra", DriveCode::X, true, {}, {}},
    };
    window();
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::Language = c.language;
        Module1::DiskProtekt = c.protectedDisk;
        setDrive(c.drive, {{"A.BAS", 1}, {"B.BAS", 2}}, 1234, 30000);
        const QString code = c.drive == DriveCode::X ? "X" : "S1";
        Module1::pane(Module1::PaneId::Quelle).laufwerk = code;
        Module1::pane(Module1::PaneId::Ziel).laufwerk = code;
        window().DoAktS1_S2_X();
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).info), c.ziel);
        EXPECT_EQ(rowsOf(pane(PaneId::Quelle).info), c.quelle);
        // With no info rows nothing is selected, so the index is -1.
        EXPECT_EQ(pane(PaneId::Quelle).info.ListIndex(), c.quelle.isEmpty() ? -1 : 1);
    }
}

TEST_F(ListingTest, RebuildShowsOneDriveInBothPanesWithEachPanesFilter)
{
    window();
    setDrive(DriveCode::S1, {{"Z       .TXT", 1}, {"M       .BAS", 2}, {"A       .BAS", 3}});
    // The lower-case "s1" still reaches drive S1:, and the filters match regardless of case.
    Module1::pane(Module1::PaneId::Quelle).laufwerk = "s1";
    Module1::pane(Module1::PaneId::Ziel).laufwerk = "S1";
    Module1::pane(Module1::PaneId::Quelle).extention = ".bas";
    Module1::pane(Module1::PaneId::Ziel).extention = ".TXT";
    window().DoAktS1_S2_X();
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "A       .BAS", "M       .BAS"}));
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), (QStringList{"<--", "Z       .TXT"}));
    // The index is put in row order once for the drive, sizes along: A 3, M 2, Z 1.
    EXPECT_EQ(entriesOf(DriveCode::S1),
              (QList<Entry>{{"A       .BAS", 3}, {"M       .BAS", 2}, {"Z       .TXT", 1}}));
}

TEST_F(ListingTest, RebuildLeavesAPaneWithAnUnknownDriveCodeAsItIs)
{
    window();
    // The empty code and "Floppy" are both unknown: the pane's rows stay untouched.
    for (const char* code : {"", "Floppy"}) {
        Module1::pane(Module1::PaneId::Ziel).laufwerk = code;
        pane(PaneId::Ziel).list.clear();
        pane(PaneId::Ziel).list.AddRow("KEPT");
        window().DoAktS1_S2_X();
        EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), QStringList{"KEPT"}) << code;
    }
}

// --- Desktop folders ---

struct DesktopCase {
    const char* filter;
    QStringList rows;
};

TEST_F(ListingTest, RebuildListsADesktopFolderFilteredAndSortedWithTheIndexInFolderOrder)
{
    // Names ending in a slash come back in the rows and the index without it; "sub.bas" is one of
    // them and still passes the ".bas" filter.
    Folder folder({"Sub/", "sub.bas/", "Prog.BAS", "prog.txt", ".hidden", ".git/", "notes.a", "tape.asc",
                   "Jump.J", "p"});
    // The listing order the volumes report for the folder; the index afterwards keeps this order,
    // leaving out the two names that start with a dot.
    const QStringList order = {"Sub", "prog.txt", ".hidden", "sub.bas", "Prog.BAS", ".git", "notes.a",
                               "tape.asc", "Jump.J", "p"};
    env.volumes.setListingOrder(folder.path(), order);
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    window();
    // The rows are sorted with case ignored (Prog.BAS before prog.txt, Sub before sub.bas); ".A"
    // takes notes.a but not tape.asc, and ".P" takes nothing, since "p" has no dot.
    const DesktopCase cases[] = {
        {"*.*", {"<--", "Jump.J", "notes.a", "p", "Prog.BAS", "prog.txt", "Sub", "sub.bas", "tape.asc"}},
        {".bas", {"<--", "Prog.BAS", "sub.bas"}},
        {".txt", {"<--", "prog.txt"}},
        {".asc", {"<--", "tape.asc"}},
        {".A", {"<--", "notes.a"}},
        {".J", {"<--", "Jump.J"}},
        {".P", {"<--"}},
        {".dat", {"<--"}},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.filter);
        Module1::pane(Module1::PaneId::Quelle).extention = c.filter;
        // The count is zeroed before each rebuild, and the index must come back with the same
        // eight names whatever the filter.
        Module1::pane(Module1::PaneId::Quelle).hdCount = 0;
        window().DoAktS1_S2_X();
        EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), c.rows);
        EXPECT_EQ(hdIndexOf(PaneId::Quelle), (QStringList{"Sub", "prog.txt", "sub.bas", "Prog.BAS", "notes.a",
                                                          "tape.asc", "Jump.J", "p"}));
    }
}

TEST_F(ListingTest, RebuildListsAFolderOfMoreThan1001NamesWhole)
{
    Folder folder;
    for (int i = 0; i < 1100; ++i)
        folder.add(QStringLiteral("F%1.BAS").arg(i, 4, 10, QLatin1Char('0')));
    Module1::pane(Module1::PaneId::Ziel).pfad = folder.path();
    window();
    Module1::pane(Module1::PaneId::Ziel).extention = ".bas";
    window().DoAktS1_S2_X();
    // All 1100 names pass ".bas", plus the back row: 1101 rows.
    EXPECT_EQ(pane(PaneId::Ziel).list.ListCount(), 1101);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).hdCount, 1100);
    QStringList names = hdIndexOf(PaneId::Ziel);
    names.sort();
    EXPECT_EQ(names.last(), "F1099.BAS");
}

TEST_F(ListingTest, RebuildOfAnUnresolvedFolderEmptiesOnlyThatPane)
{
    Folder quelleFolder({"Q.BAS"});
    Folder zielFolder({"Z.BAS"});
    Module1::pane(Module1::PaneId::Quelle).pfad = quelleFolder.path();
    Module1::pane(Module1::PaneId::Ziel).pfad = zielFolder.path();
    window();
    // The target index as the first build left it, to show that the failed rebuild keeps it.
    const QStringList zielIndex = hdIndexOf(PaneId::Ziel);
    QFile::remove(quelleFolder.path() + "/Q.BAS");
    // Opening for writing creates the empty file, so the source rows must show NEW.BAS instead of
    // Q.BAS.
    QFile(quelleFolder.path() + "/NEW.BAS").open(QIODevice::WriteOnly);
    Module1::pane(Module1::PaneId::Ziel).pfad = zielFolder.path() + "/missing";
    // Both arrows start inverted, so the test shows the rebuild returns each to its plain picture,
    // the unresolved pane's too.
    pane(PaneId::Quelle).arrow.setImage(left_inv());
    pane(PaneId::Ziel).arrow.setImage(right_inv());

    window().DoAktS1_S2_X();
    // The unresolved pane ends with no rows at all, not even the back row.
    EXPECT_EQ(rowsOf(pane(PaneId::Ziel).list), QStringList{});
    EXPECT_EQ(hdIndexOf(PaneId::Ziel), zielIndex);
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "NEW.BAS"}));
    EXPECT_TRUE(samePicture(pane(PaneId::Quelle).arrow.Image(), left_()));
    EXPECT_TRUE(samePicture(pane(PaneId::Ziel).arrow.Image(), right()));
}

TEST_F(ListingTest, RebuildResolvesNoPathInAnEditionWithoutAPathForm)
{
    Folder folder({"A.BAS"});
    Module1::pane(Module1::PaneId::Quelle).pfad = folder.path();
    window();
    Module1::OSystem = "Linux";
    window().DoAktS1_S2_X();
    // Under "Linux" the pane ends with no rows; under "Win" the same folder lists.
    EXPECT_EQ(pane(PaneId::Quelle).list.ListCount(), 0);
    Module1::OSystem = "Win";
    window().DoAktS1_S2_X();
    EXPECT_EQ(rowsOf(pane(PaneId::Quelle).list), (QStringList{"<--", "A.BAS"}));
}

}  // namespace
