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
// or configures it, except openWithReport.

#include "state/TestSerial1.h"

#include <QList>
#include <QString>

#include <functional>

namespace device {

// A reply collected read-until-quiet stops growing here, even when the
// device never falls quiet (1 MiB).
inline constexpr qsizetype kQuietReadLimit = qsizetype(1) << 20;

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
using PieceHook = std::function<void(const QString& piece)>;

// Read-until-quiet: reads what has arrived; an empty read ends the
// collection; after any other read it pauses pollPauseMs, runs the hook and
// reads again. The reply is the reads joined in order. The first read comes
// at once. The collection also ends, without a further read, once the reply
// holds `limit` characters or more (the last read is kept whole); what still
// arrives then, like anything after a quiet read, heads the next read.
QString readUntilQuiet(Module1::TestSerial1& port, qint64 pollPauseMs, const PieceHook& onPiece = {},
                       qsizetype limit = kQuietReadLimit);

// One read of everything received so far, possibly nothing.
QString singleRead(Module1::TestSerial1& port);

// Drops whatever input is waiting, so that a late answer to an earlier
// command cannot head the reply of the next one. Used right before
// "OUTCOPY" and "COPY". Gives what was dropped.
QString discardWaitingInput(Module1::TestSerial1& port);

// The port-open failure report: "Konnte Device nicht öffnen. Fehler " /
// "Could not open serial port. Error " followed by the code.
void showOpenFailure(qint64 errorCode);

// Opens the control; when that fails, shows the port-open failure report
// with the control's last error code. Gives the result of the open: the
// caller decides whether to go on.
bool openWithReport(Module1::TestSerial1& port);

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
