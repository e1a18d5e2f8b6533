// The downloads of a drop on the target pane: a device file fetched with
// "OUTCOPY" into the desktop folder the target pane shows, against the
// simulated device on the virtual line.

#include "DeviceFixture.h"

#include "editor/WindowAscEdit.h"
#include "file_actions/ContextActions.h"
#include "main_window/WindowLog.h"
#include "sim/DeviceModel.h"
#include "support/Files.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace device_drop_testing {
namespace {

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

const QString kItem = QStringLiteral("PROG    .BAS");

using testing_support::byteValues;

const QByteArray kProg = byteValues(1000);

// A connected window whose device holds the files; the source pane shows
// the drive, the target pane the desktop folder.
struct Downloading : DeviceDrop {
    explicit Downloading(DriveCode from = S1, const QByteArray& bytes = kProg)
    {
        sim.model().setFloppyAttached(true);
        sim.model().drive(from).addFile("PROG.BAS", bytes);
        this->from = from;
    }
    // Connects and shows the panes; the desktop folder holds `deskFiles`
    // (a name ending in "/" is a folder), listed in that order.
    void connectAndShow(const QStringList& deskFiles = {})
    {
        for (const QString& name : deskFiles) {
            if (name.endsWith('/'))
                ASSERT_TRUE(QDir(desk.path()).mkdir(name.chopped(1)));
            else
                makeDeskFile(name, "old " + name.toLatin1());
        }
        env.volumes.setListingOrder(desk.path(), {"PROG.BAS", "prog.bas", "PROG.COP"});
        connect();
        show(PaneId::Quelle, from);
        showDesktop(PaneId::Ziel);
    }

    // The row picked in the source pane and a caption of its context menu
    // chosen; the transcript records the action.
    void pick(const QString& row, const QString& caption)
    {
        PaneList& list = w->pane(PaneId::Quelle).list;
        for (qint64 r = 0; r < list.ListCount(); ++r)
            list.setSelected(r, list.Cell(r, 0) == row);
        startRecording();
        file_actions::runContextAction(*w, PaneId::Quelle, caption);
        stopRecording();
    }

    DriveCode from = S1;
};

// The end of a drop of one downloaded item after the block: the frame's
// tail (its own busy window to close), the last rebuild, "Neu".
const QStringList kTail = {"pause 100", "busy 0 Working ....", "pause 200", "busy closed", "pause 300", "write Neu"};

// --- The three members ---

struct Member {
    const char* language;
    DriveCode from;
    const char* deskFile;   // the file of that name in the folder
    QString question;
    QString copyMessage;
    QStringList lines;       // from the busy window's first square to the log line
};

void PrintTo(const Member& m, std::ostream* os)
{
    *os << m.language << ' ' << device::driveLine(m.from).toStdString();
}

const Member kMembers[] = {
    {"eng", S2, "PROG.BAS", "ask PROG.BAS already exists. Overwriting ?",
     "box PROG.BAS quite available. A copy with the namePROG.COP is provided . ",
     {"busy 1 Transfer PROG    .BAS ....", "read 0", "write OUTCOPY", "pause 150", "write PROG.BAS", "pause 150",
      "write S2:", "pause 1000", "read 1000", "pause 100", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
    {"ger", S2, "PROG.BAS", "ask PROG.BAS schon vorhanden. Überschreiben ?",
     "box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
     {"busy 1 Transfer PROG    .BAS ....", "read 0", "write OUTCOPY", "pause 150", "write PROG.BAS", "pause 150",
      "write S2:", "pause 1000", "read 1000", "pause 100", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
    {"eng", S1, "PROG.BAS", "ask File quite available. Overwrite ?",
     "box PROG.BAS quite available. A copy with the namePROG.COP is provided . ",
     {"busy 1 Transfer PROG    .BAS ....", "pause 300", "read 0", "write OUTCOPY", "pause 300", "write PROG.BAS",
      "pause 300", "write S1:", "pause 1000", "read 1000", "pause 100", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
    // The question ignores letter case.
    {"ger", S1, "prog.bas", "ask Datei schon vorhanden. Überschreiben ?",
     "box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
     {"busy 1 Transfer PROG    .BAS ....", "pause 300", "read 0", "write OUTCOPY", "pause 300", "write PROG.BAS",
      "pause 300", "write S1:", "pause 1000", "read 1000", "pause 100", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
    {"eng", X, "PROG.BAS", "ask PROG.BAS quite available. Overwrite ?",
     "box PROG.BAS quite available. A copy with the namePROG.COP is provided . ",
     {"busy 1 Transfer PROG    .BAS ....", "pause 300", "read 0", "write OUTCOPY", "pause 300", "write PROG.BAS",
      "pause 300", "write X:", "pause 1500", "read 1000", "pause 1500", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
    {"ger", X, "PROG.BAS", "ask PROG.BAS schon vorhanden. Überschreiben ?",
     "box PROG.BAS schon vorhanden. Eine Kopie mit dem Namen PROG.COP wird erstellt . ",
     {"busy 1 Transfer PROG    .BAS ....", "pause 300", "read 0", "write OUTCOPY", "pause 300", "write PROG.BAS",
      "pause 300", "write X:", "pause 1500", "read 1000", "pause 1500", "busy 25 Transfer PROG    .BAS ....", "read 0"}},
};

class DownloadMembers : public ::testing::TestWithParam<Member> {};

TEST_P(DownloadMembers, AskOnceThenFetchUnderTheCopyNameWithTheMembersPauses)
{
    const Member& m = GetParam();
    Downloading f(m.from);
    Module1::Language = QString::fromLatin1(m.language);
    f.connectAndShow({m.deskFile});
    f.env.dialogs.answerYesNo(false);

    f.drop({kItem});

    const QString deskFile = QString::fromLatin1(m.deskFile);
    const QString log = Module1::isGerman() ? QStringLiteral("log Transfer von PROG.COP beendet .")
                                            : QStringLiteral("log Transfer of  PROG.COP is finished .");
    QStringList expected{"target <--|" + deskFile + "|PROG    .BAS", m.question, m.copyMessage,
                         "target <--|" + deskFile + "|PROG.COP", "folder " + deskFile + "|PROG.COP",
                         "busy 0 Working ....", "pause 200"};
    expected << m.lines << log << "pause 200" << "busy closed" << "pause 200" << kTail;
    EXPECT_EQ(shown(f.transcript), shown(expected));
    EXPECT_EQ(f.deskFile("PROG.COP"), kProg);
    EXPECT_EQ(f.deskFile(deskFile), "old " + deskFile.toLatin1());
    EXPECT_EQ(Module1::AktFileGroesse, 1000);
    EXPECT_EQ(Module1::TransferTeile, 1000);
}

INSTANTIATE_TEST_SUITE_P(ThreeDrives, DownloadMembers, ::testing::ValuesIn(kMembers));

// --- The answers ---

TEST(Download, RowsFolderIndexAndFileByAnswer)
{
    const struct {
        const char* name;
        QStringList deskFiles;
        QList<bool> answers;
        QStringList untilBusy;  // what the block does before its busy window
        QString written;        // the file the bytes went into
        QString log;
    } cases[] = {
        // The provisional row becomes the file's row at once.
        {"no clash", {}, {}, {"target <--|PROG.BAS", "folder PROG.BAS"}, "PROG.BAS",
         "log Transfer of  PROG.BAS is finished ."},
        // One question, however many names are equal; the row and the index
        // entry that were there stay.
        {"Yes", {"PROG.BAS", "prog.bas"}, {true},
         {"target <--|PROG.BAS|prog.bas|PROG    .BAS", "ask File quite available. Overwrite ?",
          "target <--|PROG.BAS|prog.bas"},
         "PROG.BAS", "log Transfer of  PROG.BAS is finished ."},
        {"No", {"PROG.BAS"}, {false},
         {"target <--|PROG.BAS|PROG    .BAS", "ask File quite available. Overwrite ?",
          "box PROG.BAS quite available. A copy with the namePROG.COP is provided . ", "target <--|PROG.BAS|PROG.COP",
          "folder PROG.BAS|PROG.COP"},
         "PROG.COP", "log Transfer of  PROG.COP is finished ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloading f;
        f.connectAndShow(c.deskFiles);
        for (bool yes : c.answers)
            f.env.dialogs.answerYesNo(yes);

        f.drop({kItem});

        const qsizetype busy = f.transcript.indexOf("busy 0 Working ....");
        EXPECT_EQ(shown(f.transcript.mid(0, busy)), shown(c.untilBusy));
        EXPECT_EQ(shown(f.linesStartingWith("log ")), shown({c.log}));
        EXPECT_EQ(f.deskFile(c.written), kProg);
        EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    }
}

// The byte count that the drop's one box gives, by a pattern that captures
// it; -1 (and a failure) for any other box, or more than one.
qint64 receivedInTheOnlyBox(const Downloading& f, const char* pattern)
{
    const QStringList boxes = f.linesStartingWith("box ");
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromUtf8(pattern)).match(boxes.value(0));
    EXPECT_TRUE(boxes.size() == 1 && m.hasMatch()) << shown(boxes);
    return boxes.size() == 1 && m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// --- Anything at the name ---

TEST(Download, AnythingAtTheNameIsAskedAboutThoughTheFolderIndexLeavesItOut)
{
    const QByteArray profile = "device profile";
    const struct {
        const char* name;
        QString item;           // the dropped row
        QString deskName;       // what stands in the folder at the name
        std::function<void(Downloading&)> arrange;  // after the panes were listed
        bool yes;
        QString copy;           // the copy name the bytes go to after No
    } cases[] = {
        // The listing leaves out names with a leading ".".
        {".profile, No", ".profile", ".profile", {}, false, ".COP"},
        {".profile, Yes", ".profile", ".profile", {}, true, {}},
        // Another program made the file after the pane was listed.
        {"made after the listing", kItem, "PROG.BAS",
         [](Downloading& f) { f.makeDeskFile("PROG.BAS", "old PROG.BAS"); }, false, "PROG.COP"},
        {"hidden by the filter", kItem, "PROG.BAS",
         [](Downloading& f) {
             f.makeDeskFile("PROG.BAS", "old PROG.BAS");
             Module1::pane(PaneId::Ziel).extention = QStringLiteral(".txt");
             f.w->DoAktS1_S2_X();
         },
         false, "PROG.COP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloading f;
        f.sim.model().drive(S1).addFile(".PROFILE", profile).nameField = ".profile";
        if (c.deskName.startsWith('.'))
            f.makeDeskFile(c.deskName, "old " + c.deskName.toLatin1());
        f.connectAndShow();
        if (c.arrange)
            c.arrange(f);
        f.env.dialogs.answerYesNo(c.yes);

        f.drop({c.item});

        const QByteArray fetched = c.item == kItem ? kProg : profile;
        EXPECT_EQ(shown(f.linesStartingWith("ask ")), shown({"ask File quite available. Overwrite ?"}));
        EXPECT_EQ(f.deskFile(c.deskName), c.yes ? fetched : "old " + c.deskName.toLatin1());
        if (!c.yes) {
            EXPECT_EQ(f.deskFile(c.copy), fetched);
        }
        EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    }
}

TEST(Download, ALinkAtTheNameIsAskedAboutAndReplacedNeverWrittenThrough)
{
    QTemporaryDir elsewhere;
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Downloading f;
        // A link that leads nowhere: nothing at its end yet.
        const QString end = elsewhere.filePath(QStringLiteral("gone.bas"));
        ASSERT_TRUE(QFile::link(end, f.deskPath("PROG.BAS")));
        f.connectAndShow();
        f.env.dialogs.answerYesNo(yes);

        f.drop({kItem});

        EXPECT_EQ(shown(f.linesStartingWith("ask ")), shown({"ask File quite available. Overwrite ?"}));
        EXPECT_NE(QFileInfo(f.deskPath("PROG.BAS")).isSymLink(), yes);
        EXPECT_EQ(f.deskFile(yes ? "PROG.BAS" : "PROG.COP"), kProg);
        EXPECT_FALSE(QFileInfo::exists(end));
    }
}

TEST(Download, AnEmptyReplyNeverReplacesAFileAndWritesNone)
{
    const struct {
        const char* name;
        QStringList deskFiles;
        QList<bool> answers;
    } cases[] = {
        {"after Yes", {"PROG.BAS"}, {true}},
        {"no file there", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloading f;
        // The size answers come late: the connect reads nothing for the
        // file's size and books 0.
        f.sim.knobs().replyTo["INFO"].latencyMs = 400;
        f.connectAndShow(c.deskFiles);
        ASSERT_EQ(Module1::drive(S1).sizes.value(1), 0);
        f.sim.knobs() = {};
        f.sim.knobs().pacing = false;
        f.sim.knobs().replyTo["OUTCOPY"].silent = true;
        for (bool yes : c.answers)
            f.env.dialogs.answerYesNo(yes);

        f.drop({kItem});

        EXPECT_EQ(shown(f.linesStartingWith("box ")), shown({"box No data received for PROG.BAS ."}));
        EXPECT_EQ(shown(f.linesStartingWith("log ")),
                  shown({"log No data received for PROG.BAS .", "log Transfer of PROG.BAS failed ."}));
        EXPECT_EQ(shown(f.deskNames()), shown(c.deskFiles));
        for (const QString& name : c.deskFiles)
            EXPECT_EQ(f.deskFile(name), "old " + name.toLatin1());
        EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    }
}

// --- A garbled size ---

TEST(Download, AGarbledSizeStretchesTheFetchNoFurtherThanTheDriveHolds)
{
    const struct {
        const char* name;
        DriveCode from;
        QByteArray endAnswer;  // the drive's used memory as the device answers it
        qint64 capacity;
    } cases[] = {
        {"S1: at its maximum memory", S1, {}, 32768},
        {"X: at its maximum memory", X, {}, 65536},
        // A maximum memory as garbled as the size: the RAM drives' ceiling.
        {"S1: garbled maximum", S1, "900000\r\n", 128 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloading f(c.from);
        f.sim.knobs().sizeAnswers["PROG.BAS"] = "900000\r\n";
        if (!c.endAnswer.isEmpty())
            f.sim.knobs().sizeAnswers["END"] = c.endAnswer;
        f.connectAndShow({"PROG.BAS"});
        ASSERT_EQ(Module1::drive(c.from).sizes.value(1), 900000);
        f.env.dialogs.answerYesNo(true);
        // A device that never stops.
        f.sim.knobs().replyTo["OUTCOPY"].endless = true;
        const qint64 start = f.env.clock.elapsedMs();

        f.drop({kItem});

        const qint64 received = receivedInTheOnlyBox(f, "^box PROG.BAS incomplete : (\\d+) of 900000 Bytes \\.$");
        // The read stops at the capacity plus 64 KiB, within that many
        // bytes' line time at 9600 baud plus 2 s.
        const qint64 bound = c.capacity + 65536;
        EXPECT_GE(received, bound);
        EXPECT_LT(received, bound + 2000);
        EXPECT_LE(f.env.clock.elapsedMs() - start, bound * 10 * 1000 / 9600 + 2000 + 5000);
        EXPECT_EQ(f.deskFile("PROG.BAS"), "old PROG.BAS");
    }
}

// --- What arrives ---

TEST(Download, AllByteValuesArriveUnchanged)
{
    Downloading f(S2, byteValues(256 * 3));
    f.connectAndShow();

    f.drop({kItem});

    EXPECT_EQ(f.deskFile("PROG.BAS"), byteValues(256 * 3));
    EXPECT_EQ(shown(f.deskNames()), shown({"PROG.BAS"}));
}

TEST(Download, TheExpectedSizeIsTheEntrysWhoseNameFieldIsTheItem)
{
    // AB.BAS and CAB.BAS were uploaded since the connect, so booked
    // unpadded: CAB.BAS contains the text AB.BAS, but its size is not
    // AB.BAS's.
    Downloading f(S1, byteValues(71));
    f.sim.model().drive(S1).addFile("AB.BAS", byteValues(71));
    f.sim.model().drive(S1).addFile("CAB.BAS", byteValues(2400));
    f.connect();
    Module1::DriveIndex& index = Module1::drive(S1);
    index.count = 0;
    device::appendEntry(index, "AB.BAS", 71);
    device::appendEntry(index, "CAB.BAS", 2400);
    f.show(PaneId::Quelle, S1);
    f.showDesktop(PaneId::Ziel);

    f.drop({"AB.BAS"});

    EXPECT_EQ(Module1::AktFileGroesse, 71);
    // 71 bytes in steps of 2: the bar ends at 36 squares.
    EXPECT_EQ(shown(f.transcriptFrom("write S1:").mid(0, 6)),
              shown({"write S1:", "pause 1000", "read 71", "pause 100", "busy 36 Transfer AB.BAS ....", "read 0"}));
    EXPECT_EQ(f.deskFile("AB.BAS"), byteValues(71));
}

// PROG.BAS and prog.bas are two files: the row's own entry gives the size
// the fetch expects, and the whole file arrives.
TEST(Download, TheExpectedSizeIsTheRowsOwnOfTwoNamesThatDifferInCase)
{
    Downloading f(S1, byteValues(1000));
    f.sim.model().drive(S1).addFile("prog.bas", byteValues(3000));
    f.connectAndShow();

    f.drop({kItem});

    EXPECT_EQ(Module1::AktFileGroesse, 1000);
    EXPECT_TRUE(f.boxes().isEmpty()) << shown(f.boxes());
    EXPECT_EQ(f.deskFile("PROG.BAS"), byteValues(1000));
    EXPECT_EQ(shown(f.deskNames()), shown({"PROG.BAS"}));
}

TEST(Download, TheFinishedLineComesOnceTheFileIsInPlace)
{
    Downloading f;
    f.connectAndShow();
    std::optional<QByteArray> fileAtLogLine;
    QObject::connect(instance<Window_Log>().TextField_Log, &QPlainTextEdit::textChanged, [&] {
        if (!fileAtLogLine)
            fileAtLogLine = f.deskFile("PROG.BAS").value_or("(none)");
    });

    f.drop({kItem});

    EXPECT_EQ(fileAtLogLine, kProg);
    // The pauses around the busy window's close stay where they were.
    EXPECT_EQ(shown(f.transcriptFrom("log Transfer of  PROG.BAS is finished .")),
              shown(QStringList{"log Transfer of  PROG.BAS is finished .", "pause 200", "busy closed", "pause 200"} +
                    kTail));
}

TEST(Download, StaleBytesBeforeOutcopyAreNotPartOfTheFile)
{
    Downloading f;
    f.connectAndShow();
    f.sim.sendUnasked("LATE ANSWER\r\n");

    f.drop({kItem});

    EXPECT_EQ(shown(f.transcriptFrom("pause 300").mid(0, 3)), shown({"pause 300", "read 13", "write OUTCOPY"}));
    EXPECT_EQ(f.deskFile("PROG.BAS"), kProg);
}

// --- Short, silent and endless replies ---

TEST(Download, ASilentDeviceWritesNothingAndEndsTheDrop)
{
    const struct {
        const char* language;
        QString message;
        QString failed;
    } cases[] = {
        {"eng", "No data received for PROG.BAS .", "Transfer of PROG.BAS failed ."},
        {"ger", "Keine Daten für PROG.BAS empfangen .", "Transfer von PROG.BAS fehlgeschlagen ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Downloading f;
        f.sim.model().drive(S1).addFile("NEXT.TXT", "next file");
        Module1::Language = QString::fromLatin1(c.language);
        f.connectAndShow({"PROG.BAS"});
        f.env.dialogs.answerYesNo(true);
        f.sim.knobs().replyTo["OUTCOPY"].silent = true;

        f.drop({kItem, "NEXT    .TXT"});

        // Read on for 3 s of quiet, poll pause by poll pause.
        QStringList expected{"write S1:", "pause 1000", "read 0"};
        for (int i = 0; i < 30; ++i)
            expected << "pause 100" << "read 0";
        // Then the failure: the busy window goes, both panes are rebuilt.
        expected << "box " + c.message << "busy closed" << "log " + c.message << "log " + c.failed;
        EXPECT_EQ(shown(f.transcriptFrom("write S1:")), shown(expected));
        // The file that was there stays as it was; NEXT.TXT is not asked for.
        EXPECT_EQ(f.deskFile("PROG.BAS"), "old PROG.BAS");
        EXPECT_EQ(shown(f.deskNames()), shown({"PROG.BAS"}));
        EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S1:"}));
    }
}

TEST(Download, AnEndlessReplyIsIncompleteAndEndsTheDrop)
{
    Downloading f;
    Module1::Language = QStringLiteral("ger");
    f.connectAndShow({"PROG.BAS"});
    f.env.dialogs.answerYesNo(true);
    f.sim.knobs().replyTo["OUTCOPY"].endless = true;

    f.drop({kItem});

    // The read stops at the file's size plus 64 KiB.
    EXPECT_GE(receivedInTheOnlyBox(f, "^box PROG.BAS unvollständig : (\\d+) von 1000 Bytes \\.$"), 1000 + 65536);
    EXPECT_EQ(f.deskFile("PROG.BAS"), "old PROG.BAS");
    EXPECT_EQ(f.linesStartingWith("log ").last(), "log Transfer von PROG.BAS fehlgeschlagen .");
    EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S1:"}));
}

// The rest of a reply that did not come whole: the drop ends with the
// failure, and whatever comes late is read off the line before the next
// "OUTCOPY", however the user starts it.
TEST(Download, LateBytesOfAFetchThatDidNotComeWholeNeverHeadTheNextFile)
{
    const QByteArray a = byteValues(2000);
    const QByteArray b = "10 PRINT \"B\"";
    enum class Then { DropAgain, OpenAscii };
    const struct {
        const char* name;
        std::function<void(sim::Knobs&)> misbehave;
        QString report;
        qint64 late;  // the bytes read off the line before the next "OUTCOPY"
        Then then;
    } cases[] = {
        {"a 6 s stall mid-reply",
         [](sim::Knobs& k) {
             k.replyTo["OUTCOPY"].gapAfterBytes = 1000;
             k.replyTo["OUTCOPY"].gapMs = 6000;
         },
         "A.BAS incomplete : 1000 of 2000 Bytes .", 1000, Then::DropAgain},
        {"every reply 6.5 s late", [](sim::Knobs& k) { k.replies.latencyMs = 6500; },
         "No data received for A.BAS .", 2000, Then::DropAgain},
        {"a 6 s stall, then Open ASCII",
         [](sim::Knobs& k) {
             k.replyTo["OUTCOPY"].gapAfterBytes = 1000;
             k.replyTo["OUTCOPY"].gapMs = 6000;
         },
         "A.BAS incomplete : 1000 of 2000 Bytes .", 1000, Then::OpenAscii},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloading f(S1, "unused");
        f.sim.model().drive(S1).addFile("A.BAS", a);
        f.sim.model().drive(S1).addFile("B.BAS", b);
        f.connectAndShow();
        c.misbehave(f.sim.knobs());

        f.drop({"A       .BAS", "B       .BAS"});

        EXPECT_EQ(shown(f.linesStartingWith("box ")), shown({"box " + c.report}));
        EXPECT_EQ(shown(f.linesStartingWith("log ")),
                  shown({"log " + c.report, QStringLiteral("log Transfer of A.BAS failed .")}));
        EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "A.BAS", "S1:"}));
        EXPECT_TRUE(f.deskNames().isEmpty()) << shown(f.deskNames());

        // The device behaves again; the user asks for B.BAS.
        f.sim.knobs() = {};
        f.sim.knobs().pacing = false;
        f.sim.clearRecord();
        if (c.then == Then::DropAgain) {
            f.drop({"B       .BAS"});
            EXPECT_EQ(f.deskFile("B.BAS"), b);
            EXPECT_EQ(shown(f.linesStartingWith("log ")), shown({"log Transfer of  B.BAS is finished ."}));
        } else {
            f.pick("B       .BAS", "Open ASCII");
            ASSERT_NE(existing<WindowAscEdit>(), nullptr);
            EXPECT_EQ(existing<WindowAscEdit>()->TextAscEdit->toPlainText(), QString::fromLatin1(b));
        }
        // Read off until 3 s of quiet, then the fetch.
        const QStringList before = f.transcript.mid(0, f.transcript.indexOf("write OUTCOPY"));
        qint64 read = 0;
        for (const QString& line : before)
            read += line.startsWith("read ") ? line.mid(5).toLongLong() : 0;
        EXPECT_EQ(read, c.late);
        QStringList quiet;
        for (int i = 0; i < 30; ++i)
            quiet << "pause 100" << "read 0";
        EXPECT_EQ(shown(before.mid(before.size() - 60)), shown(quiet));
        EXPECT_EQ(f.deviceLines().mid(0, 3), (QStringList{"OUTCOPY", "B.BAS", "S1:"}));
    }
}

TEST(Download, ALineThatNeverFallsQuietGetsNoFurtherFetch)
{
    const struct {
        const char* then;  // how the user asks for the next file
        QStringList boxes;
        QStringList log;
    } cases[] = {
        {"drop", {"box NEXT.TXT\nThe serial line did not fall quiet ."}, {"log Transfer of NEXT.TXT failed ."}},
        {"Print", {"box The serial line did not fall quiet ."}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        Downloading f;
        f.sim.model().drive(S1).addFile("NEXT.TXT", "next file");
        f.connectAndShow();
        f.sim.knobs().replyTo["OUTCOPY"].endless = true;
        f.drop({kItem});
        f.sim.clearRecord();
        const qint64 start = f.env.clock.elapsedMs();

        if (c.then == std::string("drop")) {
            f.drop({"NEXT    .TXT"});
        } else {
            f.pick("NEXT    .TXT", "Print");
        }

        // Read off for 10 s without 3 s of quiet: nothing is sent.
        EXPECT_EQ(shown(f.linesStartingWith("box ")), shown(c.boxes));
        EXPECT_EQ(shown(f.linesStartingWith("log ")), shown(c.log));
        EXPECT_TRUE(f.deviceLines().isEmpty()) << shown(f.deviceLines());
        EXPECT_EQ(f.deskFile("NEXT.TXT"), std::nullopt);
        EXPECT_LT(f.env.clock.elapsedMs() - start, 12000);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

// --- Names ---

TEST(Download, ADeviceNameThatLeavesTheFolderIsRefused)
{
    const struct {
        QByteArray listingLine;  // as the device lists it
        QString item;
        QString box;
    } cases[] = {
        {"../../X.BAS", "../../X.BAS", "box File name not allowed : ../../X.BAS"},
        {"AB\x07.BAS", "AB\x07.BAS", "box File name not allowed : AB?.BAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        Downloading f;
        f.sim.model().drive(S1).extraListingLines.append(c.listingLine);
        f.connectAndShow();
        ASSERT_TRUE(f.rows(PaneId::Quelle).contains(c.item));

        f.drop({c.item});

        // The message, then the provisional row goes.
        EXPECT_EQ(shown(f.transcript), shown(QStringList{"target <--|" + c.item, c.box, "target <--"} + kTail));
        EXPECT_EQ(shown(f.deviceLines()), shown({"Neu"}));
        EXPECT_TRUE(f.deskNames().isEmpty());
        EXPECT_FALSE(QFile::exists(f.deskPath("../../X.BAS")));
    }
}

TEST(Download, AFolderOfTheNameIsRefusedBeforeAnyQuestion)
{
    const struct {
        const char* language;
        QStringList deskItems;
        QList<bool> answers;
        QStringList transcript;  // up to the tail
    } cases[] = {
        {"ger", {"PROG.BAS/"}, {}, {"box PROG.BAS ist ein Ordner ."}},
        {"eng", {"PROG.BAS", "PROG.COP/"}, {false},
         {"target <--|PROG.BAS|PROG.COP|PROG    .BAS", "ask File quite available. Overwrite ?",
          "box PROG.BAS quite available. A copy with the namePROG.COP is provided . ", "target <--|PROG.BAS|PROG.COP",
          "box PROG.COP is a folder ."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.deskItems));
        Downloading f;
        Module1::Language = QString::fromLatin1(c.language);
        f.connectAndShow(c.deskItems);
        for (bool yes : c.answers)
            f.env.dialogs.answerYesNo(yes);

        f.drop({kItem});

        EXPECT_EQ(shown(f.transcript), shown(c.transcript + kTail));
        EXPECT_EQ(shown(f.deviceLines()), shown({"Neu"}));
        for (const QString& item : c.deskItems)
            EXPECT_EQ(QFileInfo(f.deskPath(item.endsWith('/') ? item.chopped(1) : item)).isDir(), item.endsWith('/'))
                << item.toStdString();
    }
}

TEST(Download, ACopyNameFileIsReplacedOnlyAfterYes)
{
    const struct {
        const char* language;
        bool replace;
        QStringList questions;
        QByteArray copyAfter;
        QStringList lines;
    } cases[] = {
        {"eng", true, {"ask File quite available. Overwrite ?", "ask PROG.COP already exists. Overwriting ?"}, kProg,
         {"OUTCOPY", "PROG.BAS", "S1:", "Neu"}},
        {"ger", false, {"ask Datei schon vorhanden. Überschreiben ?", "ask PROG.COP schon vorhanden. Überschreiben ?"},
         "old PROG.COP", {"Neu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replace ? "Yes" : "No");
        Downloading f;
        Module1::Language = QString::fromLatin1(c.language);
        f.connectAndShow({"PROG.BAS", "PROG.COP"});
        f.env.dialogs.answerYesNo(false);
        f.env.dialogs.answerYesNo(c.replace);

        f.drop({kItem});

        EXPECT_EQ(shown(f.linesStartingWith("ask ")), shown(c.questions));
        EXPECT_EQ(shown(f.deviceLines()), shown(c.lines));
        EXPECT_EQ(f.deskFile("PROG.COP"), c.copyAfter);
        EXPECT_EQ(f.deskFile("PROG.BAS"), "old PROG.BAS");
    }
}

TEST(Download, AFailedWriteTakesTheFailurePathWithoutTheFinishedLine)
{
    Downloading f;
    f.connectAndShow();
    // The folder goes away after the pane listed it.
    ASSERT_TRUE(QDir(f.desk.path()).removeRecursively());

    f.drop({kItem});

    const QStringList end = f.transcriptFrom("busy 25 Transfer PROG    .BAS ....");
    ASSERT_GE(end.size(), 3);
    EXPECT_EQ(end.at(1), "read 0");
    EXPECT_TRUE(end.at(2).startsWith("box PROG.BAS\n")) << shown(end);
    // Then the panes are rebuilt (the folder is gone: an empty list) and the
    // busy window closed; nothing follows, no "Neu".
    EXPECT_EQ(shown(end.mid(3)), shown({"target ", "busy closed", "log Transfer of PROG.BAS failed ."}));
    EXPECT_TRUE(f.linesStartingWith("log Transfer of  ").isEmpty());
    EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S1:"}));
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

// --- The real window ---

TEST(Download, ARealDragOfTwoRowsWritesBothFiles)
{
    Downloading f;
    f.sim.model().drive(S1).addFile("TEXT.TXT", "some text\r\n");
    f.connectAndShow();
    PaneList& from = f.w->pane(PaneId::Quelle).list;
    ASSERT_EQ(shown(testing_support::rowsOf(from)), shown({"<--", "PROG    .BAS", "TEXT    .TXT"}));

    // Click the first row, Ctrl-click the second, drag them off.
    QWidget* start = from.viewport();
    const QPoint first = from.visualItemRect(from.item(1)).center();
    const QPoint second = from.visualItemRect(from.item(2)).center();
    QTest::mouseClick(start, Qt::LeftButton, {}, first);
    QTest::mouseClick(start, Qt::LeftButton, Qt::ControlModifier, second);
    ASSERT_NO_FATAL_FAILURE(f.dragToTarget(second));

    EXPECT_EQ(shown(f.deviceLines()),
              shown({"OUTCOPY", "PROG.BAS", "S1:", "OUTCOPY", "TEXT.TXT", "S1:", "Neu"}));
    EXPECT_EQ(f.deskFile("PROG.BAS"), kProg);
    EXPECT_EQ(f.deskFile("TEXT.TXT"), "some text\r\n");
    EXPECT_EQ(shown(testing_support::rowsOf(f.w->pane(PaneId::Ziel).list)), shown({"<--", "PROG.BAS", "TEXT.TXT"}));
}

}  // namespace
}  // namespace device_drop_testing
