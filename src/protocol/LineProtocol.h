#pragma once
// The line protocol spoken with QELM.BAS on the PC-1600: how a command line
// and a raw payload go onto the serial line, and how a reply is collected.
//
// Every device exchange of the program is made of these steps and of fixed
// pauses (platform::clock().pause). There is no framing beyond the line
// end: a protocol line is its text followed by CR LF, handed to the serial
// control in one write; a command with arguments is one such write per line,
// never one joined write. A reply is taken as received, byte for byte
// (Latin-1 text), CR and LF included.
//
// Each operation acts on the serial control it is given; none opens, binds
// or configures it.

#include "state/TestSerial1.h"

#include <QList>
#include <QString>

#include <functional>

namespace device {

// The most bytes a reply collected read-until-quiet may hold, by what the
// exchange's answer can carry. A reply that reaches its bound, or that has
// not fallen quiet within that bound's line time (plus kReplySlackMs), is a
// failed exchange: a device, or another device on the port, that never
// falls quiet cannot hold the program.
inline constexpr qsizetype kQuietReadLimit = qsizetype(1) << 20;  // no reply is ever longer
inline constexpr qsizetype kShortAnswerBound = 256;                // greeting, "QELM", "ROM", a size
inline constexpr qsizetype kStatusReplyBound = qsizetype(64) << 10;
inline constexpr qint64 kReplySlackMs = 2000;
// A file fetch: its expected size plus 64 KiB, never over kQuietReadLimit.
qsizetype fileFetchBound(qint64 expectedSize);

// How long `bytes` take on the line at the control's baud rate and framing
// (start bit, data bits, parity bit, stop bits).
qint64 lineTimeMs(const Module1::TestSerial1& port, qsizetype bytes);

// One protocol line of a command and the pause that follows it. The pause
// after one line is the pause before the next: never two.
struct ProtocolLine {
    QString text;
    qint64 pauseAfterMs = 0;
};

// Writes text + CR LF in one write. False when the write failed (the port
// is closed, or not every byte went out): the caller books nothing then.
bool sendLine(Module1::TestSerial1& port, const QString& text);

// Writes each line in its own write, each followed by its pause. Stops at
// the first line whose write failed and gives false.
bool sendLines(Module1::TestSerial1& port, const QList<ProtocolLine>& lines);

// Writes the payload exactly as it is, in one write; nothing is added.
bool sendRaw(Module1::TestSerial1& port, const QString& payload);

// Work a sender adds for each non-empty read of a collection (the file fetch
// advances its receive progress here). It runs after that read's poll pause.
using ChunkHook = std::function<void(const QString& chunk)>;

// A collected reply, and whether it fell quiet within its bounds.
struct Reply {
    QString text;
    bool complete = true;  // false: the reply reached its byte or time bound
};

// Read-until-quiet: reads what has arrived; an empty read ends the
// collection; after any other read it pauses pollPauseMs, runs the hook and
// reads again. The reply is the reads joined in order. The first read comes
// at once. The collection also ends, without a further read and as an
// incomplete reply, once the reply holds `bound` characters or more (the
// last read is kept whole), or once the line time of `bound` bytes plus
// kReplySlackMs has passed; what still arrives then, like anything after a
// quiet read, heads the next read.
Reply readUntilQuiet(Module1::TestSerial1& port, qint64 pollPauseMs, qsizetype bound,
                     const ChunkHook& onChunk = {});

// One read of everything received so far, possibly nothing.
QString singleRead(Module1::TestSerial1& port);

// Drops whatever input is waiting, so that a late answer to an earlier
// command cannot head the reply of the next one. Gives what was dropped.
QString discardWaitingInput(Module1::TestSerial1& port);

// A file's reply that did not come whole, or a write the device did not
// confirm in time, leaves the line in a state nobody knows: the rest of
// that reply, or the late "COPYEND", may still be on its way and would be
// taken for the answer to the next command. Every later exchange settles
// the line first.
void markLineUnsettled();

// How an unsettled line is settled: read and dropped poll by poll until it
// has been quiet kSettleQuietMs, for at most kSettleBoundMs.
inline constexpr qint64 kSettleQuietMs = 3000;
inline constexpr qint64 kSettleBoundMs = 10000;
inline constexpr qint64 kSettlePollMs = 100;

// What becomes of input waiting on a settled line: the file fetch and the
// write drop it (only their own answer may head the reply or confirm the
// write); the other commands read nothing and leave it.
enum class WaitingInput { Dropped, Kept };

// Run right before every command that starts a device exchange. On an
// unsettled line whatever arrives is read and dropped until the line has
// fallen quiet, and the line is settled then; on a settled line only
// `waiting` applies. False when the line did not fall quiet within the
// bound: it stays unsettled and the caller sends nothing.
bool settleLine(Module1::TestSerial1& port, WaitingInput waiting = WaitingInput::Dropped);
// Why an exchange was not begun then: "Die serielle Leitung kam nicht zur
// Ruhe ." / "The serial line did not fall quiet ." (empty in another
// language).
QString unsettledLineReason();

// How the lines of a command went.
enum class CommandSent {
    Sent,
    LineNotQuiet,  // the line did not settle: nothing was sent
    NotSent,       // a line did not go out: the lines after it were not sent
};

// The start of an exchange: the pause before it, the line settled
// (settleLine with `waiting`), then the lines, each followed by its pause.
CommandSent beginExchange(Module1::TestSerial1& port, qint64 pauseBeforeMs, WaitingInput waiting,
                          const QList<ProtocolLine>& lines);

// How long and how a token wait waits.
struct TokenWait {
    qint64 pollPauseMs = 300;   // the poll pause of each pass
    qint64 boundMs = 30000;     // the wait gives up after this much time
    qint64 idlePauseMs = 100;   // pause after a pass that read nothing
    // Runs after every pass, before the pass is searched for the token
    // (the busy window's bar is redrawn there).
    std::function<void()> afterPass;
};

// Waits for a token such as "COPYEND": passes of read-until-quiet, each
// searched for the token (letter case ignored), the end of the previous
// passes included, so that a token split across two passes is found. A pass
// that read nothing is followed by a short pause; one that read something by
// the next pass at once. Gives false when the bound has passed on the clock
// without the token: the caller reports a failure then, never a success.
bool waitForToken(Module1::TestSerial1& port, const QString& token, const TokenWait& wait = {});

}  // namespace device
