#pragma once
// The keyboard for tests: the modifiers are those of the events the test
// sends (QTest gives its events their modifiers), unless the test sets the
// modifiers held now; keys are held down by the test.

#include "platform/Keyboard.h"

#include <QSet>

#include <optional>

namespace testing_support {

class KeyboardDouble : public platform::Keyboard {
public:
    void hold(Qt::Key key) { held_.insert(key); }
    void release(Qt::Key key) { held_.remove(key); }
    void releaseAll() { held_.clear(); }
    // The modifiers read as recorded for the event, or as held now, whatever
    // the latest event recorded; nothing goes back to the event's modifiers.
    void setEventModifiers(std::optional<Qt::KeyboardModifiers> modifiers) { event_ = modifiers; }
    void setModifiersNow(std::optional<Qt::KeyboardModifiers> modifiers) { now_ = modifiers; }

    Qt::KeyboardModifiers eventModifiers() const override;
    Qt::KeyboardModifiers modifiersNow() const override;
    bool isKeyDown(Qt::Key key) const override { return held_.contains(key); }

private:
    QSet<int> held_;
    std::optional<Qt::KeyboardModifiers> event_;
    std::optional<Qt::KeyboardModifiers> now_;
};

}  // namespace testing_support
