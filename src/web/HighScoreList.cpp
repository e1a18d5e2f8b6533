/*
 * Merges the MORVO high-score list from the device with the server's copy and sends the result
 * back. DoShowBestMorvoScore reads both lists from their String globals as bytes and refuses a
 * device list shorter than nine records. It merges only when the server list is whole too, stores
 * the outcome in MorvoHighScoreDataServ and has DoUploadMorvoScore send it.
 */
#include "web/HighScoreList.h"

#include "platform/Services.h"
#include "state/Module1.h"
#include "web/WebServices.h"

#include <QList>

namespace web {

QList<QByteArray> highScoreRecords(const QByteArray& list)
{
    QList<QByteArray> records;
    // mid() does not fail on short input, so a list under 171 bytes yields short or empty records.
    for (int n = 0; n < kHighScoreRecords; ++n)
        records.append(list.mid(n * kHighScoreRecordLength, kHighScoreRecordLength));
    return records;
}

bool isWholeHighScoreList(const QByteArray& list)
{
    return list.size() >= kWholeHighScoreListLength;
}

int highScoreOf(const QByteArray& record)
{
    const auto low = static_cast<unsigned char>(record.at(17));
    const auto high = static_cast<unsigned char>(record.at(18));
    // Example: low byte 0x2C (44) and high byte 1 give 1 × 256 + 44 = 300.
    return high * 256 + low;
}

QByteArray mergeHighScoreLists(const QByteArray& device, const QByteArray& server)
{
    const QList<QByteArray> deviceRecords = highScoreRecords(device);
    const QList<QByteArray> serverRecords = highScoreRecords(server);
    QByteArray merged;
    qsizetype d = 0;
    qsizetype s = 0;
    for (int r = 0; r < kHighScoreRecords; ++r) {
        // s counts the server records taken so far; those are the first s.
        while (d < deviceRecords.size() && serverRecords.mid(0, s).contains(deviceRecords.at(d)))
            ++d;
        // Equal scores favour the server record; s stays below nine because each round takes
        // exactly one record.
        const bool deviceAhead =
            d < deviceRecords.size() && highScoreOf(serverRecords.at(s)) < highScoreOf(deviceRecords.at(d));
        merged += deviceAhead ? deviceRecords.at(d++) : serverRecords.at(s++);
    }
    return merged + server.mid(kWholeHighScoreListLength);
}

void DoShowBestMorvoScore() noexcept
{
    try {
        const QByteArray device = Module1::MorvoHighScoreDataLoc.toLatin1();
        if (!isWholeHighScoreList(device)) {
            platform::dialogs().message(QStringLiteral("Kein Morvo.dat File vorhanden ."));
            return;
        }
        const QByteArray server = Module1::MorvoHighScoreDataServ.toLatin1();
        // Without a whole server list the device's list is the best there is.
        const QByteArray best = isWholeHighScoreList(server) ? mergeHighScoreLists(device, server) : device;
        Module1::MorvoHighScoreDataServ = QString::fromLatin1(best);
        DoUploadMorvoScore();
    } catch (...) {
    }
}

}  // namespace web
