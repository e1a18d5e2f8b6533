#pragma once
// A step of the busy window, as the device sequences show their progress:
// the step text in the user's language, squares appended to the bar, the
// window redrawn at once.

#include "protocol/LineProtocol.h"

#include <QString>

#include <functional>

class WindowBusy;

namespace device {

// The square sequences the steps append (U+25FC, some followed by the text
// presentation selector U+FE0E).
namespace squares {
QString one();       // U+25FC U+FE0E
QString twoPlain();  // U+25FC U+25FC U+FE0E
QString twoMixed();  // U+25FC U+FE0E U+25FC
QString twoFull();   // U+25FC U+FE0E U+25FC U+FE0E
}  // namespace squares

// Sets the busy window's step text (the German text when the language is
// German, the English one when it is English; neither with any other
// language), appends the squares to its bar and redraws it at once.
void busyStep(const QString& german, const QString& english, const QString& squares);

// A step that starts the busy window: brings it to the front, sets the
// step text as given and the whole bar, and redraws it at once. Returns the
// window for the steps that follow.
WindowBusy& showStep(const QString& text, const QString& bar);

// The last step of a connect: "Abgeschlossen  ...." / "Ready  ...." with
// the bar filled.
void readyStep();

// The receive progress of a file fetch: each chunk counted into
// Module1::TransferTeile, then the busy window's receive bar redrawn.
ChunkHook receiveProgress();

// A step's text with the bar it left, as a watcher sees it.
struct ShownStep {
    QString text;
    QString bar;
};
// Called after every step and after every change of the whole bar (tests
// record the sequence of steps this way). Empty: nobody watches.
using StepWatcher = std::function<void(const ShownStep&)>;
void setStepWatcher(StepWatcher watcher);
// Tells the watcher what the busy window shows now.
void reportStep();

}  // namespace device
