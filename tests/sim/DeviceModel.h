#pragma once
// What the simulated PC-1600 holds and how the device program words its
// answers. Handlers read and change the model and build their replies from
// it, so a test sets the device up once (files, drives, battery ...) and
// every answer agrees with it.

#include "state/Module1.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace sim {

using Module1::DriveCode;

// One file on a device drive.
struct DeviceFile {
    QByteArray nameField;  // as the device lists it: "MORVO   .DAT"
    QByteArray tail;       // what follows the name field in its listing line: ",P", a date ...
    QByteArray bytes;      // the file's content

    // The name field without blanks: "MORVO.DAT".
    QByteArray spacelessName() const;
    bool writeProtected() const;
    // The line the status reply lists: name field, tail, CR LF.
    QByteArray listingLine() const;
};

// The 12-character name field of a name: base padded to 8, ".", extension
// ("MORVO.DAT" gives "MORVO   .DAT"). Longer parts are cut to 8 and 3.
QByteArray nameFieldOf(const QByteArray& name);

// The bytes a file of n bytes takes on a drive: whole 512-byte blocks, one
// more than n fills.
qint64 occupiedSize(qint64 n);

// "S1:", "S2:", "X:".
QByteArray driveLine(DriveCode code);
// The drive a drive line names; nothing for any other text.
std::optional<DriveCode> driveOfLine(const QByteArray& line);

struct DeviceDrive {
    bool present = false;
    qint64 maxMemory = 0;
    // The free memory the device reports; without it, the maximum less what
    // the files occupy.
    std::optional<qint64> freeMemoryOverride;
    QList<DeviceFile> files;
    // Raw lines (CR LF is added) listed after the files: names with control
    // characters, "..", slashes, over-long lines ... They are listed only;
    // no command finds them.
    QList<QByteArray> extraListingLines;

    qint64 usedMemory() const;
    qint64 freeMemory() const;
    // Adds a file by its plain name ("MORVO.DAT"); returns it for more setup.
    DeviceFile& addFile(const QByteArray& name, const QByteArray& bytes, const QByteArray& tail = {});
    // The file whose spaceless name is the text (letter case counts), or null.
    DeviceFile* find(const QByteArray& spacelessName);
    // The listing as the status reply carries it.
    QByteArray listing() const;
    // True when the name, as the host makes it from a listed entry (its
    // first 12 characters without blanks), can come from one of the extra
    // listing lines: the device answers such a name with size 0.
    bool listsExtraName(const QByteArray& name) const;
};

class DeviceModel {
public:
    DeviceModel();

    DeviceDrive& drive(DriveCode code) { return drives_[static_cast<int>(code)]; }
    const DeviceDrive& drive(DriveCode code) const { return drives_[static_cast<int>(code)]; }

    // Attaches the floppy drive X: (present, its own capacity) or takes it off.
    void setFloppyAttached(bool attached);
    bool floppyAttached() const { return floppyAttached_; }

    bool diskWriteProtected = false;  // the disk in X: is write-protected
    qint64 battery = 200;             // the battery reading the status reply carries
    qint64 romNumber = 130;           // the ROM version the ROM reply carries
    QByteArray greeting = "SHARP PC-1600 QELM ready\r\n";
    QByteArray deviceTime;            // the last time argument the device was given
    // When set, the status reply is this text instead of the one built
    // from the drives (a malformed reply, say).
    std::optional<QByteArray> statusReplyOverride;

    // Reply forms of the device program.
    // Identify: "8" when the floppy drive is attached, else "0".
    QByteArray identifyReply() const;
    QByteArray romReply() const;
    // Drive header (15 characters, "1" at positions 3, 8 and 13 for the
    // present drives S1:, S2:, X:), then for each present drive its marker,
    // its free memory, "*" and its listing, and last the battery field (the
    // reading, plus 500 for a write-protected disk, right-aligned in 6).
    QByteArray statusReply() const;
    // The size of a file, or the used memory of a drive, as a size reply.
    static QByteArray numberReply(qint64 n);

private:
    DeviceDrive drives_[3];
    bool floppyAttached_ = false;
};

}  // namespace sim
