#pragma once
// The file commands of the simulated device program:
//   "OUTCOPY", name, drive   the file's bytes as the answer;
//   "DELETE", name, drive    the file is removed; no answer;
//   "COPY", name, drive      the bytes that follow, up to a quiet gap, are
//                            the file's content; once it is stored the
//                            device answers "COPYEND" CR LF;
//   "INCOPY", name, drive, target name, target drive
//                            the file copied byte for byte; no answer.
//   "RENAME", old name, drive, new name
//                            the file takes the new name's name field and
//                            keeps its tail; no answer.
//   "SET", name, drive, attribute
//                            "P" sets the file's write protection (",P" in
//                            its tail), " " (the line is one blank) clears
//                            it; no answer.
// A name is the spaceless name ("MORVO.DAT") or the compact name ("README.")
// of a file on the drive; letter case counts. A drive that is not there, a
// file that is not there (OUTCOPY, DELETE, INCOPY), a write-protected file
// (DELETE), any DELETE or COPY on X: while its disk is write-protected, a
// COPY payload of more than 9472 bytes to X:, an empty name, or an INCOPY
// target name the target drive holds already is a protocol error. So is a
// RENAME of a missing or write-protected file, on X: while its disk is
// write-protected, to a name another file of the drive has, or to a name not
// in device form (empty, no ".", base over 8 or extension over 3
// characters, lower case, blanks, control characters).
// A SET of a missing file, on X: while its disk is write-protected, or with
// an attribute line other than "P" or " " is a protocol error too.
//
// The COPYEND answer is shaped by the knobs of the word "COPY":
//   sim.knobs().replyTo["COPY"].silent = true;        // COPYEND never comes
//   sim.knobs().replyTo["COPY"].gapAfterBytes = 4;    // "COPY" ... gap ... "END\r\n"
//   sim.knobs().replyTo["COPY"].gapMs = 800;

#include <QByteArray>

namespace sim {

class Simulator;

struct FileCommandTiming {
    // The quiet gap that ends a COPY payload: longer than any pause a
    // sender makes before or between the chunks of one payload (an upload
    // to X: waits 300 + 200 + 2000 ms before its first chunk). Over a pseudo-terminal
    // with shortened pauses, shorten it too (the COPYEND wait counts its
    // pauses in full, so a long real gap looks like a device that never
    // answers): sim::addFileCommands(sim, {.copyQuietMs = 100}).
    qint64 copyQuietMs = 3000;
};

// Adds (or, called again, replaces) the file commands of a simulator.
void addFileCommands(Simulator& sim, FileCommandTiming timing = {});

// The answer that confirms a stored COPY payload.
inline const QByteArray kCopyEnd = "COPYEND\r\n";

}  // namespace sim
