#pragma once
// The main window connected to the simulated device on the virtual line,
// for the tests of downloads and device copies dropped on the target pane:
// files put on the device before the connect, the panes chosen through
// their drive popups, a drop handed to the target list as the toolkit hands
// it, and a transcript of everything the drop did, in order.
//
// The transcript has one line per event:
//   "pause 300"        a blocking pause
//   "write INCOPY"     one write that ends in CR LF (cut off); "raw ..." for
//                      any other write
//   "read 71"          a read of the serial control (0: it found nothing)
//   "box <text>"       a message box with OK
//   "ask <text>"       a Yes/No box with the question icon ("ask-plain" without)
// and, before each event, what changed since the event before, in this order:
//   "target <row>|<row>|..."  the target pane list's rows
//   "origin ..."              the source pane list's rows
//   "info ..."                the target pane's info list
//   "folder <name>|..."       the target pane's PC folder index
//   "busy <n> <text>"         the busy window's squares and step text;
//                             "busy closed" once it is gone
//   "log <line>"              a new log line, without its time stamp
// A change between two events is noticed at the second one
// (tests/support/TranscriptBench.h).

#include "connect/ConnectButton.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "protocol/DriveIndex.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/TranscriptBench.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace device_drop_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::chooseDriveRow;
using testing_support::dropOnTarget;
using testing_support::rowsOf;
using testing_support::showDesktopFolder;
using testing_support::showDrive;

using testing_support::joined;
using testing_support::RecordingLine;
using testing_support::shown;

// What the drop tests record: the writes and reads where the line is; the
// target pane's list, the source pane's list, the target's info list and PC
// folder index, the busy window's state.
inline testing_support::BenchProfile dropProfile()
{
    using namespace testing_support;
    BenchProfile profile;
    profile.lineNotes = true;
    profile.watches = {paneRowsWatch(QStringLiteral("target"), PaneId::Ziel),
                       paneRowsWatch(QStringLiteral("origin"), PaneId::Quelle),
                       infoRowsWatch(QStringLiteral("info"), PaneId::Ziel),
                       folderIndexWatch(QStringLiteral("folder"), PaneId::Ziel),
                       busyStateWatch(),
                       logWatch()};
    return profile;
}

// One connected window and its device; a test makes one, or one per case
// of a table.
class DeviceDrop : public testing_support::TranscriptBench {
public:
    DeviceDrop() : TranscriptBench(dropProfile()) {}

    // The items dropped on the target list, dragged from the source list;
    // the transcript records the drop.
    void drop(const QStringList& items)
    {
        record([&] { dropOnTarget(*w, items); });
    }

    // A real drag with the mouse: the button pressed on the source list at
    // `press`, the mouse moved off and released; the drag that started is
    // dropped on the target list, and the transcript records the drop.
    void dragToTarget(const QPoint& press)
    {
        const QDrag* drag = testing_support::dragOff(w->pane(PaneId::Quelle).list, press);
        ASSERT_NE(drag, nullptr);
        bool entered = false;
        record([&] { entered = testing_support::dropDragOn(w->pane(PaneId::Ziel).list, *drag); });
        ASSERT_TRUE(entered);
    }

    using Entry = testing_support::DriveEntry;
    static QList<Entry> entriesOf(DriveCode drive) { return testing_support::entriesOf(drive); }
    static QStringList folderIndex(PaneId id) { return testing_support::folderIndexOf(id); }
};

}  // namespace device_drop_testing
