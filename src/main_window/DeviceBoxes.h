#pragma once
// The message boxes of the device exchanges: what the protocol reports as
// refused or failed, shown to the user in the user's language. The exchanges
// themselves (src/protocol) show nothing; each box is written here once and
// every caller shows it through here.

#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "state/TestSerial1.h"

#include <QString>

#include <functional>
#include <optional>

namespace device {

// --- Names that go onto the wire or into a desktop path ---

// The refusal of a name in a message box: "Dateiname nicht erlaubt : " /
// "File name not allowed : " and the name, its control characters shown
// as "?".
void refuseName(const QString& name);
// The name to send made from a device entry: the name without a trailing
// CR (the framing of a listing line), or nothing when it is refused. A
// refused name has been shown in a message box; the caller then sends and
// writes nothing.
std::optional<QString> checkedName(const QString& name);
// A desktop name to join to a folder: the name exactly as listed or typed,
// a trailing CR and all, or nothing when it is refused (shown as above).
std::optional<QString> checkedDesktopName(const QString& name);
// As checkedName, and refused too when a character does not fit one byte
// (above U+00FF): such a name cannot go onto the line.
std::optional<QString> checkedLatin1Name(const QString& name);

// --- Writes onto a drive ---

// A write over kFloppyWriteLimit to X: is refused with the box
// item + " zu groß für Transfer." / " too large for transfer." and the
// limit on a second line: false. Any other write passes: true.
bool checkFloppyLimit(DriveCode drive, const QString& item, qint64 size);

// The drive has no room for the item.
enum class DriveFullForm {
    ItemOnItsOwnLine,  // "S1: Voll ." + n + item + " kann nicht gespeichert werden." / "S1: full ." + n + item + " cannot be saved."
    ItemRunOn,         // "S1: Voll ." + item + "kann nicht gespeichert werden." / "S1: full ." + item + "cannot be saved."
    ItemRunOnCouldNot, // "S1: Voll ." + item + "kann nicht gespeichert werden." / "S1: full ." + item + "File could't be saved"
    NoFreeMemory,      // "S1: Voll ." + n + item + "kann nicht gespeichert werden." / "S1: No free memory ." + n + item + "It can not be stored."
    // "S1: Voll ." + n + item + "kann nicht gespeichert werden." / "S1: No free memory ." + item + listed + "It can not be stored."
    NoFreeMemoryOneLineEnglish,
};
// `item` is the name the box gives; `listed`, the row as the pane lists it,
// follows it in the one-line English form only.
void showDriveFull(DriveFullForm form, DriveCode drive, const QString& item, const QString& listed = {});

// --- A write-protected floppy ---

// The floppy's write-protect English wordings.
inline constexpr const char* kDiscProtect = "Disc protect .";
inline constexpr const char* kDiskIsProtect = "Disk is protect. ";

// The box of a write-protected floppy: "Diskette ist schreibgeschützt ."
// in German, the wording given in English.
void showFloppyProtected(const char* english = kDiscProtect);

// --- A line that did not fall quiet ---

// An exchange not begun because the line did not fall quiet after an
// earlier reply or write that did not come whole: "Die serielle Leitung kam
// nicht zur Ruhe ." / "The serial line did not fall quiet .".
void showLineNotQuiet();
// The box of a line that did not go out: "A serial port error occurred.".
void showSerialPortError();
// The box of a command that was not sent: showLineNotQuiet when the line
// did not fall quiet, else the site's own failure box, which `otherwise`
// shows.
void showNotSent(CommandSent sent, const std::function<void()>& otherwise);

// --- The serial port ---

// The port-open failure report: "Konnte Device nicht öffnen. Fehler " /
// "Could not open serial port. Error " followed by the code.
void showOpenFailure(qint64 errorCode);

// The main control ready for an exchange (device::openMain). When the chosen
// port is gone or does not open, the port-open failure report is shown: false,
// and the caller sends nothing.
bool mainReady(Module1::TestSerial1& main);

// Opens the main control as mainReady does, report and all. Gives the result
// of the open: the caller decides whether to go on.
bool openWithReport(Module1::TestSerial1& port);

// An editor window's control takes the port for its write (device::takePort).
// A chosen port that is gone, or a port that does not open, shows the
// port-open failure report: false, and the caller sends nothing.
bool takeForWrite(Module1::TestSerial1& control);

}  // namespace device

// The stored port lies beyond the system's ports: "Konnte seriellen Port
// nicht öffnen !" / "Could not open serial port. Error " (nothing after it).
void showPortMissing();

// A port that could not be bound or opened, with the control's error code:
// German on two lines joined by a carriage return, English on one.
void showPortFailure(qint64 errorCode);
