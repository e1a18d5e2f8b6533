// The MORVO high-score list: the merge of the device's and the server's
// lists, and what the exchange keeps and uploads, on a server held in
// memory.

#include "web/FakeServerFiles.h"

#include "support/TestEnvironment.h"
#include "web/HighScoreList.h"
#include "web/ServerFiles.h"
#include "web/WebServices.h"

#include <QList>

#include <gtest/gtest.h>

using testing_support::FakeServerFiles;
using testing_support::TestEnvironment;

namespace {

// A record of the game: the name in 17 bytes, the score's low and high
// byte.
QByteArray record(const char* name, int score)
{
    // leftJustified with truncation on pads the name with spaces to exactly 17 bytes and cuts a
    // longer one, so each record is 19 bytes; for example, "s4" with 40 gives "s4", 15 spaces,
    // 0x28 and 0x00.
    QByteArray bytes = QByteArray(name).leftJustified(17, ' ', true);
    bytes += static_cast<char>(score & 0xff);
    // Score 261 gives a low byte of 5 and a high byte of 1. Score 200 * 256 gives a high byte of
    // 200, which is negative as a signed char; the "carries no sign" case checks that the merge
    // does not read it that way.
    bytes += static_cast<char>(score >> 8);
    return bytes;
}

struct Entry {
    const char* name;
    int score;
};

// The records come first and the tail follows them, so nine records make 171 bytes and nine
// records with a 29-byte tail make 200.
QByteArray list(const QList<Entry>& entries, const QByteArray& tail = {})
{
    QByteArray bytes;
    for (const Entry& e : entries)
        bytes += record(e.name, e.score);
    return bytes + tail;
}

// The names of a merged list's nine records.
QList<QByteArray> names(const QByteArray& merged)
{
    QList<QByteArray> result;
    // Record n starts at n * 19. Taking 17 bytes leaves out the two score bytes, and trimmed()
    // removes the padding spaces.
    for (int n = 0; n < web::kHighScoreRecords; ++n)
        result.append(merged.mid(n * 19, 17).trimmed());
    return result;
}

// Every score here is 40 or less, below the lowest score of 100 in the descending list. Whichever
// side holds that list, it takes all nine places.
const QList<Entry> kLowServer = {{"s4", 40}, {"s5", 30}, {"s6", 20}, {"s7", 10}, {"s8", 5},
                                 {"s9", 4},  {"s10", 3}, {"s11", 2}, {"s12", 1}};

TEST(HighScoreMerge, TakesTheNineBestInOrder)
{
    struct Case {
        const char* name;
        QByteArray device;
        QByteArray server;
        QList<QByteArray> expected;
    };
    const QList<Entry> descending = {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}, {"e", 500},
                                     {"f", 400}, {"g", 300}, {"h", 200}, {"i", 100}};
    // Equal scores: A and C both have 500, and the server's A comes first. After B and E, the
    // server's 2s beat the device's 1s, so y1 to y5 fill the last five of the nine places.
    // Interleaved: d1 (950) beats a (900); a, b and c (900, 800, 700) beat d2 (650); d2 and d3
    // (640) beat d (600); d, e and f fill the rest.
    const Case cases[] = {
        {"equal scores: the server's record first",
         list({{"C", 500}, {"E", 300}, {"x1", 1}, {"x2", 1}, {"x3", 1}, {"x4", 1}, {"x5", 1}, {"x6", 1}, {"x7", 1}}),
         list({{"A", 500}, {"B", 300}, {"y1", 2}, {"y2", 2}, {"y3", 2}, {"y4", 2}, {"y5", 2}, {"y6", 2}, {"y7", 2}}),
         {"A", "C", "B", "E", "y1", "y2", "y3", "y4", "y5"}},
        {"every device score above the server's", list(descending), list(kLowServer),
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {"every server score at or above the device's", list(kLowServer), list(descending),
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {"the high byte counts 256: 261 above 32",
         list({{"hi", 261}, {"d2", 0}, {"d3", 0}, {"d4", 0}, {"d5", 0}, {"d6", 0}, {"d7", 0}, {"d8", 0}, {"d9", 0}}),
         list({{"lo", 32}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0}, {"s8", 0}, {"s9", 0}}),
         {"hi", "lo", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}},
        {"a high byte of 200 carries no sign",
         list({{"big", 200 * 256}, {"d2", 0}, {"d3", 0}, {"d4", 0}, {"d5", 0}, {"d6", 0}, {"d7", 0}, {"d8", 0},
               {"d9", 0}}),
         list({{"top", 199 * 256 + 255}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0},
               {"s8", 0}, {"s9", 0}}),
         {"big", "top", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}},
        {"interleaved",
         list({{"d1", 950}, {"d2", 650}, {"d3", 640}, {"d4", 50}, {"d5", 40}, {"d6", 30}, {"d7", 20}, {"d8", 10},
               {"d9", 0}}),
         list(descending), {"d1", "a", "b", "c", "d2", "d3", "d", "e", "f"}},
    };
    // The 261 case only passes if the high byte counts 256 times, since its low byte 5 is below
    // 32. The 200 case compares 51200 with 51199, and "big" would fall last if 200 were read as a
    // signed byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(web::mergeHighScoreLists(c.device, c.server)), c.expected);
    }
}

TEST(HighScoreMerge, TheSameRecordNeverStandsTwice)
{
    const QList<Entry> scores = {{"p1", 900}, {"p2", 800}, {"p3", 700}, {"p4", 600}, {"p5", 500},
                                 {"p6", 400}, {"p7", 300}, {"p8", 200}, {"p9", 100}};
    // A list merged with itself stays as it is.
    EXPECT_EQ(web::mergeHighScoreLists(list(scores), list(scores, "tail")), list(scores, "tail"));

    // The same top record on both sides, then different players: the
    // device's copy is passed over and the nine places go, in merge order,
    // to the others.
    const QByteArray device =
        list({{"champ", 999}, {"d2", 850}, {"d3", 450}, {"d4", 5}, {"d5", 4}, {"d6", 3}, {"d7", 2}, {"d8", 1},
              {"d9", 0}});
    // champ 999 stands on both sides. The server's copy is taken and the device's identical copy
    // is skipped. After that the order is s2 900, d2 850, s3 600, d3 450, s4 400, s5 300, s6 200,
    // s7 100, which fills the nine places.
    const QByteArray server = list({{"champ", 999}, {"s2", 900}, {"s3", 600}, {"s4", 400}, {"s5", 300},
                                    {"s6", 200}, {"s7", 100}, {"s8", 50}, {"s9", 40}});
    EXPECT_EQ(names(web::mergeHighScoreLists(device, server)),
              (QList<QByteArray>{"champ", "s2", "d2", "s3", "d3", "s4", "s5", "s6", "s7"}));

    // One byte of the name apart is another player: both stand.
    const QByteArray rival = list({{"champ!", 999}}) + list(kLowServer).mid(19);
    // rival is "champ!" at 999 followed by kLowServer without its first record. At the equal score
    // of 999 the server's champ comes first, then champ!, then s2 at 900.
    EXPECT_EQ(names(web::mergeHighScoreLists(rival, server)).mid(0, 3),
              (QList<QByteArray>{"champ", "champ!", "s2"}));
}

TEST(HighScoreMerge, TheTailComesFromTheServer)
{
    const QByteArray deviceTail(29, 'D');
    const QByteArray serverTail(29, 'S');
    const QByteArray merged = web::mergeHighScoreLists(list(kLowServer, deviceTail), list(kLowServer, serverTail));
    // 171 record bytes plus the server's 29-byte tail. The device's tail is dropped.
    EXPECT_EQ(merged.size(), 200);
    EXPECT_EQ(merged.mid(171), serverTail);
    // When the server list has no tail, the result is just the 171 record bytes, even though the
    // device list has a tail.
    EXPECT_EQ(web::mergeHighScoreLists(list(kLowServer, deviceTail), list(kLowServer)).size(), 171);
}

// Members are destroyed in reverse order, so the scope that refers to server ends before server,
// and server ends before the dialogs it reads.
class HighScoreExchange : public ::testing::Test {
protected:
    TestEnvironment env;
    FakeServerFiles server{&env.dialogs};
    web::ScopedServerFiles scope{server};
};

TEST_F(HighScoreExchange, TheMergedListIsKeptAndUploaded)
{
    const QByteArray device = list({{"d1", 950}, {"d2", 1}, {"d3", 1}, {"d4", 1}, {"d5", 1}, {"d6", 1}, {"d7", 1},
                                    {"d8", 1}, {"d9", 1}},
                                   "device tail");
    // fromLatin1 turns each byte into one character, so toLatin1 returns the same bytes, score
    // bytes above 127 included.
    Module1::MorvoHighScoreDataLoc = QString::fromLatin1(device);
    Module1::MorvoHighScoreDataServ = QString::fromLatin1(list(kLowServer, "server tail"));

    web::DoShowBestMorvoScore();

    const QByteArray expected = web::mergeHighScoreLists(device, list(kLowServer, "server tail"));
    // The merge is stored in the server-side global, and the device list stays as it was. Exactly
    // one upload goes to the Morvo path, and no box appears.
    EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), expected);
    EXPECT_EQ(Module1::MorvoHighScoreDataLoc.toLatin1(), device);
    ASSERT_EQ(server.uploads.size(), 1);
    EXPECT_EQ(server.uploads.at(0).path, web::kMorvoServerPath);
    EXPECT_EQ(server.uploads.at(0).bytes, expected);
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST_F(HighScoreExchange, WithoutAWholeDeviceListNothingIsMergedOrUploaded)
{
    const QByteArray whole = list(kLowServer);
    // The cases are 0, 170 and 1 bytes, all short of 171. Each case builds its own environment and
    // server, so boxes and uploads from an earlier case don't count.
    for (const QByteArray& device : {QByteArray(), whole.left(170), whole.left(1)}) {
        SCOPED_TRACE(device.size());
        TestEnvironment local;
        FakeServerFiles localServer{&local.dialogs};
        web::ScopedServerFiles localScope{localServer};
        Module1::MorvoHighScoreDataLoc = QString::fromLatin1(device);
        Module1::MorvoHighScoreDataServ = QString::fromLatin1(whole);

        web::DoShowBestMorvoScore();

        EXPECT_EQ(local.dialogs.texts(), QStringList{QStringLiteral("Kein Morvo.dat File vorhanden .")});
        EXPECT_TRUE(localServer.uploads.isEmpty());
        EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), whole);
    }
}

TEST_F(HighScoreExchange, WithoutAWholeServerListTheDevicesListIsTheBest)
{
    const QByteArray device = list(kLowServer, "tail");
    Module1::MorvoHighScoreDataLoc = QString::fromLatin1(device);
    // 100 bytes is less than nine records, so the device's list, its tail included, becomes the
    // best list and is uploaded unchanged.
    Module1::MorvoHighScoreDataServ = QString::fromLatin1(list(kLowServer).left(100));

    web::DoShowBestMorvoScore();

    EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), device);
    ASSERT_EQ(server.uploads.size(), 1);
    EXPECT_EQ(server.uploads.at(0).bytes, device);
}

TEST_F(HighScoreExchange, TheStartUpDownloadKeepsOnlyAWholeList)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nothing: the file is missing
        int failWith;
        QByteArray kept;
    };
    // 256 bytes, more than nine records, so the whole file is kept, bytes above 127 included.
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    const Case cases[] = {
        {"whole list, every byte value", allBytes, 0, allBytes},
        {"exactly nine records", allBytes.left(171), 0, allBytes.left(171)},
        {"cut list", allBytes.left(170), 0, {}},
        {"empty file", QByteArray(), 0, {}},
        {"missing file", std::nullopt, 0, {}},
        {"failed transfer", allBytes, 28, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the files lets the missing-file case find no file left over from an earlier
        // case.
        server.files.clear();
        if (c.file)
            server.files[web::kMorvoServerPath] = *c.file;
        server.failWith = c.failWith;
        // "stale" lets the test see that each failure empties the global rather than leaving it as
        // it was.
        Module1::MorvoHighScoreDataServ = QStringLiteral("stale");

        web::DoDownloadMorvoScore();

        EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), c.kept);
        // Comparing sizes as well as bytes shows that each downloaded byte became exactly one
        // character.
        EXPECT_EQ(Module1::MorvoHighScoreDataServ.size(), c.kept.size());
    }
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

}  // namespace
