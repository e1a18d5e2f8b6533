/*
 * Wraps a virtual clock and a dialogs double so that each pause and box is first handed to the
 * note callback and then done by the wrapped object. RecordingServices owns both wrappers, and
 * putInForce puts them in place of the current clock and dialogs until it is destroyed.
 */
#include "support/Recording.h"

namespace testing_support {

RecordingClock::RecordingClock(VirtualClock& clock, Note note, QDateTime start)
    : clock_(clock), note_(std::move(note)), start_(std::move(start))
{
}

void RecordingClock::pause(qint64 ms)
{
    note_(QStringLiteral("pause %1").arg(ms));
    clock_.pause(ms);
}

QDateTime RecordingClock::now() const
{
    // With a start of 10:00:00 and 1500 virtual ms gone by, now gives 10:00:01.5.
    return start_.isValid() ? start_.addMSecs(clock_.elapsedMs()) : clock_.now();
}

RecordingDialogs::RecordingDialogs(platform::Dialogs& dialogs, Note note)
    : dialogs_(dialogs), note_(std::move(note))
{
}

void RecordingDialogs::message(const QString& text)
{
    note_(QStringLiteral("box ") + text);
    dialogs_.message(text);
}

bool RecordingDialogs::askYesNo(const QString& text, bool questionIcon)
{
    note_((questionIcon ? QStringLiteral("ask ") : QStringLiteral("ask-plain ")) + text);
    // The note is made before the wrapped box answers, so the transcript holds the question even
    // when the answer ends the test.
    return dialogs_.askYesNo(text, questionIcon);
}

int RecordingDialogs::askButtons(const QString& text, const QStringList& captions)
{
    note_(QStringLiteral("buttons ") + text);
    return dialogs_.askButtons(text, captions);
}

bool RecordingDialogs::pageSetup(QPrinter& printer)
{
    // Page setup and printing pass through with no note.
    return dialogs_.pageSetup(printer);
}

bool RecordingDialogs::printDialog(QPrinter& printer)
{
    return dialogs_.printDialog(printer);
}

RecordingServices::RecordingServices(VirtualClock& clock, platform::Dialogs& dialogs, const Note& note,
                                     QDateTime start)
    : clock_(clock, note, std::move(start)), dialogs_(dialogs, note)
{
}

void RecordingServices::putInForce()
{
    platform::Services services = platform::services();
    services.clock = &clock_;
    services.dialogs = &dialogs_;
    // The other services are copied as they stand at this call. A second call destroys the earlier
    // scope before the new one is made.
    inForce_.emplace(services);
}

}  // namespace testing_support
