/*
 * Opens a pseudo-terminal pair, sets both ends raw and gives the test time-bounded reads and
 * writes on the master end. When openpty fails, the constructor leaves both descriptors at -1, and
 * isValid reads that. hangUp closes both ends and is also the destructor's work. The reads poll
 * the master and take at most 4096 bytes a pass.
 */
#include "support/Pty.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testing_support {

Pty::Pty()
{
    char name[256] = {};
    // openpty fills name with the slave's path, which becomes slavePath_.
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    termios tio{};
    if (tcgetattr(slave_, &tio) == 0) {
        // Raw mode on both ends turns off echo and any CR/LF translation.
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
    }
    if (tcgetattr(master_, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(master_, TCSANOW, &tio);
    }
    slavePath_ = QString::fromLocal8Bit(name);
}

Pty::~Pty()
{
    hangUp();
}

void Pty::hangUp()
{
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    // Resetting to -1 lets the destructor run after an explicit hangUp without closing anything
    // twice.
    master_ = slave_ = -1;
}

bool Pty::writeMaster(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write leaves the rest for the next pass, starting at offset done.
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

QByteArray Pty::readMaster(qsizetype count, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (out.size() < count) {
        // The time left shrinks each pass: with timeoutMs 1000 and 400 ms gone, poll waits at most
        // 600.
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        // A poll that times out or fails goes round again, and the check on the time left ends the
        // loop.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // A read may bring more than was still wanted, so out can end longer than count.
        if (n > 0)
            out.append(buffer, n);
    }
    return out;
}

QByteArray Pty::readMasterUntilQuiet(int quietMs, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        // The overall timeout is checked only between reads, so the last poll can run up to
        // quietMs past it.
        if (::poll(&p, 1, quietMs) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

}  // namespace testing_support
