#include "main_window/ImplicitWindow.h"
#include "main_window/Window1.h"
#include "state/App.h"
#include "state/Module1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TalvorenPC"));
    Module1::resetToInitialValues();
    App::Event_Open();
    instance<Window1>();
    return QApplication::exec();
}
