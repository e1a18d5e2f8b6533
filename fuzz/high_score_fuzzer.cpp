// Fuzz target: the MORVO high-score lists, the device's (as the connect
// fetches it) and the server's (as the start downloads it), merged as the
// connect merges them. The input's first two bytes give the length of the
// device's list (low byte first); the rest after it is the server's list.
//
// Only whole lists are merged, as the program does. The merge must keep the
// server list's length and tail, take every record from one of the two
// lists, keep best-first lists best first, and leave a list merged with
// itself as it was when that list is best first.

#include "FuzzCheck.h"
#include "web/HighScoreList.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

using fuzz::check;
using web::kWholeHighScoreListLength;

namespace {

bool bestFirst(const QList<QByteArray>& records)
{
    for (qsizetype n = 1; n < records.size(); ++n) {
        if (web::highScoreOf(records.at(n - 1)) < web::highScoreOf(records.at(n)))
            return false;
    }
    return true;
}

void checkMerge(const QByteArray& device, const QByteArray& server)
{
    const QByteArray merged = web::mergeHighScoreLists(device, server);
    check(merged.size() == server.size());
    check(merged.mid(kWholeHighScoreListLength) == server.mid(kWholeHighScoreListLength));

    const QList<QByteArray> deviceRecords = web::highScoreRecords(device);
    const QList<QByteArray> serverRecords = web::highScoreRecords(server);
    const QList<QByteArray> mergedRecords = web::highScoreRecords(merged);
    for (const QByteArray& record : mergedRecords)
        check(deviceRecords.contains(record) || serverRecords.contains(record));
    if (bestFirst(deviceRecords) && bestFirst(serverRecords))
        check(bestFirst(mergedRecords));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype deviceLength = data[0] | (data[1] << 8);
    const QByteArray rest(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size) - 2);
    const QByteArray device = rest.left(deviceLength);
    const QByteArray server = rest.mid(device.size());

    if (web::isWholeHighScoreList(server) && bestFirst(web::highScoreRecords(server)))
        check(web::mergeHighScoreLists(server, server) == server);
    if (!web::isWholeHighScoreList(device) || !web::isWholeHighScoreList(server))
        return 0;
    checkMerge(device, server);
    return 0;
}
