// The log and busy windows beside a real main window: placement from its
// geometry, and the log window's restore bringing it back.
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>

namespace {

using testing_support::TestEnvironment;

TEST(LogAndBusyBesideTheMainWindow, PlacedFromTheMainWindowAsItStands)
{
    TestEnvironment env;
    env.screen.setSize(QSize(1920, 1080));
    Window1& main = instance<Window1>();
    // A content of 900 x 625 under the menu bar.
    main.setGeometry(100, 50, 900, 625 + main.menuWidget()->sizeHint().height());

    // Busy: centred across the main window, its own height below its top.
    EXPECT_EQ(instance<WindowBusy>().geometry(), QRect(100 + 450 - 157, 50 + 73, 314, 73));
    // Log: from the screen's centre and the main window's size only.
    writeLogLine(QStringLiteral("x"));
    // Its content of 350 x 250 under the menu bar.
    const Window_Log& log = *existing<Window_Log>();
    EXPECT_EQ(log.geometry(), QRect(138, 180, 350, log.TextField_Log->y() + 250));

    // Neither follows a later move of the main window.
    main.move(400, 300);
    EXPECT_EQ(existing<WindowBusy>()->geometry().topLeft(), QPoint(393, 123));
    EXPECT_EQ(existing<Window_Log>()->geometry().topLeft(), QPoint(138, 180));
}

// The main window as laid out (its content 746 x 625, the menu bar above
// it): the log takes the place the content size gives.
TEST(LogAndBusyBesideTheMainWindow, LaidOutMainWindowPlacesTheLogByItsContentSize)
{
    TestEnvironment env;
    env.screen.setSize(QSize(1280, 800));
    instance<Window1>();
    writeLogLine(QStringLiteral("x"));
    EXPECT_EQ(existing<Window_Log>()->geometry().topLeft(), QPoint(97, 87));

    existing<Window_Log>()->close();
    env.screen.setSize(QSize(1920, 1080));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writeLogLine(QStringLiteral("y"));
    EXPECT_EQ(existing<Window_Log>()->geometry().topLeft(), QPoint(215, 180));
}

// Both windows on the screen.
std::pair<QWidget&, Window_Log&> showMainAndLog()
{
    QWidget& main = instance<Window1>();
    main.show();
    Window_Log& log = instance<Window_Log>();
    log.show();
    return {main, log};
}

TEST(LogAndBusyBesideTheMainWindow, RestoringTheLogRestoresTheMainWindow)
{
    TestEnvironment env;
    auto [main, log] = showMainAndLog();

    main.setWindowState(main.windowState() | Qt::WindowMinimized);
    log.setWindowState(log.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(main.windowState() & Qt::WindowMinimized);

    log.setWindowState(log.windowState() & ~Qt::WindowMinimized);
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.isVisible());
}

TEST(LogAndBusyBesideTheMainWindow, MinimisingTheLogLeavesTheMainWindow)
{
    TestEnvironment env;
    auto [main, log] = showMainAndLog();
    log.setWindowState(log.windowState() | Qt::WindowMinimized);
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.isVisible());
}

}  // namespace
