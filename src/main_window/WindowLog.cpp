#include "main_window/WindowLog.h"

#include "main_window/MainMenuBar.h"
#include "main_window/Window1.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPalette>
#include <QWindowStateChangeEvent>

#include <cmath>

namespace {

// The main window's size as laid out, for a log window made while there is
// no main window (before the main window opens).
constexpr QSize kMainWindowLayoutSize{746, 625};

}  // namespace

Window_Log::Window_Log(QWidget* parent) : ImplicitWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Window_Log"));
    setWindowTitle(QStringLiteral("QELM_Log"));
    // A title bar with a minimise button only: the log is closed through the
    // option menu, never from its frame.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    // The menu bar, where the platform has no shared one, stands above the
    // content: the window grows by its height, the content keeps its size.
    int barHeight = 0;
    if (QMenuBar* bar = mainMenuBar().barInside(*this)) {
        barHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, kWidth, barHeight);
    }
    setFixedSize(kWidth, barHeight + kHeight);

    TextField_Log = new QPlainTextEdit(this);
    TextField_Log->setObjectName(QStringLiteral("TextField_Log"));
    TextField_Log->setGeometry(0, barHeight, kWidth, kHeight);
    TextField_Log->setReadOnly(true);
    TextField_Log->setTabChangesFocus(true);
    TextField_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextField_Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = TextField_Log->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    TextField_Log->setPalette(colours);

    // Open: placement. The window stays hidden until something shows it.
    // The main window's size is that of its content, as laid out: the menu
    // bar the window carries on this system stands above it.
    QSize mainSize = kMainWindowLayoutSize;
    if (const Window1* main = existing<Window1>()) {
        mainSize = main->geometry().size();
        if (const QWidget* menu = main->menuWidget())
            mainSize.rheight() -= menu->sizeHint().height();
    }
    if (const std::optional<QPoint> place = logWindowPlace(platform::screen().size(), mainSize))
        setGeometry(QRect(*place, size()));
}

void Window_Log::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized);
    if (!restored)
        return;
    // Restore: the main window comes back with its log and is brought forward.
    if (QWidget* main = existing<Window1>()) {
        if (main->windowState() & Qt::WindowMinimized)
            main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
        main->show();
        main->raise();
        main->activateWindow();
    }
}

std::optional<QPoint> logWindowPlace(QSize screen, QSize mainWindow)
{
    const double sw = screen.width();
    const double sh = screen.height();
    const double lw = Window_Log::kWidth;
    const double mw = mainWindow.width();
    const double mh = mainWindow.height();
    const double a = lw + mw / 2;
    const double b = sw / 2;
    if (a > b)
        return QPoint(97, static_cast<int>(std::trunc(sh / 2 - mh / 2)));
    if (b > a)
        return QPoint(static_cast<int>(std::trunc(sw / 2 - lw - mw / 2 - 22)),
                      static_cast<int>(std::trunc(sh / 2 - mh / 2 - 47)));
    return std::nullopt;
}

void redrawNow(QWidget& window)
{
    // Let a window that was just shown be mapped and exposed; user input
    // waits for the handler to end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window.repaint();
}
