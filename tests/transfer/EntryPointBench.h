#pragma once
// The main window connected to the simulated device on the virtual line, for
// the tests that run one drop through either drop entry point: rows dragged
// from the source pane onto the target pane, or from the target pane onto
// the source pane. The transcript is the one DeviceFixture.h keeps (pauses,
// writes, reads, boxes, questions), with the changes named by role, so that
// both entry points can be held against one expectation:
//   "dest <row>|<row>|..."  the destination pane list's rows
//   "origin ..."            the origin pane list's rows
//   "info ..."              the destination pane's info list
//   "folder <name>|..."     the destination pane's PC folder index
//   "busy <n> <text>"       the busy window's squares and step text;
//                           "busy closed" once it is gone
//   "arrow running" / "arrow at rest"  the destination's arrow well
//   "log <line>"            a new log line, without its time stamp

#include "DeviceFixture.h"

namespace entry_point_testing {

using device_drop_testing::joined;
using device_drop_testing::RecordingLine;
using device_drop_testing::shown;
using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using Entry = testing_support::DriveEntry;

// Which list receives the drop.
enum class Drop { OnTarget, OnSource };

inline const char* nameOf(Drop drop)
{
    return drop == Drop::OnTarget ? "on the target pane" : "on the source pane";
}

class RoleDrop {
    Drop drop_;

public:
    const PaneId origin;       // the pane the rows are dragged from
    const PaneId destination;  // the pane they are dropped on

    explicit RoleDrop(Drop drop)
        : drop_(drop),
          origin(drop == Drop::OnTarget ? PaneId::Quelle : PaneId::Ziel),
          destination(drop == Drop::OnTarget ? PaneId::Ziel : PaneId::Quelle)
    {
        sim.knobs().pacing = false;  // exact times
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        env.serialPorts.registerLine(QStringLiteral("ttyS0"), [this] {
            return std::make_unique<RecordingLine>(line.open(), [this](const QString& e) { note(e); });
        });
        Module1::SerialPortNummer = 0;
        Module1::Language = QStringLiteral("eng");
        w = &instance<Window1>();
        w->TestSerial1.bindPort(0);
        EXPECT_TRUE(w->TestSerial1.Open());
        recorder_.putInForce();
    }
    ~RoleDrop() { discardAllWindows(); }
    RoleDrop(const RoleDrop&) = delete;
    RoleDrop& operator=(const RoleDrop&) = delete;

    // CONNECT pressed: the drive indexes come from the device as it is set
    // up now.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, *w));
        boxesBefore_ = env.dialogs.shown().size();
        sim.clearRecord();
    }
    // The pane shows the drive, or (none) its own desktop folder.
    void show(PaneId id, std::optional<DriveCode> drive)
    {
        if (drive)
            testing_support::showDrive(*w, id, *drive);
        else
            testing_support::showDesktopFolder(*w, id, folder(id).path());
    }

    // The rows dropped on the destination list, dragged from the origin
    // list (or from the list named); the transcript records the drop.
    void drop(const QStringList& items, const QString& dragBeganIn = {})
    {
        w->DragQuelle = dragBeganIn.isEmpty() ? pane(origin).list.objectName() : dragBeganIn;
        DragItem drag(items);
        startRecording();
        if (drop_ == Drop::OnTarget)
            w->ListboxZiel_DropObject(drag, 1);
        else
            w->ListboxQuelle_DropObject(drag, 1);
        stopRecording();
    }
    void startRecording()
    {
        transcript.clear();
        last_ = observe();
        recording_ = true;
    }
    void stopRecording()
    {
        note({});
        recording_ = false;
    }

    QStringList linesStartingWith(const QString& head) const
    {
        return testing_support::linesStartingWith(transcript, head);
    }
    // The boxes shown since the connect.
    QStringList boxes() const { return env.dialogs.texts().mid(boxesBefore_); }
    // The lines the device received since the connect, each without CR LF.
    QStringList deviceLines() const { return testing_support::withoutLineEnds(sim.writtenTexts()); }
    QStringList rows(PaneId id) const { return rowsOf(w->pane(id).list); }

    Window1::Pane pane(PaneId id) const { return w->pane(id); }
    // The desktop folder each pane shows when it shows one.
    QTemporaryDir& folder(PaneId id) { return id == PaneId::Quelle ? quelleFolder : zielFolder; }
    void makeFile(PaneId id, const QString& name, const QByteArray& bytes)
    {
        QFile f(folder(id).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    std::optional<QByteArray> file(PaneId id, const QString& name)
    {
        QFile f(folder(id).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    // Runs at each note before it goes into the transcript ("box ...",
    // "pause 300" ...), recording or not: a test may let time pass while a
    // box waits for the user.
    std::function<void(const QString&)> onNote;

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir quelleFolder;
    QTemporaryDir zielFolder;
    Window1* w = nullptr;
    QStringList transcript;

private:
    struct Seen {
        QStringList dest;
        QStringList origin;
        QStringList info;
        QStringList folder;
        QString busy;
        QString log;
        bool arrowRunning = false;
    };

    Seen observe() const
    {
        Seen s;
        s.dest = rowsOf(w->pane(destination).list);
        s.origin = rowsOf(w->pane(origin).list);
        s.info = rowsOf(w->pane(destination).info);
        const Module1::PaneState& state = Module1::pane(destination);
        s.folder = QStringList(state.hdIndex.begin(), state.hdIndex.begin() + state.hdCount);
        const WindowBusy* busy = existing<WindowBusy>();
        s.busy = busy ? QStringLiteral("busy %1 %2")
                            .arg(busy_bar::squareCount(busy->Label1->text()))
                            .arg(busy->BusyText->text())
                      : QStringLiteral("busy closed");
        s.log = logText();
        const Window1::Pane dest = w->pane(destination);
        s.arrowRunning = testing_support::samePicture(dest.arrow.Image(), dest.arrowPictureRunning());
        return s;
    }

    void note(const QString& event)
    {
        if (onNote && !event.isEmpty())
            onNote(event);
        if (!recording_)
            return;
        const Seen now = observe();
        const auto changed = [&](const QStringList& before, const QStringList& after, const char* label) {
            if (after != before)
                transcript << QString::fromLatin1(label) + QLatin1Char(' ') + joined(after);
        };
        if (now.arrowRunning != last_.arrowRunning)
            transcript << (now.arrowRunning ? QStringLiteral("arrow running") : QStringLiteral("arrow at rest"));
        changed(last_.dest, now.dest, "dest");
        changed(last_.origin, now.origin, "origin");
        changed(last_.info, now.info, "info");
        changed(last_.folder, now.folder, "folder");
        if (now.busy != last_.busy)
            transcript << now.busy;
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
    qsizetype boxesBefore_ = 0;
};

}  // namespace entry_point_testing
