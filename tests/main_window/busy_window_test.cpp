/*
 * Tests the busy window's bar of squares, each square counted by squareCount and often followed by
 * the text-presentation selector V. The send progress DoShowBusy adds a step to the running total
 * Module1::Pause on every call and shows that total, truncated, as squares. The receive progress
 * DoShowBusy2HD redraws the bar from AktFileGroesse and TransferTeile and changes neither. The
 * window is made on first reference after a 200 ms pause and found again without one. Closing it
 * and running the deferred deletion lets the next reference make a fresh one.
 */
#include "main_window/WindowBusy.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::TestEnvironment;
namespace bar = busy_bar;

const QChar S = bar::Square;
const QChar V = bar::TextPresentation;

// The bar after each of the N + 1 send-progress calls of a payload of N
// full chunks.
std::vector<qint64> sendBars(qint64 chunks)
{
    // The step per call is 24 / chunks: for 10 chunks Pause runs 2.4, 4.8, 7.2 and so on, shown as
    // 2, 4, 7 squares, and the extra call goes past 24.
    Module1::TransferTeile = chunks;
    Module1::Pause = 0.0;
    std::vector<qint64> bars;
    for (qint64 i = 0; i <= chunks; ++i) {
        DoShowBusy();
        bars.push_back(bar::squareCount(instance<WindowBusy>().Label1->text()));
    }
    return bars;
}

// Feeds the reads one by one, with TransferTeile holding the bytes received so far, and records
// the bar after each.
std::vector<qint64> receiveBars(qint64 expectedSize, const std::vector<qint64>& reads)
{
    Module1::AktFileGroesse = expectedSize;
    Module1::TransferTeile = 0;
    std::vector<qint64> bars;
    qint64 received = 0;
    for (qint64 got : reads) {
        received += got;
        Module1::TransferTeile = received;
        DoShowBusy2HD();
        // The receive progress changes no global.
        EXPECT_EQ(Module1::AktFileGroesse, expectedSize);
        EXPECT_EQ(Module1::TransferTeile, received);
        bars.push_back(bar::squareCount(instance<WindowBusy>().Label1->text()));
    }
    return bars;
}

TEST(SendProgress, SquaresFollowTheRunningSum)
{
    TestEnvironment env;
    // The tenth value is 23, not 24, because ten additions of 2.4 sum just below 24.
    EXPECT_EQ(sendBars(10), (std::vector<qint64>{2, 4, 7, 9, 12, 14, 16, 19, 21, 23, 26}));
    EXPECT_EQ(sendBars(1), (std::vector<qint64>{24, 48}));

    std::vector<qint64> upTo24(24);
    for (int i = 0; i < 24; ++i)
        upTo24[i] = i + 1;
    upTo24.push_back(25);
    EXPECT_EQ(sendBars(24), upTo24);

    // A step of 0.5 shows 0 after the first call, and 24.5 still shows 24, so the count is
    // truncated.
    const std::vector<qint64> bars48 = sendBars(48);
    EXPECT_EQ(bars48.front(), 0) << "the first half square shows nothing";
    EXPECT_EQ(bars48[47], 24);
    EXPECT_EQ(bars48[48], 24);
    EXPECT_DOUBLE_EQ(Module1::Pause, 24.5);
}

TEST(SendProgress, TenAdditionsEndJustBelowTheWhole)
{
    TestEnvironment env;
    Module1::TransferTeile = 10;
    Module1::Pause = 0.0;
    for (int i = 0; i < 10; ++i)
        DoShowBusy();
    EXPECT_EQ(Module1::Pause, 23.999999999999996);
    EXPECT_EQ(bar::squareCount(instance<WindowBusy>().Label1->text()), 23);
}

TEST(SendProgress, NoChunksTakesAWholeChunkStep)
{
    TestEnvironment env;
    // Zero or negative chunk counts take the whole 24 in one step rather than dividing by them.
    for (qint64 chunks : {qint64(0), qint64(-5)}) {
        Module1::TransferTeile = chunks;
        Module1::Pause = 0.0;
        DoShowBusy();
        EXPECT_DOUBLE_EQ(Module1::Pause, 24.0) << chunks;
        EXPECT_EQ(bar::squareCount(instance<WindowBusy>().Label1->text()), 24) << chunks;
    }
}

TEST(SendProgress, EachSquareCarriesTheTextPresentation)
{
    TestEnvironment env;
    Module1::TransferTeile = 8;
    Module1::Pause = 0.0;
    DoShowBusy();
    const QString shown = instance<WindowBusy>().Label1->text();
    // Eight chunks give a step of 3, so three square-and-selector pairs, 18 bytes once encoded as
    // UTF-8.
    EXPECT_EQ(shown, QString(S) + V + S + V + S + V);
    EXPECT_EQ(shown.toUtf8().size(), 18);
}

TEST(ReceiveProgress, SquaresFollowTheBytesReceived)
{
    TestEnvironment env;
    struct Case {
        qint64 expectedSize;
        std::vector<qint64> reads;
        std::vector<qint64> bars;
    };
    // The expected bars fit received / divisor + 1, with divisor = expectedSize / 24 in integers,
    // taken as 1 when that is zero. For 1000 bytes the divisor is 41, so 256 gives 6 + 1 = 7 and
    // 1000 gives 24 + 1 = 25.
    const Case cases[] = {
        {1000, {256, 256, 256, 232}, {7, 13, 19, 25}},
        {47, {47}, {48}},
        {100, {100}, {26}},
        {24, {12, 12}, {13, 25}},
        {1000, {1000, 1000}, {25, 49}},  // more than expected: not capped
        // Under 24 bytes, or no size known: one square per character.
        {23, {10, 13}, {11, 24}},
        {0, {5}, {6}},
        {-7, {3}, {4}},
        // A flood into a small file: every square stays in the bar.
        {10, {100000, 100000}, {100001, 200001}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(receiveBars(c.expectedSize, c.reads), c.bars) << c.expectedSize;
}

TEST(ReceiveProgress, ReplacesTheBarWithTextPresentationSquares)
{
    TestEnvironment env;
    // The bar starts as the 25 pairs of completionFill, and one redraw replaces it entirely rather
    // than appending.
    instance<WindowBusy>().setBar(bar::completionFill());
    Module1::AktFileGroesse = 48;
    Module1::TransferTeile = 2;
    DoShowBusy2HD();
    EXPECT_EQ(instance<WindowBusy>().Label1->text(), QString(S) + V + S + V);
}

TEST(BusyFills, HaveTheCallersSquareForms)
{
    const QString SV = QString(S) + V;
    EXPECT_EQ(bar::startFill(), SV);
    EXPECT_EQ(bar::plainStartFill(), QString(S));
    EXPECT_EQ(bar::overwriteStartFill(), QString(S) + SV);
    // Twelve repeats of square, selector, square: 24 squares, only half of them followed by the
    // selector.
    EXPECT_EQ(bar::connectEndFill(), (SV + S).repeated(12));
    EXPECT_EQ(bar::squareCount(bar::connectEndFill()), 24);
    for (int stage = 1; stage <= 3; ++stage) {
        // Each high-score stage adds three squares, only the first with a selector.
        EXPECT_EQ(bar::highScoreFill(stage), (SV + S + S).repeated(stage));
        EXPECT_EQ(bar::squareCount(bar::highScoreFill(stage)), 3 * stage);
    }
    EXPECT_EQ(bar::completionFill(), SV.repeated(25));
    EXPECT_EQ(bar::squares(0), QString());
    EXPECT_EQ(bar::squares(-3), QString());
}

TEST(BusyWindow, AppendingKeepsWhatTheBarHolds)
{
    TestEnvironment env;
    WindowBusy& busy = instance<WindowBusy>();
    // The bar already exceeds 24 squares, and appending keeps all of it, giving 30 + 2.
    busy.setBar(bar::squares(30));
    busy.appendToBar(QString(S) + S + V);
    EXPECT_EQ(bar::squareCount(busy.Label1->text()), 32);
}

TEST(BusyWindow, CreationShowsItAfterA200msPause)
{
    TestEnvironment env;
    EXPECT_EQ(existing<WindowBusy>(), nullptr);

    // A progress call with no busy window makes one.
    Module1::AktFileGroesse = 1000;
    Module1::TransferTeile = 256;
    // 256 of 1000 bytes gives 256 / 41 + 1 = 7 squares in the new window.
    DoShowBusy2HD();
    WindowBusy* busy = existing<WindowBusy>();
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(env.clock.pauses(), QList<qint64>{200});
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->BusyText->text(), QStringLiteral("Working ...."));
    EXPECT_EQ(bar::squareCount(busy->Label1->text()), 7);
    EXPECT_EQ(busy->size(), QSize(314, 73));

    // Further references find the same window, without a pause.
    DoShowBusy2HD();
    instance<WindowBusy>().Show();
    EXPECT_EQ(existing<WindowBusy>(), busy);
    EXPECT_EQ(env.clock.pauses(), QList<qint64>{200});

    // Close discards it; the next reference makes a fresh one.
    busy->BusyText->setText(QStringLiteral("Transfer A ...."));
    busy->close();
    // Close only schedules deletion, so the posted DeferredDelete events must run before
    // existing<WindowBusy>() returns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    WindowBusy& fresh = instance<WindowBusy>();
    EXPECT_EQ(fresh.BusyText->text(), QStringLiteral("Working ...."));
    EXPECT_EQ(fresh.Label1->text(), QString());
    EXPECT_EQ(env.clock.pauses(), (QList<qint64>{200, 200}));
}

TEST(BusyWindow, TitlePerEdition)
{
    struct Case {
        const char* edition;
        const char* title;
    };
    // The edition match ignores case, and any other edition gets the combined title with doubled
    // spaces.
    const Case cases[] = {
        {"Mac", "PC-1600 <---> Mac"},
        {"mac", "PC-1600 <---> Mac"},
        {"Win", "PC-1600 <---> PC"},
        {"WIN", "PC-1600 <---> PC"},
        {"Linux", "PC-1600  <--->  PC / Mac"},
    };
    for (const Case& c : cases) {
        TestEnvironment env;
        Module1::OSystem = QString::fromLatin1(c.edition);
        EXPECT_EQ(instance<WindowBusy>().windowTitle(), QString::fromLatin1(c.title)) << c.edition;
    }
}

TEST(BusyWindow, PlacedOverTheMainWindow)
{
    struct Case {
        QRect main;
        QPoint place;
    };
    // The place fits x = main.x + main.width / 2 - 157, truncated toward zero, and y = main.y +
    // 73. For example, -1000 + 373.5 - 157 = -783.5 gives -783.
    const Case cases[] = {
        {{100, 50, 746, 625}, {316, 123}},
        {{-1000, 20, 747, 625}, {-783, 93}},
        {{0, 0, 315, 10}, {0, 73}},     // 157.5 - 157 = 0.5
        {{0, 0, 313, 10}, {0, 73}},     // -0.5: truncated toward zero, not floored
        {{-10, -300, 314, 900}, {-10, -227}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(busyWindowPlace(c.main), c.place) << c.main.x() << "," << c.main.width();
}

}  // namespace
