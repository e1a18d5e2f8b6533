#pragma once
// The program's start, after the application object: the shared globals at
// their initial values, the menu bar, the application's open event (the
// preferences file), then the main window, which opens and shows itself.
void startProgram();
