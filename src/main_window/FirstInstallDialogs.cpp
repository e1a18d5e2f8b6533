#include "main_window/FirstInstallDialogs.h"

#include "main_window/WindowErstInst.h"
#include "main_window/WindowLog.h"

namespace {

std::function<void(FirstInstallDialog)>& watcher()
{
    static std::function<void(FirstInstallDialog)> w;
    return w;
}

}  // namespace

void setFirstInstallDialogWatcher(std::function<void(FirstInstallDialog which)> w)
{
    watcher() = std::move(w);
}

void showFirstInstallDialog(FirstInstallDialog which, bool redraw)
{
    if (watcher())
        watcher()(which);
    // Naming the dialog creates it when there is none; its open handler
    // places it, chooses the texts and shows it.
    QWidget& dialog = which == FirstInstallDialog::WindowErstInstWin ? static_cast<QWidget&>(instance<WindowErstInstWin>())
                                                                     : static_cast<QWidget&>(instance<WindowErstInst>());
    dialog.show();
    if (redraw)
        redrawNow(dialog);
}
