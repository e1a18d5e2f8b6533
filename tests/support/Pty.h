#pragma once
// A pseudo-terminal pair for tests over a real serial line: the program
// opens the slave by its path with QSerialPort; the test (or the simulator)
// reads and writes the master. Both ends are raw, so CR and LF pass
// untouched.

#include <QByteArray>
#include <QString>

namespace testing_support {

class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool isValid() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    // The path that opens the program's end (/dev/pts/N).
    QString slavePath() const { return slavePath_; }

    // Writes all bytes to the master end.
    bool writeMaster(const QByteArray& bytes);
    // Reads what arrives at the master end until `count` bytes came or
    // `timeoutMs` passed.
    QByteArray readMaster(qsizetype count, int timeoutMs);
    // Reads what arrives until nothing more comes for `quietMs`.
    QByteArray readMasterUntilQuiet(int quietMs, int timeoutMs = 10000);

    // The cable pulled: the master end closes, and the program's end is hung
    // up for good (its reads find the end of the line, its writes fail).
    // The pair serves no more; the slave path goes away.
    void hangUp();

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the master never sees a hang-up
    QString slavePath_;
};

}  // namespace testing_support
