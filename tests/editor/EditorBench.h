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
// and before each event what changed since the event before
// (tests/support/TranscriptBench.h):
//   "info Quelle <row>|<row>|..."   a pane's info list ("info Ziel ...")
//   "rows Quelle <row>|<row>|..."   a pane's list
//   "busy closed"                   the busy window went
//   "log <line>"                    a new log line, without its time stamp
// Every operation of every control is kept in `ops` ("edit Baud 9600" ...).

#include "connect/ConnectButton.h"
#include "editor/WindowAscEdit.h"
#include "editor/WindowSichernUnter.h"
#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "protocol/DriveIndex.h"
#include "protocol/PortOwner.h"
#include "sim/FileCommands.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/TextPrinting.h"
#include "support/TranscriptBench.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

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

// A serial control's name in the transcript: the main window's, the
// editor's or the save-as window's.
inline QString controlName(Window1& w, const Module1::TestSerial1& control)
{
    if (&control == &w.TestSerial1)
        return QStringLiteral("main");
    if (const WindowAscEdit* e = existing<WindowAscEdit>(); e && &control == &e->TestSerial1)
        return QStringLiteral("edit");
    if (const WindowSichernUnter* s = existing<WindowSichernUnter>(); s && &control == &s->TestSerial2)
        return QStringLiteral("save");
    return QStringLiteral("other");
}

// What the editor's tests record: every control by its name, the busy
// window's steps, both panes' lists and info lists; the bench's day is
// 5 March, 14:07.
inline testing_support::BenchProfile editorProfile()
{
    using namespace testing_support;
    BenchProfile profile;
    profile.controls = ControlNotes{controlName, QStringLiteral("edit")};
    profile.stepNotes = true;
    profile.watches = {infoRowsWatch(QStringLiteral("info Quelle"), PaneId::Quelle),
                       infoRowsWatch(QStringLiteral("info Ziel"), PaneId::Ziel),
                       paneRowsWatch(QStringLiteral("rows Quelle"), PaneId::Quelle),
                       paneRowsWatch(QStringLiteral("rows Ziel"), PaneId::Ziel),
                       busyClosedWatch(),
                       logWatch()};
    profile.start = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    return profile;
}

class EditorBench : public testing_support::TranscriptBench {
public:
    EditorBench() : TranscriptBench(editorProfile()) {}

    QString labelOf(const Module1::TestSerial1& control) const
    {
        return controlName(*w, control);
    }

    // --- The device ---

    // The user starts the device program and presses CONNECT at 09:30.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(TranscriptBench::connect());
        Module1::Stunde = QStringLiteral("09");
        Module1::Minute = QStringLiteral("30");
    }
    QByteArray deviceBytes(DriveCode drive, const QByteArray& name)
    {
        const sim::DeviceFile* f = sim.model().drive(drive).find(name);
        return f ? f->bytes : QByteArray("(none)");
    }

    // --- The editor ---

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
};

}  // namespace editor_testing
