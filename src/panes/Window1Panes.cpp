// The panes' drive popups, info lists, extension filters, volume popups and
// the print-size popup.

#include "main_window/Window1.h"

void Window1::PopupMenuQuelle_Open() {}
void Window1::PopupMenuQuelle_Change() {}
void Window1::PopupMenuZiel_Open() {}
void Window1::PopupMenuZiel_Change() {}
void Window1::PopupMenuInfoQuelle_Open() {}
void Window1::PopupMenuInfoQuelle_Change() {}
bool Window1::PopupMenuInfoQuelle_MouseDown(qint64, qint64) { return false; }
void Window1::PopupMenuInfoZiel_Open() {}
void Window1::PopupMenuInfoZiel_Change() {}
bool Window1::PopupMenuInfoZiel_MouseDown(qint64, qint64) { return false; }
void Window1::PopupMenuExtQuelle_Open() {}
void Window1::PopupMenuExtQuelle_Change() {}
void Window1::PopupMenuExtZiel_Open() {}
void Window1::PopupMenuExtZiel_Change() {}
void Window1::PopupMenuVolumeQuelle_Open() {}
void Window1::PopupMenuVolumeQuelle_Change() {}
void Window1::PopupMenuVolumeZiel_Open() {}
void Window1::PopupMenuVolumeZiel_Change() {}
void Window1::PopupMenuDruck_Open() {}
void Window1::PopupMenuDruck_Change() {}
