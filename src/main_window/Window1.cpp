#include "main_window/Window1.h"

Window1::Window1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Window1"));
    resize(746, 625);
}
