// The context file fetch ("OUTCOPY") of Print, Open ASCII and Open HEX on
// the simulated device: the lines written, the pauses around them, the
// busy window's step and bar, and how the reply is read.

#include "FetchFixture.h"

#include "file_actions/HexView.h"

namespace fetch_testing {
namespace {

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

// The row as the pane shows MORVO.DAT. The lines written to the device use the plain name
// "MORVO.DAT".
const QString kRow = QStringLiteral("MORVO   .DAT");

// 100 bytes: expected size 100, a square for every 4 bytes.
QByteArray hundredBytes()
{
    QByteArray bytes;
    // The bytes cycle through A to Z, so the text is plain ASCII for both the editor and the hex
    // view.
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>('A' + i % 26);
    return bytes;
}

// --- The nine fetches ---

enum class Action { Print, OpenAscii, OpenHex };

// One fetch per action and drive. The fields give the verb that starts the busy step, the pause
// before OUTCOPY (none for Open ASCII), the pauses after each of the three written lines, and the
// pause between reads. The verbs differ only in trailing spaces.
struct FetchRow {
    Action action;
    DriveCode drive;
    const char* verb;
    std::optional<qint64> beforeOutcopy;
    qint64 afterOutcopy;
    qint64 afterName;
    qint64 afterDriveLine;
    qint64 poll;
};

// Googletest uses PrintTo to name a failing parameter. The names array is indexed by Action's
// value, so it must keep the enum's order.
void PrintTo(const FetchRow& r, std::ostream* os)
{
    const char* names[] = {"Print", "Open ASCII", "Open HEX"};
    *os << names[static_cast<int>(r.action)] << ' ' << device::driveLine(r.drive).toStdString();
}

// X waits longest after the drive line, e.g. 5500 ms and polls of 2800 for the Open actions
// against 1000 and 200 on S1 for Open ASCII.
const FetchRow kFetchRows[] = {
    {Action::Print, X, "Transfer  ", 300, 300, 300, 3000, 2000},
    {Action::Print, S1, "Transfer  ", 300, 300, 300, 1500, 500},
    {Action::Print, S2, "Transfer  ", 300, 300, 300, 1500, 500},
    {Action::OpenAscii, X, "Transfer ", std::nullopt, 150, 150, 5500, 2800},
    {Action::OpenAscii, S1, "Transfer ", std::nullopt, 150, 150, 1000, 200},
    {Action::OpenAscii, S2, "Transfer  ", std::nullopt, 150, 150, 1000, 200},
    {Action::OpenHex, X, "Transfer  ", 300, 300, 300, 5500, 2800},
    {Action::OpenHex, S1, "Transfer  ", 300, 300, 300, 1500, 500},
    {Action::OpenHex, S2, "Transfer  ", 300, 300, 300, 1000, 200},
};

class FetchRows : public ::testing::TestWithParam<FetchRow> {};

TEST_P(FetchRows, WritesPausesStepAndBar)
{
    const FetchRow& r = GetParam();
    FetchBench b;
    const QByteArray bytes = hundredBytes();
    b.putFile(r.drive, "MORVO.DAT", bytes);
    b.connectAndShow(r.drive);

    QString fetched;
    switch (r.action) {
    case Action::Print: {
        // Print opens no editor, so its fetch is called directly with the source pane's profile
        // for the drive. whole reports that all of the expected bytes came.
        const auto f = b.fetch(kRow, file_actions::contextProfileOf(PaneId::Quelle, r.drive).printFetch);
        ASSERT_TRUE(f.has_value());
        EXPECT_TRUE(f->whole);
        fetched = f->text;
        break;
    }
    case Action::OpenAscii:
        EXPECT_TRUE(b.pick(kRow, QStringLiteral("Open ASCII")));
        ASSERT_NE(b.editor(), nullptr);
        fetched = b.editorText();
        break;
    case Action::OpenHex:
        EXPECT_TRUE(b.pick(kRow, QStringLiteral("Open HEX")));
        ASSERT_NE(b.editor(), nullptr);
        fetched = b.editorText();
        break;
    }

    // The simulated device must receive exactly the command, the file name and the drive line,
    // each ending in CR LF.
    EXPECT_EQ(b.sim.writtenTexts(), (QStringList{"OUTCOPY\r\n", "MORVO.DAT\r\n", device::driveLine(r.drive) + "\r\n"}));

    const QString step = QString::fromLatin1(r.verb) + kRow + " ....";
    // The busy window opens at step 0 and pauses 200 ms before showing the step. Only then do the
    // fetch's own pauses begin.
    QStringList expected{"busy 0 Working ....", "pause 200", busyLine(1, step)};
    if (r.beforeOutcopy)
        expected << QStringLiteral("pause %1").arg(*r.beforeOutcopy);
    // The input waiting before "OUTCOPY" is read off first.
    expected << "read 0" << "write OUTCOPY" << QStringLiteral("pause %1").arg(r.afterOutcopy) << "write MORVO.DAT"
             << QStringLiteral("pause %1").arg(r.afterName) << "write " + device::driveLine(r.drive)
             << QStringLiteral("pause %1").arg(r.afterDriveLine) << "read 100" << QStringLiteral("pause %1").arg(r.poll)
             // 100 bytes of 100 expected: 100 / 4 + 1 squares.
             << busyLine(26, step) << "read 0" << "pause 100" << "busy closed";
    // shown() turns both lists into readable output, so a mismatch prints the whole transcript.
    EXPECT_EQ(shown(b.transcript), shown(expected));

    const QString text = QString::fromLatin1(bytes);
    if (r.action == Action::OpenHex)
        EXPECT_EQ(fetched, file_actions::hexView(text).replace("\r\n", "\n"));
    else
        EXPECT_EQ(fetched, text);
    // The expected size and the bytes received both end at 100.
    EXPECT_EQ(Module1::AktFileGroesse, 100);
    EXPECT_EQ(Module1::TransferTeile, 100);
    EXPECT_TRUE(b.boxes().isEmpty()) << shown(b.boxes());
}

INSTANTIATE_TEST_SUITE_P(ActionsAndDrives, FetchRows, ::testing::ValuesIn(kFetchRows));

// --- How the reply is read ---

TEST(ContextFetch, ThreeChunksGiveThreeProgressCallsAndAreJoinedInOrder)
{
    FetchBench b;
    const QByteArray first(100, 'a'), second(100, 'b'), third(100, 'c');
    b.putFile(S2, "MORVO.DAT", first + second + third);
    b.connectAndShow(S2);
    // Open ASCII on S2: first read 1000 ms after the drive line, poll 200.
    b.replyInChunks({{0, first}, {1100, second}, {1300, third}});

    b.pick(kRow, QStringLiteral("Open ASCII"));

    const QString step = QStringLiteral("Transfer  MORVO   .DAT ....");
    // 300 bytes expected: a square for every 12.
    const QStringList expected{"write S2:",        "pause 1000", "read 100", "pause 200", busyLine(9, step),
                               "read 100",         "pause 200",  busyLine(17, step), "read 100", "pause 200",
                               busyLine(26, step), "read 0",     "pause 100",        "busy closed"};
    EXPECT_EQ(shown(b.transcriptFrom("write S2:")), shown(expected));
    EXPECT_EQ(Module1::TransferTeile, 300);
    EXPECT_EQ(b.editorText(), QString::fromLatin1(first + second + third));
    EXPECT_TRUE(b.editor()->textWhole());
}

TEST(ContextFetch, AGapBeforeTheLastBytesIsReadOnUntilTheFileIsWhole)
{
    FetchBench b;
    const QByteArray head(200, 'h'), tail("TAIL1234");
    b.putFile(S1, "MORVO.DAT", head + tail);
    b.connectAndShow(S1);
    // Open HEX on S1: first read 1500 ms after the drive line, poll 500; the
    // last bytes come after a second's gap, between two quiet reads.
    b.replyInChunks({{0, head}, {2800, tail}});

    b.pick(kRow, QStringLiteral("Open HEX"));

    const QString step = QStringLiteral("Transfer  MORVO   .DAT ....");
    // 208 bytes expected: a square for every 8.
    const QStringList expected{"write S1:", "pause 1500", "read 200",  "pause 500", busyLine(26, step),
                               "read 0",    "pause 500",  "read 0",    "pause 500", "read 8",
                               "pause 500", busyLine(27, step), "read 0", "pause 100", "busy closed"};
    EXPECT_EQ(shown(b.transcriptFrom("write S1:")), shown(expected));
    EXPECT_EQ(b.editorText(), file_actions::hexView(QString::fromLatin1(head + tail)).replace("\r\n", "\n"));
    EXPECT_TRUE(b.editor()->textWhole());
}

TEST(ContextFetch, AReplyThatStopsShortIsReadForThreeQuietSecondsAndIsNotWhole)
{
    FetchBench b;
    b.putFile(S2, "MORVO.DAT", QByteArray(300, 'm'));
    b.connectAndShow(S2);
    b.replyInChunks({{0, QByteArray(200, 'm')}});

    b.pick(kRow, QStringLiteral("Open ASCII"));

    const QString step = QStringLiteral("Transfer  MORVO   .DAT ....");
    // 200 of 300 bytes give 17 squares. After them come 16 reads of nothing with a 200 ms pause
    // before each of the last 15, and the fetch gives up after about three quiet seconds.
    QStringList expected{"read 200", "pause 200", busyLine(17, step), "read 0"};
    for (int i = 0; i < 15; ++i)
        expected << "pause 200" << "read 0";
    // The editor shows what came, once the report has been given.
    const QString report = QStringLiteral("MORVO.DAT incomplete : 200 of 300 Bytes .");
    expected << "pause 100" << "busy closed" << "box " + report << "log " + report;
    EXPECT_EQ(shown(b.transcriptFrom("read 200")), shown(expected));
    EXPECT_EQ(b.editorText(), QString(200, 'm'));
    EXPECT_FALSE(b.editor()->textWhole());

    // A text that did not come whole is not written back.
    b.startRecording();
    // Replacing is refused with a second box after the earlier report. The device saw only the
    // fetch's three lines, so nothing was sent back.
    b.editor()->PushButtonErsetzen_Action();
    b.stopRecording();
    EXPECT_EQ(shown(b.boxes()),
              shown({report, "The File MORVO.DAT was not read completely.\nOverwriting is not possibly ."}));
    EXPECT_EQ(shown(b.deviceLines()), shown({"OUTCOPY", "MORVO.DAT", "S2:"}));
}

TEST(ContextFetch, AStrayAnswerBeforeOutcopyDoesNotHeadTheFile)
{
    const struct {
        const char* caption;
        DriveCode drive;
        QStringList before;  // from the step on
    } cases[] = {
        {"Open ASCII", X, {"read 13", "write OUTCOPY"}},
        {"Open HEX", S1, {"pause 300", "read 13", "write OUTCOPY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        FetchBench b;
        b.putFile(c.drive, "MORVO.DAT", "10 PRINT");
        b.connectAndShow(c.drive);
        // These 13 bytes wait on the line before the action starts. The fetch must read them off
        // before it writes OUTCOPY, so they never reach the editor.
        b.sim.sendUnasked("LATE ANSWER\r\n");

        b.pick(kRow, QString::fromLatin1(c.caption));

        // The first three transcript lines (busy at 0, pause 200 and the step) are skipped. The
        // check starts where the two drives differ: Open HEX on S1 pauses 300 ms first.
        const QStringList from = b.transcript.mid(3, c.before.size());
        EXPECT_EQ(shown(from), shown(c.before));
        const QString text = b.editor()->TextAscEdit->toPlainText();
        EXPECT_FALSE(text.contains("LATE")) << text.toStdString();
        EXPECT_TRUE(b.editor()->textWhole());
    }
}

TEST(ContextFetch, ADeviceThatNeverFallsQuietEndsOnTheBound)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", hundredBytes());
    b.connectAndShow(S1);
    // The device keeps answering OUTCOPY with no end, so only the size bound stops the read.
    b.sim.knobs().replyTo["OUTCOPY"].endless = true;
    const qint64 start = b.env.clock.elapsedMs();

    b.pick(kRow, QStringLiteral("Open ASCII"));

    ASSERT_NE(b.editor(), nullptr);
    // The read stops at the file's size plus 64 KiB, within seconds.
    const qsizetype got = b.editorText().size();
    // The editor holds at least the file's size plus 64 KiB, and less than twice that.
    EXPECT_GE(got, 100 + 65536);
    EXPECT_LT(got, 2 * (100 + 65536));
    // The time is read from the bench's clock, which must stay under two minutes.
    EXPECT_LT(b.env.clock.elapsedMs() - start, 120000);
    EXPECT_FALSE(b.editor()->textWhole());
    // The busy window is closed exactly once, even though the read was cut off.
    EXPECT_EQ(b.linesStartingWith("busy closed").size(), 1);
}

TEST(ContextFetch, ADeviceThatDribblesAShortReplyIsCutOffWithinSeconds)
{
    FetchBench b;
    b.putFile(S2, "MORVO.DAT", QByteArray(300, 'd'));
    b.connectAndShow(S2);
    // 100 bytes, then a byte every 2.5 s: never 3 s of quiet, and all of
    // the file only after more than eight minutes.
    QList<QPair<qint64, QByteArray>> chunks{{0, QByteArray(100, 'd')}};
    // After the first 100 bytes, one byte comes every 2.5 s, up to 200 more.
    for (int k = 1; k <= 200; ++k)
        chunks.append({2500 * k, QByteArray(1, 'd')});
    b.replyInChunks(chunks);
    // At 9600 baud the 300 bytes and 64 KiB of slack take about 69 s.
    b.w->TestSerial1.setBaud(9600);
    const qint64 start = b.env.clock.elapsedMs();

    b.pick(kRow, QStringLiteral("Open ASCII"));

    ASSERT_NE(b.editor(), nullptr);
    // The read ends well before the 300th byte on the bench clock. The editor keeps what arrived,
    // more than the first 100 bytes but not the whole file.
    EXPECT_LT(b.env.clock.elapsedMs() - start, 120000);
    EXPECT_GT(b.editorText().size(), 100);
    EXPECT_LT(b.editorText().size(), 300);
    EXPECT_FALSE(b.editor()->textWhole());
}

// --- The port ---

TEST(ContextFetch, APortThatDoesNotOpenEndsTheActionWithItsMessage)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", "10 PRINT");
    b.connectAndShow(S1);
    // The port is closed first, so the action has to open it again, and that open fails.
    b.w->TestSerial1.Close();
    b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);

    // pick returns true although the action ended early. No busy window was shown, nothing was
    // written and no editor was opened.
    EXPECT_TRUE(b.pick(kRow, QStringLiteral("Open ASCII")));

    ASSERT_EQ(b.boxes().size(), 1);
    EXPECT_TRUE(b.boxes().first().startsWith("Could not open serial port. Error ")) << shown(b.boxes());
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_EQ(b.linesStartingWith("busy").size(), 0);
    EXPECT_EQ(b.editor(), nullptr);
}

TEST(ContextFetch, AFailedWriteClosesTheBusyWindowAndShowsTheSerialError)
{
    for (const char* caption : {"Open ASCII", "Open HEX"}) {
        SCOPED_TRACE(caption);
        FetchBench b;
        b.putFile(S2, "MORVO.DAT", "10 PRINT");
        b.connectAndShow(S2);
        // Every write to the line fails, so the fetch ends at its first write.
        b.line.setWritesFail(true);

        EXPECT_TRUE(b.pick(kRow, QString::fromLatin1(caption)));

        EXPECT_EQ(shown(b.boxes()), shown({"A serial port error occurred."}));
        // The busy window was opened and is closed again before or with the error box.
        EXPECT_EQ(b.transcript.filter("busy").last(), "busy closed");
        EXPECT_TRUE(b.deviceLines().isEmpty());
        // Open ASCII opens no editor; Open HEX's was made before the fetch
        // and holds no file.
        if (WindowAscEdit* e = b.editor()) {
            EXPECT_TRUE(e->TextAscEdit->toPlainText().isEmpty());
        }
    }
}

}  // namespace
}  // namespace fetch_testing
