// A desktop copy by arrow key, for both keys: the paths joined with "/" in
// the "Win" edition too, the copy name on a clash, the folder that ends the
// batch, no busy window ever; and the failures of a key copy.

#include "KeyFixture.h"

#include "transfer/EntryProfile.h"
#include "transfer/TransferSteps.h"

namespace key_copy_testing {
namespace {

using KeyDesktopCopy = KeyCopyTest;

TEST(KeyDesktopCopyPaths, EveryPathJoinsWithSlashInEitherEdition)
{
    testing_support::TestEnvironment env;
    const struct {
        const char* edition;
        const transfer::EntryProfile* profile;
        const char* joined;
    } cases[] = {
        {"Win", &transfer::kDropOnTarget, "C:\\Users\\a\\b.txt"},
        {"Win", &transfer::kKeyToTarget, "C:\\Users\\a/b.txt"},
        {"Win", &transfer::kKeyToSource, "C:\\Users\\a/b.txt"},
        {"Mac", &transfer::kKeyToTarget, "C:\\Users\\a/b.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined);
        Module1::OSystem = QString::fromLatin1(c.edition);
        EXPECT_EQ(transfer::desktopCopyPath(*c.profile, "C:\\Users\\a", "b.txt"), c.joined);
    }
}

// In the "Win" edition (folders written with "\") the copies go where they
// belong; a name the destination lists in other letter case takes the copy
// name; no busy window is made and nothing pauses before the end.
TEST_F(KeyDesktopCopy, CopiesUnderTheOwnOrTheCopyNameWithoutBusyWindow)
{
    Module1::OSystem = QStringLiteral("Win");
    const auto winForm = [](QString path) { return path.replace('/', '\\'); };
    env.volumes.standIn(winForm(from.path()), from.path());
    env.volumes.standIn(winForm(to.path()), to.path());
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        showDesktop(d.origin, winForm(folderOf(d.origin).path()));
        showDesktop(d.destination, winForm(folderOf(d.destination).path()));
        makeFile(folderOf(d.origin), "a.txt", "new a");
        makeFile(folderOf(d.origin), "Report.old.txt", "report");
        makeFile(folderOf(d.origin), "empty", "");
        makeFile(folderOf(d.destination), "REPORT.OLD.TXT", "old report");
        listAnew();
        selectRows(d.origin, {1, 2, 3});

        copyBy(d);

        EXPECT_EQ(boxes(), QStringList{"File quite available. A copy with the nameReport.COP is provided . "});
        EXPECT_EQ(namesIn(folderOf(d.destination)),
                  (QStringList{"REPORT.OLD.TXT", "Report.COP", "a.txt", "empty"}));
        EXPECT_EQ(contentOf(folderOf(d.destination), "Report.COP"), "report");
        EXPECT_EQ(contentOf(folderOf(d.destination), "REPORT.OLD.TXT"), "old report");
        EXPECT_EQ(contentOf(folderOf(d.destination), "a.txt"), "new a");
        EXPECT_EQ(contentOf(folderOf(d.destination), "empty"), "");
        EXPECT_EQ(newLogLines(), (QStringList{"Transfer of  Report.COP is finished .", "Transfer of  empty is finished .",
                                              "Transfer of  a.txt is finished ."}));
        ASSERT_EQ(atBoxes.size(), 1);
        EXPECT_FALSE(atBoxes[0].busy);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_EQ(env.clock.pauses(), QList<qint64>{300});
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
    }
}

// A folder among the items: the items worked before it stay copied, it loses
// its provisional row with the refusal, the rest is not worked, and neither
// a rebuild nor "Neu" follows.
TEST_F(KeyDesktopCopy, AFolderEndsTheBatch)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFile(folderOf(d.origin), "a.txt", "a");
        ASSERT_TRUE(QDir(folderOf(d.origin).path()).mkdir("b"));
        makeFile(folderOf(d.origin), "c.txt", "c");
        listAnew();
        selectRows(d.origin, {1, 2, 3});

        copyBy(d);

        EXPECT_EQ(boxes(), QStringList{"No file for transferring ."});
        EXPECT_EQ(namesIn(folderOf(d.destination)), QStringList{"c.txt"});
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "c.txt"}));
        EXPECT_EQ(listings(), 0);
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

// A file that cannot be read mid-batch: the desktop copy takes the failure
// path (box, failure line, both panes listed anew, no later item, no "Neu");
// an upload refuses a file gone like a folder and the batch goes on.
TEST_F(KeyDesktopCopy, AFileThatCannotBeReadMidBatch)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFile(folderOf(d.origin), "a.txt", "a");
        // Reading this link fails: the memory at offset 0 of the process is
        // mapped nowhere.
        ASSERT_TRUE(QFile::link("/proc/self/mem", pathIn(folderOf(d.origin), "b.txt")));
        makeFile(folderOf(d.origin), "c.txt", "c");
        listAnew();
        selectRows(d.origin, {1, 2, 3});

        copyBy(d);

        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith("b.txt\n")) << boxes()[0].toStdString();
        EXPECT_EQ(newLogLines(), (QStringList{"Transfer of  c.txt is finished .", "Transfer of b.txt failed ."}));
        EXPECT_EQ(namesIn(folderOf(d.destination)), QStringList{"c.txt"});
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "c.txt"}));
        EXPECT_EQ(listings(), 2);
        EXPECT_TRUE(writes().isEmpty());
    }
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(std::string(d.name) + ", upload");
        freshFolders();
        makeFiles(folderOf(d.origin), {"a.bas", "b.bas", "c.bas"});
        showEmptyS1(d.destination, 20000, {});
        listAnew();
        selectRows(d.origin, {1, 2, 3});
        ASSERT_TRUE(QFile::remove(pathIn(folderOf(d.origin), "b.bas")));

        copyBy(d);

        EXPECT_EQ(boxes(), QStringList{"No file for transferring ."});
        EXPECT_EQ(Module1::drive(DriveCode::S1).count, 2);
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "A.BAS", "C.BAS"}));
        ASSERT_FALSE(writes().isEmpty());
        EXPECT_EQ(writes().last(), "Neu\r\n");
    }
}

// The destination folder is gone when the file is written: the failure path,
// and no later item.
TEST_F(KeyDesktopCopy, AFolderThatCannotBeWrittenTakesTheFailurePath)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFiles(folderOf(d.origin), {"a.txt", "b.txt"});
        listAnew();
        selectRows(d.origin, {1, 2});
        const QString gone = folderOf(d.destination).path() + "/gone";
        Module1::pane(d.destination).pfad = gone;

        copyBy(d);

        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith("b.txt\n")) << boxes()[0].toStdString();
        EXPECT_EQ(newLogLines(), QStringList{"Transfer of b.txt failed ."});
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_TRUE(writes().isEmpty());
    }
}

}  // namespace
}  // namespace key_copy_testing
