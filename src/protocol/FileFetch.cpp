#include "protocol/FileFetch.h"

#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

#include <algorithm>

namespace device {

qint64 driveCeiling(Module1::DriveCode drive)
{
    return drive == Module1::DriveCode::X ? kFloppyDiskCeiling : kRamDriveCeiling;
}

qint64 driveCapacity(Module1::DriveCode drive)
{
    const qint64 ceiling = driveCeiling(drive);
    const qint64 maximum = Module1::drive(drive).status;
    return maximum > 0 ? std::min(maximum, ceiling) : ceiling;
}

Reply readFileReply(Module1::TestSerial1& port, Module1::DriveCode drive, qint64 poll, qint64 expected, qint64 least,
                    const ChunkHook& progress)
{
    const qint64 capacity = driveCapacity(drive);
    // The maximum memory is a figure of the device's too: one it garbled
    // low must not cut short the size it reported for the file.
    least = std::min(least, driveCeiling(drive));
    const qsizetype bound = fileFetchBound(std::min(std::max(expected, least), capacity));
    // The whole reply, the reading on of a short one included, ends within
    // the bound's line time: a device that keeps dribbling bytes a little
    // slower than the poll pause cannot hold the program.
    const qint64 deadline = lineTimeMs(port, bound) + kReplySlackMs;
    const qint64 start = platform::clock().now().toMSecsSinceEpoch();
    qint64 paused = 0;  // pauses count in full on a clock that shortens them
    const auto elapsed = [&] {
        return std::max(platform::clock().now().toMSecsSinceEpoch() - start, paused);
    };
    const ChunkHook counted = [&paused, poll, &progress](const QString& chunk) {
        paused += std::max<qint64>(poll, 0);
        if (progress)
            progress(chunk);
    };
    Reply reply = readUntilQuiet(port, poll, bound, counted);
    qint64 quiet = 0;
    const qint64 step = std::max<qint64>(poll, 1);
    while (reply.complete && reply.text.size() < least && quiet < kShortReplyQuietMs) {
        if (elapsed() >= deadline) {
            reply.complete = false;
            break;
        }
        platform::pause(step);
        paused += step;
        const Reply more = readUntilQuiet(port, poll, bound - reply.text.size(), counted);
        quiet = more.text.isEmpty() ? quiet + step : 0;
        reply.text += more.text;
        reply.complete = more.complete;
    }
    if (reply.text.size() < least)
        reply.complete = false;
    // What did not come may still be on its way; an empty reply may be a
    // late one.
    if (!reply.complete || reply.text.isEmpty())
        markLineUnsettled();
    return reply;
}

Fetched fetchFile(Module1::TestSerial1& port, const FetchRequest& r)
{
    const FetchPauses& p = r.pauses;
    // Neither a late answer to an earlier command nor the rest of an earlier
    // reply may head the file.
    switch (beginExchange(port, p.beforeOutcopy, WaitingInput::Dropped,
                          {{QStringLiteral("OUTCOPY"), p.afterOutcopy},
                           {r.name, p.afterName},
                           {driveLine(r.drive), p.afterDriveLine}})) {
    case CommandSent::LineNotQuiet:
        return {FetchResult::LineNotQuiet, {}};
    case CommandSent::NotSent:
        return {FetchResult::NotSent, {}};
    case CommandSent::Sent:
        break;
    }
    if (r.linesSent)
        r.linesSent();
    Reply reply = readFileReply(port, r.drive, p.poll, r.expected, r.least, r.progress);
    return {reply.complete ? FetchResult::Whole : FetchResult::Incomplete, std::move(reply.text)};
}

Wording shortFetchWording(const QString& name, qint64 received, qint64 expected)
{
    QString german;
    QString english;
    if (received == 0) {
        german = QStringLiteral("Keine Daten für ") + name + QStringLiteral(" empfangen .");
        english = QStringLiteral("No data received for ") + name + QStringLiteral(" .");
    } else {
        const QString counts = QString::number(received);
        const QString of = QString::number(expected);
        german = name + QStringLiteral(" unvollständig : ") + counts + QStringLiteral(" von ") + of +
                 QStringLiteral(" Bytes .");
        english = name + QStringLiteral(" incomplete : ") + counts + QStringLiteral(" of ") + of +
                  QStringLiteral(" Bytes .");
    }
    return {german, english};
}

}  // namespace device
