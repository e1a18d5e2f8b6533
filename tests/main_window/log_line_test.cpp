/*
 * Tests the routine that writes stamped lines into the log window, and that window itself: the
 * time and date stamps, the scroll position that keeps the newest line in view, the line ends of
 * each edition, the choice between German and English texts, and the window's creation, discarding
 * and placement. Each test builds its own TestEnvironment, whose clock the expected stamps show
 * reading 14:30:05. instance<Window_Log>() makes the window when there is none, while
 * existing<Window_Log>() only looks it up and gives null when there is none. That is how these
 * tests tell whether a line or a close made or removed the window.
 */
#include "main_window/LogLine.h"
#include "main_window/WindowLog.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using testing_support::TestEnvironment;
using testing_support::VirtualClock;

// Deletes windows that a close left for the event loop.
void settleClosedWindows()
{
    // A close only queues the window's deletion, so until these queued events are delivered
    // existing<Window_Log>() would still find the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each field is padded to two digits and one blank follows, so 9:05:07 gives "09:05:07 ", ready to
// put in front of a message.
TEST(TimeStamp, IsTwoDigitsEachWithOneBlankAfter)
{
    struct Case {
        QTime time;
        const char* stamp;
    };
    const Case cases[] = {
        {QTime(0, 0, 0), "00:00:00 "},
        {QTime(9, 5, 7), "09:05:07 "},
        {QTime(10, 10, 10), "10:10:10 "},
        {QTime(23, 59, 59), "23:59:59 "},
        {QTime(14, 3, 9), "14:03:09 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeStampOf(c.time), QString::fromLatin1(c.stamp)) << c.stamp;
}

// The year is dropped and month and day are padded to two digits, so 5 March gives "03/05".
TEST(TimeStamp, DateIsMonthThenDay)
{
    EXPECT_EQ(dateStampOf(QDate(2026, 1, 1)), QStringLiteral("01/01"));
    EXPECT_EQ(dateStampOf(QDate(2026, 3, 5)), QStringLiteral("03/05"));
    EXPECT_EQ(dateStampOf(QDate(2026, 12, 24)), QStringLiteral("12/24"));
}

TEST(TimeStamp, DoAktTimeReadsTheClockOnceForTimeAndDate)
{
    TestEnvironment env;
    // One millisecond before midnight: time and date of the same reading.
    VirtualClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    // Puts this test's own clock in place of the environment's, with the environment's other
    // services kept as they are.
    platform::ScopedServices scope({&clock, &env.dialogs, &env.appFolder, &env.serialPorts, &env.volumes, &env.screen});

    DoAktTime();
    EXPECT_EQ(Module1::AktZeit, QStringLiteral("23:59:59 "));
    // A plain call sets the time only and leaves the date as it was, here empty.
    EXPECT_EQ(Module1::AktDatum, QString()) << "only the save-as stamp sets the date";

    DoAktTime(Stamp::TimeAndDate);
    EXPECT_EQ(Module1::AktZeit, QStringLiteral("23:59:59 "));
    EXPECT_EQ(Module1::AktDatum, QStringLiteral("12/31"));

    // One millisecond more goes from 23:59:59.999 to 00:00:00.000 of the next year, so time and
    // date roll over together because both come from one reading.
    clock.advance(1);
    DoAktTime(Stamp::TimeAndDate);
    EXPECT_EQ(Module1::AktZeit, QStringLiteral("00:00:00 "));
    EXPECT_EQ(Module1::AktDatum, QStringLiteral("01/01"));
}

TEST(LogScroll, ShowsTheLineBeforeTheLastFromTheThirdLineOn)
{
    // Each pair is a line count and the expected position: up to two lines the position equals the
    // count, and from three lines on it is one less, for example 10 gives 9.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {10, 9}, {500, 499}};
    for (const auto& c : cases)
        EXPECT_EQ(scrollPositionFor(c[0]), c[1]) << c[0];
}

// The last of 60 lines written is drawn inside the text area.
void expectNewestLineInView(Window_Log& log)
{
    QPlainTextEdit& area = *log.TextField_Log;
    // A positive value shows that the 60 lines overflow the area, so the check below tests real
    // scrolling.
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    // Block 59 is the 60th and last line written.
    QTextCursor last(area.document()->findBlockByNumber(59));
    ASSERT_EQ(last.block().text(), QStringLiteral("14:30:05 line 60"));
    // The cursor rectangle is in viewport coordinates, so the line is in view when its top is at
    // or below 0 and its bottom is within the viewport's height.
    const QRect where = area.cursorRect(last);
    EXPECT_GE(where.top(), 0);
    EXPECT_LE(where.bottom(), area.viewport()->height());
}

TEST(LogScroll, NewestLineIsInViewOfAShownLog)
{
    TestEnvironment env;
    Window_Log& log = instance<Window_Log>();
    log.show();
    for (int i = 1; i <= 60; ++i)
        writeLogLine(QStringLiteral("line %1").arg(i));
    expectNewestLineInView(log);
}

TEST(LogScroll, NewestLineIsInViewWhenAHiddenLogIsShown)
{
    TestEnvironment env;
    for (int i = 1; i <= 60; ++i)
        writeLogLine(QStringLiteral("line %1").arg(i));
    Window_Log& log = *existing<Window_Log>();
    log.show();
    // The lines were written while the window was hidden, so the window is redrawn before it is
    // measured.
    redrawNow(log);
    expectNewestLineInView(log);
}

TEST(LogLine, AppendsStampMessageAndLineEnd)
{
    TestEnvironment env;
    // No window exists before the first line; the first line written makes it.
    EXPECT_EQ(existing<Window_Log>(), nullptr);

    writeLogLine(QStringLiteral("Daten werden vom PC-1600 eingelesen."));
    // Two seconds later the stamp moves from 14:30:05 to 14:30:07. The markup in the second line
    // is kept as plain text.
    env.clock.advance(2000);
    writeLogLine(QStringLiteral("zweite <b>Zeile</b>"));

    EXPECT_EQ(logText(), QStringLiteral("14:30:05 Daten werden vom PC-1600 eingelesen.\n"
                                        "14:30:07 zweite <b>Zeile</b>\n"));
}

TEST(LogLine, WithoutAFreshStampKeepsTheLastStamp)
{
    TestEnvironment env;
    DoAktTime();
    env.clock.advance(61000);
    // Without a fresh stamp this line reuses the 14:30:05 taken above. The next line reads the
    // clock again: 14:30:05 plus 61 s is 14:31:06.
    writeLogLine(QStringLiteral("late"), {.stamp = false});
    writeLogLine(QStringLiteral("fresh"));
    EXPECT_EQ(logText(), QStringLiteral("14:30:05 late\n14:31:06 fresh\n"));
}

TEST(LogLine, LanguagePairWritesTheUsersLanguageOnly)
{
    struct Case {
        const char* language;
        const char* log;
    };
    const Case cases[] = {
        {"ger", "14:30:05 Transfer von A beendet .\n"},
        {"ENG", "14:30:05 Transfer of  A is finished .\n"},
        {"fra", ""},
    };
    for (const Case& c : cases) {
        // A fresh environment for each language, so that no line from one case stays in the next.
        TestEnvironment env;
        Module1::Language = QString::fromLatin1(c.language);
        // "ger" writes the first text and "ENG" the second, whatever its case. "fra" writes
        // nothing, yet the stamp is still taken.
        writeLogLine(QStringLiteral("Transfer von A beendet ."), QStringLiteral("Transfer of  A is finished ."));
        EXPECT_EQ(logText(), QString::fromUtf8(c.log)) << c.language;
        EXPECT_EQ(Module1::AktZeit, QStringLiteral("14:30:05 ")) << c.language;
    }
}

TEST(LogLine, WindowsEditionEndsEachLineWithOneBreak)
{
    TestEnvironment env;
    Module1::OSystem = QStringLiteral("Win");
    writeLogLine(QStringLiteral("one"));
    writeLogLine(QStringLiteral("two"));
    QPlainTextEdit& area = *existing<Window_Log>()->TextField_Log;
    // The document holds each line as its own block with no stray carriage return, while the log
    // text ends each line with "\r\n".
    EXPECT_EQ(area.document()->findBlockByNumber(0).text(), QStringLiteral("14:30:05 one"));
    EXPECT_EQ(area.document()->findBlockByNumber(1).text(), QStringLiteral("14:30:05 two"));
    EXPECT_EQ(logText(), QStringLiteral("14:30:05 one\r\n14:30:05 two\r\n"));
}

TEST(LogWindow, LifeCycle)
{
    TestEnvironment env;

    // The first line creates the window hidden, holding that line.
    writeLogLine(QStringLiteral("first"));
    Window_Log* log = existing<Window_Log>();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(log->windowTitle(), QStringLiteral("QELM_Log"));
    EXPECT_TRUE(log->TextField_Log->isReadOnly());

    // Lines go on while hidden; showing it shows all of them.
    writeLogLine(QStringLiteral("second"));
    log->show();
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(logText(), QStringLiteral("14:30:05 first\n14:30:05 second\n"));
    writeLogLine(QStringLiteral("third"));
    EXPECT_TRUE(log->isVisible());

    // Log off: closing discards the window and its lines.
    log->close();
    settleClosedWindows();
    EXPECT_EQ(existing<Window_Log>(), nullptr);
    // With no window there is no text.
    EXPECT_EQ(logText(), QString());

    // The next line makes a new, empty, hidden log holding only that line.
    writeLogLine(QStringLiteral("after"));
    Window_Log* fresh = existing<Window_Log>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(logText(), QStringLiteral("14:30:05 after\n"));
}

TEST(LogWindow, ClosingALogThatWasNeverThereLeavesNone)
{
    TestEnvironment env;
    // instance<> makes a window only for it to be closed; after the deletion none is left.
    instance<Window_Log>().close();
    settleClosedWindows();
    EXPECT_EQ(existing<Window_Log>(), nullptr);
}

TEST(LogWindow, PlacementFollowsTheScreenAndTheMainWindowSize)
{
    struct Case {
        QSize screen;
        bool placed;
        QPoint place;
    };
    // A main window content of 746 x 625 is placed on each screen size. A width of 1446 gives no
    // place, 1447 places at x -21, and from 1489 on x is no longer negative.
    const Case cases[] = {
        {{1024, 600}, true, {97, -12}},
        {{1280, 800}, true, {97, 87}},
        {{1440, 900}, true, {97, 137}},
        {{1446, 900}, false, {}},
        {{1447, 900}, true, {-21, 90}},
        {{1488, 900}, true, {-1, 90}},
        {{1489, 900}, true, {0, 90}},
        {{1492, 900}, true, {1, 90}},
        {{1920, 1080}, true, {215, 180}},
    };
    for (const Case& c : cases) {
        // An empty optional means the window gets no place.
        const std::optional<QPoint> place = logWindowPlace(c.screen, QSize(746, 625));
        ASSERT_EQ(place.has_value(), c.placed) << c.screen.width();
        if (c.placed) {
            EXPECT_EQ(*place, c.place) << c.screen.width();
        }
    }
}

TEST(LogWindow, ANewLogIsPlacedOnTheScreenInForce)
{
    TestEnvironment env;
    env.screen.setSize(QSize(1280, 800));
    writeLogLine(QStringLiteral("x"));
    // The window: its content of 350 x 250 under the menu bar.
    const int menuHeight = existing<Window_Log>()->TextField_Log->y();
    EXPECT_EQ(existing<Window_Log>()->geometry(), QRect(97, 87, 350, menuHeight + 250));
    existing<Window_Log>()->close();
    settleClosedWindows();

    // The screen changes between the two windows; the new window takes its place from the new
    // size.
    env.screen.setSize(QSize(1920, 1080));
    writeLogLine(QStringLiteral("y"));
    EXPECT_EQ(existing<Window_Log>()->geometry(), QRect(215, 180, 350, menuHeight + 250));
}

}  // namespace
