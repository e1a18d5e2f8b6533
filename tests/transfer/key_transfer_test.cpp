// Downloads and device copies by arrow key, for both keys: the fetch's
// timing, the floppy's box before the file, the paths of the "Win" edition,
// copies that earlier items of the batch listed, the no-room boxes in
// German, and the fetches that fail.

#include "KeyPressBench.h"

#include "main_window/LogLine.h"
#include "sim/DeviceModel.h"
#include "support/Files.h"
#include "transfer/EntryProfile.h"
#include "transfer/TransferSteps.h"

namespace entry_point_testing {
namespace {

using testing_support::byteValues;

constexpr Key kKeys[] = {Key::Right, Key::Left};

// The origin pane on the drive, the destination on its desktop folder or on
// a drive; the device set up beforehand.
void connectAndShow(RoleDrop& f, DriveCode from, std::optional<DriveCode> to)
{
    f.sim.model().setFloppyAttached(true);
    ASSERT_NO_FATAL_FAILURE(f.connect());
    f.show(f.origin, from);
    f.show(f.destination, to);
}

// The reads and pauses from the drive line on.
QStringList fetchFrom(const QStringList& transcript, const QString& driveLine)
{
    QStringList t;
    for (const QString& line : transcript.mid(transcript.indexOf("write " + driveLine))) {
        if (line.startsWith("write ") || line.startsWith("pause ") || line.startsWith("read "))
            t << line;
    }
    return t;
}

// The key's poll pause of 1500 ms takes a reply that begins 1200 ms after the
// drive line, and one that stops for 1200 ms, whole; the drop's 100 ms from
// S2: would cut the second. The entry's size serves the fetch alone: the
// progress input AktFileGroesse keeps its value.
TEST(KeyDownload, ALateOrPausingReplyComesWhole)
{
    const QByteArray bytes = byteValues(1000);
    const auto shape = [](qint64 latency, qsizetype gapAfter = -1, qint64 gap = 0) {
        sim::ReplyShape s;
        s.latencyMs = latency;
        s.gapAfterBytes = gapAfter;
        s.gapMs = gap;
        return s;
    };
    const struct {
        const char* name;
        sim::ReplyShape shape;
        QStringList fetch;
    } cases[] = {
        {"starting after 1200 ms", shape(1200),
         {"write S2:", "pause 1500", "read 1000", "pause 1500", "read 0", "pause 300", "write Neu"}},
        {"with a gap of 1200 ms", shape(1000, 400, 1200),
         {"write S2:", "pause 1500", "read 400", "pause 1500", "read 600", "pause 1500", "read 0", "pause 300",
          "write Neu"}},
    };
    for (Key key : kKeys) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(key)) + ", " + c.name);
            RoleDrop f(rolesOf(key));
            f.sim.model().drive(S2).addFile("PROG.BAS", bytes);
            ASSERT_NO_FATAL_FAILURE(connectAndShow(f, S2, {}));
            f.sim.knobs().replyTo["OUTCOPY"] = c.shape;
            Module1::AktFileGroesse = 7;

            pressCopyKey(f, {kItem});

            EXPECT_EQ(Module1::AktFileGroesse, 7);
            EXPECT_EQ(shown(fetchFrom(f.transcript, "S2:")), shown(c.fetch));
            EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S2:", "Neu"}));
            EXPECT_EQ(f.file(f.destination, "PROG.BAS"), bytes);
            EXPECT_TRUE(f.boxes().isEmpty());
        }
    }
}

// In English too the box is German; the file is in place before it shows,
// and the log line, with the time the reply ended, comes once the user
// pressed OK.
TEST(KeyDownload, FromTheFloppyTheFileIsInPlaceBeforeTheGermanBoxAndTheLogLineAfterIt)
{
    const QByteArray bytes = byteValues(1200);
    for (Key key : kKeys) {
        SCOPED_TRACE(nameOf(key));
        RoleDrop f(rolesOf(key));
        f.sim.model().drive(X).addFile("PROG.BAS", bytes);
        ASSERT_NO_FATAL_FAILURE(connectAndShow(f, X, {}));
        QString stampAtBox;
        std::optional<QByteArray> fileAtBox;
        QString logAtBox;
        f.onNote = [&](const QString& note) {
            if (!note.startsWith("box "))
                return;
            stampAtBox = timeStampOf(f.env.clock.now().time());
            fileAtBox = f.file(f.destination, "PROG.BAS");
            logAtBox = logText();
            f.env.clock.advance(5000);  // the user waits for the motor
        };
        const QString logBefore = logText();

        pressCopyKey(f, {kItem});

        EXPECT_EQ(f.boxes(), QStringList{germanFloppyBox("PROG.BAS")});
        EXPECT_EQ(fileAtBox, bytes);
        EXPECT_EQ(logAtBox, logBefore);
        EXPECT_EQ(f.file(f.destination, "PROG.BAS"), bytes);
        EXPECT_EQ(logText(), logBefore + stampAtBox + "Transfer of  PROG.BAS is finished .\n");
        EXPECT_NE(stampAtBox, timeStampOf(f.env.clock.now().time()));
    }
}

// A file from the floppy whose write fails is never called transferred, by
// a drop on either pane or by either key: the failure box and line, no
// floppy-motor box, no finished line.
TEST(KeyDownload, FromTheFloppyAWriteThatFailsIsNeverCalledTransferred)
{
    const struct {
        const char* name;
        Drop roles;
        bool byKey;
    } cases[] = {
        {"drop on the target pane", Drop::OnTarget, false},
        {"drop on the source pane", Drop::OnSource, false},
        {"right arrow", Drop::OnTarget, true},
        {"left arrow", Drop::OnSource, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoleDrop f(c.roles);
        f.sim.model().drive(X).addFile("PROG.BAS", byteValues(100));
        ASSERT_NO_FATAL_FAILURE(connectAndShow(f, X, {}));
        // The folder goes away after the pane listed it.
        ASSERT_TRUE(f.folder(f.destination).remove());

        if (c.byKey)
            pressCopyKey(f, {kItem});
        else
            f.drop({kItem});

        ASSERT_EQ(f.boxes().size(), 1) << shown(f.boxes());
        EXPECT_TRUE(f.boxes().first().startsWith("PROG.BAS\n")) << shown(f.boxes());
        EXPECT_EQ(f.linesStartingWith("log ").last(), QStringLiteral("log Transfer of PROG.BAS failed ."));
        EXPECT_TRUE(f.linesStartingWith("log Transfer of  ").isEmpty());
    }
}

// In the "Win" edition a download by key from S2: joins with "/", from S1:
// and X: with "\", as the drop does from every drive.
TEST(KeyDownloadPaths, OnlyFromS2TheKeysJoinWithSlashInTheWinEdition)
{
    testing_support::TestEnvironment env;
    const struct {
        const char* edition;
        const transfer::EntryProfile* profile;
        DriveCode from;
        const char* joined;
    } cases[] = {
        {"Win", &transfer::kKeyToTarget, S2, "C:\\Users\\a/b.txt"},
        {"Win", &transfer::kKeyToSource, S2, "C:\\Users\\a/b.txt"},
        {"Win", &transfer::kKeyToTarget, S1, "C:\\Users\\a\\b.txt"},
        {"Win", &transfer::kKeyToSource, X, "C:\\Users\\a\\b.txt"},
        {"Win", &transfer::kDropOnTarget, S2, "C:\\Users\\a\\b.txt"},
        {"Mac", &transfer::kKeyToSource, X, "C:\\Users\\a/b.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + device::driveLine(c.from).toStdString() + " " + c.joined);
        Module1::OSystem = QString::fromLatin1(c.edition);
        EXPECT_EQ(transfer::downloadPath(*c.profile, c.from, "C:\\Users\\a", "b.txt"), c.joined);
    }
}

// PROG.TXT and then PROG.BAS, whose names the destination lists, both take
// the copy row PROG    .COP: the second finds the first's row, which stays
// until the end. The right arrow passes it over and copies NOTE.TXT too; the
// left arrow's batch ends there, with neither rebuild nor "Neu".
TEST(KeyDeviceCopy, ACopyAnEarlierItemListedIsPassedOverByTheRightKeyAndEndsTheLeftKeysBatch)
{
    const QString n = QStringLiteral("\n");
    const QString exists = "A copy  PROG.COP quite exists." + n + " A copy is not provided";
    const auto named = [](const char* name) {
        return QString::fromLatin1(name) + " quite available. A copy with the namePROG.COP is provided . ";
    };
    const QString unnamed = QStringLiteral("File quite available. A copy with the namePROG.COP is provided . ");
    const QStringList items{"NOTE    .TXT", "PROG    .BAS", "PROG    .TXT"};
    const struct {
        const char* name;
        Key key;
        DriveCode to;
        QStringList boxes;
        QStringList sent;
        QStringList destAtSecondBox;  // the destination's rows while PROG.BAS's copy message shows
        QStringList originAtSecondBox;
        QList<testing_support::DriveEntry> added;  // to the destination drive
    } cases[] = {
        {"within S2:", Key::Right, S2,
         {named("PROG.TXT"), named("PROG.BAS"), exists,
          "NOTE.TXT quite available. A copy with the nameNOTE.COP is provided . "},
         {"INCOPY", "PROG.TXT", "S2:", "PROG.COP", "S2:", "INCOPY", "NOTE.TXT", "S2:", "NOTE.COP", "S2:", "Neu"},
         {"<--", "NOTE    .TXT", "PROG    .BAS", "PROG    .TXT", "PROG    .COP"},
         {"NOTE    .TXT", "PROG    .BAS", "PROG    .TXT", "PROG    .COP"},
         {{"PROG    .COP", 512}, {"NOTE    .COP", 512}}},
        {"within S2:", Key::Left, S2,
         {unnamed, unnamed, exists},
         {"INCOPY", "PROG.TXT", "S2:", "PROG.COP", "S2:"},
         {"<--", "NOTE    .TXT", "PROG    .BAS", "PROG    .TXT", "PROG    .COP"},
         {"NOTE    .TXT", "PROG    .BAS", "PROG    .TXT", "PROG    .COP"},
         {{"PROG    .COP", 512}}},
        {"S2: to S1:", Key::Right, S1,
         {named("PROG.TXT"), named("PROG.BAS"), exists},
         {"INCOPY", "PROG.TXT", "S2:", "PROG.COP", "S1:", "INCOPY", "NOTE.TXT", "S2:", "NOTE.TXT", "S1:", "Neu"},
         {"<--", "PROG    .BAS", "PROG    .TXT", "PROG    .COP", "PROG    .BAS"},
         {"<--", "NOTE    .TXT", "PROG    .BAS", "PROG    .TXT"},
         {{"PROG    .COP", 512}, {"NOTE.TXT", 512}}},
        {"S2: to S1:", Key::Left, S1,
         {named("PROG.TXT"), named("PROG.BAS"), exists},
         {"INCOPY", "PROG.TXT", "S2:", "PROG.COP", "S1:"},
         {"<--", "PROG    .BAS", "PROG    .TXT", "PROG    .COP", "PROG    .BAS"},
         {"<--", "NOTE    .TXT", "PROG    .BAS", "PROG    .TXT"},
         {{"PROG    .COP", 512}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + nameOf(c.key));
        RoleDrop f(rolesOf(c.key));
        for (const char* name : {"NOTE.TXT", "PROG.BAS", "PROG.TXT"})
            f.sim.model().drive(S2).addFile(name, "file");
        if (c.to != S2) {
            f.sim.model().drive(c.to).addFile("PROG.BAS", "other");
            f.sim.model().drive(c.to).addFile("PROG.TXT", "other");
        }
        ASSERT_NO_FATAL_FAILURE(connectAndShow(f, S2, c.to));
        ASSERT_EQ(shown(f.rows(f.origin)), shown(QStringList{"<--"} + items));
        const QList<testing_support::DriveEntry> before = testing_support::entriesOf(c.to);
        QList<QStringList> atBoxes;
        f.onNote = [&](const QString& note) {
            if (note.startsWith("box "))
                atBoxes << QStringList{f.rows(f.destination).join('|'), f.rows(f.origin).join('|')};
        };

        pressCopyKey(f, items);

        EXPECT_EQ(shown(f.boxes()), shown(c.boxes));
        EXPECT_EQ(shown(f.deviceLines()), shown(c.sent));
        // The end's rebuild sorts the index.
        const QList<testing_support::DriveEntry> after = testing_support::entriesOf(c.to);
        EXPECT_EQ(after.size(), before.size() + c.added.size());
        for (const testing_support::DriveEntry& e : before + c.added)
            EXPECT_TRUE(after.contains(e)) << e.text.toStdString();
        ASSERT_GE(atBoxes.size(), 2);
        EXPECT_EQ(atBoxes[1][0], c.destAtSecondBox.join('|'));
        EXPECT_EQ(atBoxes[1][1], c.originAtSecondBox.join('|'));
        if (c.key == Key::Left) {
            // No rebuild: the lists stand as the batch left them.
            QStringList dest = c.destAtSecondBox;
            if (c.to != S2)
                dest.removeLast();  // the provisional row goes with the refusal
            EXPECT_EQ(shown(f.rows(f.destination)), shown(dest));
            EXPECT_EQ(shown(f.rows(f.origin)), shown(c.originAtSecondBox));
        } else {
            EXPECT_EQ(f.rows(f.destination).first(), "<--");
            EXPECT_EQ(f.rows(f.origin).first(), "<--");
        }
    }
}

// Within one drive the box names the copy name, between two the item; no
// blank before "kann". Nothing is sent, and the batch goes on to "Neu".
TEST(KeyDeviceCopy, NoRoomInGerman)
{
    const struct {
        DriveCode from;
        DriveCode to;
        QString box;
    } cases[] = {
        {S2, S2, "S2: Voll .\nPROG.COPkann nicht gespeichert werden."},
        {S2, S1, "S1: Voll .\nPROG    .BASkann nicht gespeichert werden."},
    };
    for (Key key : kKeys) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(key)) + " to " + device::driveLine(c.to).toStdString());
            RoleDrop f(rolesOf(key));
            Module1::Language = QStringLiteral("ger");
            f.sim.model().drive(c.from).addFile("PROG.BAS", byteValues(1000));
            ASSERT_NO_FATAL_FAILURE(connectAndShow(f, c.from, c.to));
            Module1::drive(c.to).mem = 999;

            pressCopyKey(f, {kItem});

            EXPECT_EQ(f.boxes().last(), c.box);
            EXPECT_EQ(shown(f.deviceLines()), shown({"Neu"}));
        }
    }
}

// A silent device after Yes: the desktop file stays as it was, the fetch's
// box and failure line come, and the batch ends without "Neu".
TEST(KeyDownload, ASilentDeviceAfterYesKeepsTheDesktopFile)
{
    RoleDrop f(rolesOf(Key::Right));
    f.sim.model().drive(S2).addFile("PROG.BAS", byteValues(1000));
    f.makeFile(f.destination, "PROG.BAS", "old");
    ASSERT_NO_FATAL_FAILURE(connectAndShow(f, S2, {}));
    f.sim.knobs().replyTo["OUTCOPY"].silent = true;
    f.env.dialogs.answerYesNo(true);

    pressCopyKey(f, {kItem});

    EXPECT_EQ(f.boxes(), (QStringList{"PROG.BAS quite available. Overwrite ?", "No data received for PROG.BAS ."}));
    EXPECT_EQ(shown(f.linesStartingWith("log ")),
              shown({"log No data received for PROG.BAS .", "log Transfer of PROG.BAS failed ."}));
    EXPECT_EQ(f.file(f.destination, "PROG.BAS"), "old");
    EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S2:"}));
}

// A silent floppy: no floppy-motor box and no later item; both panes are
// listed anew, which takes back the row and the folder index name the item
// added; no "Neu".
TEST(KeyDownload, ASilentFloppyEndsTheBatchAndListsBothPanesAnew)
{
    for (Key key : kKeys) {
        SCOPED_TRACE(nameOf(key));
        RoleDrop f(rolesOf(key));
        f.sim.model().drive(X).addFile("NEXT.TXT", "next");
        f.sim.model().drive(X).addFile("PROG.BAS", byteValues(1200));
        ASSERT_NO_FATAL_FAILURE(connectAndShow(f, X, {}));
        f.sim.knobs().replyTo["OUTCOPY"].silent = true;

        pressCopyKey(f, {"NEXT    .TXT", kItem});

        EXPECT_EQ(f.boxes(), QStringList{"No data received for PROG.BAS ."});
        EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "X:"}));
        EXPECT_EQ(shown(f.linesStartingWith("dest ")), shown({"dest <--|PROG.BAS", "dest <--"}));
        EXPECT_EQ(shown(f.linesStartingWith("folder ")), shown({"folder PROG.BAS", "folder "}));
        EXPECT_FALSE(f.file(f.destination, "PROG.BAS"));
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

}  // namespace
}  // namespace entry_point_testing
