#include "connect/ConnectButton.h"

#include "connect/FirstInstall.h"
#include "connect/HighScoreAtConnect.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"
#include "panes/BrowsingRows.h"
#include "platform/Services.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "protocol/PortOwner.h"
#include "protocol/SizeQuery.h"
#include "protocol/StatusReply.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <algorithm>
#include <array>

namespace device {

namespace {

using Module1::DriveCode;

const QString kConnect = QStringLiteral("CONNECT");
const QString kDisconnect = QStringLiteral("DISCONNECT");

using Module1::inLanguage;
using platform::pause;

// A box in the user's language; none with any other language.
void showBox(const QString& text)
{
    if (!text.isEmpty())
        platform::dialogs().message(text);
}

// The port chooser and the seven line-setting popups, in the order they are
// locked and unlocked.
std::array<QWidget*, 8> portControls(Window1& w)
{
    return {w.SerAuswahl, w.PopupBaud, w.PopupBits, w.PopupCTS, w.PopupDTR, w.PopupParity, w.PopupStopBit, w.PopupXON};
}

void setPortControlsEnabled(Window1& w, bool enabled)
{
    for (QWidget* control : portControls(w))
        control->setEnabled(enabled);
}

bool& presentFlag(Window1& w, DriveCode drive)
{
    switch (drive) {
    case DriveCode::S1: return w.S1;
    case DriveCode::S2: return w.S2;
    case DriveCode::X: break;
    }
    return w.X_;
}

QPixmap batteryPicture(int level)
{
    switch (level) {
    case 0: return Batterie_00();
    case 20: return Batterie_20();
    case 40: return Batterie_40();
    case 60: return Batterie_60();
    case 80: return Batterie_80();
    default: break;
    }
    return Batterie_100();
}

// A step of one drive: "S1: Files  ...." / "S1: Dateien  ....".
void driveStep(DriveCode drive, const QString& german, const QString& english, const QString& squares)
{
    const QString label = driveLine(drive) + QLatin1Char(' ');
    const QString tail = QStringLiteral("  ....");
    busyStep(label + german + tail, label + english + tail, squares);
}

// The step shown once a drive's section has been cut. Its word goes by how
// many markers the body holds; its squares by the drive and whether it is
// the first section cut.
void sectionStep(DriveCode drive, qsizetype markersFound, bool firstCut)
{
    struct Word {
        const char* german;
        const char* english;
    };
    static constexpr Word kWords[] = {{"sortieren", "collating"}, {"DSKF", "DSKF"}, {"Dateien", "Files"}};
    const Word& word = kWords[std::clamp<qsizetype>(markersFound, 1, 3) - 1];
    QString sq;
    if (markersFound == 1)
        sq = drive == DriveCode::S1 ? squares::one() : squares::twoPlain();
    else
        sq = firstCut && drive == DriveCode::S1 ? squares::twoPlain() : squares::twoMixed();
    driveStep(drive, QLatin1String(word.german), QLatin1String(word.english), sq);
}

// The battery field: the reading, the disk's write protection, the gauge.
void takeBattery(Window1& w, const StatusReply& reply)
{
    busyStep(QStringLiteral("Lese Batteriespannung  ...."), QStringLiteral("Reading Batterie Power  ...."),
             squares::one());
    const BatteryReading battery = readBatteryField(reply.batteryField);
    w.Batterie = battery.batterie;
    Module1::DiskProtekt = battery.diskProtected;
    if (const auto level = batteryLevel(w.Batterie))
        w.ImageWell1->setImage(batteryPicture(*level));
}

// The drive header: present flags, the drive popups' rows.
void takeDriveHeader(Window1& w, const StatusReply& reply)
{
    for (DriveCode drive : kAllDrives) {
        if (!reply.present[static_cast<int>(drive)])
            continue;
        presentFlag(w, drive) = true;
        w.PopupMenuQuelle->AddRow(drivePopupText(drive));
        w.PopupMenuZiel->AddRow(drivePopupText(drive));
        driveStep(drive, QStringLiteral("vorhanden"), QStringLiteral("availability"), squares::one());
    }
}

// The body: each drive's free memory, then the empty drives. Gives each
// drive's listing (empty when its marker is missing).
std::array<QString, 3> takeSections(Window1& w, const StatusReply& reply)
{
    busyStep(QStringLiteral("Lese Dateien ein  ...."), QStringLiteral("Reading Files  ...."), squares::one());
    std::array<QString, 3> listings;
    const QList<DriveCode> found = reply.markersFound();
    for (DriveCode drive : found) {
        const DriveSection& section = *reply.sections[static_cast<int>(drive)];
        Module1::drive(drive).mem = section.freeMemory;
        listings[static_cast<int>(drive)] = section.listing;
        sectionStep(drive, found.size(), drive == found.first());
    }
    for (DriveCode drive : kAllDrives)
        Module1::drive(drive).empty = false;
    for (DriveCode drive : kAllDrives) {
        Module1::DriveIndex& index = Module1::drive(drive);
        if (presentFlag(w, drive) && listings[static_cast<int>(drive)].size() < kEmptyListingBelow) {
            index.empty = true;
            index.status = index.mem;
        }
    }
    return listings;
}

// The listing becomes entries 1 to count of the drive index. A blank line
// names no file; lines beyond what a drive can hold are left out, with a
// log line.
void bookListing(DriveCode drive, const QString& listing)
{
    Module1::DriveIndex& index = Module1::drive(drive);
    QStringList entries = splitListing(listing);
    entries.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    const qsizetype leftOut = std::max<qsizetype>(entries.size() - kMaxDriveEntries, 0);
    if (leftOut > 0) {
        entries.resize(kMaxDriveEntries);
        const QString count = QString::number(leftOut);
        writeLogLine(driveLine(drive) + QStringLiteral(" ") + count +
                         QStringLiteral(" Einträge nicht übernommen (höchstens 256 je Laufwerk) ."),
                     driveLine(drive) + QStringLiteral(" ") + count +
                         QStringLiteral(" entries left out (at most 256 per drive) ."));
    }
    const qsizetype needed = entries.size() + 1;
    if (index.entries.size() < needed)
        index.entries.resize(needed);
    if (index.sizes.size() < needed)
        index.sizes.resize(needed);
    if (index.booked.size() < needed)
        index.booked.resize(needed);
    // Every size is the device's from now on, until the program books one.
    // None is known before the size query reports it: a file listed at a
    // place never takes the size of the file that stood there before.
    index.booked.fill(false);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        index.entries[i + 1] = entries[i];
        index.sizes[i + 1] = 0;
    }
    index.count = entries.size();
}

// One drive's block: its step, its entries and sizes. False when a write
// to the device failed.
bool surveyDrive(Window1& w, DriveCode drive, const QString& listing)
{
    bool sent = true;
    if (presentFlag(w, drive)) {
        driveStep(drive, QStringLiteral("Datei informationen"), QStringLiteral("File Infos"), squares::twoMixed());
        Module1::DriveIndex& index = Module1::drive(drive);
        if (!index.empty) {
            bookListing(drive, listing);
            if (index.status == 0)
                sent = querySizes(w.TestSerial1, drive);
        }
    }
    instance<WindowBusy>().appendToBar(squares::twoFull());
    reportStep();
    return sent;
}

// "QELM", "ROM" and "TIME" with their replies: gives the status reply, or
// nothing when a reply overran its bound (no further command is sent then
// and nothing of that reply is booked). `sent` turns false when a write
// failed.
// A command word and its short answer, 150 ms after it; nothing when the
// answer overran its bound.
std::optional<QString> askShort(Module1::TestSerial1& port, const QString& word, bool& sent)
{
    sent &= sendLine(port, word);
    pause(150);
    const Reply reply = readUntilQuiet(port, 150, kShortAnswerBound);
    if (!reply.complete)
        return std::nullopt;
    return reply.text;
}

std::optional<QString> handshake(Window1& w, const QString& time, bool& sent)
{
    Module1::TestSerial1& port = w.TestSerial1;
    busyStep(QStringLiteral("Starte   ...."), QStringLiteral("Starting  ...."), squares::one());
    pause(150);
    const std::optional<QString> identify = askShort(port, QStringLiteral("QELM"), sent);
    if (!identify)
        return std::nullopt;
    if (identifiesFloppy(*identify))
        Module1::Floppy = true;
    pause(250);

    const std::optional<QString> rom = askShort(port, QStringLiteral("ROM"), sent);
    if (!rom)
        return std::nullopt;
    w.PushButtonConnect->setText(kDisconnect);
    busyStep(QStringLiteral("Lese ROM  ...."), QStringLiteral("Reading ROM  ...."), squares::one());
    w.RomVersion = romNumber(*rom);
    w.LabelRom->setText(romLabel(w.RomVersion));

    busyStep(QStringLiteral("Synchronisiere Zeit und Datum  ...."),
             QStringLiteral("Initaling Time and Date  ...."), squares::one());
    sent &= sendLine(port, QStringLiteral("TIME") + time);
    pause(400);
    const bool floppy = Module1::Floppy;
    if (floppy) {
        pause(2000);
        busyStep(QStringLiteral("Warte auf X:  ...."), QStringLiteral("Waiting on X:  ...."), squares::one());
    }
    const Reply status = readUntilQuiet(port, floppy ? 500 : 150, kStatusReplyBound);
    if (!status.complete)
        return std::nullopt;
    pause(floppy ? 2000 : 300);
    return status.text;
}

// A device reply that never fell quiet, or was longer than its exchange can
// be: the connect is given up and the window goes back to its idle state,
// with nothing of the device booked.
void abandonConnect(Window1& w)
{
    const QString german = QStringLiteral("Die Antwort des PC-1600 endet nicht oder ist zu lang .");
    const QString english = QStringLiteral("The reply of the PC-1600 does not end or is too long .");
    writeLogLine(german, english);
    Module1::Floppy = false;
    w.PushButtonConnect->setText(kConnect);
    w.LabelRom->setText(QStringLiteral("Rom ---"));
    w.RomVersion = 0;
    setPortControlsEnabled(w, true);
    w.PushButtonReScan->setEnabled(true);
    instance<WindowBusy>().close();
    w.show();
    w.raise();
    Module1::languageBox(german, english);
}

}  // namespace

QString notConnectedMessage()
{
    const QString n = Module1::lineEnd();
    return inLanguage(QStringLiteral("Fehler !") + n + n + QStringLiteral("PC-1600 ist nicht angeschlossen ?") + n +
                          QStringLiteral("Falsche Übertragungsparameter ?") + n +
                          QStringLiteral("QELM.BAS auf PC-1600 nicht gestartet ?") + n +
                          QStringLiteral("Falscher serieller Port ?") + n + n +
                          QStringLiteral("Versuche QELM.BAS auf dem PC-1600 erneut zu starten !"),
                      QStringLiteral("Error !") + n + n +
                          QStringLiteral("PC-1600 is not connected or wrong adjustments .") + n +
                          QStringLiteral("Is QELM.BAS runing on PC-1600 ?") + n +
                          QStringLiteral("An incorrect serial port ?") + n + n +
                          QStringLiteral("Try to restart QELM.BAS on the PC-1600 !"));
}

QString wrongBaudMessage()
{
    return inLanguage(QStringLiteral("Falsche Baudrate !"), QStringLiteral("Incorrect baud rate !"));
}

void pressConnectButton(Window1& w)
{
    const QDateTime pressedAt = platform::clock().now();
    if (Module1::ErstInstallOK)
        DoFirstInstall(w);
    else if (w.Connected())
        runDisconnect(w);
    else
        runConnectSequence(w, pressedAt);
}

void runConnectSequence(Window1& w, const QDateTime& pressedAt)
{
    Module1::TestSerial1& port = w.TestSerial1;

    // Before the busy window: the time argument, the greeting.
    w.PushButtonReScan->setEnabled(false);
    const QString time = timeArgument(pressedAt);
    Module1::Stunde = twoDigits(pressedAt.time().hour());
    Module1::Minute = twoDigits(pressedAt.time().minute());
    Module1::Sekunde = twoDigits(pressedAt.time().second());

    // A control that a failed read or write closed is opened again, quietly:
    // an unopened port has nothing to read.
    openMain(port);
    if (port.BytesAvailable() == 0) {
        w.PushButtonReScan->setEnabled(true);
        redrawNow(w);
        showBox(notConnectedMessage());
        return;
    }
    const Reply greeting = readUntilQuiet(port, 150, kShortAnswerBound);
    if (!greeting.complete || !isGreeting(greeting.text)) {
        redrawNow(w);
        showBox(wrongBaudMessage());
        return;
    }

    setPortControlsEnabled(w, false);
    if (Module1::LogFenster) {
        Window_Log& log = instance<Window_Log>();
        log.show();
        redrawNow(log);
        writeLogLine(QStringLiteral("Daten werden vom PC-1600 eingelesen."),
                     QStringLiteral("PC-1600 data are capture ."));
    }
    WindowBusy& busy = instance<WindowBusy>();
    busy.Show();
    redrawNow(busy);

    bool sent = true;
    const std::optional<QString> status = handshake(w, time, sent);
    if (!status) {
        abandonConnect(w);
        return;
    }

    // The status reply.
    const StatusReply reply = parseStatusReply(*status);
    takeBattery(w, reply);
    takeDriveHeader(w, reply);
    const std::array<QString, 3> listings = takeSections(w, reply);
    for (DriveCode drive : kAllDrives)
        sent &= surveyDrive(w, drive, listings[static_cast<int>(drive)]);

    // A survey whose commands did not all go out is not reported as done.
    if (sent)
        writeLogLine(QStringLiteral("Alle Laufwerksinformationen eingelesen ."),
                     QStringLiteral("All drive data are be imported ."));

    if (Module1::ZRConnectionOK)
        exchangeHighScoresAtConnect(w);

    // The end.
    readyStep();
    pause(100);
    instance<WindowBusy>().close();
    w.show();
    w.raise();
    w.DoAktS1_S2_X();
}

void runDisconnect(Window1& w)
{
    openWithReport(w.TestSerial1);
    sendQuit(w.TestSerial1);
    w.TestSerial1.XmitWait();
    w.PushButtonConnect->setText(kConnect);
    w.PushButtonReScan->setEnabled(true);
    w.TestSerial1.Flush();
    w.TestSerial1.Poll();

    w.PopupMenuQuelle->DeleteAllRows();
    w.PopupMenuZiel->DeleteAllRows();
    w.PopupMenuQuelle->AddRow(panes::kInternHd);
    w.PopupMenuQuelle->setListIndex(0);
    w.PopupMenuZiel->AddRow(panes::kInternHd);
    w.PopupMenuZiel->setListIndex(0);

    for (DriveCode drive : kAllDrives)
        presentFlag(w, drive) = false;
    for (DriveCode drive : kAllDrives) {
        Module1::DriveIndex& index = Module1::drive(drive);
        index.count = 0;
        index.mem = 0;
        index.status = 0;
    }
    Module1::Floppy = false;
    for (DriveCode drive : kAllDrives)
        Module1::drive(drive).empty = false;

    if (Window_Log* log = existing<Window_Log>())
        log->close();
    setPortControlsEnabled(w, true);
    w.LabelRom->setText(QStringLiteral("Rom ---"));
    w.ImageWell1->setImage(Batterie_00());
}

}  // namespace device
