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
#include <type_traits>
#include <utility>
#include <vector>

namespace implicit_windows {

// Every slot that ever held a window, so that all can be discarded at once.
std::vector<std::function<void()>>& discarders();

// The window of kind W while it exists. A window enters its slot as soon as
// its construction begins, so that code its open handling runs already finds
// it by name.
template <typename W>
QPointer<QWidget>& slot()
{
    static QPointer<QWidget> current;
    static const bool registered = [] {
        discarders().push_back([] {
            if (QPointer<QWidget>& s = slot<W>(); s) {
                QWidget* w = s.data();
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
    if (QPointer<QWidget>& s = implicit_windows::slot<W>(); s)
        return *static_cast<W*>(s.data());
    // A window may close itself while it opens; the caller still gets it.
    return *new W();
}

// The window when it exists, without creating it.
template <typename W>
W* existing()
{
    return static_cast<W*>(implicit_windows::slot<W>().data());
}

// Deletes every window that exists (the end of a test, or of the run).
void discardAllWindows();

template <typename Base, typename Derived>
class ImplicitWindow : public Base {
public:
    template <typename... Args>
        requires(!(sizeof...(Args) == 1 && (std::is_base_of_v<Base, std::remove_cvref_t<Args>> && ...)))
    explicit ImplicitWindow(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        implicit_windows::slot<Derived>() = this;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted()) {
            QPointer<QWidget>& s = implicit_windows::slot<Derived>();
            if (s.data() == this) {
                s = nullptr;
                this->deleteLater();
            }
        }
    }
};
