/*
 * Runs the start steps in a fixed order, creating the main window last, after the menu bar exists.
 */
#include "main_window/ProgramStart.h"

#include "main_window/ImplicitWindow.h"
#include "main_window/MainMenuBar.h"
#include "main_window/Window1.h"
#include "state/App.h"
#include "state/Module1.h"

void startProgram()
{
    Module1::resetToInitialValues();
    mainMenuBar();
    App::Event_Open();
    instance<Window1>();
}
