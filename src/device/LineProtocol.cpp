#include "device/LineProtocol.h"

#include "platform/Services.h"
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

// The one collection loop behind readUntilQuiet and the token wait. With a
// deadline, it also ends (without a further read) once the deadline has
// passed.
QString collect(Module1::TestSerial1& port, qint64 pollPauseMs, const PieceHook& onPiece, qsizetype limit,
                Stopwatch& watch, qint64 deadlineMs)
{
    QString reply;
    for (;;) {
        const QString piece = port.ReadAll();
        if (piece.isEmpty())
            break;
        reply += piece;
        watch.pause(pollPauseMs);
        if (onPiece)
            onPiece(piece);
        if (reply.size() >= limit || watch.elapsedMs() >= deadlineMs)
            break;
    }
    return reply;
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
        platform::clock().pause(line.pauseAfterMs);
    }
    return true;
}

bool sendRaw(Module1::TestSerial1& port, const QString& payload)
{
    return port.Write(payload);
}

QString readUntilQuiet(Module1::TestSerial1& port, qint64 pollPauseMs, const PieceHook& onPiece, qsizetype limit)
{
    Stopwatch watch;
    return collect(port, pollPauseMs, onPiece, limit, watch, std::numeric_limits<qint64>::max());
}

QString singleRead(Module1::TestSerial1& port)
{
    return port.ReadAll();
}

QString discardWaitingInput(Module1::TestSerial1& port)
{
    return port.ReadAll();
}

void showOpenFailure(qint64 errorCode)
{
    const QString code = QString::number(errorCode);
    if (Module1::isGerman())
        platform::dialogs().message(QStringLiteral("Konnte Device nicht öffnen. Fehler ") + code);
    if (Module1::isEnglish())
        platform::dialogs().message(QStringLiteral("Could not open serial port. Error ") + code);
}

bool openWithReport(Module1::TestSerial1& port)
{
    if (port.Open())
        return true;
    showOpenFailure(port.LastErrorCode());
    return false;
}

bool waitForToken(Module1::TestSerial1& port, const QString& token, const TokenWait& wait)
{
    Stopwatch watch;
    // Enough of the earlier passes to complete a token that a gap cut.
    const qsizetype carry = std::max<qsizetype>(token.size() - 1, 0);
    const qint64 idlePause = std::max<qint64>(wait.idlePauseMs, 1);
    QString tail;
    for (;;) {
        const QString pass = collect(port, wait.pollPauseMs, {}, kQuietReadLimit, watch, wait.boundMs);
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
