// Transcript tests of the line protocol on the virtual clock: a scripted
// line makes reply bytes readable at given virtual times and records every
// write with its time; the real serial control talks to it.

#include "protocol/LineProtocol.h"

#include "main_window/DeviceBoxes.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::TestEnvironment;
using testing_support::VirtualClock;

// The same location names both the listed port and the line factory in SetUp, so binding that port
// reaches the scripted line instead of a real device.
const QString kLocation = QStringLiteral("/dev/virtual-line");

// What the scripted line holds and saw. Shared between the test and the
// line that the serial control owns.
struct LineScript {
    // The clock is held by reference, so a script must not outlive the clock it was built with.
    explicit LineScript(const VirtualClock& c) : clock(c) {}

    // One timestamped chunk: at is the virtual clock's elapsedMs() when the bytes became readable,
    // were written or were read.
    struct Timed {
        qint64 at;
        QByteArray bytes;
    };

    const VirtualClock& clock;
    QList<Timed> replies;   // readable from their time on
    QList<Timed> writes;    // what was written, when
    QList<Timed> reads;     // every read, when, and what it gave
    // Bytes every read gives on top (a device that never falls quiet).
    QByteArray endless;

    void replyAt(qint64 at, const char* bytes) { replies.append({at, QByteArray(bytes)}); }

    // Each reply whose time has come is returned once, in the order it was scripted, and then
    // removed. For replies at 0 "12", 100 "34" and 400 "56", a read at 150 gives "1234" and leaves
    // "56" for a read from 400 on.
    QByteArray take()
    {
        QByteArray out;
        for (auto it = replies.begin(); it != replies.end();) {
            // Uses <= so that a reply scripted at the current time is readable; a reply at 0 is
            // already there at the first read.
            if (it->at <= clock.elapsedMs()) {
                out += it->bytes;
                // erase returns the next element, so the loop only advances when it keeps the
                // element.
                it = replies.erase(it);
            } else {
                ++it;
            }
        }
        out += endless;
        // Empty reads are recorded as well, so readTimes() also counts the polls that found
        // nothing.
        reads.append({clock.elapsedMs(), out});
        return out;
    }

    QStringList writtenTexts() const
    {
        QStringList texts;
        for (const Timed& w : writes)
            texts << QString::fromLatin1(w.bytes);
        return texts;
    }
};

// Every setting succeeds, writes only go into the script, and bytes reach the control only through
// readAll.
class ScriptedLine : public platform::SerialLine {
public:
    explicit ScriptedLine(std::shared_ptr<LineScript> script) : script_(std::move(script)) {}
    bool setBaudRate(qint64) override { return true; }
    bool setDataBits(qint64) override { return true; }
    bool setParity(qint64) override { return true; }
    bool setStopBits(qint64) override { return true; }
    bool setFlowControl(bool, bool) override { return true; }
    bool setDtr(bool) override { return true; }
    qint64 write(const QByteArray& bytes) override
    {
        // Write times are taken from the virtual clock, so tests can compare them with the pauses
        // that come between writes.
        script_->writes.append({script_->clock.elapsedMs(), bytes});
        return bytes.size();
    }
    QByteArray readAll() override { return script_->take(); }
    qint64 bytesAvailable() override { return 0; }
    bool waitUntilSent() override { return true; }
    void clear() override {}
    void close() override {}

private:
    std::shared_ptr<LineScript> script_;
};

class LineProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.serialPorts.addPort(QStringLiteral("virtual"), kLocation);
        // The lambda captures a copy of the shared pointer, so every line that is made shares the
        // fixture's script and stays valid as long as the port holds it.
        env.serialPorts.registerLine(kLocation, [s = script] { return std::make_unique<ScriptedLine>(s); });
        // Binding and then opening must both succeed before a test runs; the tests that need a
        // closed port close it themselves.
        ASSERT_TRUE(port.bindPort(0));
        ASSERT_TRUE(port.Open());
    }

    QList<qint64> readTimes() const
    {
        QList<qint64> times;
        for (const LineScript::Timed& r : script->reads)
            times << r.at;
        return times;
    }

    TestEnvironment env;
    // Declared after env so that env.clock exists when the script takes its reference; swapping
    // the two members would bind it to an unbuilt clock.
    std::shared_ptr<LineScript> script = std::make_shared<LineScript>(env.clock);
    // Declared last and therefore destroyed first, so the line it may still hold goes before the
    // script and the clock.
    Module1::TestSerial1 port;
};

using Times = QList<qint64>;

// A bound no reply of these tests reaches.
constexpr qsizetype kAny = device::kQuietReadLimit;

// Each line's pause follows its write: writes at 0, 0+150=150 and 150+300=450, and the closing
// 1000 ms pause still runs after the last write.
TEST_F(LineProtocol, ACommandWithTwoArgumentsIsThreeWritesWithTheirPauses)
{
    ASSERT_TRUE(device::sendLines(port, {{QStringLiteral("DELETE"), 150},
                                         {QStringLiteral("MORVO.DAT"), 300},
                                         {QStringLiteral("S2:"), 1000}}));

    EXPECT_EQ(script->writtenTexts(),
              QStringList({QStringLiteral("DELETE\r\n"), QStringLiteral("MORVO.DAT\r\n"), QStringLiteral("S2:\r\n")}));
    EXPECT_EQ(script->writes.at(0).at, 0);
    EXPECT_EQ(script->writes.at(1).at, 150);
    EXPECT_EQ(script->writes.at(2).at, 450);
    EXPECT_EQ(env.clock.pauses(), Times({150, 300, 1000}));
}

TEST_F(LineProtocol, LinesAndPayloadsGoOutUnchanged)
{
    // A protocol line is its text and CR LF; a raw payload gets nothing
    // added, and every byte value goes out as it is.
    QByteArray everyByte;
    // All 256 values, including NUL, CR and LF, check that the raw payload is neither cut short
    // nor translated.
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));

    ASSERT_TRUE(device::sendLine(port, QStringLiteral("TIME123115.3000")));
    // An empty protocol line still goes out as a bare CR LF.
    ASSERT_TRUE(device::sendLine(port, QString()));
    ASSERT_TRUE(device::sendRaw(port, QString::fromLatin1(everyByte)));

    ASSERT_EQ(script->writes.size(), 3);
    EXPECT_EQ(script->writes.at(0).bytes, QByteArray("TIME123115.3000\r\n"));
    EXPECT_EQ(script->writes.at(1).bytes, QByteArray("\r\n"));
    EXPECT_EQ(script->writes.at(2).bytes, everyByte);
    EXPECT_TRUE(env.clock.pauses().isEmpty());
}

TEST_F(LineProtocol, AFailedWriteIsReportedAndEndsTheCommand)
{
    // With the control closed, every send is expected to fail before writing, and sendLines must
    // not take even its first pause.
    port.Close();

    EXPECT_FALSE(device::sendLine(port, QStringLiteral("QUIT")));
    EXPECT_FALSE(device::sendRaw(port, QStringLiteral("data")));
    EXPECT_FALSE(device::sendLines(port, {{QStringLiteral("COPY"), 100}, {QStringLiteral("A.BAS"), 200}}));
    EXPECT_TRUE(script->writes.isEmpty());
    EXPECT_TRUE(env.clock.pauses().isEmpty());
}

// Read at 0 gives "8\r\n", pause 150, read at 150 is empty, so the reply is quiet and ends there.
TEST_F(LineProtocol, AReplyAlreadyWaitingCostsTwoReadsAndOnePause)
{
    script->replyAt(0, "8\r\n");

    EXPECT_EQ(device::readUntilQuiet(port, 150, kAny).text, QStringLiteral("8\r\n"));
    EXPECT_EQ(readTimes(), Times({0, 150}));
    EXPECT_EQ(env.clock.pauses(), Times({150}));
}

TEST_F(LineProtocol, ASilentDeviceGivesAnEmptyReplyAfterOneReadAndNoPause)
{
    // An empty first read ends the reply at once, without a pause.
    EXPECT_EQ(device::readUntilQuiet(port, 500, kAny).text, QString());
    EXPECT_EQ(readTimes(), Times({0}));
    EXPECT_TRUE(env.clock.pauses().isEmpty());
}

// Reads at 0 ("12") and 150 ("34") get data; at 300 nothing has come, because "56" is due at 400,
// so the reply stops. After advancing 200 to 500 the rest is readable.
TEST_F(LineProtocol, AGapLongerThanThePollPauseCutsTheReply)
{
    script->replyAt(0, "12");
    script->replyAt(100, "34");
    script->replyAt(400, "56\r\n");

    EXPECT_EQ(device::readUntilQuiet(port, 150, kAny).text, QStringLiteral("1234"));
    EXPECT_EQ(readTimes(), Times({0, 150, 300}));

    env.clock.advance(200);
    EXPECT_EQ(device::singleRead(port), QStringLiteral("56\r\n"));
}

TEST_F(LineProtocol, RepliesKeepCRAndLFAndTwoWaitingAnswersComeAsOne)
{
    script->replyAt(0, "130\r\n");
    script->replyAt(0, " SHARP\r\n\r\n");

    // Two replies due at the same time arrive in one read, joined in the order they were scripted.
    EXPECT_EQ(device::readUntilQuiet(port, 150, kAny).text, QStringLiteral("130\r\n SHARP\r\n\r\n"));
    EXPECT_EQ(readTimes(), Times({0, 150}));
}

TEST_F(LineProtocol, TheSenderHookRunsAfterThePollPauseOfEachNonEmptyRead)
{
    script->replyAt(0, "abc");
    script->replyAt(400, "de");
    QList<qint64> hookTimes;
    QStringList chunks;

    // Read at 0 gives "abc", pause to 500, hook; read at 500 gives "de", pause to 1000, hook; read
    // at 1000 is empty and ends the reply.
    const QString reply = device::readUntilQuiet(port, 500, kAny, [&](const QString& chunk) {
        hookTimes << env.clock.elapsedMs();
        chunks << chunk;
    }).text;

    EXPECT_EQ(reply, QStringLiteral("abcde"));
    EXPECT_EQ(chunks, QStringList({QStringLiteral("abc"), QStringLiteral("de")}));
    EXPECT_EQ(hookTimes, Times({500, 1000}));
    EXPECT_EQ(readTimes(), Times({0, 500, 1000}));
}

TEST_F(LineProtocol, ASingleReadTakesWhateverHasArrived)
{
    EXPECT_EQ(device::singleRead(port), QString());
    script->replyAt(0, "1536\r\n");
    script->replyAt(0, "2048\r\n");
    // Nothing was due at the first call; the second joins both waiting replies and neither call
    // pauses.
    EXPECT_EQ(device::singleRead(port), QStringLiteral("1536\r\n2048\r\n"));
    EXPECT_TRUE(env.clock.pauses().isEmpty());
}

TEST_F(LineProtocol, AReplyEndsAtItsByteOrTimeBoundAsAFailedExchange)
{
    // Each case feeds the same bytes on every read, so only the byte bound or the time bound can
    // end it. In the time case, reads at 0, 150 … 4050 make 28 reads of 3 bytes, and the pause to
    // 4200 is the first check past 4134.
    const struct {
        const char* what;
        qint64 baud;
        QByteArray everyRead;  // a device that never falls quiet
        qint64 pollMs;
        qsizetype bound;
        qsizetype replySize;
        qint64 endsAtMs;
    } cases[] = {
        // 256 reads of 4 KiB reach 1 MiB long before its line time.
        {"the largest reply, by its bytes", 9600, QByteArray(4096, 'x'), 100, device::kQuietReadLimit,
         device::kQuietReadLimit, 25600},
        // The last read is kept whole.
        {"a short answer, by its bytes", 9600, QByteArray(100, 'x'), 150, device::kShortAnswerBound, 300, 450},
        // 256 bytes take 2134 ms at 1200 baud; with 2 s more the read ends
        // after 4134 ms, at the first check past it.
        {"a short answer, by its time", 1200, QByteArray(3, 'x'), 150, device::kShortAnswerBound, 28 * 3, 4200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock keeps running across the cases, so each case measures from its own start.
        const qint64 start = env.clock.elapsedMs();
        script->endless = c.everyRead;
        // The baud rate feeds the time bound; only the third case lowers it enough for time to win
        // over bytes.
        port.setBaud(c.baud);

        const device::Reply reply = device::readUntilQuiet(port, c.pollMs, c.bound);

        // Reaching either bound leaves complete false, even though the bytes read so far are kept.
        EXPECT_FALSE(reply.complete);
        EXPECT_EQ(reply.text.size(), c.replySize);
        EXPECT_EQ(env.clock.elapsedMs() - start, c.endsAtMs);
    }

    // A reply that falls quiet below its bound is complete.
    script->endless.clear();
    script->replyAt(0, "130\r\n");
    EXPECT_TRUE(device::readUntilQuiet(port, 150, device::kShortAnswerBound).complete);
}

// At the control's initial settings 256 bytes are expected to take 267 ms, which is 2560 bits at
// 9600 baud (266.7 ms) rounded up. At 1200 baud 7E2 it is 2816 bits, 2346.7 ms, so 2347.
TEST_F(LineProtocol, BoundsFollowTheLineSettingsAndTheExpectedSize)
{
    // 8N1: 10 bits a byte; 7E2: 11.
    EXPECT_EQ(device::lineTimeMs(port, 256), 267);
    port.setBaud(1200);
    port.setBits(7);
    port.setParity(1);
    port.setStop(2);
    EXPECT_EQ(device::lineTimeMs(port, 256), 2347);

    // The bound is the expected size plus 65536, with a size of zero or less counted as zero, and
    // it never exceeds kQuietReadLimit.
    EXPECT_EQ(device::fileFetchBound(171), 171 + 65536);
    EXPECT_EQ(device::fileFetchBound(0), 65536);
    EXPECT_EQ(device::fileFetchBound(-5), 65536);
    EXPECT_EQ(device::fileFetchBound(2000000), device::kQuietReadLimit);
}

TEST_F(LineProtocol, WaitingInputIsDiscardedButLaterInputIsKept)
{
    script->replyAt(0, "1536\r\n");
    script->replyAt(300, "file data");

    // Only the reply already due is dropped and returned; the one due at 300 stays queued for the
    // later read.
    EXPECT_EQ(device::discardWaitingInput(port), QStringLiteral("1536\r\n"));
    env.clock.pause(300);
    EXPECT_EQ(device::readUntilQuiet(port, 100, kAny).text, QStringLiteral("file data"));
}

// One open failure: the language setting, the error code the open fails with, and the boxes the
// test expects to be shown.
struct OpenFailureCase {
    const char* language;
    qint64 code;
    QStringList boxes;
};

TEST(LineProtocolOpen, AFailedOpenShowsTheReportAndTheCallerGoesOn)
{
    // Language matching ignores case ("ENG"), negative codes are shown as they are, and an unknown
    // language ("fra") shows no box.
    const OpenFailureCase cases[] = {
        {"eng", 2, {QStringLiteral("Could not open serial port. Error 2")}},
        {"ENG", 13, {QStringLiteral("Could not open serial port. Error 13")}},
        {"ger", 2, {QStringLiteral("Konnte Device nicht öffnen. Fehler 2")}},
        {"eng", -3, {QStringLiteral("Could not open serial port. Error -3")}},
        {"fra", 2, {}},
    };
    for (const OpenFailureCase& c : cases) {
        TestEnvironment env;
        // Module1::Language is global and stays set after this test.
        Module1::Language = QString::fromLatin1(c.language);
        env.serialPorts.addPort(QStringLiteral("ttyS0"), kLocation);
        env.serialPorts.failOpen(kLocation, static_cast<int>(c.code));
        QStringList operations;
        // The trace hook is static and records the operations of every control made after it is
        // set.
        Module1::TestSerial1::setTrace(
            [&](const Module1::TestSerial1&, const QString& op) { operations << op; });
        Module1::TestSerial1 port;
        ASSERT_TRUE(port.bindPort(0));

        EXPECT_FALSE(device::openWithReport(port));
        // Sending after a failed open is still expected to be attempted, as the trace's Write
        // entry shows.
        device::sendLine(port, QStringLiteral("QUIT"));

        EXPECT_EQ(env.dialogs.texts(), c.boxes) << c.language << ' ' << c.code;
        EXPECT_EQ(operations, QStringList({QStringLiteral("Bind 0"), QStringLiteral("Open"),
                                           QStringLiteral("Write QUIT\r\n")}));
    }
}

TEST_F(LineProtocol, AnOpenThatSucceedsShowsNothing)
{
    Module1::Language = QStringLiteral("eng");
    EXPECT_TRUE(device::openWithReport(port));
    port.Close();
    EXPECT_TRUE(device::openWithReport(port));
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
}

TEST_F(LineProtocol, TheTokenWaitFindsATokenSplitAcrossTwoPasses)
{
    // The second part comes in lower case, so the expected success needs the token matched across
    // two passes regardless of case.
    script->replyAt(0, "COPY");
    script->replyAt(2000, "end\r\n");
    int passes = 0;

    device::TokenWait wait;
    wait.pollPauseMs = 300;
    wait.afterPass = [&] { ++passes; };
    EXPECT_TRUE(device::waitForToken(port, QStringLiteral("COPYEND"), wait));

    EXPECT_GE(env.clock.elapsedMs(), 2000);
    // The wait must end within one poll pause plus one idle pause after the rest of the token
    // arrives at 2000.
    EXPECT_LT(env.clock.elapsedMs(), 2000 + 300 + wait.idlePauseMs);
    // Quiet passes are separated by the short pause, never run back to back.
    EXPECT_GE(passes, 3);
    EXPECT_LE(passes, 2000 / wait.idlePauseMs + 3);
}

TEST_F(LineProtocol, TheTokenWaitEndsAtOnceWhenTheTokenIsWaiting)
{
    script->replyAt(0, "COPYEND\r\n");
    int passes = 0;
    device::TokenWait wait;
    wait.afterPass = [&] { ++passes; };

    EXPECT_TRUE(device::waitForToken(port, QStringLiteral("COPYEND"), wait));
    EXPECT_EQ(passes, 1);
    // With the default settings, a token that is already waiting costs one pass and a single 300
    // ms pause.
    EXPECT_EQ(env.clock.pauses(), Times({300}));
}

TEST(LineProtocolTokenWait, GivesUpAfterItsBound)
{
    // A silent device, and one that talks on and on without the token.
    for (const QByteArray& chatter : {QByteArray(), QByteArray("x")}) {
        // Each round gets its own environment, so its clock starts at zero and the 30000 ms bound
        // is measured from there.
        TestEnvironment env;
        auto script = std::make_shared<LineScript>(env.clock);
        script->endless = chatter;
        env.serialPorts.addPort(QStringLiteral("virtual"), kLocation);
        env.serialPorts.registerLine(kLocation, [script] { return std::make_unique<ScriptedLine>(script); });
        Module1::TestSerial1 port;
        ASSERT_TRUE(port.bindPort(0));
        ASSERT_TRUE(port.Open());

        EXPECT_FALSE(device::waitForToken(port, QStringLiteral("COPYEND")));
        EXPECT_GE(env.clock.elapsedMs(), 30000);
        // The wait may overrun its bound by at most one 300 ms pass.
        EXPECT_LE(env.clock.elapsedMs(), 30000 + 300);
        EXPECT_TRUE(env.dialogs.texts().isEmpty());
    }
}

}  // namespace
