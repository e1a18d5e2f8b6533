/*
 * Keeps the registry of window discarders and runs each one to delete every existing implicit
 * window.
 */
#include "main_window/ImplicitWindow.h"

namespace implicit_windows {

std::vector<std::function<void()>>& discarders()
{
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace implicit_windows

void discardAllWindows()
{
    for (const auto& discard : implicit_windows::discarders())
        discard();
}
