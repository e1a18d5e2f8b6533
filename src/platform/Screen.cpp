/*
 * Gives the primary screen's size, or 1024 by 768 when Qt reports no primary screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QSize RealScreen::size() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace platform
