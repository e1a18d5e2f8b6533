// An upload of a desktop file to a device drive with "COPY": the checks, the
// payload in one write or in send pieces, the booking, the log line and the
// wait for "COPYEND".

#include "device/BusySteps.h"
#include "device/DriveIndex.h"
#include "device/FirstInstall.h"
#include "device/HighScoreAtConnect.h"
#include "device/LineProtocol.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "panes/PaneListing.h"
#include "state/Language.h"
#include "transfer/TransferSteps.h"
#include "transfer/UploadName.h"

#include <QFile>
#include <QFileInfo>

namespace transfer {

namespace {

using Module1::DriveCode;

// The most the floppy drive takes in one upload.
constexpr qint64 kFloppyUploadLimit = 9472;

// Sends "COPY", the name and the drive line with their pauses; input that
// waits from an earlier exchange is dropped first, so that only an answer
// to this COPY can confirm it.
bool sendCopyLines(Module1::TestSerial1& port, const UploadPauses& p, const QString& name, DriveCode to)
{
    Module1::pause(p.beforeCopy);
    device::discardWaitingInput(port);
    return device::sendLines(port, {{QStringLiteral("COPY"), p.afterCopy},
                                    {name, p.afterName},
                                    {device::driveLine(to), p.afterDriveLine}});
}

// The file's bytes: in one write between two pauses, or as send pieces with
// the busy window and the send progress.
bool sendPayload(Module1::TestSerial1& port, const EntryProfile& profile, const UploadPauses& p,
                 const QString& item, const QByteArray& data)
{
    const QString payload = QString::fromLatin1(data);
    if (data.size() <= device::kSendPieceBytes) {
        Module1::pause(profile.singleWritePauseMs);
        const bool sent = device::sendRaw(port, payload);
        Module1::pause(profile.singleWritePauseMs);
        return sent;
    }
    port.Flush();
    const QStringList pieces = device::cutIntoSendPieces(payload);
    Module1::TransferTeile = pieces.size() - 1;
    Module1::Pause = 0.0;
    showTransferStep(item);
    device::reportStep();
    for (const QString& piece : pieces) {
        Module1::pause(p.beforePiece);
        if (!device::sendRaw(port, piece))
            return false;
        DoShowBusy();
        device::reportStep();
    }
    instance<WindowBusy>().close();
    return true;
}

// The drive holds a file of that name: a listed entry's name field without
// its blanks, or an entry this program booked, which holds the name whole,
// blanks and all.
bool alreadyOnDevice(const Module1::DriveIndex& index, const QString& name)
{
    return device::isAlreadyOnDevice(index, name) || !device::wholeEntryMatches(index, name).isEmpty();
}

// A refusal before anything is sent: the row that stood for the file goes.
Outcome refuse(PaneList& list)
{
    removeLastRow(list);
    return Outcome::Next;
}

// A refusal of what cannot be sent as a file: no regular file at the path,
// or one too large for the drive.
Outcome refuseAsNoFile(PaneList& list)
{
    removeLastRow(list);
    showNoFileBox();
    return Outcome::Next;
}

}  // namespace

Outcome upload(Window1& w, const Roles& roles, DriveCode to, const QString& item, const EntryProfile& profile)
{
    PaneList& list = roles.destination.list;
    Module1::DriveIndex& index = Module1::drive(to);
    const UploadPauses& p = profile.uploadPausesOf(to);

    const QFileInfo file(resolvedPath(desktopPath(roles.origin.state.pfad, item)));
    if (!file.isFile() || !file.isReadable())
        return refuseAsNoFile(list);

    // The name as it goes onto the wire: every character one byte.
    const std::optional<QString> sendable = device::checkedLatin1Name(uploadName(item));
    if (!sendable)
        return refuse(list);
    const QString& name = *sendable;
    if (alreadyOnDevice(index, name)) {
        removeLastRow(list);
        const QString n = Module1::lineEnd();
        showNoFileBox(n + QStringLiteral("Datei existiert schon ."), n + QStringLiteral("File already exists ."));
        return Outcome::Stop;
    }
    removeLastRow(list);
    list.AddRow(name);

    const qint64 size = file.size();
    if (to == DriveCode::X && size > kFloppyUploadLimit) {
        const QString n = Module1::lineEnd();
        Module1::languageBox(item + QStringLiteral(" zu groß für Transfer.") + n + QStringLiteral("Max. Größe = 9472 Bytes."),
                             item + QStringLiteral(" too large for transfer.") + n +
                                 QStringLiteral("Maximum = 9472 Bytes."));
        return refuseAsNoFile(list);
    }
    if (index.mem < size) {
        const QString drive = device::driveLine(to);
        const QString n = Module1::lineEnd();
        Module1::languageBox(drive + QStringLiteral(" Voll .") + n + item + QStringLiteral(" kann nicht gespeichert werden."),
                             drive + QStringLiteral(" full .") + n + item + QStringLiteral(" cannot be saved."));
        return refuse(list);
    }

    // The whole file, as large as it was listed. What is no longer a
    // regular file is refused as at the start.
    QFile in;
    QString reason;
    switch (openDesktopFile(file.filePath(), in, &reason)) {
    case DesktopOpen::Opened:
        break;
    case DesktopOpen::NotAFile:
        return refuseAsNoFile(list);
    case DesktopOpen::Failed:
        return failed(item, reason);
    }
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return failed(item, in.errorString());
    if (data.size() != size)
        return failed(item, Module1::inLanguage(QStringLiteral("Die Datei hat sich beim Lesen geändert ."),
                                                QStringLiteral("The file changed while it was read .")));

    Module1::TestSerial1& port = w.TestSerial1;
    if (!device::openWithReport(port))
        return failed(item, QString());
    if (!sendCopyLines(port, p, name, to) || !sendPayload(port, profile, p, item, data))
        return failed(item, notSentReason());

    // Booked from what was sent; taken back when the device never confirms.
    device::bookWritten(index, name, device::occupiedSize(size));
    panes::fillInfoList(roles.destination.info, to, index, profile.uploadInfoList, roles.destination.id);

    Module1::pause(profile.uploadLogPauseMs);
    logFinished(name);

    device::TokenWait wait;
    wait.pollPauseMs = profile.copyEndPollMs;
    wait.boundMs = device::kCopyEndBoundMs;
    if (device::waitForToken(port, QStringLiteral("COPYEND"), wait))
        return Outcome::Next;

    const QString german = name + QStringLiteral(" wurde vom PC-1600 nicht bestätigt .");
    const QString english = name + QStringLiteral(" was not confirmed by the PC-1600 .");
    device::bookFreed(index, index.count);
    panes::fillInfoList(roles.destination.info, to, index, profile.uploadInfoList, roles.destination.id);
    Module1::languageBox(german, english);
    writeLogLine(german, english);
    return Outcome::Failed;
}

}  // namespace transfer
