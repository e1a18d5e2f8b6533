#pragma once
// Wrappers of the clock and the boxes that tell a test's transcript of each
// pause and each box, then leave the work to the wrapped double.
//
// The notes they hand on:
//   "pause 300"        a blocking pause
//   "box <text>"       a message box with OK
//   "ask <text>"       a Yes/No box with the question icon ("ask-plain"
//                      without)
//   "buttons <text>"   a box with buttons of its own

#include "support/Doubles.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace testing_support {

using Note = std::function<void(const QString&)>;

class RecordingClock : public platform::Clock {
public:
    // Without a start the time is the virtual clock's own; with one, it is
    // that start plus the virtual time gone by.
    RecordingClock(VirtualClock& clock, Note note, QDateTime start = {});
    void pause(qint64 ms) override;
    QDateTime now() const override;

private:
    VirtualClock& clock_;
    Note note_;
    QDateTime start_;
};

class RecordingDialogs : public platform::Dialogs {
public:
    RecordingDialogs(platform::Dialogs& dialogs, Note note);
    void message(const QString& text) override;
    bool askYesNo(const QString& text, bool questionIcon) override;
    int askButtons(const QString& text, const QStringList& captions) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;

private:
    platform::Dialogs& dialogs_;
    Note note_;
};

// Both wrappers around the environment's clock and boxes, put in force for
// the program when the test is ready for them, until this goes.
class RecordingServices {
public:
    RecordingServices(VirtualClock& clock, platform::Dialogs& dialogs, const Note& note, QDateTime start = {});
    void putInForce();

private:
    RecordingClock clock_;
    RecordingDialogs dialogs_;
    std::optional<platform::ScopedServices> inForce_;
};

}  // namespace testing_support
