#pragma once
#include <Qt>

namespace platform {

// The keyboard's state: the modifier keys recorded for the event being
// handled, the modifier keys as they are now, and whether a key is held down
// at this moment (not a key event: the key's present state).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual Qt::KeyboardModifiers eventModifiers() const = 0;
    virtual Qt::KeyboardModifiers modifiersNow() const = 0;
    virtual bool isKeyDown(Qt::Key key) const = 0;
};

// The desktop's keyboard. Qt reports no key's present state, so the program
// follows every key press and release it receives from the start of the
// application; a key released while another application had the keyboard
// counts as released once this one is active again.
class RealKeyboard : public Keyboard {
public:
    Qt::KeyboardModifiers eventModifiers() const override;
    Qt::KeyboardModifiers modifiersNow() const override;
    bool isKeyDown(Qt::Key key) const override;
};

}  // namespace platform
