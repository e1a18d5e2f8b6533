/*
 * Plays the simulated device over a pseudo-terminal. A background thread polls the master side,
 * feeds the host's bytes into the simulator and writes the simulator's due bytes back. The
 * simulator's clock is this object's elapsed timer. Each pass of the serving loop takes the
 * simulator lock to read the line speed, advance the simulator to now and collect due bytes, then
 * writes outside the lock. Arriving bytes are grouped into records, closed at CR LF or after a
 * quiet gap of kBurstGapMs, and handed to the simulator. A requested hang-up after a set number of
 * further bytes ends the thread.
 */
#include "sim/PtyDevice.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// The longest the serving thread sleeps: a bound on how late it sees a
// change made from another thread (a start, a stop).
constexpr int kMaxSleepMs = 5;
// Device bytes held for writing at most; more are taken when these are out.
constexpr qsizetype kUnsentLimit = 4096;

qint64 baudOfSpeed(speed_t speed)
{
    struct Pair {
        speed_t speed;
        qint64 baud;
    };
    static const Pair table[] = {
        {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
    };
    for (const Pair& p : table) {
        if (p.speed == speed)
            return p.baud;
    }
    // A speed missing from the table gives 0, which readLineBaud ignores.
    return 0;
}

}  // namespace

PtyDevice::PtyDevice(Simulator& sim) : sim_(sim)
{
    timer_.start();
    // The simulator's clock now reads this timer; the destructor clears the source again, because
    // the source captures this object.
    sim_.setTimeSource([this] { return timer_.elapsed(); });
    // Without a pseudo-terminal no serving thread starts, and the device stays silent.
    if (!pty_.isValid())
        return;
    const int flags = fcntl(pty_.masterFd(), F_GETFL);
    // Non-blocking, so a full write or an empty read returns at once instead of stalling the
    // serving loop.
    fcntl(pty_.masterFd(), F_SETFL, flags | O_NONBLOCK);
    // The destructor writes to this to end a poll that is waiting.
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
}

PtyDevice::~PtyDevice()
{
    stop_ = true;
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        // Wakes the poll at once, so the join need not wait for its timeout.
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    }
    if (thread_.joinable())
        thread_.join();
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    sim_.setTimeSource({});
}

void PtyDevice::attach(testing_support::FakeSerialPorts& ports, const QString& name)
{
    ports.addPort(name, pty_.slavePath());
}

void PtyDevice::readLineBaud()
{
    termios tio{};
    if (tcgetattr(pty_.masterFd(), &tio) != 0)
        return;
    // Read on every pass, so a speed the host sets on the terminal takes effect on the next pass.
    const qint64 baud = baudOfSpeed(cfgetospeed(&tio));
    if (baud > 0)
        sim_.setLineBaud(baud);
}

void PtyDevice::hangUpAfterSending(qint64 bytes)
{
    // Counted from the bytes already written: with 100 sent, hangUpAfterSending(20) hangs up once
    // 120 are out.
    hangUpAt_ = sentCount_ + bytes;
}

bool PtyDevice::sendPending()
{
    while (!unsent_.isEmpty()) {
        qsizetype count = unsent_.size();
        // Writes stop at the hang-up point, and the bytes beyond it stay unsent.
        if (const qint64 at = hangUpAt_; at >= 0)
            count = std::min<qsizetype>(count, std::max<qint64>(at - sentCount_, 0));
        if (count == 0)
            break;
        const ssize_t n = ::write(pty_.masterFd(), unsent_.constData(), static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;  // full (EAGAIN) or gone: try again later
        }
        unsent_.remove(0, n);
        sentCount_ += n;
    }
    // Hangs up once the point is reached; hungUp_ then ends the serving loop.
    if (const qint64 at = hangUpAt_; at >= 0 && sentCount_ >= at) {
        pty_.hangUp();
        hungUp_ = true;
    }
    return true;
}

void PtyDevice::closeRecord()
{
    if (record_.isEmpty())
        return;
    sim_.record(record_, recordStartMs_);
    record_.clear();
}

void PtyDevice::takeArrived(const QByteArray& bytes, qint64 atMs)
{
    // A quiet gap of kBurstGapMs since the last byte closes the previous record before these bytes
    // start a new one.
    if (!record_.isEmpty() && atMs - lastArrivalMs_ >= kBurstGapMs)
        closeRecord();
    lastArrivalMs_ = atMs;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Taken afresh for each byte, so the simulator's mode, read below, is current for every
        // byte.
        Simulator::Lock lock = sim_.lock();
        if (record_.isEmpty())
            recordStartMs_ = atMs;
        if (!sim_.expectsLines()) {
            // Raw bytes or a payload: nothing in the bytes can end that.
            const QByteArray rest = bytes.mid(i);
            record_ += rest;
            sim_.receive(rest, atMs);
            return;
        }
        // Line by line, byte by byte: a line can change what the next byte is.
        record_ += bytes.at(i);
        sim_.receive(bytes.mid(i, 1), atMs);
        ++i;
        // Each CR LF closes its record, so every command line is recorded on its own.
        if (record_.endsWith("\r\n"))
            closeRecord();
    }
}

void PtyDevice::serve()
{
    const int master = pty_.masterFd();
    while (!stop_) {
        const qint64 now = timer_.elapsed();
        std::optional<double> nextDue;
        std::optional<qint64> deadline;
        {
            Simulator::Lock lock = sim_.lock();
            readLineBaud();
            sim_.advance(now);
            // The limit bounds the buffer while the host reads slowly; due bytes that are not
            // taken stay in the simulator.
            if (unsent_.size() < kUnsentLimit)
                unsent_ += sim_.takeDue(now);
            // While the host does not take what waits, nothing more is due.
            if (unsent_.size() < kUnsentLimit)
                nextDue = sim_.nextDueMs();
            deadline = sim_.nextDeadline();
        }
        // Writing happens outside the lock; false means bytes still wait, and the poll below then
        // also asks for POLLOUT.
        const bool allSent = sendPending();
        if (!record_.isEmpty() && now - lastArrivalMs_ >= kBurstGapMs)
            closeRecord();
        if (hungUp_)
            break;

        // Sleeps no longer than kMaxSleepMs, so a stop or a change made from another thread is
        // seen soon.
        double wakeAt = static_cast<double>(now + kMaxSleepMs);
        if (nextDue)
            wakeAt = std::min(wakeAt, *nextDue);
        if (deadline)
            wakeAt = std::min(wakeAt, static_cast<double>(*deadline));
        if (!record_.isEmpty())
            wakeAt = std::min(wakeAt, static_cast<double>(lastArrivalMs_ + kBurstGapMs));
        // Now 1000 with the next byte due at 1002.3 gives a timeout of 3 ms; a time already past
        // gives 0.
        const int timeout = std::clamp(static_cast<int>(std::ceil(wakeAt - static_cast<double>(now))), 0, kMaxSleepMs);

        pollfd fds[2] = {{master, static_cast<short>(POLLIN | (allSent ? 0 : POLLOUT)), 0}, {wakeFd_, POLLIN, 0}};
        // A timeout or a failed poll just starts the next pass.
        if (::poll(fds, 2, timeout) <= 0)
            continue;
        // Readable bytes come first. A bare POLLERR or POLLHUP makes poll return at once, so the
        // loop naps kMaxSleepMs instead of spinning.
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                takeArrived(QByteArray(buffer, n), timer_.elapsed());
        } else if (fds[0].revents & (POLLERR | POLLHUP)) {
            ::usleep(kMaxSleepMs * 1000);  // no one at the other end yet
        }
    }
    // Hands the last open record to the simulator when the thread stops.
    closeRecord();
}

}  // namespace sim
