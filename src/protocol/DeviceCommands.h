#pragma once
// The device's command exchanges that carry no file: the copy on the device
// ("INCOPY"), the rename ("RENAME"), the write protection ("SET"), the end
// of a batch ("Neu") and the end of the device program ("QUIT"). No answer
// is read: each exchange's pauses pace the device until it has carried the
// command out. The copy, the rename and the write protection settle the
// line first (settleLine); unless they give Sent, the lines after the
// failed step were not sent. What the screen shows around them is their
// callers'.

#include "protocol/LineProtocol.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QString>

#include <functional>

namespace device {

// A copy on the device: the source file, on its drive, copied under the
// target name onto the target drive (the same drive or another).
struct IncopyRequest {
    QString sourceName;
    Module1::DriveCode from = Module1::DriveCode::S1;
    QString targetName;
    Module1::DriveCode to = Module1::DriveCode::S1;
    qint64 linePauseMs = 0;  // before "INCOPY" and after each line but the last
    qint64 lastPauseMs = 0;  // after the target drive line
    // Runs after the source drive line's pause, before the target name.
    std::function<void()> sourceSent;
};
// The pause, "INCOPY", the source name, its drive line, the target name and
// its drive line, each in a write of its own followed by its pause.
CommandSent sendIncopy(Module1::TestSerial1& port, const IncopyRequest& request);

// The pauses of a rename, in milliseconds.
struct RenamePauses {
    qint64 line = 300;            // before "RENAME" and after it and the old name
    qint64 beforeNewName = 0;     // after the drive line
};
// The pause, "RENAME", the old name, the drive line and the new name; no
// pause after the new name.
CommandSent sendRename(Module1::TestSerial1& port, const QString& oldName, Module1::DriveCode drive,
                       const QString& newName, const RenamePauses& pauses);

// The pauses of a write-protect change, in milliseconds.
struct SetPauses {
    qint64 line = 300;   // before "SET" and after it, the name and the drive line
    qint64 done = 1000;  // after the attribute line
};
// The pause, "SET", the name, the drive line and the attribute line: "P"
// sets the protection, one blank (the whole line) clears it.
CommandSent sendSet(Module1::TestSerial1& port, const QString& name, Module1::DriveCode drive, bool protectedOn,
                    const SetPauses& pauses);

// The pause, then "Neu": the end of a batch of file operations.
bool sendBatchEnd(Module1::TestSerial1& port, qint64 pauseBeforeMs);

// The pauses around "QUIT".
struct QuitPauses {
    qint64 before = 0;
    qint64 after = 0;
};
// "QUIT" between its pauses, the one after it kept even when the write
// failed: the device program ends.
bool sendQuit(Module1::TestSerial1& port, const QuitPauses& pauses = {});

}  // namespace device
