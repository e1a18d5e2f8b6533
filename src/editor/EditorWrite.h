#pragma once
// What the text editor's overwrite and the save-as window's save share: the
// text as it goes onto the line, the refusals of a text and of an entry, the
// one writer of a "COPY" (lines, payload, wait for "COPYEND") with each
// window's pauses, and the panes that show the written drive.

#include "main_window/Window1.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <functional>

namespace editor {

using Module1::DriveCode;

// The most a text written to the floppy drive X: may hold.
inline constexpr qint64 kFloppyTextLimit = 9472;

// The text of the text area as it goes onto the line: the document's raw
// text (0xA0 stays 0xA0), every line end (U+2029, U+2028, CR LF, CR, LF)
// made CR LF.
QString deviceText(const QPlainTextEdit& area);
QString withDeviceLineEnds(QString text);

// A text the PC-1600 can store: every character fits one byte. Otherwise
// the refusal is shown: false.
bool checkStorable(const QString& text);

// A text over kFloppyTextLimit for X: is refused with the upload's
// too-large texts, the item being the file name: false.
bool checkFloppyLimit(DriveCode drive, const QString& name, qint64 length);

// The drive's full-drive prefix: "S1: Voll ." / "S1: full ." ...
QString fullDrivePrefix(DriveCode drive, bool german);

// The entry of the file open in the editor: the last entry of the drive
// equal to the kept entry, else the last whose name field without blanks is
// the file name (letter case ignored); 0 when there is none.
qint64 editedEntry(const Module1::DriveIndex& index, const QString& keptEntry, const QString& name);

// Which window writes.
enum class Writer { Overwrite, SaveAs };

// One window's pauses for one value of Floppy, in milliseconds.
struct WritePauses {
    qint64 afterDeleteDriveLine;  // the overwrite's "DELETE"
    qint64 copyLine;              // before "COPY", after it, after the name line
    qint64 afterCopyDriveLine;
    qint64 singleWrite;           // before and after a payload of 512 bytes or fewer
    qint64 beforePiece;
    qint64 copyEndPoll;
};

// What the two writers do differently.
struct WriterProfile {
    WritePauses pauses[2];            // by Floppy: [0] False, [1] True
    bool completionFillAfterSingle;   // the bar filled after a single write
    bool closeBusyAfterPieces;        // the busy window closed after the last piece
};

const WriterProfile& profileOf(Writer writer);
// The pauses in force now (Module1::Floppy).
const WritePauses& pausesOf(Writer writer);

// The COPY exchange up to the end of the payload: input waiting from an
// earlier exchange dropped, "COPY", the name and the drive line with their
// pauses, then the text in one write or as send pieces with the send
// progress. False at the first write that failed; nothing is sent after it.
bool sendCopy(Module1::TestSerial1& port, Writer writer, const QString& name, DriveCode drive, const QString& text);

// The wait for "COPYEND" with the writer's poll pause, bounded on the clock.
bool awaitCopyEnd(Module1::TestSerial1& port, Writer writer);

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
