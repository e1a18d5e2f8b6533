#pragma once
// The main window connected to the simulated device on the virtual line, for
// the tests that run one copy through any entry point: rows dragged from the
// source pane onto the target pane, or from the target pane onto the source
// pane, and the copies by arrow key with the same roles. The transcript is
// the shared bench's (pauses, writes, reads, boxes, questions;
// tests/support/TranscriptBench.h), with the changes named by role, so that
// the entry points can be held against one expectation:
//   "arrow running" / "arrow at rest"  the destination's arrow well
//   "dest <row>|<row>|..."  the destination pane list's rows
//   "origin ..."            the origin pane list's rows
//   "info ..."              the destination pane's info list
//   "folder <name>|..."     the destination pane's PC folder index
//   "busy <n> <text>"       the busy window's squares and step text;
//                           "busy closed" once it is gone
//   "log <line>"            a new log line, without its time stamp

#include "DeviceFixture.h"

#include "main_window/Pictures.h"
#include "support/Files.h"

namespace entry_point_testing {

using device_drop_testing::joined;
using device_drop_testing::shown;
using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using Entry = testing_support::DriveEntry;

// Which list receives the copy.
enum class Drop { OnTarget, OnSource };

inline const char* nameOf(Drop drop)
{
    return drop == Drop::OnTarget ? "on the target pane" : "on the source pane";
}

// "arrow running" or "arrow at rest" when the destination's arrow well
// changed between the two.
inline testing_support::Watch arrowWatch(PaneId destination)
{
    return {[destination](Window1& w) {
                const Window1::Pane dest = w.pane(destination);
                return QStringList{testing_support::samePicture(dest.arrow.Image(), dest.arrowPictureRunning())
                                       ? QStringLiteral("arrow running")
                                       : QStringLiteral("arrow at rest")};
            },
            [](const QStringList& before, const QStringList& now) { return before == now ? QStringList() : now; }};
}

inline testing_support::BenchProfile roleProfile(PaneId origin, PaneId destination)
{
    using namespace testing_support;
    BenchProfile profile;
    profile.lineNotes = true;
    profile.watches = {arrowWatch(destination),
                       paneRowsWatch(QStringLiteral("dest"), destination),
                       paneRowsWatch(QStringLiteral("origin"), origin),
                       infoRowsWatch(QStringLiteral("info"), destination),
                       folderIndexWatch(QStringLiteral("folder"), destination),
                       busyStateWatch(),
                       logWatch()};
    return profile;
}

class RoleDrop : public testing_support::TranscriptBench {
    Drop drop_;

public:
    const PaneId origin;       // the pane the rows are copied from
    const PaneId destination;  // the pane they are copied into

    explicit RoleDrop(Drop drop)
        : TranscriptBench(roleProfile(drop == Drop::OnTarget ? PaneId::Quelle : PaneId::Ziel,
                                      drop == Drop::OnTarget ? PaneId::Ziel : PaneId::Quelle)),
          drop_(drop),
          origin(drop == Drop::OnTarget ? PaneId::Quelle : PaneId::Ziel),
          destination(drop == Drop::OnTarget ? PaneId::Ziel : PaneId::Quelle)
    {
    }

    // The pane shows the drive, or (none) its own desktop folder.
    void show(PaneId id, std::optional<DriveCode> drive)
    {
        if (drive)
            TranscriptBench::show(id, *drive);
        else
            showDesktop(id, folder(id).path());
    }

    // The rows dropped on the destination list, dragged from the origin
    // list (or from the list named); the transcript records the drop.
    void drop(const QStringList& items, const QString& dragBeganIn = {})
    {
        w->DragQuelle = dragBeganIn.isEmpty() ? pane(origin).list.objectName() : dragBeganIn;
        DragItem drag(items);
        record([&] {
            if (drop_ == Drop::OnTarget)
                w->ListboxZiel_DropObject(drag, 1);
            else
                w->ListboxQuelle_DropObject(drag, 1);
        });
    }

    // The origin list's rows of these texts selected, and the arrow key's
    // copy into the destination run; the transcript records the copy.
    void copyByKey(const QStringList& items)
    {
        record([&] { testing_support::copyByKey(*w, origin, items); });
    }

    Window1::Pane pane(PaneId id) const { return w->pane(id); }
    // The desktop folder each pane shows when it shows one.
    QTemporaryDir& folder(PaneId id) { return id == PaneId::Quelle ? desk : zielFolder; }
    void makeFile(PaneId id, const QString& name, const QByteArray& bytes)
    {
        testing_support::writeFileBytes(folder(id).filePath(name), bytes);
    }
    std::optional<QByteArray> file(PaneId id, const QString& name)
    {
        QFile f(folder(id).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    QTemporaryDir zielFolder;
};

// --- What the tables of entry points share ---

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

// The row of PROG.BAS on a drive, and its 1000 bytes of every value.
inline const QString kItem = QStringLiteral("PROG    .BAS");
inline const QByteArray kProg = testing_support::byteValues(1000);

// Each drive holds a file of its own, listed before PROG.BAS.
inline QString ownRow(DriveCode drive)
{
    switch (drive) {
    case S1: return QStringLiteral("ONE     .TXT");
    case S2: return QStringLiteral("NOTE    .TXT");
    case X: break;
    }
    return QStringLiteral("DISK    .DAT");
}

// The floppy-motor box in each language.
inline QString englishFloppyBox(const QString& name)
{
    return name + QStringLiteral(" was transferred .\nPress OK button if\nEngine of Discdrive is stoping .");
}
inline QString germanFloppyBox(const QString& name)
{
    return name + QStringLiteral(" wurde übertragen  .\nErst OK drücken wenn der Motor\ndes Diskettenlaufwerks nicht mehr läuft.");
}

// The maximum memory the simulated drives report: 64 KiB on the floppy,
// 32 KiB on the memory drives.
inline QString maxMemory(Module1::DriveCode drive)
{
    return drive == Module1::DriveCode::X ? QStringLiteral("65536") : QStringLiteral("32768");
}

}  // namespace entry_point_testing
