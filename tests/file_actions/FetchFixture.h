#pragma once
// The source pane's context actions that fetch a device file ("OUTCOPY"):
// the main window connected to the simulated device on the virtual line
// (tests/transfer/DeviceFixture.h: its transcript of writes, reads, pauses,
// busy window and boxes), the source pane on a drive, a row picked and a
// caption of the context menu chosen as the toolkit hands it.
//
//   FetchBench b;
//   b.putFile(DriveCode::S1, "MORVO.DAT", bytes);
//   b.connectAndShow(DriveCode::S1);
//   b.pick("MORVO   .DAT", "Open HEX");      // recorded in b.transcript
//
// A device reply can also come in chunks at chosen times after the drive
// line (replyInChunks).

#include "transfer/DeviceFixture.h"

#include "editor/WindowAscEdit.h"
#include "file_actions/ContextActions.h"
#include "sim/DeviceModel.h"

#include <QList>
#include <QPair>

namespace fetch_testing {

using device_drop_testing::shown;
using Module1::DriveCode;
using Module1::PaneId;

class FetchBench : public device_drop_testing::DeviceDrop {
public:
    FetchBench() { sim.model().setFloppyAttached(true); }

    void putFile(DriveCode drive, const QByteArray& name, const QByteArray& bytes, const QByteArray& tail = {})
    {
        sim.model().drive(drive).addFile(name, bytes, tail);
    }
    // Connects and shows the drive in the source pane.
    void connectAndShow(DriveCode drive)
    {
        connect();
        show(PaneId::Quelle, drive);
    }

    // Selects only the row of that text in the source pane.
    void selectRow(const QString& text)
    {
        PaneList& list = w->pane(PaneId::Quelle).list;
        const qsizetype row = rows(PaneId::Quelle).indexOf(text);
        ASSERT_GE(row, 0) << "no row " << text.toStdString();
        for (qint64 r = 0; r < list.ListCount(); ++r)
            list.setSelected(r, r == row);
    }
    // The row selected and the caption picked in the source pane's context
    // menu; the transcript records the action. Gives the handler's result.
    bool pick(const QString& row, const QString& caption)
    {
        selectRow(row);
        startRecording();
        const bool result = file_actions::runContextAction(*w, PaneId::Quelle, caption);
        stopRecording();
        return result;
    }
    // The context file fetch of the row with the site's pauses, recorded.
    std::optional<file_actions::FetchedText> fetch(const QString& row, const file_actions::FetchSite& site)
    {
        selectRow(row);
        const file_actions::ContextFile file = file_actions::lookUpChosenFile(*w, PaneId::Quelle);
        startRecording();
        std::optional<file_actions::FetchedText> fetched = file_actions::fetchChosenFile(*w, file, site);
        stopRecording();
        return fetched;
    }

    // The device answers "OUTCOPY" with these chunks instead of the file:
    // each at its time after the drive line came.
    void replyInChunks(const QList<QPair<qint64, QByteArray>>& chunks)
    {
        sim.addCommand({"OUTCOPY", false, 2, [this, chunks](sim::Session&, const QList<QByteArray>&) {
                            for (const auto& [atMs, bytes] : chunks)
                                sim.sendUnasked(bytes, atMs);
                        }});
    }

    WindowAscEdit* editor() const { return existing<WindowAscEdit>(); }
    // The editor's text as the writes would send it (device line ends).
    QString editorText() const { return editor()->TextAscEdit->toPlainText(); }
};

// The busy window's line of the transcript: n squares and the step text.
inline QString busyLine(qint64 squares, const QString& text)
{
    return QStringLiteral("busy %1 %2").arg(squares).arg(text);
}

}  // namespace fetch_testing
