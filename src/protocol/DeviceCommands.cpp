#include "protocol/DeviceCommands.h"

#include "platform/Clock.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"

namespace device {

bool sendIncopy(Module1::TestSerial1& port, const IncopyRequest& r)
{
    const qint64 p = r.linePauseMs;
    platform::pause(p);
    if (!sendLines(port, {{QStringLiteral("INCOPY"), p}, {r.sourceName, p}, {driveLine(r.from), p}}))
        return false;
    if (r.sourceSent)
        r.sourceSent();
    return sendLines(port, {{r.targetName, p}, {driveLine(r.to), r.lastPauseMs}});
}

bool sendRename(Module1::TestSerial1& port, const QString& oldName, Module1::DriveCode drive, const QString& newName,
                const RenamePauses& pauses)
{
    platform::pause(pauses.line);
    return sendLines(port, {{QStringLiteral("RENAME"), pauses.line},
                            {oldName, pauses.line},
                            {driveLine(drive), pauses.beforeNewName},
                            {newName, 0}});
}

bool sendSet(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive, bool protectedOn,
             const SetPauses& pauses)
{
    platform::pause(pauses.line);
    return sendLines(port, {{QStringLiteral("SET"), pauses.line},
                            {name, pauses.line},
                            {driveLine(drive), pauses.line},
                            {protectedOn ? QStringLiteral("P") : QStringLiteral(" "), pauses.done}});
}

bool sendBatchEnd(Module1::TestSerial1& port, qint64 pauseBeforeMs)
{
    platform::pause(pauseBeforeMs);
    return sendLine(port, QStringLiteral("Neu"));
}

bool sendQuit(Module1::TestSerial1& port, const QuitPauses& pauses)
{
    platform::pause(pauses.before);
    const bool sent = sendLine(port, QStringLiteral("QUIT"));
    platform::pause(pauses.after);
    return sent;
}

}  // namespace device
