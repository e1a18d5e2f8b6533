#include "device/FileFetch.h"

#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <algorithm>

namespace device {

Reply readFileReply(Module1::TestSerial1& port, qint64 poll, qint64 expected, qint64 least)
{
    const qsizetype bound = fileFetchBound(std::max(expected, least));
    // The whole reply, the reading on of a short one included, ends within
    // the bound's line time: a device that keeps dribbling bytes a little
    // slower than the poll pause cannot hold the program.
    const qint64 deadline = lineTimeMs(port, bound) + kReplySlackMs;
    const qint64 start = platform::clock().now().toMSecsSinceEpoch();
    qint64 paused = 0;  // pauses count in full on a clock that shortens them
    const auto elapsed = [&] {
        return std::max(platform::clock().now().toMSecsSinceEpoch() - start, paused);
    };
    const PieceHook progress = [&paused, poll](const QString& piece) {
        paused += std::max<qint64>(poll, 0);
        Module1::TransferTeile += piece.size();
        DoShowBusy2HD();
    };
    Reply reply = readUntilQuiet(port, poll, bound, progress);
    qint64 quiet = 0;
    const qint64 step = std::max<qint64>(poll, 1);
    while (reply.complete && reply.text.size() < least && quiet < kShortReplyQuietMs) {
        if (elapsed() >= deadline) {
            reply.complete = false;
            break;
        }
        Module1::pause(step);
        paused += step;
        const Reply more = readUntilQuiet(port, poll, bound - reply.text.size(), progress);
        quiet = more.text.isEmpty() ? quiet + step : 0;
        reply.text += more.text;
        reply.complete = more.complete;
    }
    return reply;
}

}  // namespace device
