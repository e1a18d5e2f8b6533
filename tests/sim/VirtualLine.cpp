/*
 * Connects the Simulator to the program's serial control in virtual time. VirtualLine and each
 * Handle it opens share one State through shared_ptr, so a handle that outlives the VirtualLine
 * still finds the State; nulling `sim` then makes every handle unusable and refuses further opens.
 * Writes are recorded at the clock's time and received at the computed arrival of their last byte;
 * reads advance the simulator, then take what is due. Each cable cut raises a counter, and a
 * handle opened before the latest cut stays dead.
 */
#include "sim/VirtualLine.h"

#include <algorithm>
#include <cmath>

namespace sim {

struct VirtualLine::State {
    Simulator* sim = nullptr;  // null once the VirtualLine is gone
    testing_support::VirtualClock* clock = nullptr;
    QStringList calls;
    qint64 baud = 9600;
    bool open = false;
    bool writesFail = false;
    bool heldBack = false;
    qint64 heldBytes = 0;  // taken but never sent
    // Successive writes queue behind one another, so a write cannot arrive before the previous one
    // has.
    double hostBusyUntilMs = 0;  // when the host's last written byte has reached the device
    bool cablePulled = false;
    bool pullAfterNextRead = false;
    qint64 cableCuts = 0;  // a line opened before the last cut is dead

    qint64 now() const { return clock->elapsedMs(); }
    void pullCable()
    {
        cablePulled = true;
        pullAfterNextRead = false;
        ++cableCuts;
    }
};

namespace {

// Whole milliseconds from a time computed in floating point, not thrown a
// millisecond late by rounding noise.
qint64 ceilMs(double ms)
{
    // For example, 100.0000000001 gives 100, not 101.
    return static_cast<qint64>(std::ceil(ms - 1e-6));
}

QString onOff(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// The program's end of the virtual line: one per open.
class Handle : public platform::SerialLine {
public:
    // Remembers the cut count at open; dead() compares against it.
    explicit Handle(std::shared_ptr<VirtualLine::State> state) : state_(std::move(state)), cut_(state_->cableCuts) {}
    ~Handle() override { close(); }

    bool setBaudRate(qint64 baud) override
    {
        note(QStringLiteral("Baud %1").arg(baud));
        // The call is noted even when it is rejected. An accepted baud rate also paces the
        // simulator's bytes.
        if (!usable() || baud <= 0)
            return false;
        state_->baud = baud;
        state_->sim->setLineBaud(baud);
        return true;
    }
    bool setDataBits(qint64 bits) override
    {
        note(QStringLiteral("Bits %1").arg(bits));
        return usable() && bits >= 5 && bits <= 8;
    }
    bool setParity(qint64 code) override
    {
        note(QStringLiteral("Parity %1").arg(code));
        return usable() && code >= 0 && code <= 2;
    }
    bool setStopBits(qint64 code) override
    {
        // As on the real line: one and a half stop bits cannot be set.
        note(QStringLiteral("Stop %1").arg(code));
        return usable() && (code == 0 || code == 2);
    }
    bool setFlowControl(bool xon, bool cts) override
    {
        note(QStringLiteral("Flow XON %1 CTS %2").arg(onOff(xon), onOff(cts)));
        return usable();
    }
    bool setDtr(bool on) override
    {
        note(QStringLiteral("DTR ") + onOff(on));
        return usable();
    }

    qint64 write(const QByteArray& bytes) override
    {
        if (!usable() || state_->writesFail)
            return -1;
        // Reported as written, but never recorded or received.
        if (state_->heldBack) {
            state_->heldBytes += bytes.size();
            return bytes.size();
        }
        Simulator& sim = *state_->sim;
        const qint64 now = state_->now();
        sim.record(bytes, now);
        // For example, at 0 ms and 9600 baud, six bytes arrive at 6.25 ms and are received at 7.
        // Four more written at 2 ms start at 6.25 ms and are received at 11.
        const double arrival = std::max(static_cast<double>(now), state_->hostBusyUntilMs)
                               + sim.msPerByte() * static_cast<double>(bytes.size());
        state_->hostBusyUntilMs = arrival;
        sim.receive(bytes, ceilMs(arrival));
        return bytes.size();
    }

    QByteArray readAll() override
    {
        if (!usable())
            return {};
        const qint64 now = state_->now();
        state_->sim->advance(now);
        const QByteArray bytes = state_->sim->takeDue(now);
        // These bytes are still returned; later calls on this handle see it dead.
        if (state_->pullAfterNextRead && !bytes.isEmpty())
            state_->pullCable();
        return bytes;
    }

    qint64 bytesAvailable() override
    {
        if (!usable())
            return 0;
        const qint64 now = state_->now();
        state_->sim->advance(now);
        return state_->sim->dueCount(now);
    }

    bool waitUntilSent() override
    {
        if (!usable())
            return false;
        if (state_->heldBytes > 0) {
            // The queue never drains, so the clock moves 2 s and the wait gives up.
            state_->clock->advance(2000);
            return false;
        }
        const double left = state_->hostBusyUntilMs - static_cast<double>(state_->now());
        if (left > 0)
            state_->clock->advance(ceilMs(left));
        return true;
    }

    void clear() override
    {
        note(QStringLiteral("Clear"));
        // Clearing drops whatever device bytes are due now.
        readAll();
    }

    void close() override
    {
        if (closed_)
            return;
        note(QStringLiteral("Close"));
        closed_ = true;
        // Frees the port for the next open.
        state_->open = false;
    }

    // A closed handle does not report failure.
    bool failed() override { return !closed_ && dead(); }

private:
    bool dead() const { return cut_ != state_->cableCuts; }
    bool usable() const { return !closed_ && state_->sim != nullptr && !dead(); }
    void note(const QString& call)
    {
        if (!closed_)
            state_->calls << call;
    }

    std::shared_ptr<VirtualLine::State> state_;
    qint64 cut_;
    bool closed_ = false;
};

// One open handle at a time, as the system's serial ports allow; none once
// the VirtualLine is gone.
std::unique_ptr<platform::SerialLine> openLine(const std::shared_ptr<VirtualLine::State>& state)
{
    if (state->sim == nullptr)
        return nullptr;
    // Refused while another handle holds the port or while the cable is out.
    if (state->open || state->cablePulled) {
        state->calls << QStringLiteral("Open refused");
        return nullptr;
    }
    state->open = true;
    state->calls << QStringLiteral("Open");
    return std::make_unique<Handle>(state);
}

}  // namespace

VirtualLine::VirtualLine(Simulator& sim, testing_support::VirtualClock& clock) : state_(std::make_shared<State>())
{
    state_->sim = &sim;
    state_->clock = &clock;
    auto* c = &clock;
    // The destructor clears this again, after which sim.now() returns 0.
    sim.setTimeSource([c] { return c->elapsedMs(); });
    sim.setLineBaud(state_->baud);
}

VirtualLine::~VirtualLine()
{
    state_->sim->setTimeSource({});
    state_->sim = nullptr;
}

void VirtualLine::attach(testing_support::FakeSerialPorts& ports, const QString& location)
{
    ports.addPort(location, location);
    ports.registerLine(location, [state = state_] { return openLine(state); });
}

std::unique_ptr<platform::SerialLine> VirtualLine::open()
{
    return openLine(state_);
}

QStringList VirtualLine::calls() const
{
    return state_->calls;
}

qint64 VirtualLine::baud() const
{
    return state_->baud;
}

bool VirtualLine::isOpen() const
{
    return state_->open;
}

void VirtualLine::setWritesFail(bool fail)
{
    state_->writesFail = fail;
}

void VirtualLine::setHeldBack(bool held)
{
    state_->heldBack = held;
}

void VirtualLine::setCablePulled(bool pulled)
{
    if (pulled) {
        state_->pullCable();
        return;
    }
    state_->cablePulled = false;
    const qint64 now = state_->now();
    // Bytes due by now are discarded as sent while unplugged. Old handles stay dead, because the
    // cut count is unchanged.
    state_->sim->advance(now);
    state_->sim->takeDue(now);
}

void VirtualLine::pullCableAfterNextRead()
{
    state_->pullAfterNextRead = true;
}

}  // namespace sim
