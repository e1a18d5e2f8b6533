// The desktop keyboard's held keys, which the focus loss of a pane list asks
// for.

#include "platform/Keyboard.h"
#include "support/TestEnvironment.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(BrowseKeyboard, RealKeyboardFollowsPressesAndReleases)
{
    testing_support::TestEnvironment env;
    QWidget widget;
    widget.show();
    platform::RealKeyboard keyboard;
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Right));

    QTest::keyPress(&widget, Qt::Key_Right);
    EXPECT_TRUE(keyboard.isKeyDown(Qt::Key_Right));
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Left));

    // A key that repeats reports releases while it is held.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&widget, &repeated);
    EXPECT_TRUE(keyboard.isKeyDown(Qt::Key_Right));

    QTest::keyRelease(&widget, Qt::Key_Right);
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Right));

    // A release while another application has the keyboard never arrives.
    QTest::keyPress(&widget, Qt::Key_Left);
    EXPECT_TRUE(keyboard.isKeyDown(Qt::Key_Left));
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &inactive);
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Left));
}

// A release that never arrives (a box blocked the window that had the press)
// leaves no key down: a box taking the keyboard, or the program next waiting
// for input, ends every key's state.
TEST(BrowseKeyboard, RealKeyboardForgetsAKeyOnceItsPressIsHandled)
{
    testing_support::TestEnvironment env;
    QWidget widget;
    widget.show();
    platform::RealKeyboard keyboard;

    QTest::keyPress(&widget, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(keyboard.isKeyDown(Qt::Key_Enter));
    QDialog box(&widget);
    box.setModal(true);
    box.show();
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Enter));
    box.hide();

    QTest::keyPress(&widget, Qt::Key_Right);
    ASSERT_TRUE(keyboard.isKeyDown(Qt::Key_Right));
    QAbstractEventDispatcher::instance()->wakeUp();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(keyboard.isKeyDown(Qt::Key_Right));
}

}  // namespace
