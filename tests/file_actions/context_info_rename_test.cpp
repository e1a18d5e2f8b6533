// The Info box and the rename start of the source pane's context menu.

#include "ContextFixture.h"

#include "platform/Dialogs.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>

namespace context_testing {
namespace {

// One file with this tail on the drive, the source pane on it, its row
// selected.
void oneFileOn(ContextBench& b, DriveCode drive, const QByteArray& name, qint64 size, const QByteArray& tail)
{
    // The tail is the text the drive's index entry carries after the file name; the expected Info
    // boxes below show the protect flag and the saved-at text out of it.
    b.putFiles(drive, {{name, size, tail}});
    b.connect();
    b.show(PaneId::Quelle, drive);
    // Two rows: the back row "<--" at 0 and the file at 1. An ASSERT here returns only from this
    // helper, which is why each caller checks HasFatalFailure before going on.
    ASSERT_EQ(b.sourceRows().size(), 2);
    b.selectRows({1});
}

// --- Info ---

TEST(ContextInfo, BoxTextPerDriveAndLanguage)
{
    // One case per row: the drive and the file's tail, the Language and OSystem values set before
    // the pick, and the exact box. Traced from the first case: the entry "MORVO   .DAT,P  12/13/26
    // 10:15" gives the 12-character name field, "P" from its 14th character and " 12/13/26 10:15"
    // from its 16th on. The last case shows that at most 26 characters of that saved-at text
    // appear, one space and 25 letters.
    const struct {
        const char* what;
        DriveCode drive;
        const char* language;
        const char* edition;
        QByteArray name;
        qint64 size;
        QByteArray tail;
        // The dialog text as the transcript records it after its "box " prefix. X labels its lines
        // "File saved at" and "Filesize", S1 and S2 "Saved at" and "Capacity", and German uses one
        // set for all drives; "Win" joins the lines with CR LF, "Mac" with LF alone.
        QString box;
    } cases[] = {
        {"X: dated and protected", DriveCode::X, "eng", "Mac", "MORVO.DAT", 1000, ",P  12/13/26 10:15",
         "Name                 :   MORVO   .DAT\nFile saved at       :    12/13/26 10:15\n"
         "protect              :   P\nFilesize               :   1000 KB"},
        {"X: German", DriveCode::X, "ger", "Mac", "MORVO.DAT", 1000, ",P  12/13/26 10:15",
         "Name                 :   MORVO   .DAT\nGespeichert am  :    12/13/26 10:15\n"
         "Schreibschutz    :   P\nGröße                 :   1000 KB"},
        {"S1: dated, not protected", DriveCode::S1, "eng", "Mac", "MORVO.DAT", 1000, ",   12/13/26 10:15",
         "Name                 :   MORVO   .DAT\nSaved at             :    12/13/26 10:15\n"
         "protect              :    \nCapacity              :   1000 KB"},
        {"S1: German", DriveCode::S1, "ger", "Mac", "MORVO.DAT", 1000, ",   12/13/26 10:15",
         "Name                 :   MORVO   .DAT\nGespeichert am  :    12/13/26 10:15\n"
         "Schreibschutz    :    \nGröße                 :   1000 KB"},
        {"S2: the card labels", DriveCode::S2, "eng", "Mac", "MORVO.DAT", 1000, ",   12/13/26 10:15",
         "Name                 :   MORVO   .DAT\nSaved at             :    12/13/26 10:15\n"
         "protect              :    \nCapacity              :   1000 KB"},
        {"the Windows line end", DriveCode::S1, "eng", "Win", "MORVO.DAT", 1000, ",   12/13/26 10:15",
         "Name                 :   MORVO   .DAT\r\nSaved at             :    12/13/26 10:15\r\n"
         "protect              :    \r\nCapacity              :   1000 KB"},
        {"a short protected entry: \",P\" ends line 2", DriveCode::S2, "eng", "Mac", "MORVO.DAT", 512, "   ,P",
         "Name                 :   MORVO   .DAT\nSaved at             :   ,P\n"
         "protect              :    \nCapacity              :   512 KB"},
        {"a whole saved-at text of 26 characters and more", DriveCode::X, "eng", "Mac", "MORVO.DAT", 7,
         ",   ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         "Name                 :   MORVO   .DAT\nFile saved at       :    ABCDEFGHIJKLMNOPQRSTUVWXY\n"
         "protect              :    \nFilesize               :   7 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContextBench b;
        oneFileOn(b, c.drive, c.name, c.size, c.tail);
        // The helper's ASSERT cannot stop this test, so a failed set-up ends the test here instead
        // of running Info on a wrong pane.
        if (::testing::Test::HasFatalFailure())
            return;
        // Language and OSystem are globals of Module1 that outlast the bench, so each case sets
        // both rather than relying on the case before.
        Module1::Language = QString::fromLatin1(c.language);
        Module1::OSystem = QString::fromLatin1(c.edition);
        // A copy of the index taken after set-up: Info must leave every entry as it was.
        const QList<Entry> before = entriesOf(c.drive);

        // Info answers false for every drive and language in this table.
        EXPECT_FALSE(b.pick("Info"));

        // Exactly one transcript line, the box: no pause, write or log line goes with Info.
        EXPECT_EQ(b.transcript, QStringList{"box " + c.box});
        EXPECT_EQ(entriesOf(c.drive), before);
        EXPECT_TRUE(b.deviceLines().isEmpty());
    }
}

// An entry of at most 12 characters (the bare name booked after an upload)
// is shown whole; lines 2 and 3 end after their labels.
TEST(ContextInfo, EntryOfTwelveCharactersOrFewer)
{
    ContextBench b;
    oneFileOn(b, DriveCode::S1, "MORVO.DAT", 100, ",  12/13/26");
    if (::testing::Test::HasFatalFailure())
        return;
    // The index is replaced by one bare 9-character name of size 512, so the box shows 512 rather
    // than the 100 put on the drive; the rows are reset to match, and row 1 is selected anew on
    // them.
    ContextBench::setIndex(DriveCode::S1, {{"MORVO.DAT", 512}});
    b.setSourceRows({"<--", "MORVO.DAT"});
    b.selectRows({1});

    EXPECT_FALSE(b.pick("Info"));

    EXPECT_EQ(b.boxes(), QStringList{"Name                 :   MORVO.DAT\nSaved at             :   \n"
                                     "protect              :   \nCapacity              :   512 KB"});
}

// A language other than German and English shows no box; the result then
// differs by drive.
TEST(ContextInfo, OtherLanguageShowsNothing)
{
    // S1 answers true, S2 and X false, though none of them shows anything.
    const struct {
        DriveCode drive;
        bool result;
    } cases[] = {{DriveCode::S1, true}, {DriveCode::S2, false}, {DriveCode::X, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(device::driveLine(c.drive).toStdString());
        ContextBench b;
        oneFileOn(b, c.drive, "MORVO.DAT", 100, ",  12/13/26");
        if (::testing::Test::HasFatalFailure())
            return;
        // "xx" matches neither of the two languages the box texts exist for.
        Module1::Language = QStringLiteral("xx");

        EXPECT_EQ(b.pick("Info"), c.result);

        // Not even an empty box is recorded.
        EXPECT_TRUE(b.transcript.isEmpty());
    }
}

// The real message box: a name that looks like markup stays text.
class OpenBoxReader : public platform::Dialogs {
public:
    // Queues the reader before showing the real, blocking message box. A zero timer fires only
    // once an event loop runs, which here is the box's own modal loop, so the box can be read and
    // closed from inside it.
    void message(const QString& text) override
    {
        QTimer::singleShot(0, [this] { readAndClose(); });
        platform::RealDialogs().message(text);
    }
    bool askYesNo(const QString& text, bool) override
    {
        // The Info path is expected to ask nothing; a question fails the test and is answered no
        // so the run goes on.
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return false;
    }
    // The remaining dialogs return at once without showing anything, so no stray call can block
    // the test.
    int askButtons(const QString&, const QStringList&) override { return 0; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }

    // Filled by readAndClose: whether a box was found, its text format and its text.
    bool seen = false;
    Qt::TextFormat format = Qt::AutoText;
    QString text;

private:
    void readAndClose()
    {
        // When the timer fires, the box may not yet be the active modal widget; the reader then
        // queues itself again and retries on the next pass of the loop.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(0, [this] { readAndClose(); });
            return;
        }
        seen = true;
        format = box->textFormat();
        text = box->text();
        // Ending the box with Ok lets message() return, so the handler goes on and the test is not
        // left waiting.
        box->done(QMessageBox::Ok);
    }
};

TEST(ContextInfo, MarkupInANameIsShownAsText)
{
    ContextBench b;
    // Both the name and the saved-at text look like HTML tags.
    oneFileOn(b, DriveCode::S1, "<B>X.DAT", 100, ",  <i>26");
    if (::testing::Test::HasFatalFailure())
        return;
    // The row pads the name to 8 characters before the dot: "<B>X" and four spaces.
    ASSERT_EQ(b.sourceRows().at(1), "<B>X    .DAT");
    OpenBoxReader reader;
    // A copy of the running services with only the dialogs replaced, so the real QMessageBox is
    // shown and then read by the reader; ScopedServices installs the copy for this test's scope.
    platform::Services real = platform::services();
    real.dialogs = &reader;
    platform::ScopedServices scope(real);

    QAction item(QStringLiteral("Info"));
    // The handler is called directly with an action captioned Info; false is the same answer pick
    // gives for Info in the tests above.
    EXPECT_FALSE(b.w->ListboxQuelle_ContextualMenuAction(item));

    ASSERT_TRUE(reader.seen);
    // PlainText keeps Qt from taking "<B>" and "<i>" as rich-text tags, which the default AutoText
    // could do, so the box shows the text exactly as the entry holds it.
    EXPECT_EQ(reader.format, Qt::PlainText);
    EXPECT_EQ(reader.text, "Name                 :   <B>X    .DAT\nSaved at             :   <i>26\n"
                           "protect              :    \nCapacity              :   100 KB");
}

// --- Rename start ---

TEST(ContextRename, DeviceEntryOpensTheChosenRow)
{
    // Each case replaces the index and the rows after connect, so the entry that gives the old
    // name is wholly set by the case.
    const struct {
        const char* what;
        DriveCode drive;
        QList<Entry> entries;
        QStringList rows;
        qint64 chosen;
        bool diskProtected;
        QString oldName;
    } cases[] = {
        {"an entry read at connect keeps its CR", DriveCode::S1,
         {{"ALPHA   .BAS,   12/13/26\r", 100}, {"MORVO   .DAT,   12/13/26 10:15\r", 200}},
         {"<--", "ALPHA   .BAS", "MORVO   .DAT"}, 2, false, "MORVO   .DAT,   12/13/26 10:15\r"},
        {"a bare name booked after an upload", DriveCode::S2, {{"MORVO.DAT", 512}}, {"<--", "MORVO.DAT"}, 1, false,
         "MORVO.DAT"},
        {"a write-protected floppy opens; only the commit refuses", DriveCode::X,
         {{"MORVO   .DAT,   12/13/26", 100}}, {"<--", "MORVO   .DAT"}, 1, true, "MORVO   .DAT,   12/13/26"},
        {"two rows of one name field: the chosen one opens, the last entry is the old name", DriveCode::S1,
         {{"MORVO   .DAT,   01/01/26", 100}, {"MORVO   .DAT,   02/02/26", 200}},
         {"<--", "MORVO   .DAT", "MORVO   .DAT"}, 1, false, "MORVO   .DAT,   02/02/26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContextBench b;
        b.putFiles(c.drive, {{"ZZZ.DAT", 10}});
        b.connect();
        b.show(PaneId::Quelle, c.drive);
        b.w->show();
        ContextBench::setIndex(c.drive, c.entries);
        b.setSourceRows(c.rows);
        b.selectRows({c.chosen});
        // DiskProtekt is set for the X case only; the start does not look at it, as the case label
        // says.
        Module1::DiskProtekt = c.diskProtected;

        // Rename answers true when it opens the row for editing.
        EXPECT_TRUE(b.pick("Rename"));

        // The old name is a whole index entry, not the row text: with its CR when read at connect,
        // bare after an upload, and, where two entries share the name field, the later one
        // (02/02/26) even though row 1 was chosen.
        EXPECT_EQ(Module1::RemoveNameAlt, c.oldName);
        // Remove becomes 1, the mark of a rename in progress that PendingRenameDoesNothing below
        // relies on.
        EXPECT_EQ(b.w->Remove, 1);
        EXPECT_EQ(b.editedRow(), c.chosen);
        EXPECT_TRUE(b.transcript.isEmpty()) << "no box, pause, write or log line";
        EXPECT_TRUE(b.deviceLines().isEmpty());
        // Opening the row editor leaves the rows' texts as they were.
        EXPECT_EQ(b.sourceRows(), c.rows);
    }
}

TEST(ContextRename, ProtectedFileIsRefused)
{
    // The German refusal is the same on all three drives; in English S1 words it differently from
    // X and S2.
    const QString german = "Datei ist schreibgeschützt.\nUmbenennen nicht möglich .";
    const struct {
        DriveCode drive;
        const char* language;
        QString box;
    } cases[] = {
        {DriveCode::X, "eng", "File protect .\nRename not possibly ."},
        {DriveCode::S1, "eng", "File is write protect.\nRename not possibly ."},
        {DriveCode::S2, "eng", "File protect .\nRename not possibly ."},
        {DriveCode::X, "ger", german},
        {DriveCode::S1, "ger", german},
        {DriveCode::S2, "ger", german},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(device::driveLine(c.drive).toStdString() + " " + c.language);
        ContextBench b;
        // The "P" after the comma marks the file protected, so the rename must be refused.
        oneFileOn(b, c.drive, "MORVO.DAT", 100, ",P  12/13/26");
        if (::testing::Test::HasFatalFailure())
            return;
        b.w->show();
        Module1::Language = QString::fromLatin1(c.language);
        // A marker value, to show that the refusal leaves the old name untouched.
        Module1::RemoveNameAlt = QStringLiteral("before");

        // The caption follows the language, so each case picks the entry as a user of that
        // language sees it.
        EXPECT_FALSE(b.pick(c.language == QLatin1String("ger") ? "Umbenennen" : "Rename"));

        EXPECT_EQ(b.transcript, QStringList{"box " + c.box});
        // No rename is pending and no row is opened after the refusal.
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(b.editedRow(), -1);
        EXPECT_EQ(Module1::RemoveNameAlt, "before");
    }
}

// A pending rename, of either pane, keeps every Rename entry from doing
// anything.
TEST(ContextRename, PendingRenameDoesNothing)
{
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop" : "device");
        ContextBench b;
        if (desktop) {
            // An empty file, so the folder lists the back row and a.txt.
            QFile f(b.desk.filePath("a.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            b.showDesktop(PaneId::Quelle, b.desk.path());
            b.selectRows({1});
        } else {
            // A protected file: not even the refusal shows.
            oneFileOn(b, DriveCode::S1, "MORVO.DAT", 100, ",P  12/13/26");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        b.w->show();
        // A rename already pending, with a marker as its old name.
        b.w->Remove = 1;
        Module1::RemoveNameAlt = QStringLiteral("pending");

        // The pick still answers true while doing nothing at all.
        EXPECT_TRUE(b.pick("Rename"));

        EXPECT_TRUE(b.transcript.isEmpty());
        EXPECT_EQ(b.w->Remove, 1);
        EXPECT_EQ(Module1::RemoveNameAlt, "pending");
        // No row editor opens, and the pending state and its old name stay as they were.
        EXPECT_EQ(b.editedRow(), -1);
    }
}

TEST(ContextRename, DesktopOldNameAndOpenedRow)
{
    // On the desktop the old name is the selected row's text, even where the folder index holds
    // that name only in other letter case or not at all; the back row and an empty selection start
    // nothing and answer false.
    const struct {
        const char* what;
        QStringList rows;  // none: the folder's own listing
        QList<qint64> selected;
        bool result;
        QString oldName;   // empty: no rename starts
        qint64 opened;
    } cases[] = {
        {"a.txt above ba.txt: the chosen row opens, a.txt is the old name", {}, {1}, true, "a.txt", 1},
        {"the last selected row", {}, {1, 2}, true, "ba.txt", 2},
        {"the back row", {}, {0}, false, "", -1},
        {"nothing selected", {}, {}, false, "", -1},
        {"a row the folder index holds only in other letter case: the row text", {"<--", "A.TXT", "ba.txt"}, {1},
         true, "A.TXT", 1},
        {"a row the folder index does not hold: the row text", {"<--", "a.txt", "ghost.txt"}, {2}, true,
         "ghost.txt", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContextBench b;
        // Opening for writing creates each file empty; the QFile closes it when it leaves scope.
        for (const char* name : {"a.txt", "ba.txt"}) {
            QFile f(b.desk.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        b.showDesktop(PaneId::Quelle, b.desk.path());
        // The folder's own listing, checked before any case replaces the rows.
        ASSERT_EQ(b.sourceRows(), (QStringList{"<--", "a.txt", "ba.txt"}));
        if (!c.rows.isEmpty())
            b.setSourceRows(c.rows);
        b.w->show();
        b.selectRows(c.selected);
        Module1::RemoveNameAlt = QStringLiteral("before");

        // The German caption here, where the other desktop tests pick the English one.
        EXPECT_EQ(b.pick("Umbenennen"), c.result);

        // An empty expected old name means no rename starts: the marker stays and Remove stays 0.
        EXPECT_EQ(Module1::RemoveNameAlt, c.oldName.isEmpty() ? QStringLiteral("before") : c.oldName);
        EXPECT_EQ(b.w->Remove, c.oldName.isEmpty() ? 0 : 1);
        EXPECT_EQ(b.editedRow(), c.opened);
        EXPECT_TRUE(b.transcript.isEmpty());
    }
}

// "a.txt" and "A.TXT" are two files: the rename of either row renames that
// file, and the other one keeps its name and its bytes.
TEST(ContextRename, DesktopRowRenamesItsOwnFileOfTwoThatDifferInCase)
{
    const struct {
        QString row;
        QStringList itemsAfter;
        QString other;
    } cases[] = {
        {"a.txt", {"A.TXT", "b.txt"}, "A.TXT"},
        {"A.TXT", {"a.txt", "b.txt"}, "a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        ContextBench b;
        // Each file holds its own name plus " bytes", so the bytes found under a name show which
        // file was renamed.
        for (const QString name : {"a.txt", "A.TXT"})
            testing_support::writeFileBytes(b.desk.filePath(name), name.toLatin1() + " bytes");
        b.showDesktop(PaneId::Quelle, b.desk.path());
        b.w->show();
        // The row is looked up by its text, since the listing's order decides where each name
        // stands.
        b.selectRows({b.sourceRows().indexOf(c.row)});

        ASSERT_TRUE(b.pick("Rename"));
        EXPECT_EQ(Module1::RemoveNameAlt, c.row);
        // Typing b.txt into the opened row and committing it performs the rename.
        b.typeAndCommit("b.txt");

        // Without QDir::IgnoreCase the names sort case-sensitively, so "A.TXT" comes before
        // "b.txt".
        EXPECT_EQ(QDir(b.desk.path()).entryList(QDir::Files, QDir::Name), c.itemsAfter);
        EXPECT_EQ(testing_support::fileBytes(b.desk.filePath("b.txt")), c.row.toLatin1() + " bytes");
        EXPECT_EQ(testing_support::fileBytes(b.desk.filePath(c.other)), c.other.toLatin1() + " bytes");
        // The change is confirmed in the log only; no box is shown for it.
        EXPECT_EQ(b.logLines().last(), "New Name b.txt was changed .");
        EXPECT_TRUE(b.boxes().isEmpty());
    }
}

}  // namespace
}  // namespace context_testing
