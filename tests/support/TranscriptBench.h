#pragma once
// The main window connected to the simulated device on the virtual line,
// and a transcript of everything an action did, in order: the base of the
// area benches (editor, delete, drops).
//
// The transcript has one line per event:
//   "pause 300"          a blocking pause
//   "box <text>"         a message box with OK
//   "ask <text>"         a Yes/No box with the question icon ("ask-plain"
//                        without)
// and what the bench's profile adds: the serial controls' writes, opens and
// closes (ControlNotes), the line's writes and reads (lineNotes), the busy
// window's steps (stepNotes). Before each event come the lines of what
// changed since the event before, one Watch after the other in the
// profile's order ("info Quelle <row>|<row>|...", "busy closed",
// "log <line>" ...). A change between two events is noticed at the second.

#include "main_window/Window1.h"
#include "platform/SerialPorts.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// Texts compared as one std::string, so that a failure shows them as text,
// one line under the other.
inline std::string shown(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The rows a pane list or an info list shows, as one transcript text.
inline QString joined(const QStringList& rows)
{
    return rows.join(QLatin1Char('|'));
}

// A pane's PC folder index, entries 0 to its count.
QStringList folderIndexOf(Module1::PaneId id);

// The serial line of a control, passing everything on and telling the
// transcript of each write ("write <line>" for one ending in CR LF, cut
// off; "raw <text>" for any other) and each read ("read 71"; 0: it found
// nothing).
class RecordingLine : public platform::SerialLine {
public:
    RecordingLine(std::unique_ptr<platform::SerialLine> line, Note note);
    bool setBaudRate(qint64 baud) override { return line_->setBaudRate(baud); }
    bool setDataBits(qint64 bits) override { return line_->setDataBits(bits); }
    bool setParity(qint64 code) override { return line_->setParity(code); }
    bool setStopBits(qint64 code) override { return line_->setStopBits(code); }
    bool setFlowControl(bool xon, bool cts) override { return line_->setFlowControl(xon, cts); }
    bool setDtr(bool on) override { return line_->setDtr(on); }
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() override { return line_->bytesAvailable(); }
    bool waitUntilSent() override { return line_->waitUntilSent(); }
    void clear() override { line_->clear(); }
    void close() override { line_->close(); }

private:
    std::unique_ptr<platform::SerialLine> line_;
    Note note_;
};

// What the transcript notes of the serial controls' operations.
struct ControlNotes {
    // A control's name; the operations of a control without one are not noted.
    std::function<QString(Window1&, const Module1::TestSerial1&)> nameOf;
    // The control whose writes go without its name ("write DELETE"); the
    // others' carry it ("write main DELETE").
    QString plainWriter;
    // A write that is not one protocol line: "raw <length>" (with the name
    // as a write has it); otherwise every write is "write <text>", a CR LF at
    // its end cut off.
    bool rawAsLength = true;
    // "open <name>" and "close <name>"; otherwise only "open", without name.
    bool namedOpensAndCloses = true;
};

// Something the transcript looks at before each event: what it looks like,
// and the transcript lines a change since the last look adds.
struct Watch {
    std::function<QStringList(Window1&)> look;
    std::function<QStringList(const QStringList& before, const QStringList& now)> changes;
};

// "<head> <row>|<row>|..." when the rows changed.
Watch rowsWatch(const QString& head, std::function<QStringList(Window1&)> rows);
// A pane list's rows ("rows Quelle ...") or info list's rows ("info Ziel ...").
Watch paneRowsWatch(const QString& head, Module1::PaneId id);
Watch infoRowsWatch(const QString& head, Module1::PaneId id);
// A pane's PC folder index.
Watch folderIndexWatch(const QString& head, Module1::PaneId id);
// "busy closed" once the busy window shown at the last look went (a closed
// busy window leaves its slot at once and is deleted later, so the next one
// is another window).
Watch busyClosedWatch();
// "busy <n> <text>" (its squares and step text) at each change of the busy
// window, "busy closed" once it is gone.
Watch busyStateWatch();
// "log <line>" for each new log line, without its time stamp.
Watch logWatch();

// What an area's bench records; the rest of the bench is the same for all.
struct BenchProfile {
    std::optional<ControlNotes> controls;
    // The writes and reads of every line the controls open (RecordingLine).
    bool lineNotes = false;
    // "step <n> <text>" for each step the busy window shows, its bar kept in
    // `bars`.
    bool stepNotes = false;
    QList<Watch> watches;
    // The time the program's clock gives at the start; the virtual clock's
    // own when not set.
    QDateTime start;
};

class TranscriptBench {
public:
    explicit TranscriptBench(BenchProfile profile);
    // The windows go while the line and the transcript are still there.
    ~TranscriptBench();
    TranscriptBench(const TranscriptBench&) = delete;
    TranscriptBench& operator=(const TranscriptBench&) = delete;

    // --- The device ---

    // The user starts the device program and presses CONNECT: the drive
    // indexes come from the device as it is set up now. The device's record
    // starts after it.
    void connect();
    // The lines the device received since the connect, each without CR LF.
    QStringList deviceLines() const { return withoutLineEnds(sim.writtenTexts()); }

    // --- The panes ---

    // Chooses the pane's drive in its drive popup (its change handling runs).
    void show(Module1::PaneId id, Module1::DriveCode drive);
    // Picks a row of the pane's drive popup by its text.
    void choose(Module1::PaneId id, const QString& row);
    // The pane on a desktop folder; without one, on `desk`.
    void showDesktop(Module1::PaneId id, const QString& folder);
    void showDesktop(Module1::PaneId id) { showDesktop(id, desk.path()); }
    PaneList& list(Module1::PaneId id) const { return w->pane(id).list; }
    QStringList rows(Module1::PaneId id) const;
    QStringList info(Module1::PaneId id) const;

    // --- What the user sees ---

    // The boxes shown since the bench was made (the connect shows none).
    QStringList boxes() const { return env.dialogs.texts(); }
    // The log's lines, without their time stamps.
    static QStringList logLines();

    // --- Recording ---

    // From now on events and changes go into the transcript.
    void startRecording();
    // Notes the changes the last event left, and records no more.
    void stopRecording();
    // Runs the action with the transcript recording.
    template <typename Action>
    void record(Action&& action)
    {
        startRecording();
        action();
        stopRecording();
    }
    // Notes what changed since the last event, then the event itself (none
    // when empty); nothing while not recording.
    void note(const QString& event);

    // The transcript's lines that start with the text.
    QStringList linesStartingWith(const QString& head) const
    {
        return testing_support::linesStartingWith(transcript, head);
    }
    // The transcript up to, not including, the first line that starts with
    // the text (all of it when none does).
    QStringList transcriptBefore(const QString& head) const;
    // The transcript from its first line equal to `from` on.
    QStringList transcriptFrom(const QString& from) const;
    // The transcript's pauses.
    QList<qint64> pauses() const;

    // --- The desktop folder `desk` ---

    QString deskPath(const QString& name) const { return desk.filePath(name); }
    void makeDeskFile(const QString& name, const QByteArray& bytes) const;
    std::optional<QByteArray> deskFile(const QString& name) const;
    // Every item of the folder, hidden ones too, sorted.
    QStringList deskNames() const;

    // Runs at each event before it goes into the transcript ("box ...",
    // "pause 300" ...), recording or not: a test may let time pass while a
    // box waits for the user.
    std::function<void(const QString&)> onNote;

    TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir desk;
    Window1* w = nullptr;
    QStringList transcript;
    QStringList ops;   // every operation of a named control ("edit Baud 9600" ...)
    QStringList bars;  // every bar the busy window showed at a step, in order

private:
    void noteControl(const Module1::TestSerial1& control, const QString& operation);
    QList<QStringList> lookAll() const;

    BenchProfile profile_;
    std::optional<RecordingServices> recorder_;
    bool recording_ = false;
    QList<QStringList> last_;
};

}  // namespace testing_support
