/*
 * Pauses by sleeping the calling thread and reads the local time; the free pause() passes only
 * positive lengths on to platform::clock().
 */
#include "platform/Clock.h"

#include "platform/Services.h"

#include <QThread>

namespace platform {

void RealClock::pause(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void pause(qint64 ms)
{
    if (ms > 0)
        clock().pause(ms);
}

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime();
}

}  // namespace platform
