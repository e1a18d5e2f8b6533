/*
 * Runs one drive's size query over the line: INFO, the drive line, one line per safe entry name
 * (each answered by a single read), then END. Sizes are gathered in a local vector and booked into
 * the drive index only after every write has succeeded, so a failed write leaves the index
 * untouched.
 */
#include "protocol/SizeQuery.h"

#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "protocol/StatusReply.h"
#include "state/ReadNumber.h"

namespace device {

SizeQueryPauses sizeQueryPauses(Module1::DriveCode drive)
{
    SizeQueryPauses p;
    if (drive == Module1::DriveCode::X) {
        p.afterName = 700;
        p.beforeEnd = 1000;
        p.afterEndRead = 0;
    }
    return p;
}

bool querySizes(Module1::TestSerial1& port, Module1::DriveCode drive)
{
    const SizeQueryPauses p = sizeQueryPauses(drive);
    Module1::DriveIndex& index = Module1::drive(drive);
    using platform::pause;

    if (!sendLine(port, QStringLiteral("INFO")))
        return false;
    pause(p.afterInfo);
    if (!sendLine(port, driveLine(drive)))
        return false;
    pause(p.afterDriveLine);

    // Entries are indexed from 1, so count is capped at entries.size() - 1. A negative count gives
    // an empty loop and a vector of size 0.
    const qint64 count = std::min<qint64>(index.count, index.entries.size() - 1);
    QVector<qint64> sizes(std::max<qint64>(count + 1, 0));
    for (qint64 i = 1; i <= count; ++i) {
        const QString name = spacelessName(nameField(index.entries[i]));
        if (!isSafeName(name))
            continue;
        if (!sendLine(port, name))
            return false;
        pause(p.afterName);
        // This is one read, not read-until-quiet: the answer must have arrived within the
        // afterName pause.
        sizes[i] = readLeadingNumber(singleRead(port));
    }

    pause(p.beforeEnd);
    if (!sendLine(port, QStringLiteral("END")))
        return false;
    pause(p.afterEnd);
    const QString endReply = singleRead(port);
    pause(p.afterEndRead);

    for (qint64 i = 1; i <= count; ++i)
        setReportedSize(index, i, sizes[i]);
    // The END reply added to the free memory gives the maximum memory; saturatingAdd clamps the
    // sum instead of overflowing.
    index.status = saturatingAdd(readLeadingNumber(endReply), index.mem);
    return true;
}

}  // namespace device
