/*
 * Queues the device's sends to the host on one timeline and hands out their bytes as time passes.
 * Each send starts once both its earliest time and the end of the previous send are reached;
 * busyUntil_ tracks that end. Byte i of a send falls due at its start plus i times its pace.
 * takeDue removes bytes in queue order and drops each send whose bytes are all taken, while
 * dueCount and nextDueMs only look. An endless send pushes busyUntil_ to infinity, so nothing
 * queued after it falls due until clear.
 */
#include "sim/Outbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

namespace {

// An endless send without pacing still comes at a finite rate.
constexpr double kEndlessMsPerByte = 1.0;
// Tolerance for due times computed in floating point.
constexpr double kEpsilonMs = 1e-6;
// Repeated by an endless send that is queued with no bytes of its own.
const QByteArray kEndlessFiller = "#";

}  // namespace

void Outbox::send(const QByteArray& bytes, double earliestMs, double msPerByte, bool endless)
{
    if (bytes.isEmpty() && !endless)
        return;
    // A negative pace is raised to 0, which sends all bytes at once.
    Send s{std::max(earliestMs, busyUntil_), std::max(0.0, msPerByte), bytes, endless};
    if (endless) {
        if (s.bytes.isEmpty())
            s.bytes = kEndlessFiller;
        s.msPerByte = std::max(s.msPerByte, kEndlessMsPerByte);
        busyUntil_ = std::numeric_limits<double>::infinity();
    } else {
        busyUntil_ = s.startMs + s.msPerByte * static_cast<double>(bytes.size());
    }
    sends_.append(s);
}

qsizetype Outbox::dueOf(const Send& send, double nowMs, qsizetype limit)
{
    if (nowMs + kEpsilonMs < send.startMs)
        return 0;
    const qsizetype total = send.endless ? std::numeric_limits<qsizetype>::max() : send.bytes.size();
    if (send.msPerByte <= 0)
        return total;
    // Byte i leaves at start + i * msPerByte.
    const double due = std::floor((nowMs - send.startMs + kEpsilonMs) / send.msPerByte) + 1;
    // The cap keeps an endless send finite: at most limit bytes beyond those already taken.
    const double cap = static_cast<double>(std::min(total, send.taken + limit));
    return static_cast<qsizetype>(std::min(due, cap));
}

QByteArray Outbox::bytesAt(const Send& send, qsizetype from, qsizetype count)
{
    if (!send.endless)
        return send.bytes.mid(from, count);
    QByteArray out;
    out.reserve(count);
    const qsizetype n = send.bytes.size();
    for (qsizetype i = from; i < from + count; ++i)
        out.append(send.bytes.at(i % n));
    return out;
}

QByteArray Outbox::takeDue(double nowMs, qsizetype limit)
{
    QByteArray out;
    while (!sends_.isEmpty() && out.size() < limit) {
        Send& s = sends_.first();
        const qsizetype due = dueOf(s, nowMs, limit - out.size());
        if (due > s.taken) {
            out += bytesAt(s, s.taken, due - s.taken);
            s.taken = due;
        }
        // An endless or partly taken send holds back the sends behind it, which keeps the bytes in
        // order.
        if (s.endless || s.taken < s.bytes.size())
            break;
        sends_.removeFirst();
    }
    return out;
}

qsizetype Outbox::dueCount(double nowMs) const
{
    qsizetype count = 0;
    for (const Send& s : sends_) {
        const qsizetype due = dueOf(s, nowMs, kTakeLimit - count);
        count += due - s.taken;
        if (s.endless || due < s.bytes.size() || count >= kTakeLimit)
            break;
    }
    return count;
}

std::optional<double> Outbox::nextDueMs() const
{
    if (sends_.isEmpty())
        return std::nullopt;
    const Send& s = sends_.first();
    return s.startMs + s.msPerByte * static_cast<double>(s.taken);
}

void Outbox::clear()
{
    sends_.clear();
    busyUntil_ = 0;
}

}  // namespace sim
