#pragma once
// The main window connected to the simulated device on the virtual line,
// with the text editor filled as Open ASCII fills it, for the tests of the
// overwrite, the save-as window and the port hand-over.
//
// From record() on, the transcript has one line per event:
//   "pause 300"              a blocking pause
//   "write DELETE"           a protocol line written (without its CR LF) by
//                            the editor's control, "write main ..." and
//                            "write save ..." by the main control and the
//                            save-as window's control
//   "raw 512"                a raw payload of that many bytes (same prefixes)
//   "open edit", "close edit", "open main" ...   a control opened or closed
//   "box <text>"             a message box with OK
//   "ask-plain <text>"       a Yes/No box without icon
//   "step <n> <text>"        the busy window showed n squares and the text
// and before each event what changed since the event before:
//   "info Quelle <row>|<row>|..."   a pane's info list ("info Ziel ...")
//   "rows Quelle <row>|<row>|..."   a pane's list
//   "busy closed"                   the busy window went
//   "log <line>"                    a new log line, without its time stamp
// Every operation of every control is kept in `ops` ("edit Baud 9600" ...).

#include "device/BusySteps.h"
#include "device/ConnectButton.h"
#include "device/DriveIndex.h"
#include "device/PortOwner.h"
#include "editor/WindowAscEdit.h"
#include "editor/WindowSichernUnter.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "sim/FileCommands.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace editor_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using Entry = testing_support::DriveEntry;
using testing_support::entriesOf;

// A text of `lines` lines of `width` characters, each ended by LF, so that
// it holds lines * (width + 2) characters once its line ends are CR LF.
inline QString typedLines(qsizetype lines, qsizetype width)
{
    QString text;
    for (qsizetype i = 0; i < lines; ++i)
        text += QString(width, QLatin1Char(char('a' + i % 26))) + QLatin1Char('\n');
    return text;
}

inline QStringList repeated(const QString& line, qsizetype times)
{
    QStringList lines;
    for (qsizetype i = 0; i < times; ++i)
        lines << line;
    return lines;
}

class EditorBench {
public:
    EditorBench()
    {
        w = &testing_support::mainWindowOnLine(sim, line, env);

        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1& control, const QString& operation) {
            const QString who = labelOf(control);
            ops << who + QLatin1Char(' ') + operation;
            if (operation.startsWith(QLatin1String("Write "))) {
                const QString text = operation.mid(6);
                const QString prefix = who == QLatin1String("edit") ? QString() : who + QLatin1Char(' ');
                const bool protocolLine = text.endsWith(QLatin1String("\r\n")) && !text.chopped(2).contains(QLatin1Char('\n'));
                note(protocolLine ? QStringLiteral("write ") + prefix + text.chopped(2)
                                  : QStringLiteral("raw ") + prefix + QString::number(text.size()));
            } else if (operation == QLatin1String("Open") || operation == QLatin1String("Close")) {
                note(operation.toLower() + QLatin1Char(' ') + who);
            }
        });
        device::setStepWatcher([this](const device::ShownStep& s) {
            note(QStringLiteral("step %1 %2").arg(busy_bar::squareCount(s.bar)).arg(s.text));
        });
        recorder_.putInForce();
    }
    ~EditorBench()
    {
        recording_ = false;
        device::setStepWatcher({});
        Module1::TestSerial1::setTrace({});
        discardAllWindows();
    }

    QString labelOf(const Module1::TestSerial1& control) const
    {
        if (&control == &w->TestSerial1)
            return QStringLiteral("main");
        if (const WindowAscEdit* e = existing<WindowAscEdit>(); e && &control == &e->TestSerial1)
            return QStringLiteral("edit");
        if (const WindowSichernUnter* s = existing<WindowSichernUnter>(); s && &control == &s->TestSerial2)
            return QStringLiteral("save");
        return QStringLiteral("other");
    }

    // --- The device ---

    // The user starts the device program and presses CONNECT at 09:30.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, *w));
        Module1::Stunde = QStringLiteral("09");
        Module1::Minute = QStringLiteral("30");
        sim.clearRecord();
    }
    QByteArray deviceBytes(DriveCode drive, const QByteArray& name)
    {
        const sim::DeviceFile* f = sim.model().drive(drive).find(name);
        return f ? f->bytes : QByteArray("(none)");
    }

    // --- Panes and the editor ---

    void show(PaneId id, DriveCode drive) { choose(id, device::drivePopupText(drive)); }
    void choose(PaneId id, const QString& row)
    {
        Popup& popup = w->pane(id).drive;
        for (qint64 i = 0; i < popup.ListCount(); ++i) {
            if (popup.List(i) == row) {
                popup.setListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no drive row " << row.toStdString();
    }
    QStringList info(PaneId id) { return rowsOf(w->pane(id).info); }
    QStringList rows(PaneId id) { return rowsOf(w->pane(id).list); }

    // The editor as Open ASCII leaves it: the main control closed, the file
    // of the entry at `position` shown with the text.
    WindowAscEdit& openEditor(DriveCode drive, qint64 position, const QString& text, bool whole = true)
    {
        w->TestSerial1.Close();
        editor::prepareEditor(false);
        const QString entry = Module1::drive(drive).entries.at(position);
        editor::fillEditor(drive, device::spacelessName(device::nameField(entry)), text, entry, whole);
        return *existing<WindowAscEdit>();
    }
    WindowAscEdit* editorWindow() const { return existing<WindowAscEdit>(); }
    WindowSichernUnter* saveAsWindow() const { return existing<WindowSichernUnter>(); }

    // Save pressed, the question answered.
    void pressSave(std::optional<bool> answer = true)
    {
        if (answer)
            env.dialogs.answerYesNo(*answer);
        record([&] { editorWindow()->PushButtonErsetzen_Action(); });
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
    }
    // Save as pressed, the name typed, OK pressed.
    void saveAs(const QString& name)
    {
        if (!saveAsWindow())
            editorWindow()->PushButtonSichernUnter_Action();
        saveAsWindow()->TextFieldSichUnt->setText(name);
        record([&] { saveAsWindow()->PushButtonOk_Action(); });
    }

    // --- What the user sees ---

    QStringList boxes() const { return env.dialogs.texts(); }
    static QStringList logLines() { return testing_support::unstampedLines(logText()); }

    // --- Recording ---

    template <typename Action>
    void record(Action&& action)
    {
        transcript.clear();
        ops.clear();
        last_ = observe();
        recording_ = true;
        action();
        note({});
        recording_ = false;
    }
    QStringList linesStartingWith(const QString& head) const
    {
        return testing_support::linesStartingWith(transcript, head);
    }
    // The transcript up to, not including, the first line that starts with
    // the text (all of it when none does).
    QStringList transcriptBefore(const QString& head) const
    {
        QStringList lines;
        for (const QString& e : transcript) {
            if (e.startsWith(head))
                break;
            lines << e;
        }
        return lines;
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    Window1* w = nullptr;
    QStringList transcript;
    QStringList ops;

private:
    struct Seen {
        QStringList infoQuelle;
        QStringList infoZiel;
        QStringList rowsQuelle;
        QStringList rowsZiel;
        bool busy = false;
        QString log;
    };

    Seen observe() const
    {
        return {rowsOf(w->pane(PaneId::Quelle).info), rowsOf(w->pane(PaneId::Ziel).info),
                rowsOf(w->pane(PaneId::Quelle).list), rowsOf(w->pane(PaneId::Ziel).list),
                existing<WindowBusy>() != nullptr, logText()};
    }

    void note(const QString& event)
    {
        if (!recording_)
            return;
        const Seen now = observe();
        if (now.infoQuelle != last_.infoQuelle)
            transcript << QStringLiteral("info Quelle ") + now.infoQuelle.join(QLatin1Char('|'));
        if (now.infoZiel != last_.infoZiel)
            transcript << QStringLiteral("info Ziel ") + now.infoZiel.join(QLatin1Char('|'));
        if (now.rowsQuelle != last_.rowsQuelle)
            transcript << QStringLiteral("rows Quelle ") + now.rowsQuelle.join(QLatin1Char('|'));
        if (now.rowsZiel != last_.rowsZiel)
            transcript << QStringLiteral("rows Ziel ") + now.rowsZiel.join(QLatin1Char('|'));
        if (last_.busy && !now.busy)
            transcript << QStringLiteral("busy closed");
        if (now.log != last_.log) {
            for (const QString& l : testing_support::addedLogLines(last_.log, now.log))
                transcript << QStringLiteral("log ") + l;
        }
        last_ = now;
        if (!event.isEmpty())
            transcript << event;
    }

    // The bench's day is 5 March, 14:07.
    testing_support::RecordingServices recorder_{env.clock, env.dialogs, [this](const QString& e) { note(e); },
                                                 QDateTime(QDate(2026, 3, 5), QTime(14, 7))};
    bool recording_ = false;
    Seen last_;
};

}  // namespace editor_testing
