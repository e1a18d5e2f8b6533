#pragma once
#include <Qt>

namespace platform {

// The keyboard's state: the modifier keys recorded for the event being
// handled, the modifier keys as they are now, and whether a key is down
// while a handler runs (not the key of the event being handled: any key).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual Qt::KeyboardModifiers eventModifiers() const = 0;
    virtual Qt::KeyboardModifiers modifiersNow() const = 0;
    virtual bool isKeyDown(Qt::Key key) const = 0;
};

// The desktop's keyboard. Qt reports no key's present state, so the program
// follows the key presses it receives from the start of the application. A
// key counts as down only while its own press is being handled: from the
// press until its release, until a box or a window takes the keyboard, or
// until the program next waits for input, whichever comes first. A release
// that never arrives (it went to a window a box blocked, or to another
// application) so never leaves a key down for the keys that follow.
class RealKeyboard : public Keyboard {
public:
    Qt::KeyboardModifiers eventModifiers() const override;
    Qt::KeyboardModifiers modifiersNow() const override;
    bool isKeyDown(Qt::Key key) const override;
};

}  // namespace platform
