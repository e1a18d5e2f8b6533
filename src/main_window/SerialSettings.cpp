// The serial port chooser, Re-Scan and the seven line-setting popups.

#include "main_window/Window1.h"

void Window1::SerAuswahl_Open() {}
void Window1::SerAuswahl_Change() {}
bool Window1::PushButtonConnect_MouseDown(qint64, qint64) { return false; }
void Window1::PushButtonReScan_Action() {}
void Window1::PopupBaud_Open() {}
void Window1::PopupBaud_Change() {}
void Window1::PopupBits_Open() {}
void Window1::PopupBits_Change() {}
void Window1::PopupParity_Open() {}
void Window1::PopupParity_Change() {}
void Window1::PopupStopBit_Open() {}
void Window1::PopupStopBit_Change() {}
void Window1::PopupDTR_Open() {}
void Window1::PopupDTR_Change() {}
void Window1::PopupCTS_Open() {}
void Window1::PopupCTS_Change() {}
void Window1::PopupXON_Open() {}
void Window1::PopupXON_Change() {}
