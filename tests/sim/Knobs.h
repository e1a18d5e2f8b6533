#pragma once
// How the simulated device misbehaves or dawdles. Every knob starts at the
// well-behaved value.

#include <QByteArray>
#include <QMap>

namespace sim {

// How one reply goes onto the wire.
struct ReplyShape {
    // From the arrival of the command's last line to the reply's first byte.
    qint64 latencyMs = 0;
    // Nothing is sent at all.
    bool silent = false;
    // A quiet gap of `gapMs` after the first `gapAfterBytes` bytes (-1: none).
    qsizetype gapAfterBytes = -1;
    qint64 gapMs = 0;
    // The reply never ends: its bytes repeat for ever.
    bool endless = false;
    // Bytes nobody asked for, sent `strayDelayMs` after the reply's last byte;
    // they head whatever the host reads next.
    QByteArray strayAnswer;
    qint64 strayDelayMs = 0;
};

struct Knobs {
    // The shape of every reply without a shape of its own.
    ReplyShape replies;
    // The shape of one command's replies, by command word ("QELM", "ROM" ...);
    // kGreeting is the greeting sent at start.
    QMap<QByteArray, ReplyShape> replyTo;
    // Bytes travel one after the other at the line's baud rate (10 bits a
    // byte): the device's replies, and on the virtual line the host's writes.
    bool pacing = true;
    // The greeting comes as noise (as at a wrong baud rate): no S, H, A in a row.
    bool garbledGreeting = false;
    // Garbled figures of the size query: by the line asked (a file's name, or
    // "END"), the answer sent instead of the true one ("900000\r\n").
    QMap<QByteArray, QByteArray> sizeAnswers;

    static inline const QByteArray kGreeting = "(greeting)";

    const ReplyShape& shapeFor(const QByteArray& word) const
    {
        const auto it = replyTo.constFind(word);
        return it != replyTo.constEnd() ? *it : replies;
    }
};

}  // namespace sim
