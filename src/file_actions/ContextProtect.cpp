// The write-protect toggle of a device file: "SET" and the entry rewrite.

#include "file_actions/ContextActions.h"

#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DeviceDelete.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

namespace file_actions {

namespace {

using Module1::DriveCode;

constexpr device::SetPauses kSetPauses{.line = 300, .done = 1000};
constexpr qint64 kClosingPauseMs = 100;

// Both orders run the same three steps: rebuild the panes, pause kClosingPauseMs, then close the
// busy window. The row's protectFinish picks the order, and only the source pane's X: row closes
// the window first.
void finish(Window1& w, ProtectFinish order)
{
    switch (order) {
    case ProtectFinish::PauseCloseRebuild:
        platform::pause(kClosingPauseMs);
        instance<WindowBusy>().close();
        w.DoAktS1_S2_X();
        return;
    case ProtectFinish::RebuildPauseClose:
        w.DoAktS1_S2_X();
        platform::pause(kClosingPauseMs);
        instance<WindowBusy>().close();
        return;
    }
}

}  // namespace

bool toggleProtection(Window1& w, const ContextFile& file)
{
    const ContextProfile& profile = profileOf(file);

    // The device cannot change a file on a write-protected disk.
    if (file.drive == DriveCode::X && Module1::DiskProtekt) {
        device::showFloppyProtected();
        return false;
    }
    // An empty or rejected name ends the toggle with false before any question is asked.
    const std::optional<QString> name = device::checkedName(device::compactName(file.rowText));
    if (!name)
        return false;

    // A protected file is offered the removal, any other the setting.
    const bool setting = !Module1::protect;
    const std::optional<QString> question =
        wordingText(setting ? profile.protectSetQuestion : profile.protectRemoveQuestion, *name);
    // When the row's wording gives no text, the handler returns true, and no question is asked and
    // no command is sent.
    if (!question)
        return true;
    if (!platform::dialogs().askYesNo(*question, false))
        return false;
    if (!portReady(w))
        return false;

    // The bar is full from the start: the toggle shows no progress.
    const QString verb = setting ? Module1::inLanguage(QStringLiteral("Setze Schreibschutz  "), QStringLiteral("Set protect "))
                                 : Module1::inLanguage(QStringLiteral("Lösche Schreibschutz  "),
                                                       QStringLiteral("Delete protect "));
    WindowBusy& busy = device::showStep(verb + *name + QStringLiteral(" ...."), busy_bar::completionFill());
    // On any result but Sent, the busy window is closed before the failure box, and the drive
    // index is left as it was.
    if (const device::CommandSent sent = device::sendSet(w.TestSerial1, *name, file.drive, setting, kSetPauses);
        sent != device::CommandSent::Sent) {
        busy.close();
        device::showNotSent(sent, device::showSerialPortError);
        return false;
    }

    Module1::DriveIndex& index = Module1::drive(file.drive);
    // Entry 0 and any index past the list are skipped, and the log and finish still run, so the
    // panes are rebuilt from an unchanged index.
    if (file.entryIndex >= 1 && file.entryIndex < index.entries.size())
        index.entries[file.entryIndex] = device::withProtection(index.entries.at(file.entryIndex), setting);
    wordingLog(setting ? profile.protectSetLog : profile.protectRemovedLog, *name, profile.protectLog);
    finish(w, profile.protectFinish);
    // Success returns false, like the refusals; only the path with no question text returns true.
    return false;
}

}  // namespace file_actions
