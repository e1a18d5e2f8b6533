// The desktop keyboard's held keys, which the focus loss of a pane list asks
// for.

#include "platform/Keyboard.h"
#include "support/TestEnvironment.h"

#include <QApplication>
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

}  // namespace
