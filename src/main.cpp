#include "main_window/CloseSequence.h"
#include "main_window/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TalvorenPC"));
    // The run ends with the close sequence, not with its last window: the
    // first-install dialog of the "Win" edition takes the main window away
    // for a while.
    QApplication::setQuitOnLastWindowClosed(false);
    startProgram();
    if (const std::optional<int> code = close_sequence::quitRequested())
        return *code;
    return QApplication::exec();
}
