// The trash can.

#include "main_window/Window1.h"

void Window1::ImageWellTrash_Open() {}
bool Window1::ImageWellTrash_DragOver(qint64, qint64, DragItem&, qint64) { return false; }
void Window1::ImageWellTrash_DragExit(DragItem&, qint64) {}
void Window1::ImageWellTrash_DropObject(DragItem&, qint64) {}
