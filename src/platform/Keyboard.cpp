#include "platform/Keyboard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>

namespace platform {

namespace {

// Follows the keys whose press is being handled.
class HeldKeys : public QObject {
public:
    using QObject::QObject;

    static HeldKeys* instance;
    QSet<int> down;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            down.insert(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease: {
            // An auto-repeating key sends releases while it is still held.
            const auto* release = static_cast<QKeyEvent*>(event);
            if (!release->isAutoRepeat())
                down.remove(release->key());
            break;
        }
        case QEvent::WindowBlocked:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // A box or a window takes the keyboard: the releases go there,
            // or nowhere while a box blocks the window that had the press.
            down.clear();
            break;
        case QEvent::ApplicationStateChange:
            // Releases made while another application had the keyboard never
            // arrive here.
            if (watched == QCoreApplication::instance()
                && static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                down.clear();
            break;
        default:
            break;
        }
        return false;
    }
};

HeldKeys* HeldKeys::instance = nullptr;

// The keys are followed from the moment the application object exists.
void followHeldKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || HeldKeys::instance)
        return;
    HeldKeys::instance = new HeldKeys(app);
    QObject::connect(HeldKeys::instance, &QObject::destroyed, [] { HeldKeys::instance = nullptr; });
    app->installEventFilter(HeldKeys::instance);
    // The program waits for input once the press in hand has been handled
    // (or a box's own event loop runs).
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread())) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, HeldKeys::instance,
                         [] { HeldKeys::instance->down.clear(); });
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(followHeldKeys)

Qt::KeyboardModifiers RealKeyboard::eventModifiers() const
{
    return QGuiApplication::keyboardModifiers();
}

Qt::KeyboardModifiers RealKeyboard::modifiersNow() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

bool RealKeyboard::isKeyDown(Qt::Key key) const
{
    followHeldKeys();
    return HeldKeys::instance && HeldKeys::instance->down.contains(key);
}

}  // namespace platform
