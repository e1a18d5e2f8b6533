/*
 * Deletes one device file for a pane's row, steered only by a DeviceDeleteProfile and, in a trash
 * drop, by a DropState that carries refusals across passes. The row's index entries set the shared
 * Module1::protect flag; the floppy, the question, the compact name and the serial port are then
 * checked in turn. Only after "DELETE" went out is the entry booked, the info list refilled and
 * the log line written.
 */
#include "file_actions/DeviceFileDelete.h"

#include "file_actions/ContextActions.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/WindowBusy.h"
#include "panes/BrowsingRows.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/LineProtocol.h"
#include "state/Language.h"

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;

constexpr qint64 kClosingPauseMs = 100;

// A refused row stays selected; a drop passes over it from now on.
DeleteResult refuse(DropState* drop, PaneId id, qint64 row)
{
    if (drop)
        drop->passedOver[DropState::slot(id)].insert(row);
    return DeleteResult::Refused;
}

// The row text with "." appended when it holds none; its blanks stay.
QString dottedName(const QString& rowText)
{
    return rowText.contains(QLatin1Char('.')) ? rowText : rowText + QLatin1Char('.');
}

// Module1::protect set from the row's entries: True when one holds ",P".
void lookUpProtection(const Module1::DriveIndex& index, const QVector<qint64>& matches)
{
    Module1::protect = false;
    for (const qint64 position : matches)
        Module1::protect = Module1::protect || device::isWriteProtected(index.entries.at(position));
}

void showSendFailure(SendFailureBox box, const QString& name)
{
    switch (box) {
    case SendFailureBox::SerialPortError:
        device::showSerialPortError();
        return;
    case SendFailureBox::NotDeleted:
        Module1::languageBox(QStringLiteral("Löschen von ") + name + QStringLiteral(" nicht ausgeführt ."),
                             name + QStringLiteral(" was not deleted ."));
        return;
    }
}

}  // namespace

QString deleteStepText(const QString& item)
{
    return Module1::inLanguage(QStringLiteral("Lösche "), QStringLiteral("Delete ")) + item + QStringLiteral(" ....");
}

DeleteResult deleteDeviceFile(Window1& w, PaneId id, DriveCode drive, qint64 row, const DeviceDeleteProfile& profile,
                              DropState* drop)
{
    Window1::Pane pane = w.pane(id);
    Module1::DriveIndex& index = Module1::drive(drive);
    const QString text = pane.list.Cell(row, 0);
    const QVector<qint64> matches = device::rowMatches(index, text);
    // Deselects only when the profile follows selection, and unlike a refusal it leaves no mark in
    // the drop.
    const auto passOver = [&] {
        if (profile.rowSelection)
            pane.list.setSelected(row, false);
        return DeleteResult::Nothing;
    };

    lookUpProtection(index, matches);
    if (Module1::protect) {
        wordingBox(profile.refusal);
        return refuse(drop, id, row);
    }
    // Checked after file protection but before the empty-match test, so a protected floppy refuses
    // even a row without an entry.
    if (drive == DriveCode::X && Module1::DiskProtekt) {
        // In a drop the floppy is reported once per pane; its later passes
        // delete nothing.
        if (!drop || !drop->floppyReported[DropState::slot(id)])
            device::showFloppyProtected();
        if (drop)
            drop->floppyReported[DropState::slot(id)] = true;
        return refuse(drop, id, row);
    }
    if (matches.isEmpty())
        return passOver();
    if (profile.question) {
        const QString dotted = dottedName(text);
        const std::optional<QString> question = wordingText(*profile.question, dotted);
        if (!question)
            return DeleteResult::Nothing;
        if (!platform::dialogs().askYesNo(*question, false)) {
            wordingLog(profile.aborted, dotted, profile.log);
            return DeleteResult::Nothing;
        }
    }
    const std::optional<QString> name = device::checkedName(device::compactName(text));
    if (!name)
        return passOver();

    // Nothing is booked for a delete that did not go out.
    if (drop && drop->sendFailed)
        return refuse(drop, id, row);
    // A port that cannot be opened stops the drop's sending as a failed send does, so later passes
    // refuse at once.
    if (!device::openWithReport(w.TestSerial1)) {
        if (drop)
            drop->sendFailed = true;
        return refuse(drop, id, row);
    }
    // Deselected before sending; a failed send below selects the row again.
    if (profile.rowSelection)
        pane.list.setSelected(row, false);
    WindowBusy* busy = profile.busyWindow ? &device::showStep(deleteStepText(*name), busy_bar::plainStartFill()) : nullptr;
    // Any result other than Sent closes the busy window, reselects the row, shows the profile's
    // failure box through showNotSent and books nothing.
    if (const device::CommandSent sent = device::sendDelete(w.TestSerial1, *name, drive, profile.pauses);
        sent != device::CommandSent::Sent) {
        if (busy)
            busy->close();
        if (profile.rowSelection)
            pane.list.setSelected(row, true);
        device::showNotSent(sent, [&] { showSendFailure(profile.sendFailure, *name); });
        if (drop)
            drop->sendFailed = true;
        return refuse(drop, id, row);
    }
    if (busy) {
        busy->setBar(busy_bar::completionFill());
        device::reportStep();
    }

    // The booking goes by the last of the row's matches.
    device::bookDeleted(index, matches.last(), profile.emptyFlags);
    panes::fillInfoList(pane.info, drive, index, profile.infoRows, id);
    if (profile.relistRows)
        panes::listNameFields(pane.list, index);
    wordingLog(profile.done, *name, profile.log);
    if (busy) {
        w.DoAktS1_S2_X();
        platform::pause(kClosingPauseMs);
        instance<WindowBusy>().close();
    }
    return DeleteResult::Deleted;
}

}  // namespace file_actions
