#pragma once
// The device's side of the wire towards the host: every byte the device
// sends, with the time it arrives at the host. Sends are strictly one after
// the other, as on a serial line; a byte can be taken once it is due.

#include <QByteArray>
#include <QList>

#include <optional>

namespace sim {

class Outbox {
public:
    // Queues bytes whose first byte leaves no earlier than `earliestMs`,
    // after everything queued before. `msPerByte` paces them (0: all at
    // once). An endless send repeats its bytes for ever (paced at 1 ms a
    // byte at least) and holds back everything queued after it.
    void send(const QByteArray& bytes, double earliestMs, double msPerByte, bool endless = false);

    // Takes the bytes due at `nowMs` (at most `limit`).
    QByteArray takeDue(double nowMs, qsizetype limit = kTakeLimit);
    qsizetype dueCount(double nowMs) const;
    // When the next byte not yet taken falls due; nothing when none waits.
    std::optional<double> nextDueMs() const;
    // When the last queued byte leaves (the line is free again).
    double busyUntilMs() const { return busyUntil_; }
    void clear();

    static constexpr qsizetype kTakeLimit = 1 << 20;

private:
    struct Send {
        double startMs;
        double msPerByte;
        QByteArray bytes;
        bool endless;
        qsizetype taken = 0;
    };
    // How many bytes of a send are due at a time (unbounded for an endless one).
    static qsizetype dueOf(const Send& send, double nowMs, qsizetype limit);
    static QByteArray bytesAt(const Send& send, qsizetype from, qsizetype count);

    QList<Send> sends_;
    double busyUntil_ = 0;
};

}  // namespace sim
