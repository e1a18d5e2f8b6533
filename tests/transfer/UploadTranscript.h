#pragma once
// The transcript an upload leaves on the entry-point bench (EntryPointBench.h),
// worked out from an entry point's values: its pauses on the drive, whether
// a busy window shows the send progress, whether a busy window is closed
// after a single write. From the first pause of the "COPY" exchange to the
// end of the COPYEND wait; the simulated device confirms 3000 ms after the
// payload's last byte.

#include "protocol/LineProtocol.h"
#include "state/Module1.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace entry_point_testing {

// What an entry point's upload does on one drive.
struct UploadValues {
    // Before "COPY", after it, after the name line, after the drive line;
    // before each send chunk.
    std::array<qint64, 5> pauses{};
    bool showsProgress = true;          // the busy window while chunks go out
    bool closesAfterSingleWrite = false;  // none is open: one is made and closed
};

// `printable` bytes of letters, so that a raw write reads as text.
inline QByteArray letters(qsizetype n)
{
    QByteArray bytes(n, 'a');
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The upload of `content` as a.txt (sent as A.TXT) onto the drive; `info`
// is the destination info list the booking shows.
inline QStringList uploadTranscript(Module1::DriveCode to, const UploadValues& v, const QByteArray& content,
                                    const QString& info)
{
    QStringList t;
    const auto pause = [&t](qint64 ms) {
        if (ms > 0)
            t << QStringLiteral("pause %1").arg(ms);
    };
    const auto& p = v.pauses;
    pause(p[0]);
    t << "read 0" << "write COPY";
    pause(p[1]);
    t << "write A.TXT";
    pause(p[2]);
    t << "write " + device::driveLine(to);
    pause(p[3]);
    // From here on the time since the payload's first pause.
    qint64 ms = 0;
    qint64 lastByte = 0;
    const auto wait = [&](qint64 d) {
        pause(d);
        ms += d;
    };
    bool busyOpen = false;
    if (content.size() <= 512) {
        wait(300);
        t << "raw " + QString::fromLatin1(content);
        lastByte = ms;
        wait(300);
        if (v.closesAfterSingleWrite) {
            t << "busy 0 Working ....";
            wait(200);
            busyOpen = true;
        }
    } else {
        // N full chunks and the rest; after k chunks the bar shows 24 k / N
        // squares. The bar after the last chunk goes with the window.
        const qsizetype full = content.size() / 512;
        if (v.showsProgress) {
            t << "busy 0 Working ....";
            wait(200);
            busyOpen = true;
        }
        for (qsizetype k = 0; k <= full; ++k) {
            if (v.showsProgress)
                t << QStringLiteral("busy %1 Transfer a.txt ....").arg(24 * k / full);
            wait(p[4]);
            t << "raw " + QString::fromLatin1(content.mid(512 * k, 512));
            lastByte = ms;
        }
    }
    t << "info " + info;
    if (busyOpen)
        t << "busy closed";
    wait(300);
    t << "log Transfer of  A.TXT is finished .";
    // The COPYEND wait reads every 100 ms until the device confirms, and
    // once more after its poll pause.
    while (ms < lastByte + 3000) {
        t << "read 0";
        wait(100);
    }
    t << "read 9";
    wait(500);
    t << "read 0";
    return t;
}

}  // namespace entry_point_testing
