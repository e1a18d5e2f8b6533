#pragma once
// The shared state of the program: one set of globals that every part of the
// program reads and writes by name (Module1::BaudWert, Module1::IndexS1 ...).
//
// The values live in one Globals object so that they can be taken back to
// their initial values as a whole (at program start, and between tests);
// the names every other file uses are references into it. Drive indexes and
// pane state are grouped per drive and per pane, so that a routine written
// once can take the drive (Module1::drive) or the pane (Module1::pane).

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace Module1 {

// The device drives. Their order is the order of the drive popups' rows.
enum class DriveCode { S1, S2, X };

// One device drive's index. Entries and sizes are used from element 1 to
// count; element 0 is not used. The vectors start with 101 elements (upper
// bound 100) and grow when a drive holds more files.
struct DriveIndex {
    QVector<QString> entries = QVector<QString>(101);  // IndexS1
    QVector<qint64> sizes = QVector<qint64>(101);      // IndexS1Gr
    // In step with sizes: true where the program booked the size itself (an
    // occupied size already), false where the device reported it.
    QVector<bool> booked = QVector<bool>(101);
    qint64 count = 0;                                  // IndexS1Anzahl
    qint64 mem = 0;                                    // IndexS1Mem: free memory in bytes
    qint64 status = 0;                                 // IndexS1Status: maximum memory in bytes
    bool empty = false;                                // S1_Leer
};

// The two panes of the main window: the source pane (Quelle, left) and the
// target pane (Ziel, right).
enum class PaneId { Quelle, Ziel };

// One pane's own globals.
struct PaneState {
    QVector<QString> hdIndex = QVector<QString>(1001);  // IndexHDQuelle, used from 0
    qint64 hdCount = 0;                                 // IndexHDQuelleAnzahl
    QString pfad;                                       // MacPfadQuelle (kept)
    QString laufwerk;                                   // LaufwerkQuelle: "S1", "S2", "X" or "Mac"
    QString extention;                                  // ExtentionQuelle: "*.*" or ".bas" ...
    QVector<QString> volNames = QVector<QString>(41);   // VolNameQuelle
    qint64 volNummer = 0;                               // VolNummerQuelle
    bool startFlag = false;                             // StartFlagQuelle
    bool aktListBox = false;                            // AktListBoXQuelle / AktListBoxZiel
};

struct Globals {
    // Serial line settings (kept in the preferences file)
    qint64 BaudWert = 0;
    qint64 BitWert = 8;
    qint64 ParityWert = 0;     // 0 none, 1 even, 2 odd
    qint64 StopBittWert = 0;   // 0 one, 1 one and a half, 2 two stop bits
    bool XONWert = false;
    bool CTSWert = false;
    bool DTRWert = false;
    qint64 SerialPortNummer = -1;
    // Where the chosen port sits in the system (its device path), empty when
    // unknown; the port is found by it when the system's list has changed.
    QString SerialPortLocation;

    // Language, platform, consent and edition
    QString Language = QStringLiteral("ger");
    QString OSystem = QStringLiteral("mac");
    bool ZRConnectionOK = false;
    QString QELMVersion;

    // Preferences text
    QString PrefDat;
    QString PrefDatSource;
    QString PrefDatTarget;

    // First-run flags
    bool ErstInstallFlag = false;
    bool ErstInstallOK = false;

    // Log and window flags
    bool LogFenster = true;
    bool FensterPlaziert = false;
    bool Baudgeaendert = false;

    // Drive indexes: S1:, S2:, X:
    DriveIndex drives[3];
    bool Floppy = false;
    bool DiskProtekt = false;
    bool protect = false;

    // Panes
    PaneState panes[2];
    qint64 VolumAnz = 0;

    // Trash
    bool AllTrash = false;

    // Rename and editor state
    QString RemoveNameAlt;
    QString NameIndexEdit;
    QString SichUntNeuerName;

    // The serial line after a file's reply that did not come whole: the
    // rest of it may still be on its way (device::settleLine).
    bool lineUnsettled = false;

    // Progress inputs
    qint64 TransferTeile = 0;
    double Pause = 0.0;
    qint64 AktFileGroesse = 0;

    // Time stamp and connect time
    QString AktZeit;
    QString AktDatum;
    QString Stunde;
    QString Minute;
    QString Sekunde;

    // Web data
    QString NewsData;
    QString MorvoHighScoreDataServ;
    QString MorvoHighScoreDataLoc;
};

// The one set of globals of the run.
Globals& globals();

// Gives every global its initial value again.
void resetToInitialValues();

inline DriveIndex& drive(DriveCode code) { return globals().drives[static_cast<int>(code)]; }
inline PaneState& pane(PaneId id) { return globals().panes[static_cast<int>(id)]; }

// The names the rest of the program uses.
inline qint64& BaudWert = globals().BaudWert;
inline qint64& BitWert = globals().BitWert;
inline qint64& ParityWert = globals().ParityWert;
inline qint64& StopBittWert = globals().StopBittWert;
inline bool& XONWert = globals().XONWert;
inline bool& CTSWert = globals().CTSWert;
inline bool& DTRWert = globals().DTRWert;
inline qint64& SerialPortNummer = globals().SerialPortNummer;
inline QString& SerialPortLocation = globals().SerialPortLocation;

inline QString& Language = globals().Language;
inline QString& OSystem = globals().OSystem;
inline bool& ZRConnectionOK = globals().ZRConnectionOK;
inline QString& QELMVersion = globals().QELMVersion;

inline QString& PrefDat = globals().PrefDat;
inline QString& PrefDatSource = globals().PrefDatSource;
inline QString& PrefDatTarget = globals().PrefDatTarget;

inline bool& ErstInstallFlag = globals().ErstInstallFlag;
inline bool& ErstInstallOK = globals().ErstInstallOK;

inline bool& LogFenster = globals().LogFenster;
inline bool& FensterPlaziert = globals().FensterPlaziert;
inline bool& Baudgeaendert = globals().Baudgeaendert;

inline bool& Floppy = globals().Floppy;
inline bool& DiskProtekt = globals().DiskProtekt;
inline bool& protect = globals().protect;

inline qint64& VolumAnz = globals().VolumAnz;

inline bool& AllTrash = globals().AllTrash;

inline QString& RemoveNameAlt = globals().RemoveNameAlt;
inline QString& NameIndexEdit = globals().NameIndexEdit;
inline QString& SichUntNeuerName = globals().SichUntNeuerName;

inline qint64& TransferTeile = globals().TransferTeile;
inline double& Pause = globals().Pause;
inline qint64& AktFileGroesse = globals().AktFileGroesse;

inline QString& AktZeit = globals().AktZeit;
inline QString& AktDatum = globals().AktDatum;
inline QString& Stunde = globals().Stunde;
inline QString& Minute = globals().Minute;
inline QString& Sekunde = globals().Sekunde;

inline QString& NewsData = globals().NewsData;
inline QString& MorvoHighScoreDataServ = globals().MorvoHighScoreDataServ;
inline QString& MorvoHighScoreDataLoc = globals().MorvoHighScoreDataLoc;

// Letter-case-blind text comparison, as every comparison of settings,
// replies and names in the program is.
inline bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

inline bool isGerman() { return same(Language, QStringLiteral("ger")); }
inline bool isEnglish() { return same(Language, QStringLiteral("eng")); }
inline bool isWindowsEdition() { return same(OSystem, QStringLiteral("win")); }

// The edition's line end: CR LF in the "Win" edition, LF otherwise.
inline QString lineEnd() { return isWindowsEdition() ? QStringLiteral("\r\n") : QStringLiteral("\n"); }

}  // namespace Module1
