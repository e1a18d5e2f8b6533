// The log and busy windows beside a real main window: placement from its
// geometry, and the log window's restore bringing it back.
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using testing_support::TestEnvironment;

TEST(LogAndBusyBesideTheMainWindow, PlacedFromTheMainWindowAsItStands)
{
    TestEnvironment env;
    env.screen.setSize(QSize(1920, 1080));
    QWidget& main = instance<Window1>();
    main.setGeometry(100, 50, 900, 625);

    // Busy: centred across the main window, its own height below its top.
    EXPECT_EQ(instance<WindowBusy>().geometry(), QRect(100 + 450 - 157, 50 + 73, 314, 73));
    // Log: from the screen's centre and the main window's size only.
    writeLogLine(QStringLiteral("x"));
    EXPECT_EQ(existing<Window_Log>()->geometry(), QRect(138, 180, 350, 250));

    // Neither follows a later move of the main window.
    main.move(400, 300);
    EXPECT_EQ(existing<WindowBusy>()->geometry().topLeft(), QPoint(393, 123));
    EXPECT_EQ(existing<Window_Log>()->geometry().topLeft(), QPoint(138, 180));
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
