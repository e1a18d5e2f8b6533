// An upload of a desktop file to a device drive with "COPY": the checks, then
// the device's writer with the upload's pauses, send progress, booking and
// log line; a write the device never confirmed is reported.

#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "panes/PaneListing.h"
#include "platform/Clock.h"
#include "protocol/DeviceWrite.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "state/Language.h"
#include "transfer/TransferSteps.h"
#include "transfer/UploadName.h"

#include <QFile>
#include <QFileInfo>

namespace transfer {

namespace {

using Module1::DriveCode;

// The destination's info list shows the drive's index as it stands.
void showDestinationInfo(const Roles& roles, const EntryProfile& profile, DriveCode to)
{
    panes::fillInfoList(roles.destination.info, to, Module1::drive(to), profile.uploadInfoList, roles.destination.id);
}

void closeBusyWindow()
{
    instance<WindowBusy>().close();
}

// The COPY exchange with the drive's pauses, the send progress in the busy
// window while chunks go out (where the profile shows it), and the upload's
// booking shown in the destination's info list and logged before the wait
// for "COPYEND".
device::CopyRequest copyRequest(const Roles& roles, const EntryProfile& profile, DriveCode to, const QString& item,
                                const QString& name, const QByteArray& data)
{
    const UploadPauses& p = profile.uploadPausesOf(to);
    device::CopyRequest r;
    r.name = name;
    r.drive = to;
    r.payload = QString::fromLatin1(data);
    r.pauses = {.beforeCopy = p.beforeCopy,
                .afterCopy = p.afterCopy,
                .afterName = p.afterName,
                .afterDriveLine = p.afterDriveLine,
                .singleWrite = profile.singleWritePauseMs,
                .beforeChunk = p.beforeChunk,
                .copyEndPoll = profile.copyEndPollMs};
    r.flushBeforeChunks = profile.uploadFlushesBeforeChunks;
    r.booking = device::newFileBooking(Module1::drive(to), name, device::occupiedSize(data.size()));
    if (profile.uploadShowsProgress) {
        r.hooks.chunksBegin = [item] {
            showTransferStep(item);
            device::reportStep();
        };
        r.hooks.afterChunk = [] {
            DoShowBusy();
            device::reportStep();
        };
        r.hooks.chunksDone = closeBusyWindow;
    }
    // None is open then: naming it makes one, with its opening pause.
    if (profile.closesBusyAfterSingleWriteOn(to))
        r.hooks.afterSingleWrite = closeBusyWindow;
    r.hooks.booked = [&roles, &profile, to, name] {
        showDestinationInfo(roles, profile, to);
        platform::pause(profile.uploadLogPauseMs);
        logFinished(name);
    };
    return r;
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
    const Module1::DriveIndex& index = Module1::drive(to);

    const QFileInfo file(resolvedPath(desktopPath(roles.origin.state.pfad, item)));
    if (!file.isFile() || !file.isReadable())
        return refuseAsNoFile(list);

    // The name as it goes onto the wire: every character one byte.
    const std::optional<QString> sendable = device::checkedLatin1Name(uploadName(item));
    if (!sendable)
        return refuse(list);
    // The row's own name goes into the desktop path, even where the short
    // upload name leaves part of it out.
    if (!device::checkedDesktopName(item))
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
    if (!device::checkFloppyLimit(to, item, size))
        return refuseAsNoFile(list);
    if (index.mem < size) {
        device::showDriveFull(device::DriveFullForm::ItemOnItsOwnLine, to, item);
        return refuse(list);
    }

    // The whole file, as large as it was listed. What is no longer a
    // regular file, or cannot be opened or read, is refused as at the start.
    QFile in;
    QString reason;
    if (openDesktopFile(file.filePath(), in, &reason) != DesktopOpen::Opened)
        return refuseAsNoFile(list);
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return refuseAsNoFile(list);
    if (data.size() != size)
        return failed(item, Module1::inLanguage(QStringLiteral("Die Datei hat sich beim Lesen geändert ."),
                                                QStringLiteral("The file changed while it was read .")));

    Module1::TestSerial1& port = w.TestSerial1;
    if (!device::openWithReport(port))
        return failed(item, QString());
    switch (device::writeFile(port, copyRequest(roles, profile, to, item, name, data))) {
    case device::CopyResult::Confirmed:
        return Outcome::Next;
    case device::CopyResult::LineNotQuiet:
        return failed(item, device::unsettledLineReason());
    case device::CopyResult::NotSent:
        return failed(item, notSentReason());
    case device::CopyResult::NotConfirmed:
        break;
    }
    showDestinationInfo(roles, profile, to);
    showAndLog(device::notConfirmedWording(device::NotConfirmedForm::Bare, name));
    return Outcome::Failed;
}

}  // namespace transfer
