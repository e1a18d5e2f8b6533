// The main window's own events: open, activate, minimise, restore, a mouse
// press and the close request.

#include "main_window/Window1.h"

void Window1::Event_Open() {}
void Window1::Event_Activate() {}
void Window1::Event_Minimize() {}
void Window1::Event_Restore() {}
bool Window1::Event_MouseDown(qint64, qint64) { return false; }
bool Window1::Event_CancelClose(bool) { return false; }
