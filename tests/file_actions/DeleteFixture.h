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
// (tests/support/TranscriptBench.h).

#include "connect/ConnectButton.h"
#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "protocol/DriveIndex.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/TextPrinting.h"
#include "support/TranscriptBench.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace delete_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using Entry = testing_support::DriveEntry;
using testing_support::entriesOf;

// A file put on the simulated device: its plain name ("ALPHA.BAS"), its
// length and the tail its listing line carries (",P" for a protected one).
struct StoredFile {
    QByteArray name;
    qint64 size;
    QByteArray tail = ",  12/13/26";
};

// What the delete tests record: the main window's control alone, writes
// and opens without its name; the busy window's steps; both info lists.
inline testing_support::BenchProfile deleteProfile()
{
    using namespace testing_support;
    BenchProfile profile;
    profile.controls = ControlNotes{
        [](Window1& w, const Module1::TestSerial1& control) {
            return &control == &w.TestSerial1 ? QStringLiteral("main") : QString();
        },
        QStringLiteral("main"), false, false};
    profile.stepNotes = true;
    profile.watches = {infoRowsWatch(QStringLiteral("info Quelle"), PaneId::Quelle),
                       infoRowsWatch(QStringLiteral("info Ziel"), PaneId::Ziel), busyClosedWatch(), logWatch()};
    return profile;
}

class DeleteBench : public testing_support::TranscriptBench {
public:
    DeleteBench() : TranscriptBench(deleteProfile()) {}

    // --- The device ---

    void putFiles(DriveCode drive, const QList<StoredFile>& files)
    {
        if (drive == DriveCode::X)
            sim.model().setFloppyAttached(true);
        for (const StoredFile& f : files)
            sim.model().drive(drive).addFile(f.name, QByteArray(f.size, 'x'), f.tail);
    }
    // The plain names of the files on a simulated drive, in its order.
    QStringList filesOn(DriveCode drive)
    {
        QStringList names;
        for (const sim::DeviceFile& f : sim.model().drive(drive).files)
            names << QString::fromLatin1(f.spacelessName());
        return names;
    }

    // --- The panes ---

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

    // --- Recording ---

    // The items dropped on the trash can, the question answered.
    void dropOnTrash(const QStringList& items, bool yes)
    {
        env.dialogs.answerYesNo(yes);
        DragItem drag(items);
        record([&] { w->ImageWellTrash_DropObject(drag, 1); });
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
    }
};

}  // namespace delete_testing
