/*
 * Each modifier query returns the value the test set, or Qt's current keyboard modifiers when none
 * is set.
 */
#include "support/KeyboardDouble.h"

#include <QGuiApplication>

namespace testing_support {

Qt::KeyboardModifiers KeyboardDouble::eventModifiers() const
{
    return event_ ? *event_ : QGuiApplication::keyboardModifiers();
}

Qt::KeyboardModifiers KeyboardDouble::modifiersNow() const
{
    return now_ ? *now_ : QGuiApplication::keyboardModifiers();
}

}  // namespace testing_support
