// The high-score exchange at the end of the connect: the MORVO list on S2:
// fetched, merged with the server's list, and written back, against the
// simulated device on the virtual line and a server held in memory.

#include "ConnectFixture.h"

#include "connect/HighScoreAtConnect.h"
#include "main_window/LogLine.h"
#include "sim/FileCommands.h"
#include "state/Module1.h"
#include "web/FakeServerFiles.h"
#include "web/HighScoreList.h"
#include "web/ServerFiles.h"

#include <QRegularExpression>

namespace {

using sim::DriveCode;

// A list of the game: nine records of a 17-byte name and the score's low and
// high byte, best first, then a tail.
QByteArray scoreList(const char* prefix, int best, const QByteArray& tail = {})
{
    QByteArray bytes;
    for (int n = 0; n < web::kHighScoreRecords; ++n) {
        const int score = best - n * 10;
        bytes += (QByteArray(prefix) + QByteArray::number(n)).leftJustified(17, ' ', true);
        bytes += static_cast<char>(score & 0xff);
        bytes += static_cast<char>(score >> 8);
    }
    return bytes + tail;
}

const QByteArray kDeviceList = scoreList("dev", 995);  // bytes above 127 among them
const QByteArray kServerList = scoreList("srv", 1000, "tail of the server");

const QString kQuestion = QStringLiteral(
    "Morvo Highscoreliste auf S2: gefunden .\nSoll die lokale Highscoreliste gegen die globale Highscoreliste "
    "ersetzt werden ?");
const QStringList kExchangeLines = {"OUTCOPY\r\n", "MORVO.DAT\r\n", "S2:\r\n", "DELETE\r\n", "MORVO.DAT\r\n",
                                    "S2:\r\n",     "COPY\r\n",      "MORVO.DAT\r\n", "S2:\r\n"};

// The list S2: holds on the device.
QByteArray listOnDevice(sim::Simulator& sim)
{
    const sim::DeviceFile* file = sim.model().drive(DriveCode::S2).find("MORVO.DAT");
    return file ? file->bytes : QByteArray("(no file)");
}

// One connect of its own for each case of a table: web access allowed, the
// program's window on the simulator's virtual line, opened with the server's
// list loaded, and the device's list on S2:.
struct Bench {
    Bench()
    {
        sim.knobs().pacing = false;
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        Module1::SerialPortNummer = 0;
        Module1::Language = QStringLiteral("eng");
        Module1::ZRConnectionOK = true;
        server.files[web::kMorvoServerPath] = kServerList;
        window = &instance<Window1>();
        EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), kServerList);
        sim.model().drive(DriveCode::S2).addFile("MORVO.DAT", kDeviceList);
        device::setStepWatcher([this](const device::ShownStep& s) {
            stepTexts << s.text;
            if (onStep)
                onStep(s.text);
        });
    }
    ~Bench() { device::setStepWatcher({}); }

    void connect()
    {
        sim.start();
        env.clock.advance(1000);
        device::pressConnectButton(*window);
    }
    QStringList exchangeWrites() const
    {
        const QStringList all = sim.writtenTexts();
        const qsizetype from = all.indexOf(QStringLiteral("OUTCOPY\r\n"));
        return from < 0 ? QStringList() : all.mid(from);
    }

    testing_support::TestEnvironment env;
    testing_support::FakeServerFiles server{&env.dialogs};
    web::ScopedServerFiles serverInForce{server};
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    Window1* window = nullptr;
    QStringList stepTexts;
    // Runs after each busy step with its text (the search step starts the
    // exchange).
    std::function<void(const QString& step)> onStep;
};

// Runs `then` when the exchange's search step shows, in either language.
void atTheSearch(Bench& b, std::function<void()> then)
{
    b.onStep = [then = std::move(then)](const QString& step) {
        if (step.startsWith(QStringLiteral("S2: ")) && step.endsWith(QStringLiteral(" MORVO.DAT  ....")))
            then();
    };
}

// The connect's last log line, in the language of the test.
QString connectsLogLine()
{
    return Module1::Language == QStringLiteral("ger") ? QStringLiteral("Alle Laufwerksinformationen eingelesen .")
                                                     : QStringLiteral("All drive data are be imported .");
}

// The log from the connect's last line on, without the line ends.
QStringList logFromTheConnectsLastLine()
{
    const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).endsWith(connectsLogLine()))
            return lines.mid(i);
    }
    return {};
}

class HighScoreExchangeTest : public connect_testing::ConnectTest {
protected:
    HighScoreExchangeTest()
    {
        Module1::Language = QStringLiteral("eng");
        Module1::ZRConnectionOK = true;
        Module1::MorvoHighScoreDataServ = QString::fromLatin1(kServerList);
        sim.model().drive(DriveCode::S1).addFile("GAME.BAS", QByteArray(700, 'g'));
        sim.model().drive(DriveCode::S2).addFile("MORVO.DAT", kDeviceList);
    }

    void connect(std::optional<bool> answer)
    {
        if (answer)
            env.dialogs.answerYesNo(*answer);
        startDeviceAndWait();
        press();
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
    }

    // The writes from "OUTCOPY" on, and their times from it.
    QStringList exchangeWrites() const
    {
        const QStringList all = sim.writtenTexts();
        const qsizetype from = all.indexOf(QStringLiteral("OUTCOPY\r\n"));
        return from < 0 ? QStringList() : all.mid(from);
    }
    QList<qint64> exchangeWriteTimes() const
    {
        const QList<qint64> times = writeTimes();
        const qsizetype from = sim.writtenTexts().indexOf(QStringLiteral("OUTCOPY\r\n"));
        QList<qint64> offsets;
        for (qsizetype i = std::max<qsizetype>(from, 0); from >= 0 && i < times.size(); ++i)
            offsets << times.at(i) - times.at(from);
        return offsets;
    }
    // Where the search step stands among the steps (-1: not shown).
    qsizetype searchStep() const
    {
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i).text.contains(QStringLiteral("MORVO.DAT  ....")))
                return i;
        }
        return -1;
    }
    // The steps from the search on.
    QList<connect_testing::Step> exchangeSteps() const
    {
        const qsizetype from = searchStep();
        return from < 0 ? QList<connect_testing::Step>() : steps.mid(from);
    }
    // The connect's own log lines, with the stamp of its last one.
    QString connectLog() const
    {
        return Module1::AktZeit.isEmpty() ? QString()
                                          : QStringLiteral("14:30:06 PC-1600 data are capture .\n") + Module1::AktZeit +
                                                QStringLiteral("All drive data are be imported .\n");
    }

    testing_support::FakeServerFiles server{&env.dialogs};
    web::ScopedServerFiles serverInForce{server};
};

TEST_F(HighScoreExchangeTest, YesFetchesMergesDeletesAndWritesTheMergedListBack)
{
    connect(true);

    const QByteArray merged = web::mergeHighScoreLists(kDeviceList, kServerList);
    ASSERT_NE(merged, kServerList) << "the fixture's lists must really merge";
    EXPECT_EQ(exchangeWrites(), kExchangeLines + QStringList{QString::fromLatin1(merged)});
    // 300 after OUTCOPY and after its name, 500 after the drive, two reads
    // 500 apart, 150 before DELETE ... the payload at once after the drive.
    EXPECT_EQ(exchangeWriteTimes(), (QList<qint64>{0, 300, 600, 1750, 1900, 2200, 3300, 3400, 3600, 3700}));

    // The device stored the merged list; the server has it too.
    EXPECT_EQ(listOnDevice(sim), merged);
    EXPECT_EQ(Module1::MorvoHighScoreDataLoc.toLatin1(), kDeviceList);
    EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), merged);
    ASSERT_EQ(server.uploads.size(), 1);
    EXPECT_EQ(server.uploads.at(0).path, web::kMorvoServerPath);
    EXPECT_EQ(server.uploads.at(0).bytes, merged);

    // The question, German only, no icon; nothing else shown.
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown().at(0).kind, testing_support::ShownDialog::YesNo);
    EXPECT_FALSE(env.dialogs.shown().at(0).questionIcon);
    EXPECT_EQ(env.dialogs.shown().at(0).text, kQuestion);

    // The bar: two squares more for the search, then empty, 3, 6, 9, 25
    // after each pass of the COPYEND wait, 24 at the end.
    const QList<connect_testing::Step> shown = exchangeSteps();
    ASSERT_GE(shown.size(), 8);
    EXPECT_EQ(shown.at(0).text, "S2: search MORVO.DAT  ....");
    EXPECT_EQ(shown.at(0).squares - steps.at(searchStep() - 1).squares, 2);
    EXPECT_EQ(busy_bar::squareCount(busy_bar::connectEndFill()), 24);
    QList<qint64> bars;
    for (qsizetype i = 1; i < shown.size(); ++i)
        bars << shown.at(i).squares;
    QList<qint64> expected{0, 3, 6, 9};
    // The device answers "COPYEND" once the payload has been quiet for its
    // gap; the empty passes before it wait 100 ms each.
    const qint64 passes = sim::FileCommandTiming{}.copyQuietMs / 100 + 1;
    for (qint64 i = 0; i < passes; ++i)
        expected << 25;
    expected << 24 << 24;  // the end of the exchange, then the connect's end
    EXPECT_EQ(bars, expected);
    EXPECT_EQ(shown.at(1).text, "Transfer MORVO   .DAT  ....");
    EXPECT_EQ(shown.at(shown.size() - 2).text, "Ready  ....");
    EXPECT_EQ(lastBar, busy_bar::connectEndFill());

    // Pauses from the search on: the search, the fetch, the delete, the copy,
    // the empty passes, the last pass's poll, the end, the connect's end.
    QList<qint64> pauses{300, 300, 300, 300, 500, 500, 150, 150, 300, 1000, 100, 100, 200, 100};
    for (qint64 i = 0; i < passes - 1; ++i)
        pauses << 100;
    pauses << 300 << 200 << 100;
    EXPECT_EQ(env.clock.pauses().mid(env.clock.pauses().size() - pauses.size()), pauses);

    // One log line with the connect's stamp.
    EXPECT_EQ(logText(), connectLog() + Module1::AktZeit + "MORVO.BIN Highscore was updating .\n");

    // The drive index of S2: is not changed.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries[1], "MORVO   .DAT");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).sizes[1], kDeviceList.size());
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST_F(HighScoreExchangeTest, NoSendsNothingAndLogsNothing)
{
    connect(false);
    EXPECT_TRUE(exchangeWrites().isEmpty());
    EXPECT_EQ(listOnDevice(sim), kDeviceList);
    EXPECT_TRUE(Module1::MorvoHighScoreDataLoc.isEmpty());
    EXPECT_TRUE(server.uploads.isEmpty());
    EXPECT_EQ(env.dialogs.texts(), QStringList{kQuestion});
    EXPECT_EQ(logText(), connectLog());
    const QList<connect_testing::Step> shown = exchangeSteps();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(1).text, "Ready  ....");
    EXPECT_EQ(shown.at(1).squares, 24);
    QList<qint64> tail{300, 200, 100};
    EXPECT_EQ(env.clock.pauses().mid(env.clock.pauses().size() - 3), tail);
}

TEST(HighScoreExchange, TheSearchAndTheQuestion)
{
    struct Case {
        const char* what;
        bool consent;
        bool serverList;
        QList<QByteArray> nameFields;  // the files of S2: as it lists them
        bool searched;
        bool asked;
    };
    const Case cases[] = {
        {"no consent", false, true, {"MORVO   .DAT"}, false, false},
        {"no server list", true, false, {"MORVO   .DAT"}, true, false},
        {"S2: without files", true, true, {}, true, false},
        {"a lower-case name field", true, true, {"morvo   .dat"}, true, true},
        {"the name without blanks", true, true, {"MORVO.DAT   "}, true, false},
        {"two matching entries", true, true, {"MORVO   .DAT", "Morvo   .Dat"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        Module1::ZRConnectionOK = c.consent;
        if (!c.serverList)
            Module1::MorvoHighScoreDataServ.clear();
        b.sim.model().drive(DriveCode::S2).files.clear();
        for (const QByteArray& field : c.nameFields)
            b.sim.model().drive(DriveCode::S2).files.append({field, {}, kDeviceList});
        if (c.asked)
            b.env.dialogs.answerYesNo(false);

        b.connect();

        EXPECT_EQ(b.stepTexts.contains(QStringLiteral("S2: search MORVO.DAT  ....")), c.searched);
        EXPECT_EQ(b.env.dialogs.texts(), c.asked ? QStringList{kQuestion} : QStringList{});
        EXPECT_TRUE(b.exchangeWrites().isEmpty());
        ASSERT_FALSE(b.stepTexts.isEmpty());
        EXPECT_EQ(b.stepTexts.last(), "Ready  ....");
        EXPECT_EQ(b.stepTexts.count(QStringLiteral("Ready  ....")), c.asked ? 2 : 1);
    }
}

TEST(HighScoreExchange, WithoutAWholeListNothingOnTheDeviceIsDeleted)
{
    struct Case {
        const char* what;
        std::function<void(sim::Simulator&)> setUp;
        bool mergeBox;
    };
    const Case cases[] = {
        {"the device's list is cut short",
         [](sim::Simulator& s) { s.model().drive(DriveCode::S2).find("MORVO.DAT")->bytes = kDeviceList.left(170); },
         true},
        {"the list to write is larger than a server list can be",
         [](sim::Simulator&) {
             Module1::MorvoHighScoreDataServ =
                 QString::fromLatin1(kServerList + QByteArray(web::kMaxDownloadBytes, 'x'));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        c.setUp(b.sim);
        const QByteArray onDevice = b.sim.model().drive(DriveCode::S2).find("MORVO.DAT")->bytes;
        b.env.dialogs.answerYesNo(true);

        b.connect();

        EXPECT_EQ(b.exchangeWrites(), kExchangeLines.mid(0, 3)) << "no DELETE, no COPY";
        EXPECT_EQ(b.sim.model().drive(DriveCode::S2).find("MORVO.DAT")->bytes, onDevice);
        QStringList boxes{kQuestion};
        if (c.mergeBox)
            boxes << QStringLiteral("Kein Morvo.dat File vorhanden .");
        EXPECT_EQ(b.env.dialogs.texts(), boxes);
        EXPECT_FALSE(logText().contains(QStringLiteral("Highscore")));
        if (c.mergeBox) {
            EXPECT_TRUE(b.server.uploads.isEmpty());
        }
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_EQ(b.stepTexts.count(QStringLiteral("Ready  ....")), 2);
    }
}

// A fetch of the list that could not be sent, or whose reply did not come
// whole, is shown for what it was, never as a device without a list; the
// exchange ends there: nothing is merged or uploaded, and the device keeps
// its list. A reply that did not come whole is logged under the connect's
// time stamp, as every line of the exchange is.
TEST(HighScoreExchange, AFetchThatFailsIsShownAndChangesNothing)
{
    // An earlier reply did not come whole and the line stays noisy: a byte
    // every 500 ms from the search on, for 15 s.
    const auto unsettledAndNoisy = [](Bench& b) {
        atTheSearch(b, [&b] {
            Module1::globals().lineUnsettled = true;
            for (qint64 at = 0; at <= 15000; at += 500)
                b.sim.sendUnasked("~", at);
        });
    };
    // The reply stops after 100 of the list's 171 bytes for longer than the
    // fetch reads on.
    const auto stallsAfter100Bytes = [](Bench& b) {
        b.sim.knobs().replyTo["OUTCOPY"].gapAfterBytes = 100;
        b.sim.knobs().replyTo["OUTCOPY"].gapMs = 8000;
    };
    // S2:'s size for the list is unreadable (read as 0) and the device
    // answers the fetch with nothing.
    const auto unreadableSizeAndNoReply = [](Bench& b) {
        b.sim.knobs().sizeAnswers["MORVO.DAT"] = "??\r\n";
        b.sim.knobs().replyTo["OUTCOPY"].silent = true;
    };
    const struct Case {
        const char* what;
        const char* language;
        std::function<void(Bench&)> setUp;
        QStringList sent;  // from "OUTCOPY" on
        QString box;
        bool logged;  // the box is logged too
    } cases[] = {
        {"the line does not fall quiet", "eng", unsettledAndNoisy, {},
         QStringLiteral("The serial line did not fall quiet ."), false},
        {"the line does not fall quiet, in German", "ger", unsettledAndNoisy, {},
         QStringLiteral("Die serielle Leitung kam nicht zur Ruhe ."), false},
        {"a line does not go out", "eng",
         [](Bench& b) { atTheSearch(b, [&b] { b.line.setWritesFail(true); }); }, {},
         QStringLiteral("A serial port error occurred."), false},
        {"the reply stalls short of S2:'s size", "eng",
         stallsAfter100Bytes,
         kExchangeLines.mid(0, 3), QStringLiteral("MORVO.DAT incomplete : 100 of 171 Bytes ."), true},
        {"the reply stalls short of S2:'s size, in German", "ger",
         stallsAfter100Bytes,
         kExchangeLines.mid(0, 3), QStringLiteral("MORVO.DAT unvollständig : 100 von 171 Bytes ."), true},
        {"S2: gave a larger size than the device sends", "eng",
         [](Bench& b) { b.sim.knobs().sizeAnswers["MORVO.DAT"] = "300\r\n"; },
         kExchangeLines.mid(0, 3), QStringLiteral("MORVO.DAT incomplete : 171 of 300 Bytes ."), true},
        {"the device answers nothing", "ger",
         [](Bench& b) { b.sim.knobs().replyTo["OUTCOPY"].silent = true; },
         kExchangeLines.mid(0, 3), QStringLiteral("Keine Daten für MORVO.DAT empfangen ."), true},
        {"S2:'s size unreadable and the device answers nothing", "eng",
         unreadableSizeAndNoReply,
         kExchangeLines.mid(0, 3), QStringLiteral("No data received for MORVO.DAT ."), true},
        {"S2:'s size unreadable and the device answers nothing, in German", "ger",
         unreadableSizeAndNoReply,
         kExchangeLines.mid(0, 3), QStringLiteral("Keine Daten für MORVO.DAT empfangen ."), true},
        {"a garbled size and a device that never stops", "eng",
         [](Bench& b) {
             b.sim.knobs().sizeAnswers["MORVO.DAT"] = "900000\r\n";
             b.sim.knobs().replyTo["OUTCOPY"].endless = true;
         },
         // How much came before the bound depends on how the reads fell.
         kExchangeLines.mid(0, 3), QStringLiteral("MORVO.DAT incomplete : n of 900000 Bytes ."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        Module1::Language = QString::fromLatin1(c.language);
        c.setUp(b);
        b.env.dialogs.answerYesNo(true);

        b.connect();

        EXPECT_EQ(b.exchangeWrites(), c.sent) << "no DELETE, no COPY";
        EXPECT_EQ(listOnDevice(b.sim), kDeviceList);
        // A box that leaves the count of bytes received open ("n") takes any.
        const auto countOpen = [&c](QString text) {
            if (c.box.contains(QStringLiteral(" : n of ")))
                text.replace(QRegularExpression(QStringLiteral(" : \\d+ of ")), QStringLiteral(" : n of "));
            return text;
        };
        EXPECT_EQ(b.env.dialogs.texts().mid(0, 1), QStringList{kQuestion});
        EXPECT_EQ(countOpen(b.env.dialogs.texts().value(1)), c.box);
        EXPECT_EQ(b.env.dialogs.texts().size(), 2);
        EXPECT_TRUE(b.server.uploads.isEmpty());
        EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), kServerList);
        EXPECT_TRUE(Module1::MorvoHighScoreDataLoc.isEmpty());
        const QStringList log = logFromTheConnectsLastLine();
        EXPECT_EQ(log.size(), c.logged ? 2 : 1) << logText().toStdString();
        if (c.logged) {
            EXPECT_EQ(countOpen(log.value(1)), log.value(0).left(9) + c.box);
        }
        // The exchange's end and the connect's end, as after any exchange.
        EXPECT_EQ(b.stepTexts.mid(b.stepTexts.size() - 2),
                  QStringList(2, Module1::Language == "ger" ? "Abgeschlossen  ...." : "Ready  ...."));
        EXPECT_EQ(b.window->PushButtonConnect->text(), "DISCONNECT");
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        // The fetch's bound is S2:'s 32 KiB and 64 KiB, whatever size the
        // device gave: its line time at 9600 baud is 103 s.
        EXPECT_LT(b.env.clock.elapsedMs(), 150000);
    }
}

TEST(HighScoreExchange, ACopyEndThatNeverComesEndsTheWaitAfterItsBoundAsNotConfirmed)
{
    const struct {
        const char* language;
        QString logged;
    } cases[] = {
        {"eng", QStringLiteral("MORVO.BIN Highscore was deleted on the PC-1600 . The new list was not confirmed by the "
                               "PC-1600 .")},
        {"ger", QStringLiteral("MORVO.BIN Highscore wurde auf dem PC-1600 gelöscht . Die neue Liste wurde vom PC-1600 "
                               "nicht bestätigt .")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Bench b;
        Module1::Language = QString::fromLatin1(c.language);
        b.sim.knobs().replyTo["COPY"].silent = true;
        b.env.dialogs.answerYesNo(true);

        b.connect();

        const QByteArray merged = web::mergeHighScoreLists(kDeviceList, kServerList);
        EXPECT_EQ(b.exchangeWrites(), kExchangeLines + QStringList{QString::fromLatin1(merged)});
        const qint64 payloadAt = b.sim.writes().last().atMs;
        const qint64 waited = b.env.clock.elapsedMs() - payloadAt - 200 - 100;  // less the two ends' pauses
        EXPECT_GE(waited, device::kCopyEndBoundMs);
        EXPECT_LE(waited, device::kCopyEndBoundMs + 300);
        // Short pauses between the empty passes, never a busy loop.
        EXPECT_GE(b.env.clock.pauses().count(100), 250);
        // One log line, under the connect's time stamp.
        const QStringList log = logFromTheConnectsLastLine();
        ASSERT_EQ(log.size(), 2) << logText().toStdString();
        EXPECT_EQ(log.at(1), log.at(0).left(9) + c.logged);
        EXPECT_EQ(b.window->PushButtonConnect->text(), "DISCONNECT");
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        // Once "DELETE" went out the device holds no list: S2: lists it no
        // more, and what it took is free again, once.
        const Module1::DriveIndex& s2 = Module1::drive(Module1::DriveCode::S2);
        EXPECT_EQ(s2.count, 0);
        EXPECT_TRUE(s2.empty);
        EXPECT_EQ(s2.mem, s2.status);
        EXPECT_FALSE(testing_support::rowsOf(*b.window->ListboxQuelle).contains(QStringLiteral("MORVO   .DAT")));
    }
}

TEST_F(HighScoreExchangeTest, ADeleteThatDidNotGoOutLeavesTheListListed)
{
    Module1::Language = QStringLiteral("ger");
    // The line fails once the list has come: "DELETE" never goes out.
    sim.addCommand({"OUTCOPY", false, 2, [this](sim::Session& s, const QList<QByteArray>&) {
                        s.reply(kDeviceList);
                        line.setWritesFail(true);
                    }});
    connect(true);
    EXPECT_TRUE(logText().endsWith(Module1::AktZeit + "MORVO.BIN Highscore wurde vom PC-1600 nicht bestätigt .\n"))
        << logText().toStdString();
    EXPECT_EQ(listOnDevice(sim), kDeviceList);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 1);
}

TEST_F(HighScoreExchangeTest, ACopyEndSplitByAGapStillConfirmsInGerman)
{
    Module1::Language = QStringLiteral("ger");
    sim.knobs().replyTo["COPY"].gapAfterBytes = 4;
    sim.knobs().replyTo["COPY"].gapMs = 900;  // longer than the wait's poll pause
    connect(true);
    EXPECT_TRUE(logText().endsWith(Module1::AktZeit + "MORVO.BIN Highscore wurde aktualisiert .\n"))
        << logText().toStdString();
    const QList<connect_testing::Step> shown = exchangeSteps();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.at(0).text, "S2: Suche MORVO.DAT  ....");
    EXPECT_EQ(shown.at(shown.size() - 2).text, "Abgeschlossen  ....");
}

TEST_F(HighScoreExchangeTest, ALateAnswerWaitingBeforeTheCopyDoesNotConfirmIt)
{
    // "COPYEND" arrives unasked after the fetch has gone quiet, before the
    // COPY is sent; the COPY itself is never confirmed.
    sim.knobs().replyTo["OUTCOPY"].strayAnswer = sim::kCopyEnd;
    sim.knobs().replyTo["OUTCOPY"].strayDelayMs = 1500;
    sim.knobs().replyTo["COPY"].silent = true;
    connect(true);
    EXPECT_EQ(listOnDevice(sim), web::mergeHighScoreLists(kDeviceList, kServerList));
    EXPECT_TRUE(logText().endsWith(
        "MORVO.BIN Highscore was deleted on the PC-1600 . The new list was not confirmed by the PC-1600 .\n"))
        << logText().toStdString();
}

TEST_F(HighScoreExchangeTest, ALateAnswerWaitingBeforeTheFetchDoesNotHeadTheList)
{
    // A stray answer to the last size query waits in the input when the
    // fetch is sent. The strays of the earlier answers head the later size
    // reads too; they give the list's own size, so that its size stays true.
    sim.knobs().replyTo["INFO"].strayAnswer = QByteArray::number(kDeviceList.size()) + "\r\n";
    sim.knobs().replyTo["INFO"].strayDelayMs = 400;
    connect(true);
    EXPECT_EQ(Module1::MorvoHighScoreDataLoc.toLatin1(), kDeviceList);
    EXPECT_EQ(listOnDevice(sim), web::mergeHighScoreLists(kDeviceList, kServerList));
}

}  // namespace
