#pragma once
// The first-install dialogs the main window shows on a first run: the set-up
// and LOAD commands to type on the PC-1600, with OK (arm the first install)
// and a button that declines it. WindowErstInst is the dialog of the Unix
// family edition, WindowErstInstWin the one of the "Win" edition, which takes
// the main window away while it is shown (Window1::closeWithoutCloseSequence).

#include <functional>

enum class FirstInstallDialog { WindowErstInst, WindowErstInstWin };

// Shows the dialog, not modally; the caller goes on at once. redrawNow
// redraws it at once (the activate handler's showing of the "Win" dialog).
void showFirstInstallDialog(FirstInstallDialog which, bool redrawNow = false);

// Tests watch which dialog was shown.
void setFirstInstallDialogWatcher(std::function<void(FirstInstallDialog which)> watcher);
