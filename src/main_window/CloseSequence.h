#pragma once
// The end of the run: the close sequence (Window1::DoAppClose) writes the
// preferences file, sends "QUIT" to the device on the stored port and quits.
// It runs once per close of the main window, whether the user closed the
// window or chose Quit.

#include <QtGlobal>

#include <optional>

namespace close_sequence {

// Pause before and after "QUIT" on the line.
inline constexpr qint64 kQuitPauseMs = 200;

// Ends the run with the exit code. While an event loop runs it is left;
// otherwise (before the loop has started, or in a test that drives the
// handlers itself) the request is only kept, for main() or the test to see.
void quitApplication(int exitCode);

// The exit code of the last quit asked for, if any.
std::optional<int> quitRequested();
void clearQuitRequest();

}  // namespace close_sequence

// The quit item: closes the main window, whose close runs the close
// sequence; without a main window the run ends at once.
void quitFromMenu();
