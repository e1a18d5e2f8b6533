#pragma once
// The main window on the simulated device, for the tests of the transfers
// between the panes: the window made as the program makes it, its serial
// control on the simulator's virtual line, connected by its CONNECT button,
// the source pane on a temporary desktop folder and the target pane on a
// drive the test chooses (or on a second temporary folder).
//
//   sim.model().drive(DriveCode::S1).addFile("DATA.BAS", bytes);  // before start
//   addSourceFile("a.bas", content);
//   start(DriveCode::S1);          // connect, panes shown, record begins
//   drop({"a.bas"});               // rows dragged from the source pane
//   EXPECT_EQ(writtenTexts(), ...);
//
// From start() on, everything the transfer does is recorded: the host's
// writes with their times (from the start of the record), the pauses, the
// serial control's operations, the busy window's steps, the boxes, the log
// lines, every fill of the target info list, and what stood when the
// program first read after writing (a COPYEND wait begins so).
//
// The pane helpers (support/MainWindowDriving.h) work on any main window, so
// that the tests over a pseudo-terminal show panes and drop rows the same way.

#include "connect/ConnectButton.h"
#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "protocol/DriveIndex.h"
#include "sim/FileCommands.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>

namespace transfer_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::chooseDriveRow;
using testing_support::dropOnTarget;
using testing_support::entriesOf;
using testing_support::rowsOf;
using testing_support::samePicture;
using testing_support::showDesktopFolder;
using testing_support::showDrive;
using Entry = testing_support::DriveEntry;

// n bytes in which every byte value occurs once n reaches 256, not in
// order: byte i is (7 i + i / 256) mod 256.
inline QByteArray allByteValues(qsizetype n)
{
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return bytes;
}

// Makes a file with the bytes in the folder; a name ending in "/" makes a
// folder instead.
inline void makeItem(const QString& folder, const QString& name, const QByteArray& bytes = {})
{
    if (name.endsWith(QLatin1Char('/'))) {
        ASSERT_TRUE(QDir(folder).mkpath(name.chopped(1)));
        return;
    }
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One step of the busy window.
struct Step {
    QString text;
    qint64 squares;
    bool operator==(const Step&) const = default;
};

inline void PrintTo(const Step& s, std::ostream* os)
{
    *os << '"' << s.text.toStdString() << "\" " << s.squares;
}

// What stood when the program first read after writing.
struct AtFirstRead {
    qint64 atMs = 0;
    QStringList targetRows;
    QString log;
    std::array<Module1::DriveIndex, 3> drives;

    const Module1::DriveIndex& drive(DriveCode code) const { return drives[static_cast<int>(code)]; }
};

// Its members are public, so that a table of cases can arrange the line or
// the port through them.
class TransferTest : public ::testing::Test {
public:
    TransferTest()
    {
        Module1::Language = QStringLiteral("eng");
        sim.knobs().pacing = false;  // exact times
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        Module1::SerialPortNummer = 0;
        w = &instance<Window1>();
        w->TestSerial1.bindPort(0);
        EXPECT_TRUE(w->TestSerial1.Open());
    }

    ~TransferTest() override
    {
        Module1::TestSerial1::setTrace({});
        device::setStepWatcher({});
        if (WindowBusy* busy = existing<WindowBusy>())
            busy->close();
        if (infoWatched_ && existing<Window1>() == w)
            w->PopupMenuInfoZiel->onChange = infoChange_;
    }

    // The user starts QELM.BAS and presses CONNECT a second later.
    void connect()
    {
        sim.start();
        env.clock.advance(1000);
        device::pressConnectButton(*w);
        ASSERT_EQ(w->PushButtonConnect->text(), "DISCONNECT");
    }

    // Connects, shows the source folder in the source pane and the drive
    // (none: the target folder) in the target pane, and begins the record.
    void start(std::optional<DriveCode> target)
    {
        connect();
        showDesktopFolder(*w, PaneId::Quelle, source.path());
        if (target)
            showDrive(*w, PaneId::Ziel, *target);
        else
            showDesktopFolder(*w, PaneId::Ziel, targetFolder.path());
        beginRecord();
    }

    void addSourceFile(const QString& name, const QByteArray& bytes) { makeItem(source.path(), name, bytes); }
    void addSourceFolder(const QString& name) { makeItem(source.path(), name + QLatin1Char('/')); }

    void drop(const QStringList& items) { dropOnTarget(*w, items); }

    // Forgets what happened so far; from now on everything is recorded.
    void beginRecord()
    {
        sim.clearRecord();
        env.clock.clearPauses();
        startMs_ = env.clock.elapsedMs();
        startTime_ = env.clock.now();
        boxesBefore_ = env.dialogs.texts().size();
        logBefore_ = logText().size();
        serialOps.clear();
        steps.clear();
        infoFills.clear();
        firstReads.clear();
        wroteSinceRead_ = false;
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1&, const QString& op) { noteOp(op); });
        device::setStepWatcher([this](const device::ShownStep& s) {
            steps.append({s.text, busy_bar::squareCount(s.bar)});
        });
        if (!infoWatched_)
            infoChange_ = w->PopupMenuInfoZiel->onChange;
        infoWatched_ = true;
        w->PopupMenuInfoZiel->onChange = [this] {
            if (w->PopupMenuInfoZiel->ListIndex() == 1)
                infoFills.append(rowsOf(*w->PopupMenuInfoZiel));
            if (infoChange_)
                infoChange_();
        };
    }

    // --- The record ---

    qint64 nowMs() const { return env.clock.elapsedMs() - startMs_; }
    // The time stamp of a log line written `ms` after the record began.
    QString stampAt(qint64 ms) const { return timeStampOf(startTime_.addMSecs(ms).time()); }

    QList<QByteArray> writtenBytes() const
    {
        QList<QByteArray> bytes;
        for (const sim::HostWrite& h : sim.writes())
            bytes << h.bytes;
        return bytes;
    }
    QStringList writtenTexts() const { return sim.writtenTexts(); }
    QList<qint64> writeTimes() const
    {
        QList<qint64> times;
        for (const sim::HostWrite& h : sim.writes())
            times << h.atMs - startMs_;
        return times;
    }
    // The writes that follow each "COPY" line: the names sent.
    QStringList namesSent() const
    {
        const QStringList texts = writtenTexts();
        QStringList names;
        for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
            if (texts.at(i) == QLatin1String("COPY\r\n"))
                names << texts.at(i + 1).chopped(2);
        }
        return names;
    }
    const QList<qint64>& pauses() const { return env.clock.pauses(); }
    QStringList boxes() const { return env.dialogs.texts().mid(boxesBefore_); }
    QString newLog() const { return logText().mid(logBefore_); }
    QStringList targetRows() const { return rowsOf(*w->ListboxZiel); }
    bool arrowAtRest() const { return samePicture(w->ImageWell3->Image(), right()); }

    // The serial control's operations other than reads ("Open", "Write",
    // "Flush" ...), the written text left out.
    QStringList serialOps;
    // Runs for each operation, before the operation (a test may make the
    // line fail at a chosen point).
    std::function<void(const QString& op)> onSerialOp;
    QList<Step> steps;
    // Every time the target info list was filled: its rows.
    QList<QStringList> infoFills;
    QList<AtFirstRead> firstReads;

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir source;
    QTemporaryDir targetFolder;
    Window1* w = nullptr;

private:
    void noteOp(const QString& op)
    {
        if (onSerialOp)
            onSerialOp(op);
        if (op == QLatin1String("ReadAll")) {
            if (wroteSinceRead_) {
                AtFirstRead at;
                at.atMs = nowMs();
                at.targetRows = targetRows();
                at.log = newLog();
                for (DriveCode d : device::kAllDrives)
                    at.drives[static_cast<int>(d)] = Module1::drive(d);
                firstReads.append(at);
            }
            wroteSinceRead_ = false;
            return;
        }
        if (op == QLatin1String("BytesAvailable") || op == QLatin1String("Poll"))
            return;
        const bool write = op.startsWith(QLatin1String("Write "));
        wroteSinceRead_ |= write;
        serialOps << (write ? QStringLiteral("Write") : op);
    }

    qint64 startMs_ = 0;
    QDateTime startTime_;
    qsizetype boxesBefore_ = 0;
    qsizetype logBefore_ = 0;
    bool wroteSinceRead_ = false;
    bool infoWatched_ = false;
    std::function<void()> infoChange_;  // the window's own handler
};

}  // namespace transfer_testing
