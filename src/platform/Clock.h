#pragma once
#include <QDateTime>

namespace platform {

// The pause and the clock. pause() blocks the calling (user-interface)
// thread for the given time: the device's timing is made of such pauses.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void pause(qint64 ms) = 0;
    virtual QDateTime now() const = 0;
};

class RealClock : public Clock {
public:
    void pause(qint64 ms) override;
    QDateTime now() const override;
};

// A blocking pause of the user-interface thread on the program's clock
// (platform::clock()). Zero and negative lengths pause not at all.
void pause(qint64 ms);

}  // namespace platform
