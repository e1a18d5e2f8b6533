// The context file fetch ("OUTCOPY") and the two editor openings: Open
// ASCII hands the port over and shows the text, Open HEX keeps the port and
// shows the hex view with the save buttons disabled.

#include "file_actions/ContextActions.h"
#include "file_actions/HexView.h"

#include "editor/WindowAscEdit.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/FileFetch.h"
#include "state/Language.h"

namespace file_actions {

namespace {

// The editor's part of both openings: title (drive line and spaceless
// name), font, the text shown and the file's entry.
void showInEditor(const ContextFile& file, const QString& shown, bool whole)
{
    const Module1::DriveIndex& index = Module1::drive(file.drive);
    editor::fillEditor(file.drive, device::spacelessName(file.rowText), shown, index.entries.value(file.entryIndex),
                       whole);
}

}  // namespace

std::optional<FetchedText> fetchChosenFile(Window1& w, const ContextFile& file, const FetchSite& site,
                                           const std::function<void()>& afterSizeLookup)
{
    const Module1::DriveIndex& index = Module1::drive(file.drive);
    if (const qint64 position = device::containmentLookup(index, file.rowText); position > 0)
        Module1::AktFileGroesse = index.sizes.value(position);
    if (afterSizeLookup)
        afterSizeLookup();

    const std::optional<QString> name = device::checkedName(device::spacelessName(file.rowText));
    if (!name || !portReady(w))
        return std::nullopt;

    device::showStep(QString::fromUtf8(site.verb) + file.rowText + QStringLiteral(" ...."), busy_bar::startFill());
    Module1::TransferTeile = 0;

    device::FetchRequest request;
    request.name = *name;
    request.drive = file.drive;
    request.pauses = site;
    request.expected = Module1::AktFileGroesse;
    request.least = device::leastFileBytes(index, file.entryIndex);
    request.progress = device::receiveProgress();
    const device::Fetched fetched = device::fetchFile(w.TestSerial1, request);
    switch (fetched.result) {
    case device::FetchResult::LineNotQuiet:
        instance<WindowBusy>().close();
        device::showLineNotQuiet();
        return std::nullopt;
    case device::FetchResult::NotSent:
        instance<WindowBusy>().close();
        device::showSerialPortError();
        return std::nullopt;
    case device::FetchResult::Incomplete:
    case device::FetchResult::Whole:
        break;
    }
    platform::pause(site.closing);
    instance<WindowBusy>().close();
    const bool whole = fetched.result == device::FetchResult::Whole;
    if (!whole) {
        showAndLog(device::shortFetchWording(device::spacelessName(file.rowText), fetched.text.size(),
                                             Module1::AktFileGroesse));
    }
    return FetchedText{fetched.text, whole};
}

bool openAscii(Window1& w, const ContextFile& file)
{
    const std::optional<FetchedText> fetched = fetchChosenFile(w, file, profileOf(file).openAsciiFetch);
    if (!fetched)
        return true;
    // The port is handed over: the editor's writes open their own control.
    w.TestSerial1.Close();
    editor::prepareEditor(false);
    showInEditor(file, fetched->text, fetched->whole);
    return true;
}

bool openHex(Window1& w, const ContextFile& file)
{
    const std::optional<FetchedText> fetched =
        fetchChosenFile(w, file, profileOf(file).openHexFetch, [] { editor::prepareEditor(true); });
    if (!fetched)
        return true;
    showInEditor(file, hexView(fetched->text), fetched->whole);
    return true;
}

}  // namespace file_actions
