// A copy on the device with "INCOPY", within one drive or between two: only
// names and drive lines travel; the copy is booked from what was sent.

#include "main_window/DeviceBoxes.h"
#include "main_window/WindowBusy.h"
#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "platform/Clock.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DeviceWrite.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "state/Language.h"
#include "transfer/TransferSteps.h"

namespace transfer {

namespace {

using Module1::DriveCode;

// A destination row with the text (letter case ignored).
qint64 rowsEqualTo(PaneList& list, const QString& text)
{
    qint64 equal = 0;
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (Module1::same(list.Cell(row, 0), text))
            ++equal;
    }
    return equal;
}

// The names one copy goes by.
struct CopyNames {
    QString source;    // sent as the source name line
    QString target;    // sent as the target name line; in the messages and the log
    QString newEntry;  // booked and shown
};

// The block's own end, or none where the frame's tail closes the busy window
// or no busy window shows.
void endBlock(const EntryProfile& profile, const DeviceCopyPair& pair)
{
    if (!pair.ownEnd || !profile.deviceCopyShowsBusy)
        return;
    platform::pause(profile.deviceCopyEndPauseMs);
    instance<WindowBusy>().close();
}

// The five lines with their pauses, and the completion fill where the pair
// has it and the busy window shows.
device::CommandSent sendIncopy(Module1::TestSerial1& port, const EntryProfile& profile, const DeviceCopyPair& pair,
                               const CopyNames& names, DriveCode from, DriveCode to)
{
    const auto fillWhen = [&](bool beforeTargetName) {
        if (profile.deviceCopyShowsBusy && pair.fillBeforeTargetName == beforeTargetName)
            instance<WindowBusy>().setBar(busy_bar::completionFill());
    };
    device::IncopyRequest r;
    r.sourceName = names.source;
    r.from = from;
    r.targetName = names.target;
    r.to = to;
    r.linePauseMs = profile.incopyPauseMs;
    r.lastPauseMs = pair.lastPauseMs;
    r.sourceSent = [&] { fillWhen(true); };
    const device::CommandSent sent = device::sendIncopy(port, r);
    if (sent == device::CommandSent::Sent)
        fillWhen(false);
    return sent;
}

}  // namespace

Outcome deviceCopy(Window1& w, const Roles& roles, DriveCode from, DriveCode to, const QString& item,
                   const EntryProfile& profile)
{
    PaneList& list = roles.destination.list;
    const bool withinOneDrive = from == to;
    const Module1::DriveIndex& source = Module1::drive(from);
    Module1::DriveIndex& target = Module1::drive(to);
    const DeviceCopyPair& pair = profile.deviceCopyPairOf(from, to);

    const std::optional<QString> sourceName = device::checkedName(device::compactName(item));
    if (!sourceName) {
        removeLastRow(list);
        return Outcome::Next;
    }
    CopyNames names{*sourceName, *sourceName, *sourceName};

    // A clash: the destination lists the item (beside the provisional row),
    // or the target drive holds a file of the name, listed or not. Within one
    // drive the copy always takes the copy name, listed or not.
    const bool clash =
        withinOneDrive || rowsEqualTo(list, item) != 1 || device::isAlreadyOnDevice(target, names.source);
    if (clash) {
        if (withinOneDrive)
            removeLastRow(list);
        names.target = device::copyName(names.source);
        names.newEntry = device::paddedCopyName(names.target);
        showCopyMessage(pair.copyMessage, names.source, names.target);
        if (rowsEqualTo(list, names.newEntry) > 0 || device::isAlreadyOnDevice(target, names.target)) {
            const QString n = Module1::lineEnd();
            Module1::languageBox(QStringLiteral("Eine Kopie von ") + names.target + QStringLiteral(" ist schon vorhanden.") + n +
                                     QStringLiteral("Die Kopie wird nicht kopiert ."),
                                 QStringLiteral("A copy  ") + names.target + QStringLiteral(" quite exists.") + n +
                                     QStringLiteral(" A copy is not provided"));
            if (!withinOneDrive)
                removeLastRow(list);
            return profile.copyListedEndsBatch ? Outcome::Stop : Outcome::Next;
        }
        if (!withinOneDrive) {
            removeLastRow(list);
            list.AddRow(names.newEntry);
        }
    }

    const qint64 position = device::rowLookup(source, item);
    const qint64 size = position > 0 ? source.sizes.value(position) : 0;
    if (target.mem < size) {
        // Within one drive the provisional row is gone already.
        if (!withinOneDrive)
            removeLastRow(list);
        device::showDriveFull(pair.noRoom, to, pair.noRoomName == NoRoomName::Copy ? names.target : item, item);
        endBlock(profile, pair);
        return Outcome::Next;
    }

    if (profile.deviceCopyShowsBusy) {
        showTransferStep(item);
        instance<WindowBusy>().setBar(busy_bar::startFill());
    }
    Module1::TestSerial1& port = w.TestSerial1;
    if (!device::openWithReport(port))
        return failed(names.target, QString());
    switch (sendIncopy(port, profile, pair, names, from, to)) {
    case device::CommandSent::LineNotQuiet:
        return failed(names.target, device::unsettledLineReason());
    case device::CommandSent::NotSent:
        return failed(names.target, notSentReason());
    case device::CommandSent::Sent:
        break;
    }

    // The copy takes what its source takes; an item no entry names is an
    // empty file.
    const qint64 taken = position > 0 ? device::takenSize(source, position) : device::occupiedSize(0);
    device::bookWritten(target, names.newEntry, taken);
    panes::fillInfoList(roles.destination.info, to, target, profile.deviceCopyInfoList, roles.destination.id);
    if (withinOneDrive) {
        list.AddRow(names.newEntry);
        panes::listNameFields(roles.origin.list, target);
    }
    showFloppyMotorBox(pair.floppyBox, names.target);
    logFinished(names.target);
    endBlock(profile, pair);
    return Outcome::Next;
}

}  // namespace transfer
