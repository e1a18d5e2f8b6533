/*
 * Turns protocol outcomes into message boxes in both languages. The name checks strip a trailing
 * CR and test the name; on refusal they show it with its control characters masked and return
 * nullopt, so the caller sends nothing. The drive-limit and drive-full reports build the German
 * and English texts side by side and hand both to Module1::languageBox. The port-open helpers map
 * a PortOpen outcome to the failure report, and take the error code from the control only when the
 * open itself failed.
 */
#include "main_window/DeviceBoxes.h"

#include "platform/Services.h"
#include "protocol/DeviceWrite.h"
#include "protocol/LineProtocol.h"
#include "protocol/PortOwner.h"
#include "state/Language.h"

namespace device {

namespace {

// The candidate when it is safe; else its refusal shown, and nothing.
std::optional<QString> accepted(const QString& candidate, bool safe)
{
    if (safe)
        return candidate;
    // The box is shown before nothing is returned, so no caller of the checked* functions shows a
    // refusal itself.
    refuseName(candidate);
    return std::nullopt;
}

}  // namespace

// Control characters shown as "?", so the box shows one line.
void refuseName(const QString& candidate)
{
    QString shown = candidate;
    for (QChar& c : shown) {
        // Only the Other_Control category is masked, so a CR or LF in the name cannot break the
        // box's line; "a\rb" shows as "a?b".
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    Module1::languageBox(QStringLiteral("Dateiname nicht erlaubt : ") + shown,
                         QStringLiteral("File name not allowed : ") + shown);
}

std::optional<QString> checkedName(const QString& name)
{
    // Only a trailing CR is removed, so "NAME\r" is checked and returned as "NAME"; a CR elsewhere
    // in the name stays and goes to isSafeName.
    const QString candidate = withoutTrailingCR(name);
    return accepted(candidate, isSafeName(candidate));
}

std::optional<QString> checkedDesktopName(const QString& name)
{
    // No CR is stripped here; the name is checked exactly as given.
    return accepted(name, isSafeName(name));
}

std::optional<QString> checkedLatin1Name(const QString& name)
{
    const QString candidate = withoutTrailingCR(name);
    // Both tests must pass; by short-circuit, fitsOneByte runs only when isSafeName has passed.
    return accepted(candidate, isSafeName(candidate) && fitsOneByte(candidate));
}

bool checkFloppyLimit(DriveCode drive, const QString& item, qint64 size)
{
    // A write that exceedsFloppyLimit does not flag returns true with no box.
    if (!exceedsFloppyLimit(drive, size))
        return true;
    // lineEnd puts the limit on a line of its own in both languages.
    const QString n = Module1::lineEnd();
    const QString limit = QString::number(kFloppyWriteLimit);
    Module1::languageBox(item + QStringLiteral(" zu groß für Transfer.") + n + QStringLiteral("Max. Größe = ") + limit +
                             QStringLiteral(" Bytes."),
                         item + QStringLiteral(" too large for transfer.") + n + QStringLiteral("Maximum = ") + limit +
                             QStringLiteral(" Bytes."));
    return false;
}

void showDriveFull(DriveFullForm form, DriveCode drive, const QString& item, const QString& listed)
{
    struct Form {
        bool germanOwnLine;  // the item on a line of its own
        bool englishOwnLine;
        bool englishNamesListed;  // the listed row after the item
        const char16_t* englishFull;
        const char16_t* germanTail;
        const char16_t* englishTail;
    };
    // The rows are indexed by the enum's value, so they must stay in the order of DriveFullForm,
    // and each new enumerator needs a row here.
    static constexpr Form kForms[] = {
        {true, true, false, u" full .", u" kann nicht gespeichert werden.", u" cannot be saved."},              // ItemOnItsOwnLine
        {false, false, false, u" full .", u"kann nicht gespeichert werden.", u"cannot be saved."},              // ItemRunOn
        {false, false, false, u" full .", u"kann nicht gespeichert werden.", u"File could't be saved"},         // ItemRunOnCouldNot
        {true, true, false, u" No free memory .", u"kann nicht gespeichert werden.", u"It can not be stored."},  // NoFreeMemory
        {true, false, true, u" No free memory .", u"kann nicht gespeichert werden.", u"It can not be stored."},  // NoFreeMemoryOneLineEnglish
    };
    // For NoFreeMemoryOneLineEnglish (index 4), the German puts the item on its own line, while
    // the English runs item and listed straight after the drive line.
    const Form& f = kForms[static_cast<int>(form)];
    const QString line = driveLine(drive);
    // When ownLine is true, a line end comes before the item; otherwise the item follows the
    // preceding text directly.
    const auto head = [&](bool ownLine) { return ownLine ? Module1::lineEnd() + item : item; };
    // The German always says " Voll ."; only the English wording of the full drive varies by row.
    Module1::languageBox(line + QStringLiteral(" Voll .") + head(f.germanOwnLine) + QString::fromUtf16(f.germanTail),
                         line + QString::fromUtf16(f.englishFull) + head(f.englishOwnLine) +
                             (f.englishNamesListed ? listed : QString()) + QString::fromUtf16(f.englishTail));
}

void showFloppyProtected(const char* english)
{
    Module1::languageBox(QStringLiteral("Diskette ist schreibgeschützt ."), QString::fromUtf8(english));
}

void showLineNotQuiet()
{
    // An empty reason shows no box at all.
    if (const QString reason = unsettledLineReason(); !reason.isEmpty())
        platform::dialogs().message(reason);
}

void showSerialPortError()
{
    platform::dialogs().message(QStringLiteral("A serial port error occurred."));
}

void showNotSent(CommandSent sent, const std::function<void()>& otherwise)
{
    // Only LineNotQuiet gets the shared box; every other outcome calls otherwise, which therefore
    // must not be empty.
    if (sent == CommandSent::LineNotQuiet)
        showLineNotQuiet();
    else
        otherwise();
}

void showOpenFailure(qint64 errorCode)
{
    const QString code = QString::number(errorCode);
    Module1::languageBox(QStringLiteral("Konnte Device nicht öffnen. Fehler ") + code,
                         QStringLiteral("Could not open serial port. Error ") + code);
}

namespace {

// The code the port-open failure report gives for a chosen port the system
// no longer lists, as for a control bound to no port.
constexpr qint64 kPortGoneError = 1;

// True for an open port; else the port-open failure report: false.
bool reported(PortOpen outcome, const Module1::TestSerial1& control)
{
    // PortGone reports the fixed code without asking the control. Failed leaves the switch so that
    // the control's own LastErrorCode is reported.
    switch (outcome) {
    case PortOpen::Open:
        return true;
    case PortOpen::PortGone:
        showOpenFailure(kPortGoneError);
        return false;
    case PortOpen::Failed:
        break;
    }
    showOpenFailure(control.LastErrorCode());
    return false;
}

}  // namespace

bool mainReady(Module1::TestSerial1& main)
{
    return reported(openMain(main), main);
}

bool openWithReport(Module1::TestSerial1& port)
{
    // Gives exactly what mainReady gives, box included.
    return mainReady(port);
}

bool takeForWrite(Module1::TestSerial1& control)
{
    // The outcome of takePort goes through the same report as the main open.
    return reported(takePort(control), control);
}

}  // namespace device

namespace {

// showPortMissing and showPortFailure share these texts, so both boxes keep the same wording.
const QString kGerman = QStringLiteral("Konnte seriellen Port nicht öffnen !");
const QString kEnglish = QStringLiteral("Could not open serial port. Error ");

}  // namespace

void showPortMissing()
{
    Module1::languageBox(kGerman, kEnglish);
}

void showPortFailure(qint64 errorCode)
{
    const QString code = QString::number(errorCode);
    // QChar(13) splits the German over two lines, while the English appends the code directly;
    // code 5 gives "...Error 5".
    Module1::languageBox(kGerman + QChar(13) + QStringLiteral("Fehler ") + code, kEnglish + code);
}
