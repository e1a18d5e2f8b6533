// The keyboard and the connect button.
//
// CONNECT is the window's default button: Return and the keypad Enter press
// it from every control of the window that does not use the key itself (the
// pane lists, the popups while closed, Re-Scan, the fields). An open popup
// list, a cell being renamed and a message box keep using the key.
//
// DISCONNECT is never pressed by Return or the keypad Enter, whoever has the
// keyboard: a stray key must not end the device program. A click presses
// it, or Space once Tab brought the keyboard to it.
//
// The keyboard reaches the button only by Tab. When the control that has the
// keyboard is disabled (by a connect, a transfer, a disconnect), Qt would
// hand it on to the next control, which may be the button; it goes to the
// pane list the user last worked in instead, else to the source pane list.

#include "main_window/Controls.h"
#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool isReturnKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

bool Window1::Connected() const
{
    return PushButtonConnect && Module1::same(PushButtonConnect->text(), QStringLiteral("DISCONNECT"));
}

bool Window1::returnMayPressConnect(const QKeyEvent& event) const
{
    return !isReturnKey(event) || !Connected();
}

// The keys no control took.
void Window1::keyPressEvent(QKeyEvent* event)
{
    if (!isReturnKey(*event)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (!Connected() && PushButtonConnect->isEnabled() && PushButtonConnect->isVisible())
        PushButtonConnect->click();
    event->accept();
}

void Window1::keepKeyboardOffTheButton()
{
    keyboardWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        PaneList* list = nullptr;
        for (PaneList* pane : {ListboxQuelle, ListboxZiel}) {
            if (now && (now == pane || pane->isAncestorOf(now)))
                list = pane;
        }
        if (list) {
            lastList_ = list;
            return;
        }
        // Only a control that lost the keyboard by being disabled: a click
        // or Tab leaves an enabled one.
        if (old && old != this && old->window() == this && !old->isEnabled())
            keyboardToPaneList();
    });
}

void Window1::keyboardToPaneList()
{
    for (PaneList* list : {lastList_.data(), ListboxQuelle}) {
        if (list && list->isEnabled() && list->isVisible()) {
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
