#pragma once
// Windows that exist once each: a window is created the first time any code
// names it (instance<W>()), its constructor runs its open handling, and
// closing it discards it, so that the next naming creates it anew.
//
// A window class derives from ImplicitWindow<QtBase, Itself>. When it
// overrides closeEvent it calls ImplicitWindow::closeEvent last.

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace implicit_windows {

// Every slot that ever held a window, so that all can be discarded at once.
std::vector<std::function<void()>>& discarders();

template <typename W>
QPointer<W>& slot()
{
    static QPointer<W> current;
    static const bool registered = [] {
        discarders().push_back([] {
            if (QPointer<W>& s = slot<W>(); s) {
                W* w = s.data();
                s = nullptr;
                delete w;
            }
        });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace implicit_windows

// The window, created (and so opened) when there is none.
template <typename W>
W& instance()
{
    QPointer<W>& s = implicit_windows::slot<W>();
    if (!s)
        s = new W();
    return *s;
}

// The window when it exists, without creating it.
template <typename W>
W* existing()
{
    return implicit_windows::slot<W>().data();
}

// Deletes every window that exists (the end of a test, or of the run).
void discardAllWindows();

template <typename Base, typename Derived>
class ImplicitWindow : public Base {
public:
    using Base::Base;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted()) {
            QPointer<Derived>& s = implicit_windows::slot<Derived>();
            if (s.data() == static_cast<Derived*>(this)) {
                s = nullptr;
                this->deleteLater();
            }
        }
    }
};
