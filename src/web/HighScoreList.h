#pragma once
// The MORVO high-score list, as the game keeps it in MORVO.DAT on drive S2:
// and as the server keeps it: nine records of 19 bytes, best first, then a
// tail of any length. A record is 17 bytes of name, then the score's low
// byte and high byte (unsigned).

#include <QByteArray>
#include <QList>

namespace web {

constexpr qsizetype kHighScoreRecordLength = 19;
constexpr int kHighScoreRecords = 9;
constexpr qsizetype kWholeHighScoreListLength = kHighScoreRecordLength * kHighScoreRecords;

// A list with all nine records whole; a shorter text is no list.
bool isWholeHighScoreList(const QByteArray& list);

// The nine records of a whole list in their order; the tail is not among them.
QList<QByteArray> highScoreRecords(const QByteArray& list);

// The score of a whole record: high byte x 256 + low byte.
int highScoreOf(const QByteArray& record);

// The nine best records of two whole lists, best first, followed by the
// server list's tail. The lists are merged in order: a device record goes
// before a server record only with a strictly higher score. A device record
// that is byte for byte a server record already taken is passed over, so
// that the same entry never stands twice.
QByteArray mergeHighScoreLists(const QByteArray& device, const QByteArray& server);

}  // namespace web
