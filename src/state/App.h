#pragma once
#include <QString>

// The application's start: brings the shared state from its initial values
// to the state in which the main window opens.
namespace App {

// The edition of this build: "Mac" for the Unix-family edition, "Win" for
// the Windows edition.
QString buildOSystem();

// The application's open event: runs once, before the main window exists.
void Event_Open();

}  // namespace App
