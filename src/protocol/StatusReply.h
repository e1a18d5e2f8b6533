#pragma once
// The texts the connect sequence reads from the device and builds for it:
// the time argument of "TIME", the greeting test, the identify and ROM
// replies, the status reply and its drive listings.
//
// Everything here is pure: it takes a text and gives values, reads nothing
// outside the text it is given and never fails, whatever the device sent.
//
// The status reply, as the device program sends it after "TIME":
//   drive header  15 characters; "1" at position 3, 8, 13: S1:, S2:, X: present
//   body          for each drive its marker "S1:", "S2:" or "X:", its free
//                 memory in bytes, "*" and its listing, one line a file
//                 (directory entry, CR, LF)
//   battery field the last 6 characters: the battery reading, plus 500 when
//                 the disk in X: is write-protected

#include "state/Module1.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace device {

using Module1::DriveCode;

// The argument of "TIME": month without a leading zero, day, hour, ".",
// minute, second, two digits each: 31 December 15:30:00 gives "123115.3000".
QString timeArgument(const QDateTime& at);
// Two digits of a clock part ("09").
QString twoDigits(int part);

// The greeting holds the letters S, H, A in a row (letter case ignored).
bool isGreeting(const QString& reply);

// The identify reply reads as exactly the number 8 ("8", "08", "8.0"; not
// "80" or "8.5"): the floppy drive X: is attached.
bool identifiesFloppy(const QString& reply);

// The ROM reply read as a number, truncated toward zero.
qint64 romNumber(const QString& reply);
// "Rom 1.3" for ROM 130, "Rom 4/5" for any other.
QString romLabel(qint64 rom);

// The battery field of the status reply, taken apart.
struct BatteryReading {
    QString batterie;          // the reading as shown (without the 500 of a protected disk)
    bool diskProtected = false;
};
BatteryReading readBatteryField(const QString& field);

// The battery gauge's level for a reading: 0, 20, 40, 60, 80 or 100; nothing
// on a band's bound or outside the bands (the gauge keeps its picture).
std::optional<int> batteryLevel(qint64 reading);
// The same for the reading as shown (`Batterie`): a fraction counts, so
// "190.5" lies above the bound 190.
std::optional<int> batteryLevel(const QString& batterie);

// One drive's section of the body: its free memory and its listing.
struct DriveSection {
    qint64 freeMemory = 0;
    QString listing;
};

// The status reply taken apart.
struct StatusReply {
    QString batteryField;                         // the last 6 characters (all of a shorter reply)
    std::array<bool, 3> present{};                // drive header: S1:, S2:, X:
    std::array<std::optional<DriveSection>, 3> sections;  // by drive; none when its marker is missing
    // The drives whose marker the body holds, in the order S1:, S2:, X:.
    QList<DriveCode> markersFound() const;
};

// Takes a status reply apart. A section runs from its marker to the next
// marker found after it, or to the end of the body, so markers in any order
// cut sound sections. A section's free memory is the number it begins with;
// its listing is what follows the first "*", or, without "*", what follows
// that number.
StatusReply parseStatusReply(const QString& reply);

// A listing cut into directory entries. Each line ends at a CR, which is
// framing and not kept, and loses the LF that follows it; a last line
// without CR is one entry.
QStringList splitListing(const QString& listing);

// A listing shorter than this means the drive holds no file.
inline constexpr qsizetype kEmptyListingBelow = 10;

// a + b, held at the 64-bit bounds instead of overflowing.
qint64 saturatingAdd(qint64 a, qint64 b);

}  // namespace device
