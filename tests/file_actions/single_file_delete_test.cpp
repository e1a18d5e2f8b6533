// The single-file delete of a pane: a device file deleted with "DELETE" and
// booked, a desktop file removed from a temporary folder.

#include "DeleteFixture.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace delete_testing {
namespace {

// Each pane has its own delete entry point; this routes a test's pane to it.
void deleteIn(Window1& w, PaneId id)
{
    if (id == PaneId::Quelle)
        w.DoDeleteFileQuelle();
    else
        w.DoDeleteFileZiel();
}

// --- Device drives ---

TEST(DeviceDelete, BooksTheOccupiedSizeOfTheDeletedFile)
{
    // The booked size is in whole 512-byte blocks, one more than the size divided by 512 and
    // rounded down: 0 and 511 book 512, while 512 and 513 book 1024.
    const struct {
        QByteArray nameField;
        qint64 size;
        const char* compactName;
        qint64 booked;
    } cases[] = {
        {"EMPTY   .DAT", 0, "EMPTY.DAT", 512},
        {"ODD     .BAS", 511, "ODD.BAS", 512},
        {"BLOCK   .TXT", 512, "BLOCK.TXT", 1024},
        {"README      ", 513, "README.", 1024},  // a name field without "."
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compactName);
        DeleteBench b;
        // Appending to the model sets the name field exactly as written, here also one that has no
        // dot.
        b.sim.model().drive(DriveCode::S1).files.append({c.nameField, ",  12/13/26", QByteArray(c.size, 'x')});
        // A second file keeps the drive from becoming empty, so the info line reads one file after
        // the delete.
        b.putFiles(DriveCode::S1, {{"OTHER.DAT", 700}});
        b.connect();
        b.show(PaneId::Quelle, DriveCode::S1);
        const QString row = QString::fromLatin1(c.nameField);
        b.select(PaneId::Quelle, {row});
        const qint64 freeBefore = Module1::drive(Module1::DriveCode::S1).mem;
        const QStringList rowsBefore = b.rows(PaneId::Quelle);

        // The transcript compared below is taken from this call.
        b.record([&] { b.w->DoDeleteFileQuelle(); });

        // Each of the three lines is written after a 300 ms pause, the device gets 3000 ms after
        // the drive line, and only then are the info list and the log updated; the name goes out
        // in compact form, "README." for a field with no dot.
        EXPECT_EQ(b.transcript,
                  (QStringList{"open", "pause 300", "write DELETE", "pause 300", QStringLiteral("write ") + c.compactName,
                               "pause 300", "write S1:", "pause 3000",
                               QStringLiteral("info Quelle Max. Memory : 32768|Free Memory: %1|Number of Files : 1")
                                   .arg(freeBefore + c.booked),
                               QStringLiteral("log ") + c.compactName + " deleting was successful ."}));
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem - freeBefore, c.booked);
        // The index's free memory has to agree with what the simulated device reports, not only
        // differ by the booked amount.
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, b.sim.model().drive(DriveCode::S1).freeMemory());
        EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"OTHER   .DAT,  12/13/26", 700}}));
        EXPECT_EQ(b.filesOn(DriveCode::S1), QStringList{"OTHER.DAT"});
        // The row stays until the caller rebuilds the panes; it is no longer selected.
        EXPECT_EQ(b.rows(PaneId::Quelle), rowsBefore);
        EXPECT_TRUE(b.selectedTexts(PaneId::Quelle).isEmpty());
        // empty stays false because OTHER.DAT remains, and protect stays false because the deleted
        // file was unprotected.
        EXPECT_FALSE(Module1::drive(Module1::DriveCode::S1).empty);
        EXPECT_FALSE(Module1::protect);
        EXPECT_TRUE(b.boxes().isEmpty());
    }
}

TEST(DeviceDelete, EntryOneOfAHundredMovesTheOthersDownWithTheirSizes)
{
    DeleteBench b;
    // The hundred files take 52 blocks of 512 and 48 of 1024, 75776 bytes in all, so the drive's
    // maximum is raised to hold them.
    b.sim.model().drive(DriveCode::S2).maxMemory = 200000;
    QList<StoredFile> files;
    for (int i = 0; i < 100; ++i)
        files.append({QStringLiteral("F%1.DAT").arg(i, 3, 10, QLatin1Char('0')).toLatin1(), 10 * i});
    b.putFiles(DriveCode::S2, files);
    b.connect();
    b.show(PaneId::Ziel, DriveCode::S2);
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).count, 100);
    // The index counts from 1: entries[1] is the first file.
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).entries[1], "F000    .DAT,  12/13/26");
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::S2).mem;
    b.select(PaneId::Ziel, {"F000    .DAT"});

    b.w->DoDeleteFileZiel();

    EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "F000.DAT", "S2:"}));
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S2).count, 99);
    // After entry 1 is removed, each entry i holds what entry i+1 held, F(i) with size 10*i, so
    // names and sizes move together.
    for (int i = 1; i <= 99; ++i) {
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries[i], QStringLiteral("F%1    .DAT,  12/13/26").arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).sizes[i], 10 * i);
    }
    // F000 has size 0, which still books one 512-byte block.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, freeBefore + 512);
    // Row 2 of the info list is the file count.
    EXPECT_EQ(b.info(PaneId::Ziel).at(2), "Number of Files : 99");
}

TEST(DeviceDelete, EqualNameFieldsTheLaterGoesUnlessEitherIsProtected)
{
    const QString fileProtect = QStringLiteral("File protect .\nDelete not possibly .");
    const struct {
        const char* what;
        QByteArray firstTail;
        QByteArray secondTail;
        QStringList lines;
        QStringList boxes;
        // Without protection, the first call sends TWIN.DAT once and the 12/02 entry, the later
        // one, leaves the index; the second call finds no selection. If either entry is protected,
        // both calls are refused with a box and nothing is sent.
        QList<Entry> left;
    } cases[] = {
        {"neither protected", ",  12/01/26", ",  12/02/26", {"DELETE", "TWIN.DAT", "S1:"}, {},
         {{"TWIN    .DAT,  12/01/26", 100}, {"ZED     .DAT,  12/13/26", 5}}},
        {"the first protected", ",P 12/01/26", ",  12/02/26", {}, {fileProtect, fileProtect},
         {{"TWIN    .DAT,P 12/01/26", 100}, {"TWIN    .DAT,  12/02/26", 100}, {"ZED     .DAT,  12/13/26", 5}}},
        {"the second protected", ",  12/01/26", ",P 12/02/26", {}, {fileProtect, fileProtect},
         {{"TWIN    .DAT,  12/01/26", 100}, {"TWIN    .DAT,P 12/02/26", 100}, {"ZED     .DAT,  12/13/26", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteBench b;
        // Both TWIN entries share one name field and differ only in their tails, so the selected
        // row 1 matches both.
        b.putFiles(DriveCode::S1, {{"TWIN.DAT", 100, c.firstTail}, {"TWIN.DAT", 100, c.secondTail}, {"ZED.DAT", 5}});
        b.connect();
        b.show(PaneId::Quelle, DriveCode::S1);
        ASSERT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "TWIN    .DAT", "TWIN    .DAT", "ZED     .DAT"}));
        b.list(PaneId::Quelle).setSelected(1, true);

        // A refused row stays selected, so a second call meets it again.
        b.w->DoDeleteFileQuelle();
        const bool refused = !c.boxes.isEmpty();
        // A refusal sets protect; a delete that goes through leaves it false.
        EXPECT_EQ(Module1::protect, refused);
        EXPECT_EQ(b.list(PaneId::Quelle).Selected(1), refused);
        b.w->DoDeleteFileQuelle();

        EXPECT_EQ(b.deviceLines(), c.lines);
        EXPECT_EQ(b.boxes(), c.boxes);
        EXPECT_EQ(entriesOf(DriveCode::S1), c.left);
    }
}

TEST(DeviceDelete, NothingIsSentForTheBackRowAnUnknownRowOrNoSelection)
{
    // Each call handles only the first selected row: the back row and GHOST, which no entry
    // matches, are deselected and nothing else happens, so ALPHA at row 2 stays selected and its
    // protection raises no box.
    const struct {
        const char* what;
        QStringList rows;      // the pane's rows, set after the listing
        QList<int> selected;
        QList<int> selectedAfter;
    } cases[] = {
        {"the back row", {"<--", "ALPHA   .BAS"}, {0}, {}},
        {"a row no entry has", {"<--", "GHOST   .DAT", "ALPHA   .BAS"}, {1, 2}, {2}},
        {"no row selected", {"<--", "ALPHA   .BAS"}, {}, {}},
    };
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            DeleteBench b;
            // With its only file protected, any attempt to delete it would show a box, which the
            // checks below rule out.
            b.putFiles(DriveCode::S1, {{"ALPHA.BAS", 100, ",P 12/13/26"}});
            b.connect();
            b.show(id, DriveCode::S1);
            // The rows are replaced after the listing, so the pane can show rows that the drive
            // index does not have.
            b.list(id).DeleteAllRows();
            for (const QString& r : c.rows)
                b.list(id).AddRow(r);
            for (int r : c.selected)
                b.list(id).setSelected(r, true);
            // Info and log are captured before the call to prove that the call leaves both
            // untouched.
            const QString infoBefore = b.info(id).join('|');
            const QStringList logBefore = b.logLines();

            deleteIn(*b.w, id);

            EXPECT_TRUE(b.deviceLines().isEmpty());
            EXPECT_TRUE(b.boxes().isEmpty());
            QList<int> selected;
            for (int r = 0; r < b.list(id).ListCount(); ++r) {
                if (b.list(id).Selected(r))
                    selected << r;
            }
            EXPECT_EQ(selected, c.selectedAfter);
            EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"ALPHA   .BAS,P 12/13/26", 100}}));
            EXPECT_EQ(b.info(id).join('|'), infoBefore);
            EXPECT_EQ(b.logLines(), logBefore);
        }
    }
}

TEST(DeviceDelete, InfoListRowsByPaneDriveAndLanguage)
{
    const struct {
        PaneId pane;
        DriveCode drive;
        const char* language;
        bool diskProtected;
        // GONE's 1000 bytes book 1024 and KEPT's 100 book 512, so 32768 less 512 leaves 32256
        // free, and on X 65536 less 512 leaves 65024; disk protection on S1 or S2 adds a fourth
        // row but does not stop the delete.
        QStringList info;
    } cases[] = {
        {PaneId::Quelle, DriveCode::S1, "eng", true,
         {"Max. Memory : 32768", "Free Memory: 32256", "Number of Files : 1", "Disk protect"}},
        {PaneId::Ziel, DriveCode::S1, "eng", true,
         {"Max. Memory : 32768", "Free Memory: 32256", "Number of Files : 1", "Disk protect"}},
        {PaneId::Quelle, DriveCode::S2, "ger", true,
         {"Max. Speicher : 32768", "Freier Speicher: 32256", "Anzahl Files    : 1", "Disk schreibgeschützt"}},
        {PaneId::Ziel, DriveCode::S2, "ger", true,
         {"Max. Speicher : 32768", "Freier Speicher: 32256", "Anzahl Files    : 1", "Disk schreibgeschützt"}},
        {PaneId::Ziel, DriveCode::S1, "ger", false,
         {"Max. Speicher : 32768", "Freier Speicher: 32256", "Anzahl Files    : 1"}},
        // The floppy's maximum is what it reported, not the 62464 of the pane rebuild.
        {PaneId::Quelle, DriveCode::X, "eng", false,
         {"Max. Memory : 65536", "Free Memory: 65024", "Number of Files : 1"}},
        {PaneId::Ziel, DriveCode::X, "ger", false,
         {"Max. Speicher : 65536", "Freier Speicher: 65024", "Anzahl Files    : 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.pane == PaneId::Quelle ? "Quelle " : "Ziel ")
                                          << device::driveLine(c.drive).toStdString() << " " << c.language);
        DeleteBench b;
        Module1::Language = QString::fromLatin1(c.language);
        b.putFiles(c.drive, {{"GONE.DAT", 1000}, {"KEPT.DAT", 100}});
        b.sim.model().diskWriteProtected = c.diskProtected;
        b.connect();
        b.show(c.pane, c.drive);
        b.select(c.pane, {"GONE    .DAT"});

        deleteIn(*b.w, c.pane);

        // driveLine gives the drive as it goes over the wire, such as "S1:".
        EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "GONE.DAT", device::driveLine(c.drive)}));
        EXPECT_EQ(b.info(c.pane), c.info);
        // After the update the info list's current row is 1, the free-memory row.
        EXPECT_EQ(b.w->pane(c.pane).info.ListIndex(), 1);
    }
}

TEST(DeviceDelete, TheOnlyFileOfADriveSetsItsEmptyFlag)
{
    DeleteBench b;
    b.putFiles(DriveCode::S1, {{"KEPT.DAT", 1}});
    b.putFiles(DriveCode::S2, {{"ONLY.DAT", 1}});
    b.putFiles(DriveCode::X, {{"DISK.DAT", 1}});
    b.connect();
    b.show(PaneId::Ziel, DriveCode::S2);
    b.select(PaneId::Ziel, {"ONLY    .DAT"});

    b.w->DoDeleteFileZiel();

    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 0);
    // Deleting S2's only file sets its empty flag and returns its memory to the full 32768; the
    // other drives still hold files and stay non-empty.
    EXPECT_TRUE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S1).empty);
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::X).empty);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 32768);
}

TEST(DeviceDelete, AWriteProtectedDiskRefusesEveryFileOnXOnlyAndTheFileRefusalComesFirst)
{
    DeleteBench b;
    Module1::Language = QStringLiteral("ger");
    // LOCKED is protected on a write-protected disk; for it, the file's own refusal is the box
    // shown.
    b.putFiles(DriveCode::X, {{"LOCKED.DAT", 10, ",P 12/13/26"}, {"OPEN.DAT", 10}});
    b.putFiles(DriveCode::S1, {{"CARD.DAT", 10}});
    b.sim.model().diskWriteProtected = true;
    b.connect();
    b.show(PaneId::Quelle, DriveCode::X);
    b.show(PaneId::Ziel, DriveCode::S1);
    b.select(PaneId::Quelle, {"LOCKED  .DAT"});
    b.select(PaneId::Ziel, {"CARD    .DAT"});

    b.w->DoDeleteFileQuelle();
    // The refused LOCKED row stays selected and would be met first again, so it is deselected
    // before OPEN is selected.
    b.list(PaneId::Quelle).setSelected(1, false);
    b.select(PaneId::Quelle, {"OPEN    .DAT"});
    b.w->DoDeleteFileQuelle();
    // The disk's write protection does not reach S1, so CARD.DAT is deleted and logged in German.
    b.w->DoDeleteFileZiel();

    EXPECT_EQ(b.boxes(), (QStringList{"Datei ist schreibgeschützt.\nLöschen nicht möglich .",
                                      "Diskette ist schreibgeschützt ."}));
    // OPEN's refusal by the disk also leaves its row selected.
    EXPECT_EQ(b.selectedTexts(PaneId::Quelle), QStringList{"OPEN    .DAT"});
    EXPECT_EQ(b.deviceLines(), (QStringList{"DELETE", "CARD.DAT", "S1:"}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).count, 2);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 0);
    EXPECT_EQ(b.logLines().last(), "Löschen von CARD.DAT beendet .");
}

// --- The desktop ---

class DesktopDelete : public ::testing::Test {
protected:
    // A desk folder that is not valid stops each test before it starts.
    void SetUp() override { ASSERT_TRUE(b.desk.isValid()); }

    QString path(const QString& name) const { return b.desk.filePath(name); }
    // Writes seven bytes of content; an ASSERT here returns only from this helper.
    void makeFile(const QString& name) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content");
    }
    // The source pane lists the folder; the rows with these texts are selected.
    void listAndSelect(const QString& folder, const QStringList& selected)
    {
        b.showDesktop(PaneId::Quelle, folder);
        b.select(PaneId::Quelle, selected);
    }

    // gtest builds a new fixture, and with it a new bench, for each test.
    DeleteBench b;
};

TEST_F(DesktopDelete, TheBackRowIsOnlyDeselectedThenTheFileGoes)
{
    makeFile("a.txt");
    makeFile("b.txt");
    listAndSelect(b.desk.path(), {"<--", "b.txt"});

    // The first call meets the back row first and only deselects it; b.txt stays selected and on
    // disk.
    b.w->DoDeleteFileQuelle();
    EXPECT_EQ(b.selectedTexts(PaneId::Quelle), QStringList{"b.txt"});
    EXPECT_TRUE(QFile::exists(path("b.txt")));
    EXPECT_TRUE(b.logLines().isEmpty());

    // The second call deletes b.txt and deselects it; a.txt was never selected.
    b.w->DoDeleteFileQuelle();
    EXPECT_TRUE(b.selectedTexts(PaneId::Quelle).isEmpty());
    EXPECT_FALSE(QFile::exists(path("b.txt")));
    EXPECT_TRUE(QFile::exists(path("a.txt")));
    EXPECT_EQ(b.logLines(), QStringList{"b.txt deleting was successful ."});
    // The list is the caller's to rebuild.
    EXPECT_EQ(b.rows(PaneId::Quelle), (QStringList{"<--", "a.txt", "b.txt"}));
    EXPECT_TRUE(b.boxes().isEmpty());
    EXPECT_TRUE(b.deviceLines().isEmpty());

    Module1::Language = QStringLiteral("ger");
    b.select(PaneId::Quelle, {"a.txt"});
    b.w->DoDeleteFileZiel();  // the other pane has no selection: nothing
    EXPECT_TRUE(QFile::exists(path("a.txt")));
    b.w->DoDeleteFileQuelle();
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_EQ(b.logLines().last(), "Löschen von a.txt beendet .");
}

TEST_F(DesktopDelete, WhatIsNotAFileStaysAndIsOnlyDeselected)
{
    makeFile("target.txt");
    ASSERT_TRUE(QDir(b.desk.path()).mkdir("folder"));
    std::filesystem::create_directory_symlink(path("folder").toStdString(), path("folder-link").toStdString());
    // A backslash in a file name; the delete refuses it with a box that names the row.
    makeFile("a\\b.txt");
    const struct {
        const char* row;
        QStringList boxes;
    } cases[] = {
        {"folder", {}},
        {"folder-link", {}},
        {"a\\b.txt", {"File name not allowed : a\\b.txt"}},
    };
    // Nothing is selected yet; each case selects its own row.
    listAndSelect(b.desk.path(), {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        b.select(PaneId::Quelle, {QString::fromLatin1(c.row)});
        b.w->DoDeleteFileQuelle();
        EXPECT_TRUE(b.selectedTexts(PaneId::Quelle).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(c.row))));
        // boxes() collects every box so far, so only the last case's list has an entry.
        EXPECT_EQ(b.boxes(), c.boxes);
    }
    // The link to the folder is still a symbolic link afterwards.
    EXPECT_TRUE(QFileInfo(path("folder-link")).isSymLink());
    EXPECT_TRUE(b.logLines().isEmpty());
}

TEST_F(DesktopDelete, ALinkToAFileIsRemovedItselfItsTargetStays)
{
    makeFile("target.txt");
    std::filesystem::create_symlink(path("target.txt").toStdString(), path("link.txt").toStdString());
    listAndSelect(b.desk.path(), {"link.txt"});

    b.w->DoDeleteFileQuelle();

    // The link itself is gone, and its target file is untouched.
    EXPECT_FALSE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(path("link.txt")));
    EXPECT_TRUE(QFile::exists(path("target.txt")));
    EXPECT_EQ(b.logLines(), QStringList{"link.txt deleting was successful ."});
}

TEST_F(DesktopDelete, AFolderGoneSinceTheListingChangesNothingAndShowsNothing)
{
    ASSERT_TRUE(QDir(b.desk.path()).mkdir("sub"));
    const QString sub = path("sub");
    QFile(sub + "/x.txt").open(QIODevice::WriteOnly);
    listAndSelect(sub, {"x.txt"});
    // The folder disappears after the listing, so the selected row names a file in a folder that
    // no longer exists.
    ASSERT_TRUE(QDir(sub).removeRecursively());

    b.w->DoDeleteFileQuelle();

    // The row is deselected silently, with no box and no log line.
    EXPECT_TRUE(b.selectedTexts(PaneId::Quelle).isEmpty());
    EXPECT_TRUE(b.boxes().isEmpty());
    EXPECT_TRUE(b.logLines().isEmpty());
}

TEST_F(DesktopDelete, ADeleteTheSystemRefusesShowsItsErrorCode)
{
    // Not even root removes a file of the kernel's proc file system: EPERM.
    ASSERT_TRUE(QFile::exists("/proc/version"));
    // The same bench serves both languages, so counting the boxes before each call isolates that
    // call's box.
    for (const char* language : {"eng", "ger"}) {
        SCOPED_TRACE(language);
        Module1::Language = QString::fromLatin1(language);
        listAndSelect(QStringLiteral("/proc"), {"version"});
        const qsizetype boxesBefore = b.boxes().size();

        b.w->DoDeleteFileQuelle();

        // The box carries the system's error number, 1 for EPERM, and reads the same in English
        // and German.
        EXPECT_EQ(b.boxes().mid(boxesBefore), QStringList{" Error 1"});
        EXPECT_TRUE(QFile::exists("/proc/version"));
        EXPECT_TRUE(b.selectedTexts(PaneId::Quelle).isEmpty());
        EXPECT_TRUE(b.logLines().isEmpty());
    }
}

}  // namespace
}  // namespace delete_testing
