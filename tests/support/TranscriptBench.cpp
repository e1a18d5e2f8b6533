/*
 * Builds the main window on the simulated device line and records what each action did as text
 * lines. The constructor wires optional hooks into one funnel, note(): a wrapper on every opened
 * serial line, a trace of the serial controls, a busy-step watcher and the recording services for
 * pauses and boxes. note() asks each Watch to look at the window, adds the changes since the last
 * look, then adds the event itself. startRecording() takes the first look, and stopRecording()
 * flushes what the last event left; the destructor clears the hooks before it discards the
 * windows.
 */
#include "support/TranscriptBench.h"

#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "support/MainWindowDriving.h"
#include "support/WidgetRows.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

RecordingLine::RecordingLine(std::unique_ptr<platform::SerialLine> line, Note note)
    : line_(std::move(line)), note_(std::move(note))
{
}

qint64 RecordingLine::write(const QByteArray& bytes)
{
    // fromLatin1 maps each byte to one character, so the raw length equals the byte count; for
    // example "DIR\r\n" becomes "write DIR", while "AB" becomes "raw AB".
    const QString text = QString::fromLatin1(bytes);
    note_(text.endsWith(QLatin1String("\r\n")) ? QStringLiteral("write ") + text.chopped(2)
                                               : QStringLiteral("raw ") + text);
    return line_->write(bytes);
}

QByteArray RecordingLine::readAll()
{
    const QByteArray bytes = line_->readAll();
    // An empty read is still noted, as "read 0".
    note_(QStringLiteral("read %1").arg(bytes.size()));
    return bytes;
}

QStringList folderIndexOf(Module1::PaneId id)
{
    const Module1::PaneState& pane = Module1::pane(id);
    // Takes the first hdCount entries, from index 0; hdIndex must hold at least that many.
    return QStringList(pane.hdIndex.begin(), pane.hdIndex.begin() + pane.hdCount);
}

// --- Watches ---

Watch rowsWatch(const QString& head, std::function<QStringList(Window1&)> rows)
{
    return {std::move(rows), [head](const QStringList& before, const QStringList& now) {
                // For example, rows "A" and "B" under the head "rows Quelle" give "rows Quelle
                // A|B"; unchanged rows give no line.
                return before == now ? QStringList() : QStringList{head + QLatin1Char(' ') + joined(now)};
            }};
}

Watch paneRowsWatch(const QString& head, Module1::PaneId id)
{
    return rowsWatch(head, [id](Window1& w) { return rowsOf(w.pane(id).list); });
}

Watch infoRowsWatch(const QString& head, Module1::PaneId id)
{
    return rowsWatch(head, [id](Window1& w) { return rowsOf(w.pane(id).info); });
}

Watch folderIndexWatch(const QString& head, Module1::PaneId id)
{
    return rowsWatch(head, [id](Window1&) { return folderIndexOf(id); });
}

Watch busyClosedWatch()
{
    return {[](Window1&) {
                const WindowBusy* busy = existing<WindowBusy>();
                // The look is the busy window's address, so a new window counts as a change even
                // when its texts match the old one.
                return busy ? QStringList{QString::number(reinterpret_cast<quintptr>(busy))} : QStringList();
            },
            [](const QStringList& before, const QStringList& now) {
                // Reports only when a window existed at the last look and is now gone or replaced;
                // an empty look before never reports.
                return !before.isEmpty() && now != before ? QStringList{QStringLiteral("busy closed")} : QStringList();
            }};
}

Watch busyStateWatch()
{
    return {[](Window1&) {
                const WindowBusy* busy = existing<WindowBusy>();
                return QStringList{busy ? QStringLiteral("busy %1 %2")
                                              .arg(busy_bar::squareCount(busy->Label1->text()))
                                              .arg(busy->BusyText->text())
                                        : QStringLiteral("busy closed")};
            },
            [](const QStringList& before, const QStringList& now) { return before == now ? QStringList() : now; }};
}

Watch logWatch()
{
    return {[](Window1&) { return QStringList{logText()}; },
            [](const QStringList& before, const QStringList& now) {
                QStringList lines;
                if (now != before) {
                    // value(0) is empty for an empty look; since every text starts with an empty
                    // one, the whole log then counts as added.
                    for (const QString& l : addedLogLines(before.value(0), now.value(0)))
                        lines << QStringLiteral("log ") + l;
                }
                return lines;
            }};
}

// --- The bench ---

TranscriptBench::TranscriptBench(BenchProfile profile) : profile_(std::move(profile))
{
    LineWrap wrap;
    if (profile_.lineNotes) {
        // The lambda captures this, so the bench must outlive every wrapped line; the destructor
        // discards the windows first.
        wrap = [this](std::unique_ptr<platform::SerialLine> opened) -> std::unique_ptr<platform::SerialLine> {
            return std::make_unique<RecordingLine>(std::move(opened), [this](const QString& e) { note(e); });
        };
    }
    w = &mainWindowOnLine(sim, line, env, wrap);
    // A box at this point means the window's start needed the user, which the benches treat as a
    // failure.
    for (const auto& box : env.dialogs.shown())
        ADD_FAILURE() << "box at start: " << box.text.toStdString();

    if (profile_.controls) {
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1& control, const QString& operation) {
            noteControl(control, operation);
        });
    }
    if (profile_.stepNotes) {
        device::setStepWatcher([this](const device::ShownStep& s) {
            note(QStringLiteral("step %1 %2").arg(busy_bar::squareCount(s.bar)).arg(s.text));
            // The bar is kept whether or not recording is on.
            bars << s.bar;
        });
    }
    // Pauses and boxes reach the transcript through note(), like every other hook.
    recorder_.emplace(env.clock, env.dialogs, [this](const QString& e) { note(e); }, profile_.start);
    recorder_->putInForce();
}

TranscriptBench::~TranscriptBench()
{
    // Once recording_ is false, a note raised while the hooks are cleared and the windows
    // discarded adds nothing to the transcript and runs no Watch.
    recording_ = false;
    device::setStepWatcher({});
    Module1::TestSerial1::setTrace({});
    discardAllWindows();
}

void TranscriptBench::noteControl(const Module1::TestSerial1& control, const QString& operation)
{
    const ControlNotes& notes = *profile_.controls;
    const QString name = notes.nameOf(*w, control);
    // A control without a name goes into neither ops nor the transcript.
    if (name.isEmpty())
        return;
    ops << name + QLatin1Char(' ') + operation;
    if (operation.startsWith(QLatin1String("Write "))) {
        // With rawAsLength, "Write DIR\r\n" from the plainWriter gives "write DIR", and from
        // "main" gives "write main DIR"; "A\nB\r\n" holds an inner LF and gives "raw main 5".
        const QString text = operation.mid(6);
        const bool endsLine = text.endsWith(QLatin1String("\r\n"));
        const QString prefix = name == notes.plainWriter ? QString() : name + QLatin1Char(' ');
        if (!notes.rawAsLength)
            note(QStringLiteral("write ") + prefix + (endsLine ? text.chopped(2) : text));
        else if (endsLine && !text.chopped(2).contains(QLatin1Char('\n')))
            note(QStringLiteral("write ") + prefix + text.chopped(2));
        else
            note(QStringLiteral("raw ") + prefix + QString::number(text.size()));
    } else if (operation == QLatin1String("Open") || operation == QLatin1String("Close")) {
        // Without named notes, a Close adds nothing.
        if (notes.namedOpensAndCloses)
            note(operation.toLower() + QLatin1Char(' ') + name);
        else if (operation == QLatin1String("Open"))
            note(QStringLiteral("open"));
    }
}

void TranscriptBench::connect()
{
    // If the connect fails fatally, the assertion returns here and the device record is not
    // cleared.
    ASSERT_NO_FATAL_FAILURE(connectByButton(sim, env, *w));
    // After this, deviceLines() covers only what the test's own actions sent.
    sim.clearRecord();
}

void TranscriptBench::show(Module1::PaneId id, Module1::DriveCode drive)
{
    showDrive(*w, id, drive);
}

void TranscriptBench::choose(Module1::PaneId id, const QString& row)
{
    chooseDriveRow(*w, id, row);
}

void TranscriptBench::showDesktop(Module1::PaneId id, const QString& folder)
{
    showDesktopFolder(*w, id, folder);
}

QStringList TranscriptBench::rows(Module1::PaneId id) const
{
    return rowsOf(w->pane(id).list);
}

QStringList TranscriptBench::info(Module1::PaneId id) const
{
    return rowsOf(w->pane(id).info);
}

QStringList TranscriptBench::logLines()
{
    return unstampedLines(logText());
}

// --- Recording ---

QList<QStringList> TranscriptBench::lookAll() const
{
    QList<QStringList> looks;
    for (const Watch& watch : profile_.watches)
        looks << watch.look(*w);
    return looks;
}

void TranscriptBench::startRecording()
{
    transcript.clear();
    ops.clear();
    bars.clear();
    // This first look is the baseline, so the first event reports only what changed after
    // recording started.
    last_ = lookAll();
    recording_ = true;
}

void TranscriptBench::stopRecording()
{
    // The empty event adds the Watch changes left after the last event but no event line.
    note({});
    recording_ = false;
}

void TranscriptBench::note(const QString& event)
{
    // onNote runs before the looks and also while not recording, so a test can let time pass while
    // a box waits.
    if (onNote && !event.isEmpty())
        onNote(event);
    if (!recording_)
        return;
    const QList<QStringList> now = lookAll();
    // now and last_ both come from lookAll() over the same profile watches, so index i names the
    // same Watch in both.
    for (qsizetype i = 0; i < now.size(); ++i)
        transcript << profile_.watches.at(i).changes(last_.at(i), now.at(i));
    last_ = now;
    if (!event.isEmpty())
        transcript << event;
}

QStringList TranscriptBench::transcriptBefore(const QString& head) const
{
    QStringList lines;
    for (const QString& e : transcript) {
        // Stops at the first match and leaves that line out.
        if (e.startsWith(head))
            break;
        lines << e;
    }
    return lines;
}

QStringList TranscriptBench::transcriptFrom(const QString& from) const
{
    const qsizetype at = transcript.indexOf(from);
    // A missing start becomes the one line "(no …)", so the comparison fails with a readable text.
    return at < 0 ? QStringList{QStringLiteral("(no ") + from + QLatin1Char(')')} : transcript.mid(at);
}

QList<qint64> TranscriptBench::pauses() const
{
    QList<qint64> ms;
    for (const QString& e : linesStartingWith(QStringLiteral("pause ")))
        ms << e.mid(6).toLongLong();
    return ms;
}

// --- The desktop folder ---

void TranscriptBench::makeDeskFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(desk.filePath(name));
    // A failed assertion returns early and may leave the file empty or partly written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::optional<QByteArray> TranscriptBench::deskFile(const QString& name) const
{
    QFile f(desk.filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QStringList TranscriptBench::deskNames() const
{
    // The entries are sorted by name; "." and ".." are left out.
    return QDir(desk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
}

}  // namespace testing_support
