#pragma once
// The drive index helpers: the texts that name a drive, the forms of a
// device directory entry and of the names made from it, the occupied size,
// and the lookups and bookings every operation on a device drive uses.
//
// A device directory entry, by character position from 1:
//   1 to 12   the name field: the 8.3 name, base padded with blanks to 8
//             characters, "." in column 9, the extension, e.g. "MORVO   .DAT"
//   13 ...    the entry tail written by the device: attributes and date.
// The connect stores a listing line without the CR that ended it (that CR
// is framing); the helpers still drop a trailing CR, so an entry that holds
// one names the same file. Entries the program booked itself (after an
// upload or a copy) hold the bare name as it was sent.
//
// Every helper stays inside its texts, and every loop over an index stays
// inside both the count and the vectors. Comparisons ignore letter case,
// except that a lookup for a chosen row finds the row's own entry: entries
// equal to it exactly win over those equal only with case ignored, so
// "ABC.BAS" and "abc.bas" on one drive are two files.

#include "state/Module1.h"

#include <QString>
#include <QVector>

#include <optional>

namespace device {

using Module1::DriveCode;
using Module1::DriveIndex;

inline constexpr DriveCode kAllDrives[] = {DriveCode::S1, DriveCode::S2, DriveCode::X};

// The most files a drive can hold: every file takes at least 512 bytes, and
// no drive holds 128 KiB.
inline constexpr qsizetype kMaxDriveEntries = 256;

// "S1:", "S2:", "X:": the drive line sent after a name, and the marker of
// the drive's section in the status reply.
QString driveLine(DriveCode drive);
// "PC-1600 S1:" ...: the drive popups' row.
QString drivePopupText(DriveCode drive);
// "S1", "S2", "X": what a pane keeps as its drive (LaufwerkQuelle ...).
QString driveCodeText(DriveCode drive);
// The drive a pane's drive code or a drive popup row names; nothing for
// "Mac" / "Intern HD" or any other text.
std::optional<DriveCode> driveFromCodeText(const QString& code);
std::optional<DriveCode> driveFromPopupText(const QString& row);

// --- Entry forms ---

inline constexpr qsizetype kNameFieldLength = 12;

// The first 12 characters of the entry (all of a shorter one), without the
// CR that ends a listed entry. A device row of a pane list shows this.
QString nameField(const QString& entry);
// The name field with every blank removed: "MORVO   .DAT" gives "MORVO.DAT".
QString spacelessName(const QString& nameField);
// "." appended when the name field holds none, then every blank removed:
// "README      " gives "README.".
QString compactName(const QString& nameField);
// The bytes a file of n bytes takes on a drive: Floor(n / 512 + 1) x 512,
// so a multiple of 512 takes one block more (512 gives 1024).
qint64 occupiedSize(qint64 n);


// ",P" anywhere in the entry.
bool isWriteProtected(const QString& entry);
// "/" anywhere in the entry: character 13 is ",", 14 the protect flag,
// 16 to 41 the saved-at text.
bool isDatedEntry(const QString& entry);
// Character 14 of a dated entry ("P" or " "); a null character when the
// entry is shorter.
QChar protectFlag(const QString& entry);
// Characters 16 to 41 of a dated entry (fewer when it is shorter).
QString savedAtText(const QString& entry);
// The entry with its protection set or cleared. A dated entry gets "P" or
// " " as character 14; a short entry becomes its name (at least up to the
// third character after its first ".", and on up to the first blank, ","
// or CR; a name without "." up to that) followed by 10 blanks and ",P"
// (set) or by 12 blanks (cleared).
QString withProtection(const QString& entry, bool protectedOn);

// The name up to, not including, its first "." followed by ".COP":
// "PROG.BAS" gives "PROG.COP"; a name without "." gets ".COP" appended.
QString copyName(const QString& name);
// The name field under which the device lists a copy: the copy name's part
// before its first ".", padded with blanks to 8 characters, then ".COP"
// ("PROG.COP" gives "PROG    .COP").
QString paddedCopyName(const QString& copyName);

// A name as the device keeps it: the letters a to z made A to Z; every
// other character stays ("test.bas" gives "TEST.BAS", "ä" stays). The
// save-as name, the rename's new name and the upload name are made so.
QString upperCaseName(const QString& name);
// The 12-character name field of a name: the part before its first "."
// padded with blanks to 8 characters when it has 1 to 7, then the "." and
// everything after it, then blanks up to 12 ("A.B.C" gives "A       .B.C",
// ".BAS" gives ".BAS" and eight blanks). A name without "." is padded to 12.
QString paddedNameField(const QString& name);
// A dated entry for a file the program writes itself: the name field, ",",
// three blanks, the date "MM/DD", a blank, hour ":" minute
// ("TEST    .BAS,   03/05 09:30").
QString datedEntry(const QString& nameField, const QString& date, const QString& hour, const QString& minute);

// --- Lookups over one drive's entries 1 to count ---
// Each finds the entries that match exactly; only when none does, those
// that match with letter case ignored.

// The positions of the entries whose name field equals the row text, in
// index order: the entries of a chosen row.
QVector<qint64> rowMatches(const DriveIndex& index, const QString& rowText);
// The position of the LAST of the row's entries; 0 when there is none.
qint64 rowLookup(const DriveIndex& index, const QString& rowText);
// The position of the LAST entry that contains the text anywhere; 0 when
// none does. Its size is the size a transfer expects.
qint64 containmentLookup(const DriveIndex& index, const QString& text);
// The positions of all entries equal to a whole entry kept earlier (the
// file open in the editor, a pending rename), in index order.
QVector<qint64> wholeEntryMatches(const DriveIndex& index, const QString& entry);
// True when some entry's name field, without its blanks, is the name an
// upload would send (letter case ignored): the upload is refused. An entry
// the program booked itself holds that name whole.
bool isAlreadyOnDevice(const DriveIndex& index, const QString& uploadName);

// --- Bookings ---

// Where an entry's size comes from: the device's size reply at the connect,
// or the program's own booking after one of its writes, which holds what
// the file takes already.
enum class SizeSource { Device, Booked };

// Appends an entry with its size at position count + 1; the index grows.
void appendEntry(DriveIndex& index, const QString& entry, qint64 size, SizeSource source = SizeSource::Booked);
// Removes the entry at a position from 1 to count: every later entry moves
// down one position with its size, and the count falls by 1. Any other
// position changes nothing.
void removeEntry(DriveIndex& index, qint64 position);
// The size the device reported for the entry at a position from 1 to
// count; the vectors grow to hold it. Any other position changes nothing.
void setReportedSize(DriveIndex& index, qint64 position, qint64 size);

// The fewest bytes the file of the entry at a position from 1 to count
// holds, so that a fetch of it comes whole: the size the device reported,
// which is exact; for a size the program booked after its own write (what
// the file takes of the drive, occupiedSize) 512 bytes less. 0 for any
// other position.
qint64 leastFileBytes(const DriveIndex& index, qint64 position);

// What the entry at a position from 1 to count takes of its drive: the
// occupied size of a size the device reported, the size itself for one the
// program booked. 0 for any other position. Every booking, freeing and
// room test of an entry goes through it.
qint64 takenSize(const DriveIndex& index, qint64 position);

// A file the program wrote, taking `taken` bytes: free memory falls by it
// and the entry is appended with it as its booked size.
void bookWritten(DriveIndex& index, const QString& entry, qint64 taken);
// The file of the entry at a position from 1 to count written anew, now
// taking `taken` bytes: free memory gets back what the entry took and
// gives up the new amount; the entry keeps its text and its place.
void bookRewritten(DriveIndex& index, qint64 position, qint64 taken);
// The file of the entry at a position from 1 to count is gone: free memory
// gets back what it took, never above the maximum memory (nor lowered when
// it stood above it already), and the entry is removed. Any other position
// changes nothing.
void bookFreed(DriveIndex& index, qint64 position);

// --- Names that go onto the wire or into a desktop path ---
// What a name is tested against; the callers check a name, and refuse it
// in a box, through the device boxes (main_window/DeviceBoxes.h).

// False for a name with a control character, "/" or "\", and for "." and "..".
bool isSafeName(const QString& name);
// The name a device entry gives: the entry without the CR that ended its
// listing line (framing, not part of the name).
QString withoutTrailingCR(const QString& entry);
// True when every character fits one byte (U+00FF at most): only such a
// name can go onto the line.
bool fitsOneByte(const QString& name);

}  // namespace device
