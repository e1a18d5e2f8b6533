#pragma once
// The main window connected to the simulated device on the virtual line, for
// the tests of the trash can and the single-file delete: files put on the
// device before the connect, the panes chosen through their drive popups or
// set to a desktop folder, rows selected by their text, and a transcript of
// everything a delete or a drop did, in order.
//
// The transcript has one line per event:
//   "pause 300"          a blocking pause
//   "open"               the main window's serial control made sure open
//   "write DELETE"       one write of the main window's serial control,
//                        without its CR LF
//   "box <text>"         a message box with OK
//   "ask <text>"         a Yes/No box with the question icon ("ask-plain"
//                        without)
//   "step <n> <text>"    the busy window shown: n squares and the step text
// and, before each event, what changed since the event before:
//   "info Quelle <row>|<row>|..."   a pane's info list ("info Ziel ...")
//   "busy closed"                   the busy window went
//   "log <line>"                    a new log line, without its time stamp

#include "device/BusySteps.h"
#include "device/ConnectButton.h"
#include "device/DriveIndex.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace delete_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using Entry = testing_support::DriveEntry;
using testing_support::entriesOf;

// A file put on the simulated device: its plain name ("ALPHA.BAS"), its
// length and the tail its listing line carries (",P" for a protected one).
struct DeviceFileSpec {
    QByteArray name;
    qint64 size;
    QByteArray tail = ",  12/13/26";
};

class DeleteBench {
public:
    DeleteBench()
    {
        w = &testing_support::mainWindowOnLine(sim, line, env);
        for (const auto& shown : env.dialogs.shown())
            ADD_FAILURE() << "box at start: " << shown.text.toStdString();

        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1& control, const QString& operation) {
            if (&control != &w->TestSerial1)
                return;
            if (operation.startsWith(QLatin1String("Write ")))
                note(QStringLiteral("write ") + operation.mid(6).chopped(operation.endsWith(QLatin1String("\r\n")) ? 2 : 0));
            else if (operation == QLatin1String("Open"))
                note(QStringLiteral("open"));
        });
        device::setStepWatcher([this](const device::ShownStep& s) {
            note(QStringLiteral("step %1 %2").arg(busy_bar::squareCount(s.bar)).arg(s.text));
            bars << s.bar;
        });
        recorder_.putInForce();
    }
    // The windows go while the line and the transcript are still there.
    ~DeleteBench()
    {
        recording_ = false;
        device::setStepWatcher({});
        Module1::TestSerial1::setTrace({});
        discardAllWindows();
    }

    // --- The device ---

    void putFiles(DriveCode drive, const QList<DeviceFileSpec>& files)
    {
        if (drive == DriveCode::X)
            sim.model().setFloppyAttached(true);
        for (const DeviceFileSpec& f : files)
            sim.model().drive(drive).addFile(f.name, QByteArray(f.size, 'x'), f.tail);
    }
    // The user starts the device program and presses CONNECT.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, *w));
        sim.clearRecord();
    }
    // The lines the device received since the connect, each without CR LF.
    QStringList deviceLines() const { return testing_support::withoutLineEnds(sim.writtenTexts()); }
    // The plain names of the files on a simulated drive, in its order.
    QStringList filesOn(DriveCode drive)
    {
        QStringList names;
        for (const sim::DeviceFile& f : sim.model().drive(drive).files)
            names << QString::fromLatin1(f.spacelessName());
        return names;
    }

    // --- The panes ---

    // Chooses the pane's drive in its drive popup (its change handling runs).
    void show(PaneId id, DriveCode drive) { testing_support::showDrive(*w, id, drive); }
    // The pane on a desktop folder.
    void showDesktop(PaneId id, const QString& folder) { testing_support::showDesktopFolder(*w, id, folder); }
    void choose(PaneId id, const QString& row) { testing_support::chooseDriveRow(*w, id, row); }
    PaneList& list(PaneId id) { return w->pane(id).list; }
    QStringList rows(PaneId id) { return rowsOf(list(id)); }
    QStringList info(PaneId id) { return rowsOf(w->pane(id).info); }
    // Selects the rows with these texts.
    void select(PaneId id, const QStringList& texts)
    {
        for (const QString& text : texts) {
            const qsizetype row = rows(id).indexOf(text);
            ASSERT_GE(row, 0) << "no row " << text.toStdString();
            list(id).setSelected(row, true);
        }
    }
    QStringList selectedTexts(PaneId id)
    {
        QStringList texts;
        for (qint64 r = 0; r < list(id).ListCount(); ++r) {
            if (list(id).Selected(r))
                texts << list(id).Cell(r, 0);
        }
        return texts;
    }

    // --- What the user sees ---

    // The boxes shown since the bench was made.
    QStringList boxes() const { return env.dialogs.texts(); }
    // The log's lines, without their time stamps.
    static QStringList logLines() { return testing_support::unstampedLines(logText()); }

    // --- Recording ---

    // Runs the action with the transcript recording.
    template <typename Action>
    void record(Action&& action)
    {
        transcript.clear();
        bars.clear();
        last_ = observe();
        recording_ = true;
        action();
        note({});
        recording_ = false;
    }
    // The items dropped on the trash can, the question answered.
    void dropOnTrash(const QStringList& items, bool yes)
    {
        env.dialogs.answerYesNo(yes);
        DragItem drag(items);
        record([&] { w->ImageWellTrash_DropObject(drag, 1); });
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
    }
    // The transcript's pauses.
    QList<qint64> pauses() const
    {
        QList<qint64> ms;
        for (const QString& e : transcript) {
            if (e.startsWith(QLatin1String("pause ")))
                ms << e.mid(6).toLongLong();
        }
        return ms;
    }
    // The transcript's lines that start with the text.
    QStringList linesStartingWith(const QString& head) const
    {
        return testing_support::linesStartingWith(transcript, head);
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir desk;
    Window1* w = nullptr;
    QStringList transcript;
    QStringList bars;  // every bar the busy window showed at a step, in order

private:
    struct Seen {
        QStringList infoQuelle;
        QStringList infoZiel;
        const WindowBusy* busy = nullptr;
        QString log;
    };

    Seen observe() const
    {
        return {rowsOf(w->pane(PaneId::Quelle).info), rowsOf(w->pane(PaneId::Ziel).info),
                existing<WindowBusy>(), logText()};
    }

    // Notes what changed since the last event, then the event itself.
    void note(const QString& event)
    {
        if (!recording_)
            return;
        const Seen now = observe();
        if (now.infoQuelle != last_.infoQuelle)
            transcript << QStringLiteral("info Quelle ") + now.infoQuelle.join(QLatin1Char('|'));
        if (now.infoZiel != last_.infoZiel)
            transcript << QStringLiteral("info Ziel ") + now.infoZiel.join(QLatin1Char('|'));
        // A closed busy window leaves its slot at once and is deleted later,
        // so the next one is another window.
        if (last_.busy && now.busy != last_.busy)
            transcript << QStringLiteral("busy closed");
        if (now.log != last_.log) {
            for (const QString& l : testing_support::addedLogLines(last_.log, now.log))
                transcript << QStringLiteral("log ") + l;
        }
        last_ = now;
        if (!event.isEmpty())
            transcript << event;
    }

    testing_support::RecordingServices recorder_{env.clock, env.dialogs, [this](const QString& e) { note(e); }};
    bool recording_ = false;
    Seen last_;
};

}  // namespace delete_testing
