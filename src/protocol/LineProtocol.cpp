#include "protocol/LineProtocol.h"

#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <algorithm>
#include <limits>

namespace device {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Time that has passed since a start: what the clock says, and at least the
// pauses made meanwhile (a clock whose pauses are shortened still counts
// them in full).
class Stopwatch {
public:
    Stopwatch() : start_(platform::clock().now().toMSecsSinceEpoch()) {}

    void pause(qint64 ms)
    {
        platform::clock().pause(ms);
        if (ms > 0)
            paused_ += ms;
    }

    qint64 elapsedMs() const
    {
        const qint64 onClock = platform::clock().now().toMSecsSinceEpoch() - start_;
        return std::max(onClock, paused_);
    }

private:
    qint64 start_;
    qint64 paused_ = 0;
};

// The one collection loop behind readUntilQuiet and the token wait. It ends
// at a quiet read (complete), or without a further read once the reply holds
// `limit` characters or the deadline has passed (incomplete).
Reply collect(Module1::TestSerial1& port, qint64 pollPauseMs, const ChunkHook& onChunk, qsizetype limit,
              Stopwatch& watch, qint64 deadlineMs)
{
    Reply reply;
    for (;;) {
        const QString chunk = port.ReadAll();
        if (chunk.isEmpty())
            return reply;
        reply.text += chunk;
        watch.pause(pollPauseMs);
        if (onChunk)
            onChunk(chunk);
        if (reply.text.size() >= limit || watch.elapsedMs() >= deadlineMs) {
            reply.complete = false;
            return reply;
        }
    }
}

}  // namespace

bool sendLine(Module1::TestSerial1& port, const QString& text)
{
    return port.Write(text + kLineEnd);
}

bool sendLines(Module1::TestSerial1& port, const QList<ProtocolLine>& lines)
{
    for (const ProtocolLine& line : lines) {
        if (!sendLine(port, line.text))
            return false;
        platform::pause(line.pauseAfterMs);
    }
    return true;
}

bool sendRaw(Module1::TestSerial1& port, const QString& payload)
{
    return port.Write(payload);
}

qsizetype fileFetchBound(qint64 expectedSize)
{
    const qint64 slack = qint64(64) << 10;
    const qint64 size = std::clamp<qint64>(expectedSize, 0, kQuietReadLimit);
    return static_cast<qsizetype>(std::min<qint64>(size + slack, kQuietReadLimit));
}

qint64 lineTimeMs(const Module1::TestSerial1& port, qsizetype bytes)
{
    // One and a half stop bits count as two.
    const qint64 stopBits = port.stop() == 0 ? 1 : 2;
    const qint64 bitsPerByte = 1 + std::clamp<qint64>(port.bits(), 5, 8) + (port.parity() != 0 ? 1 : 0) + stopBits;
    // The slowest rate a line runs at, so that an odd setting cannot stretch
    // the bound without end.
    const qint64 baud = std::max<qint64>(port.baud(), 50);
    return (qint64(bytes) * bitsPerByte * 1000 + baud - 1) / baud;
}

Reply readUntilQuiet(Module1::TestSerial1& port, qint64 pollPauseMs, qsizetype bound, const ChunkHook& onChunk)
{
    bound = std::clamp<qsizetype>(bound, 1, kQuietReadLimit);
    Stopwatch watch;
    return collect(port, pollPauseMs, onChunk, bound, watch, lineTimeMs(port, bound) + kReplySlackMs);
}

QString singleRead(Module1::TestSerial1& port)
{
    return port.ReadAll();
}

QString discardWaitingInput(Module1::TestSerial1& port)
{
    return port.ReadAll();
}

void markLineUnsettled()
{
    Module1::globals().lineUnsettled = true;
}

bool settleLine(Module1::TestSerial1& port, WaitingInput waiting)
{
    bool& unsettled = Module1::globals().lineUnsettled;
    if (!unsettled) {
        if (waiting == WaitingInput::Dropped)
            discardWaitingInput(port);
        return true;
    }
    Stopwatch watch;
    qint64 lastByteMs = 0;
    for (;;) {
        if (!port.ReadAll().isEmpty())
            lastByteMs = watch.elapsedMs();
        else if (watch.elapsedMs() - lastByteMs >= kSettleQuietMs) {
            unsettled = false;
            return true;
        }
        if (watch.elapsedMs() >= kSettleBoundMs)
            return false;
        watch.pause(kSettlePollMs);
    }
}

CommandSent beginExchange(Module1::TestSerial1& port, qint64 pauseBeforeMs, WaitingInput waiting,
                          const QList<ProtocolLine>& lines)
{
    platform::pause(pauseBeforeMs);
    if (!settleLine(port, waiting))
        return CommandSent::LineNotQuiet;
    return sendLines(port, lines) ? CommandSent::Sent : CommandSent::NotSent;
}

QString unsettledLineReason()
{
    return Module1::inLanguage(QStringLiteral("Die serielle Leitung kam nicht zur Ruhe ."),
                               QStringLiteral("The serial line did not fall quiet ."));
}

bool waitForToken(Module1::TestSerial1& port, const QString& token, const TokenWait& wait)
{
    Stopwatch watch;
    // Enough of the earlier passes to complete a token that a gap cut.
    const qsizetype carry = std::max<qsizetype>(token.size() - 1, 0);
    const qint64 idlePause = std::max<qint64>(wait.idlePauseMs, 1);
    QString tail;
    for (;;) {
        const QString pass = collect(port, wait.pollPauseMs, {}, kQuietReadLimit, watch, wait.boundMs).text;
        if (wait.afterPass)
            wait.afterPass();
        const QString searched = tail + pass;
        if (searched.contains(token, Qt::CaseInsensitive))
            return true;
        tail = searched.right(carry);
        if (watch.elapsedMs() >= wait.boundMs)
            return false;
        if (pass.isEmpty())
            watch.pause(idlePause);
    }
}

}  // namespace device
