#include "protocol/DeviceWrite.h"

#include "platform/Clock.h"
#include "protocol/LineProtocol.h"
#include "protocol/SendChunks.h"

namespace device {

namespace {

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The line is settled and input waiting from an earlier exchange dropped
// first, so that only an answer to this COPY can confirm it.
CommandSent sendCopyLines(Module1::TestSerial1& port, const CopyRequest& r)
{
    const CopyPauses& p = r.pauses;
    return beginExchange(port, p.beforeCopy, WaitingInput::Dropped,
                         {{QStringLiteral("COPY"), p.afterCopy},
                          {r.name, p.afterName},
                          {driveLine(r.drive), p.afterDriveLine}});
}

bool sendPayload(Module1::TestSerial1& port, const CopyRequest& r)
{
    const CopyPauses& p = r.pauses;
    const CopyHooks& h = r.hooks;
    if (!r.inChunks || r.payload.size() <= kSendChunkBytes) {
        platform::pause(p.singleWrite);
        if (!sendRaw(port, r.payload))
            return false;
        platform::pause(p.singleWrite);
        run(h.afterSingleWrite);
        return true;
    }
    if (r.flushBeforeChunks)
        port.Flush();
    const QStringList chunks = cutIntoSendChunks(r.payload);
    Module1::TransferTeile = chunks.size() - 1;
    Module1::Pause = 0.0;
    run(h.chunksBegin);
    for (const QString& chunk : chunks) {
        platform::pause(p.beforeChunk);
        run(h.beforeChunk);
        if (!sendRaw(port, chunk))
            return false;
        run(h.afterChunk);
    }
    run(h.chunksDone);
    return true;
}

void book(const CopyBooking& b)
{
    if (b.rewritten > 0)
        bookRewritten(*b.index, b.rewritten, b.taken);
    else
        bookWritten(*b.index, b.newEntry, b.taken);
}

}  // namespace

CopyBooking newFileBooking(DriveIndex& index, const QString& entry, qint64 taken)
{
    CopyBooking b;
    b.index = &index;
    b.taken = taken;
    b.newEntry = entry;
    return b;
}

CopyBooking rewriteBooking(DriveIndex& index, qint64 position, qint64 taken)
{
    CopyBooking b;
    b.index = &index;
    b.taken = taken;
    b.rewritten = position;
    return b;
}

CopyResult writeFile(Module1::TestSerial1& port, const CopyRequest& request)
{
    switch (sendCopyLines(port, request)) {
    case CommandSent::LineNotQuiet:
        return CopyResult::LineNotQuiet;
    case CommandSent::NotSent:
        return CopyResult::NotSent;
    case CommandSent::Sent:
        break;
    }
    if (!sendPayload(port, request)) {
        // Part of the payload may have gone out: the device takes it for
        // the file once the line has been quiet, and its "COPYEND" comes
        // late.
        markLineUnsettled();
        return CopyResult::NotSent;
    }

    // Booked from what was sent; taken back whole when the device never
    // confirms it.
    DriveIndex* index = request.booking.index;
    const DriveIndex before = index ? *index : DriveIndex{};
    if (index)
        book(request.booking);
    run(request.hooks.booked);

    TokenWait wait;
    wait.pollPauseMs = request.pauses.copyEndPoll;
    wait.boundMs = kCopyEndBoundMs;
    wait.afterPass = request.hooks.afterPass;
    if (waitForToken(port, QStringLiteral("COPYEND"), wait))
        return CopyResult::Confirmed;
    if (index)
        *index = before;
    // A "COPYEND" that comes after all must not confirm a later write.
    markLineUnsettled();
    return CopyResult::NotConfirmed;
}

Wording notConfirmedWording(NotConfirmedForm form, const QString& name)
{
    const QString german = name + QStringLiteral(" wurde vom PC-1600 nicht bestätigt .");
    const QString english = name + QStringLiteral(" was not confirmed by the PC-1600 .");
    switch (form) {
    case NotConfirmedForm::Bare:
        break;
    case NotConfirmedForm::TheFile:
        return {QStringLiteral("Die Datei ") + german, QStringLiteral("The File ") + english};
    }
    return {german, english};
}

bool exceedsFloppyLimit(DriveCode drive, qint64 size)
{
    return drive == DriveCode::X && size > kFloppyWriteLimit;
}

}  // namespace device
