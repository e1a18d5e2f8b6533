#pragma once
// The preferences file: the two panes' PC folders, the serial line settings
// and the chosen port, the consent to web access and the language, kept from
// one run to the next as twelve key=value lines in a fixed order, and after
// them a thirteenth, the chosen port's place in the system
// ("SerialPortLocation="), each ended by the edition's line end (LF, or CR LF
// in the "Win" edition). The file is UTF-8 and lies in the application's
// folder. A file of older runs has no thirteenth line: the port is then
// known by its number alone.
//
// Reading is line by line: a line's key is its text up to the first "=",
// matched ignoring letter case; the value is the rest of the line. A key that
// is not there takes the value a new file would give it.

#include <QString>
#include <QtGlobal>

namespace Preferences {

// The maker's web host, named in the consent key and the consent question.
inline constexpr char16_t webHost[] = u"www.example.test";
// The host as the English consent question spells it: a blank after each dot.
QString webHostSpoken();
// The key of the consent line: the host, a blank and "Connection=".
QString consentKey();

// "QelmPrefw.txt" in the "Win" edition, "QelmPref.txt" otherwise.
QString fileName();
// The file in the application's folder (whether it exists or not).
QString filePath();

// The folder both panes start in on a new file: "C:\Users" in the "Win"
// edition, the volumes' default folder otherwise.
QString defaultFolder();

// The values the file keeps, in the order of its lines.
struct Values {
    QString pathSource;            // Pathsource=   MacPfadQuelle
    QString pathTarget;            // Pathtarget=   MacPfadZiel
    qint64 baud = 9600;            // BaudWert=
    qint64 stopBits = 0;           // StopBittWert=
    qint64 parity = 0;             // ParityWert=
    qint64 dataBits = 8;           // BitWert=
    bool xon = false;              // XONWert=
    bool cts = true;               // CTSWert=
    bool dtr = false;              // DTRWert=
    qint64 port = 0;               // SerialPort=
    bool consent = false;          // the consent key
    QString language = QStringLiteral("ger");  // Language=
    QString portLocation;          // SerialPortLocation=   SerialPortLocation

    bool operator==(const Values&) const = default;
};

// The values of a new file: the default folder for both panes, the default
// line settings, and the answers of the first run's two questions.
Values newFileValues(bool consent, const QString& language);

// The kept globals as they are now.
Values valuesFromGlobals();

// Sets the kept globals, in the order of the lines.
void applyToGlobals(const Values& values);

// Builds the file's text: PrefDatSource and PrefDatTarget first, then PrefDat
// as those two lines and the eleven further lines. A folder path holding a
// line break is not written; the default folder stands in for it. A port
// location holding one is written empty.
void buildPrefDat(const Values& values);

// Builds PrefDat from the globals, the way the close writes it.
void buildPrefDatFromGlobals();

// Reads the values out of a preferences text.
Values parse(const QString& text);

// Parses PrefDat into the kept globals.
void parsePrefDat();

// Reads the whole file into PrefDat. On failure PrefDat is left empty, a
// message names the file and the reason, and false comes back.
bool readFile();

// Writes PrefDat to the file, replacing it whole or creating it (newFile
// words the message for a file that did not exist yet). A failed write leaves
// an old file as it was; a message names the file and the reason, and false
// comes back.
bool writeFile(bool newFile = false);

// Builds PrefDat from the globals and writes the file: what the close does.
bool save();

}  // namespace Preferences
