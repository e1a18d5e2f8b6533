// A drop between two desktop folders: the copy itself, its name when the
// target already has one, the file under the copy name, the same folder on
// both panes, a folder item, a write that fails, a link at the destination,
// the "Win" edition's paths, and a real drag from the source pane.

#include "DesktopFixture.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace desktop_drop_testing {
namespace {

using DesktopCopyDrop = DesktopDropTest;

// Three rounds of every byte value from 0 to 255, 768 bytes in all, so a copy that alters, drops
// or stops at any single value (a NUL, a CR, a byte above 127) no longer matches the source.
QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int round = 0; round < 3; ++round) {
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    }
    return bytes;
}

// Uses lstat, so a link is not followed and its own inode is returned; a failing lstat is recorded
// as a test failure and the zeroed struct's inode comes back. Comparing the number before and
// after a drop tells a file left in place from one replaced under the same name.
ino_t inodeOf(const QString& path)
{
    struct stat s {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &s), 0) << path.toStdString();
    return s.st_ino;
}

// The cases are every byte value, an empty file, and 300000 CRs followed by the 768 mixed bytes;
// any translation of line endings or stop at a special byte would change the target's content.
// Each case clears the device record before its drop, so writes() holds only what that one drop
// sent: the single "Neu\r\n" line.
TEST_F(DesktopCopyDrop, CopiesTheBytesAsTheyAre)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"DATA.BIN", everyByteValue()},
        {"empty.txt", QByteArray()},
        {"big.dat", QByteArray(300000, '\r') + everyByteValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(from, c.name, c.bytes);
        w.DoAktS1_S2_X();
        sim.clearRecord();

        drop({c.name});

        // The target receives exactly the source bytes, including for the empty file.
        EXPECT_EQ(contentOf(to, c.name), c.bytes);
        EXPECT_TRUE(rows(PaneId::Ziel).contains(c.name));
        EXPECT_EQ(logLines().last(), QStringLiteral("Transfer von ") + c.name + " beendet .");
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
    }
    // No message box came in any of the three drops, and the target holds exactly the three
    // dropped names and nothing else.
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(namesIn(to), (QStringList{"DATA.BIN", "big.dat", "empty.txt"}));
}

// The copy name replaces everything from the first dot on with ".COP" ("A.B.C" gives "A.COP") and
// appends ".COP" when there is no dot ("NODOT" gives "NODOT.COP"). The first case shows that a
// target listing "README.TXT" clashes with a dropped "readme.txt" although the names differ in
// case, and that the copy keeps the dropped item's case, "readme.COP".
TEST_F(DesktopCopyDrop, AListedNameTakesTheCopyName)
{
    const struct {
        QString language;
        QString item;
        QString listed;  // the target's file of that name
        QString copy;
        QString box;
        QString log;
    } cases[] = {
        {"ger", "readme.txt", "README.TXT", "readme.COP",
         "Datei schon vorhanden. Eine Kopie mit dem Namen readme.COP wird erstellt . ",
         "Transfer von readme.COP beendet ."},
        {"eng", "A.B.C", "A.B.C", "A.COP", "File quite available. A copy with the nameA.COP is provided . ",
         "Transfer of  A.COP is finished ."},
        {"ger", "NODOT", "NODOT", "NODOT.COP",
         "Datei schon vorhanden. Eine Kopie mit dem Namen NODOT.COP wird erstellt . ",
         "Transfer von NODOT.COP beendet ."},
    };
    WatchingClock& clock = watch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Selects the wording: "ger" and "eng" give the box and log texts of the cases.
        Module1::Language = c.language;
        makeFile(from, c.item, "new " + c.item.toLatin1());
        makeFile(to, c.listed, "old");
        w.DoAktS1_S2_X();
        const QStringList listed = rows(PaneId::Ziel);
        // Both are cleared after the listing, so clock.moments and the dialogs hold only what this
        // drop records and shows.
        clock.moments.clear();
        env.dialogs = {};

        drop({c.item});

        // Exactly one box, the clash notice: no file of the copy name exists, so no overwrite
        // question follows.
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(contentOf(to, c.copy), "new " + c.item.toLatin1());
        EXPECT_EQ(contentOf(to, c.listed), "old");
        EXPECT_EQ(logLines().last(), c.log);
        // While the copy runs, the copy name's row stands where the
        // provisional row was.
        ASSERT_GE(clock.moments.size(), 2);
        // listed was taken before the drop, so the expected rows are the old ones with the copy
        // name at the end.
        EXPECT_EQ(clock.moments[1].rows, listed + QStringList{c.copy});
        EXPECT_TRUE(rows(PaneId::Ziel).contains(c.copy));
    }
}

// The target pane's ".bas" filter hides a.txt, so the list shows only "<--", yet the name still
// counts as a clash and the drop goes to a.COP. In the link case the link stays a link and its
// missing target "gone.txt" is never created, so nothing was written through it.
TEST_F(DesktopCopyDrop, AnItemTheFilterHidesTakesTheCopyName)
{
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        bool link;  // the hidden item is a link that leads nowhere
    } cases[] = {{"a file", false}, {"a dangling link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names go before each case; an a.COP left by the earlier case would bring an
        // overwrite question and change the boxes.
        QFile::remove(pathIn(to, "a.txt"));
        QFile::remove(pathIn(to, "a.COP"));
        if (c.link)
            ASSERT_TRUE(QFile::link(pathIn(elsewhere, "gone.txt"), pathIn(to, "a.txt")));
        else
            makeFile(to, "a.txt", "old");
        makeFile(from, "a.txt", "new");
        Module1::pane(PaneId::Ziel).extention = QStringLiteral(".bas");
        w.DoAktS1_S2_X();
        // Confirms the hidden item is absent from the rows, so the clash found by the drop cannot
        // come from the list.
        ASSERT_EQ(rows(PaneId::Ziel), QStringList{"<--"});
        env.dialogs = {};

        drop({"a.txt"});

        EXPECT_EQ(boxes(),
                  QStringList{"Datei schon vorhanden. Eine Kopie mit dem Namen a.COP wird erstellt . "});
        EXPECT_EQ(contentOf(to, "a.COP"), "new");
        if (c.link)
            EXPECT_TRUE(QFileInfo(pathIn(to, "a.txt")).isSymLink());
        else
            EXPECT_EQ(contentOf(to, "a.txt"), "old");
        EXPECT_FALSE(QFileInfo::exists(pathIn(elsewhere, "gone.txt")));
    }
}

// a.txt clashes and a.COP already exists, so the overwrite question is the second dialog. "Yes"
// replaces a.COP with the new bytes and logs it; "no" keeps "old copy" and logs nothing for a.txt.
// In both cases b.txt, absent from the target, is copied under its own name afterwards.
TEST_F(DesktopCopyDrop, AFilePresentUnderTheCopyNameIsReplacedOnlyOnYes)
{
    const struct {
        QString language;
        bool yes;
        QString question;
        QByteArray copyAfter;
        QStringList log;
    } cases[] = {
        {"ger", true, "a.COP schon vorhanden. Überschreiben ?", "new a",
         {"Transfer von a.COP beendet .", "Transfer von b.txt beendet ."}},
        {"eng", false, "a.COP already exists. Overwriting ?", "old copy", {"Transfer of  b.txt is finished ."}},
    };
    WatchingClock& clock = watch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        Module1::Language = c.language;
        makeFile(from, "a.txt", "new a");
        makeFile(from, "b.txt", "new b");
        makeFile(to, "a.txt", "old a");
        makeFile(to, "a.COP", "old copy");
        QFile::remove(pathIn(to, "b.txt"));
        w.DoAktS1_S2_X();
        env.dialogs = {};
        // Queues the answer the overwrite question receives.
        env.dialogs.answerYesNo(c.yes);
        sim.clearRecord();
        clock.moments.clear();
        // Only the log lines this drop adds are compared.
        const qsizetype logBefore = logLines().size();
        const QStringList listed = rows(PaneId::Ziel);

        drop({"a.txt", "b.txt"});

        // The item's provisional row went with the question.
        ASSERT_FALSE(clock.moments.isEmpty());
        EXPECT_EQ(clock.moments.first().rows, listed);
        ASSERT_EQ(env.dialogs.shown().size(), 2);
        const testing_support::ShownDialog& question = env.dialogs.shown()[1];
        EXPECT_EQ(question.kind, testing_support::ShownDialog::YesNo);
        EXPECT_EQ(question.text, c.question);
        EXPECT_TRUE(question.questionIcon);
        EXPECT_EQ(contentOf(to, "a.COP"), c.copyAfter);
        EXPECT_EQ(contentOf(to, "a.txt"), "old a");
        EXPECT_EQ(contentOf(to, "b.txt"), "new b");  // the drop goes on
        EXPECT_EQ(logLines().mid(logBefore), c.log);
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
        // The target holds the three names only: no temporary or partial file is left next to
        // them.
        EXPECT_EQ(namesIn(to), (QStringList{"a.COP", "a.txt", "b.txt"}));
    }
}

// Both panes show the source folder, so every dropped item clashes with itself.
TEST_F(DesktopCopyDrop, OneFolderOnBothPanes)
{
    showDesktop(PaneId::Ziel, from.path());
    makeFile(from, "a.txt", "a");
    makeFile(from, "N.COP", "n");
    w.DoAktS1_S2_X();
    // Taken before the drop: N.COP's copy name is its own name, and even after the "yes" to the
    // overwrite question the same inode must stand there, so the file was not replaced by a new
    // one.
    const ino_t copyFile = inodeOf(pathIn(from, "N.COP"));
    env.dialogs.answerYesNo(true);

    // "a.txt" is listed there, so it goes beside itself; "N.COP" is its own
    // copy name and stays as it is.
    drop({"a.txt", "N.COP"});

    EXPECT_EQ(namesIn(from), (QStringList{"N.COP", "a.COP", "a.txt"}));
    EXPECT_EQ(contentOf(from, "a.COP"), "a");
    EXPECT_EQ(contentOf(from, "N.COP"), "n");
    EXPECT_EQ(inodeOf(pathIn(from, "N.COP")), copyFile);
    // Two clash notices and one overwrite question, the question only for N.COP, whose copy name
    // already exists.
    EXPECT_EQ(boxes(), (QStringList{"Datei schon vorhanden. Eine Kopie mit dem Namen a.COP wird erstellt . ",
                                    "Datei schon vorhanden. Eine Kopie mit dem Namen N.COP wird erstellt . ",
                                    "N.COP schon vorhanden. Überschreiben ?"}));
    EXPECT_EQ(logLines(), (QStringList{"Transfer von a.COP beendet .", "Transfer von N.COP beendet ."}));
    EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
}

// A folder as first item ends the drop before "z.txt": no pause, no device write, no log text.
// With "sub" not in the target, the German run shows only the no-file box; with a "sub" folder
// listed in the target, the English run first shows the clash notice naming sub.COP and then the
// no-file box, and sub.COP is never made.
TEST_F(DesktopCopyDrop, AFolderItemEndsTheDrop)
{
    ASSERT_TRUE(QDir(from.path()).mkdir("sub"));
    makeFile(from, "z.txt", "z");
    const struct {
        QString language;
        bool listedInTarget;
        QStringList boxes;
    } cases[] = {
        {"ger", false, {"Keine Datei zum Übertragen ."}},
        {"eng", true, {"File quite available. A copy with the namesub.COP is provided . ", "No file for transferring ."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        Module1::Language = c.language;
        if (c.listedInTarget) {
            ASSERT_TRUE(QDir(to.path()).mkdir("sub"));
        }
        w.DoAktS1_S2_X();
        const QStringList before = rows(PaneId::Ziel);
        env.dialogs = {};
        // Cleared so that pauses() afterwards shows the refused drop made no pause at all.
        env.clock.clearPauses();

        drop({"sub", "z.txt"});

        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(rows(PaneId::Ziel), before);  // only the provisional row went
        EXPECT_FALSE(QFileInfo::exists(pathIn(to, "z.txt")));
        EXPECT_FALSE(QFileInfo::exists(pathIn(to, "sub.COP")));
        EXPECT_TRUE(env.clock.pauses().isEmpty());
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_EQ(logText(), QString());
    }
}

// Only a regular file, or a link to one, is read: a named pipe in the
// source folder is refused as a folder is, and never waited on.
TEST_F(DesktopCopyDrop, ANamedPipeEndsTheDropAsAFolderDoes)
{
    // A named pipe and a link to it in the source folder; each is dropped in turn ahead of
    // "z.txt".
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathIn(from, "pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pathIn(from, "pipe"), pathIn(from, "pipe-link")));
    makeFile(from, "z.txt", "z");
    PipeReleaser releaser(pathIn(from, "pipe"));
    for (const char* item : {"pipe", "pipe-link"}) {
        SCOPED_TRACE(item);
        Module1::Language = QStringLiteral("eng");
        w.DoAktS1_S2_X();
        const QStringList before = rows(PaneId::Ziel);
        env.dialogs = {};
        env.clock.clearPauses();

        drop({item, "z.txt"});

        // The same box as for a folder, and z.txt after it is not copied: the target stays empty.
        EXPECT_EQ(boxes(), QStringList{"No file for transferring ."});
        EXPECT_EQ(rows(PaneId::Ziel), before);
        EXPECT_TRUE(namesIn(to).isEmpty());
        EXPECT_TRUE(env.clock.pauses().isEmpty());
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_EQ(logText(), QString());
    }
}

// "notes.txt" and "notes.txt" with a CR at its end are two files: the row
// names its own, whose CR is a control character, so it is refused; the
// other one is copied as its own row.
TEST_F(DesktopCopyDrop, TheRowsNameIsUsedExactlyAsListed)
{
    Module1::Language = QStringLiteral("eng");
    makeFile(from, "notes.txt", "the notes");
    makeFile(from, "notes.txt\r", "the other file");
    w.DoAktS1_S2_X();

    // The CR name comes first; it is refused with a box that shows "?" at the CR's place, and
    // unlike a folder the refusal does not end the drop: the plain name is copied after it.
    drop({"notes.txt\r", "notes.txt"});

    EXPECT_EQ(boxes(), QStringList{"File name not allowed : notes.txt?"});
    EXPECT_EQ(namesIn(to), QStringList{"notes.txt"});
    EXPECT_EQ(contentOf(to, "notes.txt"), "the notes");
    // The source file with the CR is left untouched.
    EXPECT_EQ(contentOf(from, "notes.txt\r"), "the other file");
    EXPECT_EQ(logLines(), QStringList{"Transfer of  notes.txt is finished ."});
}

// The file cannot take its name (a folder stands there): the log says it
// failed, and never that it finished.
TEST_F(DesktopCopyDrop, ACopyThatCannotTakeItsNameLogsOnlyTheFailure)
{
    // Folders stand at both a.txt and a.COP, so the clash is found, the question on a.COP is
    // answered yes, and the write then fails because a file cannot take a folder's name.
    makeFile(from, "a.txt", "new a");
    ASSERT_TRUE(QDir(to.path()).mkdir("a.txt"));
    ASSERT_TRUE(QDir(to.path()).mkdir("a.COP"));
    w.DoAktS1_S2_X();
    env.dialogs.answerYesNo(true);

    drop({"a.txt"});

    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], "a.COP schon vorhanden. Überschreiben ?");
    // The third box starts with the copy name and a line break; the system's reason after it is
    // not fixed by the test.
    EXPECT_TRUE(shown[2].startsWith("a.COP\n")) << shown[2].toStdString();
    EXPECT_EQ(logLines(), QStringList{"Transfer von a.COP fehlgeschlagen ."});
    EXPECT_EQ(namesIn(to), (QStringList{"a.COP", "a.txt"}));
    EXPECT_TRUE(QFileInfo(pathIn(to, "a.COP")).isDir());
    // The rows show both folders as listed names: nothing took their place.
    EXPECT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "a.COP", "a.txt"}));
}

// Files larger than the limit cannot be written by this process for the
// scope's life: a full disk, as a write meets it.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error (EFBIG) instead of the signal ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit changes; the hard limit is kept, so the destructor can raise the
        // soft limit back.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler, so no write between the two steps can meet
    // the lowered limit with the signal restored.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    // The limits and handler in force before the constructor, restored by the destructor.
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST_F(DesktopCopyDrop, AWriteThatFailsEndsTheDropAndLeavesNothingBehind)
{
    const struct {
        const char* name;
        bool folderGone;     // the target folder went after it was listed
        qsizetype size;      // of the file dropped
        rlim_t writeLimit;   // the disk takes no more
        QString shown;       // the name in the box and the log line
    } cases[] = {
        {"target folder gone", true, 200000, RLIM_INFINITY, "a.txt"},
        {"disk full while the copy runs", false, 200000, 65536, "a.COP"},
        {"disk full at the copy's last bytes", false, 5000, 1000, "a.COP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so one case's leftovers never reach the next, and removing it
        // in the first case leaves from and to in place.
        QTemporaryDir target;
        showDesktop(PaneId::Ziel, target.path());
        makeFile(from, "a.txt", QByteArray(c.size, 'a'));
        makeFile(from, "b.txt", "b");
        if (!c.folderGone) {
            makeFile(target, "a.txt", "old a");
            makeFile(target, "a.COP", "old copy");
        }
        w.DoAktS1_S2_X();
        // The names before the drop; compared afterwards to show no temporary or partial file was
        // left.
        const QStringList before = namesIn(target);
        if (c.folderGone) {
            ASSERT_TRUE(QDir(target.path()).removeRecursively());
        }
        env.dialogs = {};
        if (!c.folderGone)
            env.dialogs.answerYesNo(true);
        sim.clearRecord();
        const qsizetype logBefore = logLines().size();
        {
            // Scoped to the drop alone: the destructor lifts the limit before the checks read any
            // file.
            FileSizeLimit limit(c.writeLimit);
            drop({"a.txt", "b.txt"});
        }

        const QList<testing_support::ShownDialog>& shown = env.dialogs.shown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().kind, testing_support::ShownDialog::Message);
        EXPECT_TRUE(shown.last().text.startsWith(c.shown + "\n")) << shown.last().text.toStdString();
        // The text is longer than the name and its line break, so some reason follows.
        EXPECT_GT(shown.last().text.size(), c.shown.size() + 1);  // the system's reason
        EXPECT_EQ(logLines().mid(logBefore), QStringList{"Transfer von " + c.shown + " fehlgeschlagen ."});
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        // Both panes listed anew: no provisional row is left.
        EXPECT_EQ(rows(PaneId::Quelle), (QStringList{"<--", "a.txt", "b.txt"}));
        if (c.folderGone) {
            EXPECT_TRUE(rows(PaneId::Ziel).isEmpty());
            EXPECT_FALSE(QFileInfo::exists(target.path()));
        } else {
            EXPECT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "a.COP", "a.txt"}));
            EXPECT_EQ(namesIn(target), before);
            EXPECT_EQ(contentOf(target, "a.COP"), "old copy");
        }
    }
}

TEST_F(DesktopCopyDrop, ALinkUnderTheCopyNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    makeFile(elsewhere, "keep.txt", "keep");
    makeFile(from, "a.txt", "new a");
    makeFile(to, "a.txt", "old a");
    const struct {
        const char* name;
        QString linkTarget;
    } cases[] = {
        {"a link to a file elsewhere", pathIn(elsewhere, "keep.txt")},
        {"a link that leads nowhere", pathIn(elsewhere, "gone.txt")},
        {"a link to the source file", pathIn(from, "a.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pathIn(to, "a.COP"));
        ASSERT_TRUE(QFile::link(c.linkTarget, pathIn(to, "a.COP")));
        w.DoAktS1_S2_X();
        env.dialogs = {};
        env.dialogs.answerYesNo(true);

        drop({"a.txt"});

        // value(1) is the second dialog's text, or an empty string when fewer than two were shown.
        EXPECT_EQ(env.dialogs.texts().value(1), "a.COP schon vorhanden. Überschreiben ?");
        // The one queued "yes" was taken: the question came once.
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
        const QFileInfo copy(pathIn(to, "a.COP"));
        EXPECT_FALSE(copy.isSymLink());
        EXPECT_TRUE(copy.isFile());
        EXPECT_EQ(contentOf(to, "a.COP"), "new a");
        EXPECT_EQ(contentOf(elsewhere, "keep.txt"), "keep");
        EXPECT_EQ(contentOf(from, "a.txt"), "new a");
        EXPECT_EQ(namesIn(elsewhere), QStringList{"keep.txt"});
        EXPECT_EQ(namesIn(to), (QStringList{"a.COP", "a.txt"}));
    }
}

TEST_F(DesktopCopyDrop, WinEditionPaths)
{
    // The folders as the "Win" edition writes them, "\" between the parts;
    // the copy name joins with "/".
    Module1::OSystem = QStringLiteral("Win");
    const auto winForm = [](QString path) { return path.replace('/', '\\'); };
    env.volumes.standIn(winForm(from.path()), from.path());
    env.volumes.standIn(winForm(to.path()), to.path());
    showDesktop(PaneId::Quelle, winForm(from.path()));
    showDesktop(PaneId::Ziel, winForm(to.path()));
    // With the ".txt" filter the target lists only b.txt; c.dat is hidden but still clashes and
    // goes to c.COP, while a.txt, absent from the target, keeps its name.
    Module1::pane(PaneId::Ziel).extention = QStringLiteral(".txt");
    makeFile(from, "a.txt", "a");
    makeFile(from, "b.txt", "b");
    makeFile(from, "c.dat", "c");
    makeFile(to, "b.txt", "old b");
    makeFile(to, "c.dat", "old c");  // hidden by the filter
    w.DoAktS1_S2_X();
    ASSERT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "b.txt"}));

    drop({"a.txt", "b.txt", "c.dat"});

    EXPECT_EQ(namesIn(to), (QStringList{"a.txt", "b.COP", "b.txt", "c.COP", "c.dat"}));
    EXPECT_EQ(contentOf(to, "a.txt"), "a");
    EXPECT_EQ(contentOf(to, "b.COP"), "b");
    EXPECT_EQ(contentOf(to, "c.COP"), "c");
    EXPECT_EQ(contentOf(to, "c.dat"), "old c");
    EXPECT_EQ(boxes(), (QStringList{"Datei schon vorhanden. Eine Kopie mit dem Namen b.COP wird erstellt . ",
                                    "Datei schon vorhanden. Eine Kopie mit dem Namen c.COP wird erstellt . "}));
    // Afterwards the filter still hides both .COP files and c.dat, so only the two .txt names are
    // listed.
    EXPECT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "a.txt", "b.txt"}));
    EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
}

// --- A real drag on the real window ---

// Delivers a drag's data to a widget as the toolkit does at a drop; true
// when the widget took it.
bool dropOn(QWidget* target, const QMimeData* mime)
{
    // Both events go to the widget's centre with a copy action; the result is true only when the
    // enter and the drop event were both accepted.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

TEST_F(DesktopCopyDrop, ARealDragOfTwoRowsCopiesBoth)
{
    makeFile(from, "a.txt", "a");
    makeFile(from, "b.txt", "b");
    makeFile(from, "c.txt", "c");
    w.DoAktS1_S2_X();
    // Rows 1 and 3 are a.txt and c.txt, row 0 being "<--"; b.txt stays unselected and must not be
    // copied.
    list(PaneId::Quelle).setSelected(1, true);
    list(PaneId::Quelle).setSelected(3, true);
    w.DragQuelle = QStringLiteral("ListboxZiel");  // a drag in the target pane came before

    // Press on a selected row and move with the button held: the first move
    // makes the list ready, the next one starts the drag.
    QWidget* source = list(PaneId::Quelle).viewport();
    const QPoint press = list(PaneId::Quelle).visualItemRect(list(PaneId::Quelle).item(3)).center();
    QTest::mousePress(source, Qt::LeftButton, {}, press);
    QTest::mouseMove(source, press + QPoint(2, 1));
    QTest::mouseMove(source, press + QPoint(40, 30));
    // Looked up while the button is still held; exactly one drag object must have been made by the
    // moves.
    const QList<QDrag*> drags = list(PaneId::Quelle).findChildren<QDrag*>();
    QTest::mouseRelease(source, Qt::LeftButton, {}, press + QPoint(40, 30));
    ASSERT_EQ(drags.size(), 1);

    // The drag's own mime data goes to the target pane, as a drop there would deliver it.
    EXPECT_TRUE(dropOn(list(PaneId::Ziel).viewport(), drags.first()->mimeData()));

    EXPECT_EQ(namesIn(to), (QStringList{"a.txt", "c.txt"}));
    EXPECT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "a.txt", "c.txt"}));
    EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
}

// Plain text naming an existing source file is not a drop: dropOn returns false, nothing is copied
// or listed, and no pause or device write happens.
TEST_F(DesktopCopyDrop, PlainTextFromElsewhereIsNoDrop)
{
    makeFile(from, "a.txt", "a");
    w.DoAktS1_S2_X();
    w.DragQuelle = QStringLiteral("ListboxQuelle");
    QMimeData text;
    text.setText(QStringLiteral("a.txt"));

    EXPECT_FALSE(dropOn(list(PaneId::Ziel).viewport(), &text));

    EXPECT_TRUE(namesIn(to).isEmpty());
    EXPECT_EQ(rows(PaneId::Ziel), QStringList{"<--"});
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(env.clock.pauses().isEmpty());
}

}  // namespace
}  // namespace desktop_drop_testing
