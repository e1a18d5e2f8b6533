#pragma once
// What the text editor's overwrite and the save-as window's save share: the
// text as it goes onto the line, the refusals of a text and of an entry,
// each window's pauses and progress for the device's one writer of a
// "COPY", and the panes that show the written drive.

#include "main_window/Window1.h"
#include "protocol/DeviceWrite.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <functional>

namespace editor {

using Module1::DriveCode;

// The text of the text area as it goes onto the line: the document's raw
// text (0xA0 stays 0xA0), every line end (U+2029, U+2028, CR LF, CR, LF)
// made CR LF.
QString deviceText(const QPlainTextEdit& area);
QString withDeviceLineEnds(QString text);

// A text the PC-1600 can store: every character fits one byte. Otherwise
// the refusal is shown: false.
bool checkStorable(const QString& text);

// The entry of the file open in the editor: the last entry of the drive
// equal to the kept entry, else the last whose name field without blanks is
// the file name (letter case ignored); 0 when there is none.
qint64 editedEntry(const Module1::DriveIndex& index, const QString& keptEntry, const QString& name);

// Which window writes.
enum class Writer { Overwrite, SaveAs };

// One window's pauses for one value of Floppy, in milliseconds.
struct WritePauses {
    qint64 afterDeleteDriveLine;  // the overwrite's "DELETE"
    device::CopyPauses copy;
};

// What the two writers do differently.
struct WriterProfile {
    WritePauses pauses[2];            // by Floppy: [0] False, [1] True
    bool completionFillAfterSingle;   // the bar filled after a single write
    bool closeBusyAfterChunks;        // the busy window closed after the last chunk
};

const WriterProfile& profileOf(Writer writer);
// The pauses in force now (Module1::Floppy).
const WritePauses& pausesOf(Writer writer);

// The text written with "COPY" with the writer's pauses and its send
// progress in the busy window ("Transfer <name> ...." while chunks go out),
// the booking made once the text went out and `booked` run then.
device::CopyResult writeText(Module1::TestSerial1& port, Writer writer, const QString& name, DriveCode drive,
                             const QString& text, const device::CopyBooking& booking, std::function<void()> booked);

// The write was not confirmed (or a write failed): the box and the log line.
void reportNotConfirmed(const QString& name);
// The overwrite's "DELETE" went out, its "COPY" was not confirmed: the box
// and the log line say the file is gone from the device and the text stands
// only in the editor.
void reportDeletedNotWritten(const QString& name);

// The busy window closed when there is one.
void closeBusy();

// What the info lists and the pane lists of both panes hold, so that a
// booking taken back can leave them as they were.
class PaneSnapshot {
public:
    explicit PaneSnapshot(Window1& w);
    void restore(Window1& w) const;

private:
    struct Kept {
        QStringList info;
        qint64 infoIndex = -1;
        QStringList rows;
    };
    static Kept keptOf(Window1::Pane& pane);
    Kept kept_[2];
};

// The panes that show the drive, source pane first: each one's info list
// filled from the index (maximum, free memory, count; no protect row), and,
// with `listRows`, its list filled with the name fields of entries 1 to
// count, in index order.
void showDriveInPanes(Window1& w, DriveCode drive, bool listRows);

}  // namespace editor
