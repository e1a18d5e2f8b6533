// The device's one writer of a file with "COPY", on the virtual line with
// the simulated device: the lines, the payload whole or in send chunks,
// where the caller's hooks fall, the booking and its undo when "COPYEND"
// never comes, and the floppy drive's size limit.

#include "protocol/DeviceWrite.h"

#include "main_window/DeviceBoxes.h"
#include "sim/FileCommands.h"
#include "sim/VirtualLineTest.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Module1::DriveCode;
using Times = QList<qint64>;

// A payload of `n` bytes, every byte value in turn.
QByteArray bytesOf(qsizetype n)
{
    // Starts zero-filled and sets byte i to i % 256, so 1300 bytes run 0 to 255 five times and
    // then 0 to 19. Since a byte's value depends on its place, comparing with the stored file
    // catches bytes lost, repeated or shifted at a chunk border.
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i % 256);
    return bytes;
}

// Each test gets the simulated device started with its file commands and the greeting read off the
// line. The clock's pauses and the device's record of host writes start empty, so the exact lists
// the tests compare hold only the exchange under test.
class DeviceWriteTest : public sim_testing::VirtualLineTest {
protected:
    DeviceWriteTest()
    {
        sim::addFileCommands(sim);
        sim.start();
        // Reads the greeting away, so it is not waiting on the line when a test's first exchange
        // begins.
        readAfter(10);  // the greeting
        env.clock.clearPauses();
        sim.clearRecord();
        // The writes and flushes of the control, among the hooks' steps; the
        // line fails from the write numbered failingWrite on.
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1&, const QString& op) {
            // Only writes and flushes become steps, and every op starting with "Write" is logged
            // as a plain "Write", so other traced ops never upset the exact step lists.
            if (op.startsWith(QLatin1String("Write"))) {
                steps << QStringLiteral("Write");
                // writesSeen counts from 1, and the line fails on the numbered write itself. With
                // failingWrite 4, the three line writes reach the device and the payload write is
                // the first to fail. With 0 no write fails, since the count is at least 1 after
                // the increment.
                if (++writesSeen == failingWrite)
                    line.setWritesFail(true);
            } else if (op == QLatin1String("Flush")) {
                steps << op;
            }
        });
    }

    // A request with pauses that tell each step apart and every hook
    // recording its step.
    device::CopyRequest request(const QByteArray& payload)
    {
        // Each pause gets its own value from 11 to 17, so the clock's list of pauses shows which
        // step each came from; 16, for example, appears only before a chunk.
        device::CopyRequest r;
        r.name = QStringLiteral("NEW.BAS");
        r.drive = DriveCode::S1;
        r.payload = QString::fromLatin1(payload);
        r.pauses = {.beforeCopy = 11,
                    .afterCopy = 12,
                    .afterName = 13,
                    .afterDriveLine = 14,
                    .singleWrite = 15,
                    .beforeChunk = 16,
                    .copyEndPoll = 17};
        // Records the value of Module1::TransferTeile when the chunks begin; the 1300-byte chunked
        // case expects 2 there.
        r.hooks.chunksBegin = [this] { steps << QStringLiteral("chunksBegin %1").arg(Module1::TransferTeile); };
        r.hooks.beforeChunk = [this] { steps << QStringLiteral("beforeChunk"); };
        r.hooks.afterChunk = [this] { steps << QStringLiteral("afterChunk"); };
        r.hooks.chunksDone = [this] { steps << QStringLiteral("chunksDone"); };
        r.hooks.afterSingleWrite = [this] { steps << QStringLiteral("afterSingleWrite"); };
        r.hooks.booked = [this] { steps << QStringLiteral("booked"); };
        // Passes are counted, not logged as steps, because how many the COPYEND wait takes depends
        // on timing; the tests ask only for at least one.
        r.hooks.afterPass = [this] { ++passes; };
        return r;
    }

    QByteArray stored(const QByteArray& name)
    {
        const sim::DeviceFile* file = sim.model().drive(DriveCode::S1).find(name);
        // "(none)" stands for a missing file, so a failure shows that plainly rather than
        // comparing against an empty payload.
        return file ? file->bytes : QByteArray("(none)");
    }

    // Holds the hooks' steps together with the traced writes and flushes, in the order they
    // happened.
    QStringList steps;
    int passes = 0;
    int writesSeen = 0;
    int failingWrite = 0;  // 0: none fails
};

TEST_F(DeviceWriteTest, ThePayloadGoesWholeOrInChunksWithTheHooksInPlace)
{
    const QStringList lines{"COPY\r\n", "NEW.BAS\r\n", "S1:\r\n"};
    const QStringList lineWrites{"Write", "Write", "Write"};
    // Each case gives the sizes of the payload writes after the three line writes. 1300 bytes in
    // chunks go as 512 + 512 + 276, the rest after two full chunks. 512 bytes fit one chunk and go
    // in one write even with inChunks set.
    const struct {
        const char* name;
        qsizetype size;
        bool inChunks;
        QList<qsizetype> payloadWrites;
        QStringList steps;  // after the three line writes
        Times pauses;       // up to the COPYEND wait
    } cases[] = {
        {"512 bytes in one write", 512, true, {512},
         {"Write", "afterSingleWrite", "booked"}, {11, 12, 13, 14, 15, 15}},
        {"1300 bytes in three chunks, the line flushed first", 1300, true, {512, 512, 276},
         {"Flush", "chunksBegin 2", "beforeChunk", "Write", "afterChunk", "beforeChunk", "Write", "afterChunk",
          "beforeChunk", "Write", "afterChunk", "chunksDone", "booked"},
         {11, 12, 13, 14, 16, 16, 16}},
        {"1300 bytes that must go whole", 1300, false, {1300},
         {"Write", "afterSingleWrite", "booked"}, {11, 12, 13, 14, 15, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is built once for all cases, so each case empties the steps, passes, pauses,
        // write record and S1's files itself; otherwise stored() and the exact lists would still
        // see the previous case.
        steps.clear();
        passes = 0;
        env.clock.clearPauses();
        sim.clearRecord();
        sim.model().drive(DriveCode::S1).files.clear();
        const QByteArray payload = bytesOf(c.size);
        device::CopyRequest r = request(payload);
        r.inChunks = c.inChunks;
        // Makes write times relative: COPY is expected after the 11 ms beforeCopy pause, and the
        // drive line after 11 + 12 + 13 = 36 ms.
        const qint64 start = env.clock.elapsedMs();

        EXPECT_EQ(device::writeFile(serial, r), device::CopyResult::Confirmed);

        const QList<sim::HostWrite> writes = sim.writes();
        ASSERT_EQ(writes.size(), 3 + c.payloadWrites.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(QString::fromLatin1(writes.at(i).bytes), lines.at(i));
        EXPECT_EQ(writes.at(0).atMs - start, 11);
        EXPECT_EQ(writes.at(2).atMs - start, 11 + 12 + 13);
        for (qsizetype i = 0; i < c.payloadWrites.size(); ++i)
            EXPECT_EQ(writes.at(3 + i).bytes.size(), c.payloadWrites.at(i)) << "payload write " << i;
        EXPECT_EQ(stored("NEW.BAS"), payload);
        EXPECT_EQ(steps, lineWrites + c.steps);
        // Only the pauses up to the COPYEND wait are compared, since the wait's polling pauses
        // follow in a number that depends on timing. In the single-write cases, 15 comes once
        // before the payload write and once after it.
        EXPECT_EQ(env.clock.pauses().mid(0, c.pauses.size()), c.pauses);
        EXPECT_GE(passes, 1) << "the COPYEND wait's passes reach the caller";
        sim.expectNoProtocolErrors();
    }
}

TEST_F(DeviceWriteTest, AnUnconfirmedWriteTakesItsBookingBackWhole)
{
    // OLD.BAS as the device listed it: 700 bytes, taking 1024 of S1:.
    const auto prepareIndex = [] {
        // Resets the global S1 index to one listed entry before each case, because every case
        // writes to the same global and a booking left from one case would shift the next.
        Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
        s1 = Module1::DriveIndex{};
        s1.entries[1] = QStringLiteral("OLD     .BAS,  12/13/26");
        // 700 reported bytes take two blocks of 512, which is 1024. That is the takenByLast
        // expected whenever OLD.BAS stays the last entry.
        s1.sizes[1] = 700;
        s1.count = 1;
        s1.status = 4096;
        s1.mem = 2560;
        s1.empty = true;  // the booked hook below clears it
        return s1;
    };
    // The 1100-byte payload books 1536, three blocks. A new file takes it from 2560, leaving 1024,
    // and becomes entry 2. A rewrite also gives back OLD.BAS's 1024: 2560 + 1024 - 1536 = 2048.
    // Without COPYEND, both go back to count 1 and 2560.
    const struct {
        const char* name;
        bool rewrite;
        bool confirmed;
        qint64 count;
        qint64 mem;
        qint64 takenByLast;
    } cases[] = {
        {"a new file, confirmed", false, true, 2, 2560 - 1536, 1536},
        {"a new file, COPYEND never comes", false, false, 1, 2560, 1024},
        {"a file written anew, confirmed", true, true, 1, 2560 + 1024 - 1536, 1536},
        {"a file written anew, COPYEND never comes", true, false, 1, 2560, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Module1::DriveIndex before = prepareIndex();
        Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
        // A silent reply to COPY means the simulated device never sends COPYEND, which gives the
        // unconfirmed cases.
        sim.knobs().replyTo["COPY"].silent = !c.confirmed;
        device::CopyRequest r = request(bytesOf(1100));
        r.name = c.rewrite ? QStringLiteral("OLD.BAS") : QStringLiteral("NEW.BAS");
        r.booking = c.rewrite ? device::rewriteBooking(s1, 1, 1536) : device::newFileBooking(s1, r.name, 1536);
        qint64 memWhileWaiting = -1;
        // The hook reads mem when it runs. 1024 for a new file and 2048 for a rewrite show the
        // booking was applied before the COPYEND wait. Its change to empty must go back with the
        // booking when no confirmation comes.
        r.hooks.booked = [&] {
            memWhileWaiting = s1.mem;
            s1.empty = false;
        };
        const qint64 start = env.clock.elapsedMs();

        const device::CopyResult result = device::writeFile(serial, r);

        EXPECT_EQ(result, c.confirmed ? device::CopyResult::Confirmed : device::CopyResult::NotConfirmed);
        EXPECT_EQ(memWhileWaiting, c.rewrite ? 2048 : 1024) << "booked before the wait";
        EXPECT_EQ(s1.count, c.count);
        EXPECT_EQ(s1.mem, c.mem);
        EXPECT_EQ(device::takenSize(s1, s1.count), c.takenByLast);
        EXPECT_EQ(s1.entries.value(1), before.entries.at(1)) << "the old entry keeps its text and place";
        EXPECT_EQ(s1.entries.value(2), c.count == 2 ? QStringLiteral("NEW.BAS") : QString());
        EXPECT_EQ(s1.empty, !c.confirmed) << "what the hook changed goes back with the booking";
        if (!c.confirmed) {
            const qint64 waited = env.clock.elapsedMs() - start;
            // An unconfirmed write waits at least the COPYEND bound.
            EXPECT_GE(waited, device::kCopyEndBoundMs);
            EXPECT_LE(waited, device::kCopyEndBoundMs + 1000) << "the bound, the lines, the payload and one pass";
        }
        sim.expectNoProtocolErrors();
    }
}

TEST_F(DeviceWriteTest, AnAnswerWaitingBeforeTheCopyDoesNotConfirmIt)
{
    Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
    s1.status = 4096;
    s1.mem = 4096;
    // A late answer of an earlier exchange reaches the host during the
    // pause before "COPY"; the device never answers this one.
    sim.sendUnasked(sim::kCopyEnd, 5);
    // The stray COPYEND is sent at 5 ms, inside the 11 ms pause before COPY, and the silent reply
    // leaves it the only COPYEND on the line. NotConfirmed, with count 0 and mem back at 4096,
    // shows it was not taken as this write's answer and the booking was undone.
    sim.knobs().replyTo["COPY"].silent = true;
    device::CopyRequest r = request(bytesOf(10));
    r.booking = device::newFileBooking(s1, r.name, 512);

    EXPECT_EQ(device::writeFile(serial, r), device::CopyResult::NotConfirmed);
    EXPECT_EQ(s1.count, 0);
    EXPECT_EQ(s1.mem, 4096);
}

TEST_F(DeviceWriteTest, AFailedWriteStopsTheExchangeAndBooksNothing)
{
    // failingWrite 1 is the COPY line; 4 is the single payload write after three lines; 5 is the
    // second chunk. Each pause list ends with the pause before the failed write, and unsettles is
    // true only where the payload had begun.
    const struct {
        const char* name;
        qsizetype size;
        int failingWrite;
        QStringList steps;
        Times pauses;
        bool unsettles;  // part of the payload may have gone out
    } cases[] = {
        {"the COPY line", 10, 1, {"Write"}, {11}, false},
        {"a payload in one write", 10, 4, {"Write", "Write", "Write", "Write"}, {11, 12, 13, 14, 15}, true},
        {"the second chunk", 1300, 5,
         {"Write", "Write", "Write", "Flush", "chunksBegin 2", "beforeChunk", "Write", "afterChunk", "beforeChunk",
          "Write"},
         {11, 12, 13, 14, 16, 16}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        env.clock.clearPauses();
        sim.clearRecord();
        // Each case starts from a working line, an opened port, a cleared lineUnsettled and a
        // write count of zero, because the previous case left the line failing.
        line.setWritesFail(false);
        ASSERT_TRUE(serial.Open());
        Module1::globals().lineUnsettled = false;
        writesSeen = 0;
        failingWrite = c.failingWrite;
        Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
        s1.status = 4096;
        s1.mem = 4096;
        device::CopyRequest r = request(bytesOf(c.size));
        r.booking = device::newFileBooking(s1, r.name, 2048);

        EXPECT_EQ(device::writeFile(serial, r), device::CopyResult::NotSent);
        // The failing write itself is not recorded, so failingWrite - 1 writes reached the device;
        // for the COPY line that is none.
        EXPECT_EQ(sim.writes().size(), c.failingWrite - 1) << "nothing reached the device from the failed write on";
        EXPECT_EQ(steps, c.steps) << "no hook after the failed write";
        EXPECT_EQ(env.clock.pauses(), c.pauses) << "no pause after the failed write, no COPYEND wait";
        EXPECT_EQ(s1.count, 0);
        EXPECT_EQ(s1.mem, 4096);
        EXPECT_EQ(Module1::globals().lineUnsettled, c.unsettles);
    }
}

// The line fails after the first chunk of NEW.BAS and comes back at once
// (the next exchange opens the port anew). The device still takes what
// comes as NEW.BAS's payload until it has been quiet 3 s, then stores it
// and answers "COPYEND". The next write must neither go into that payload
// nor be confirmed by its answer: it waits until the line has fallen quiet.
TEST_F(DeviceWriteTest, AWriteCutInItsPayloadLeavesTheLineToSettleBeforeTheNext)
{
    Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
    s1.status = 8192;
    s1.mem = 8192;
    // The three lines and the first 512-byte chunk reach the device, which then holds that chunk
    // as NEW.BAS's payload.
    failingWrite = 5;  // the second chunk
    device::CopyRequest cut = request(bytesOf(1300));
    cut.booking = device::newFileBooking(s1, cut.name, 1536);
    ASSERT_EQ(device::writeFile(serial, cut), device::CopyResult::NotSent);
    EXPECT_EQ(s1.count, 0);
    // The cut write books nothing but leaves the line marked unsettled for the next write to see.
    EXPECT_TRUE(Module1::globals().lineUnsettled);

    line.setWritesFail(false);
    failingWrite = 0;
    ASSERT_TRUE(serial.Open());
    device::CopyRequest next = request(QByteArray("10 PRINT\r\n"));
    next.name = QStringLiteral("NEXT.BAS");
    next.booking = device::newFileBooking(s1, next.name, 512);
    // Clearing the record leaves only the next write's traffic, so its first recorded text must be
    // COPY, with nothing of it sent into the cut payload.
    sim.clearRecord();

    EXPECT_EQ(device::writeFile(serial, next), device::CopyResult::Confirmed);
    EXPECT_EQ(stored("NEXT.BAS"), QByteArray("10 PRINT\r\n"));
    // NEW.BAS holds exactly the first chunk, so nothing of NEXT.BAS's exchange was taken into that
    // payload while the line settled.
    EXPECT_EQ(stored("NEW.BAS"), bytesOf(512)) << "the cut payload is all the device took as NEW.BAS";
    EXPECT_EQ(sim.writtenTexts().value(0), "COPY\r\n");
    EXPECT_EQ(s1.count, 1);
    // Only NEXT.BAS is booked, and its confirmed write leaves the line settled again.
    EXPECT_FALSE(Module1::globals().lineUnsettled);
}

TEST_F(DeviceWriteTest, OnlyTheFloppyDriveRefusesAWriteOverItsLimit)
{
    // The language picks the message text compared below.
    Module1::Language = QStringLiteral("eng");
    const struct {
        DriveCode drive;
        qint64 size;
        bool passes;
    } cases[] = {
        {DriveCode::X, 9472, true},
        {DriveCode::X, 9473, false},
        {DriveCode::S1, 40000, true},
        {DriveCode::S2, 9473, true},
    };
    // Only drive X is held to 9472 bytes: 9472 passes, and 9473 is refused with one box. S1 takes
    // 40000 and S2 takes 9473 with no box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Counting the boxes before the call keeps only the ones this case shows.
        const qsizetype boxesBefore = env.dialogs.texts().size();
        EXPECT_EQ(device::checkFloppyLimit(c.drive, QStringLiteral("big.txt"), c.size), c.passes);
        const QStringList shown = env.dialogs.texts().mid(boxesBefore);
        EXPECT_EQ(shown, c.passes ? QStringList{}
                                  : QStringList{QStringLiteral("big.txt too large for transfer.\nMaximum = 9472 Bytes.")});
    }
}

}  // namespace
