/*
 * Builds each command as lines paired with the pause after each and hands them to beginExchange
 * with the pause before and WaitingInput::Kept, so input already waiting survives. sendIncopy
 * splits its exchange to run a hook midway; the batch end and the quit write one line each without
 * settling.
 */
#include "protocol/DeviceCommands.h"

#include "platform/Clock.h"
#include "protocol/DriveIndex.h"

namespace device {

CommandSent sendIncopy(Module1::TestSerial1& port, const IncopyRequest& r)
{
    const qint64 p = r.linePauseMs;
    const CommandSent source = beginExchange(port, p, WaitingInput::Kept,
                                             {{QStringLiteral("INCOPY"), p}, {r.sourceName, p}, {driveLine(r.from), p}});
    // A settle or write failure is passed through as it is, so LineNotQuiet still reaches the
    // caller and the hook never runs.
    if (source != CommandSent::Sent)
        return source;
    if (r.sourceSent)
        r.sourceSent();
    // The target half goes out through sendLines without a second settle; any failure there
    // reports NotSent while the source lines stay sent.
    return sendLines(port, {{r.targetName, p}, {driveLine(r.to), r.lastPauseMs}}) ? CommandSent::Sent
                                                                                  : CommandSent::NotSent;
}

CommandSent sendRename(Module1::TestSerial1& port, const QString& oldName, Module1::DriveCode drive,
                       const QString& newName, const RenamePauses& pauses)
{
    // The new name carries a pause of 0, so any pacing after it is the caller's.
    return beginExchange(port, pauses.line, WaitingInput::Kept,
                         {{QStringLiteral("RENAME"), pauses.line},
                          {oldName, pauses.line},
                          {driveLine(drive), pauses.beforeNewName},
                          {newName, 0}});
}

CommandSent sendSet(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive, bool protectedOn,
                    const SetPauses& pauses)
{
    return beginExchange(port, pauses.line, WaitingInput::Kept,
                         {{QStringLiteral("SET"), pauses.line},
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
