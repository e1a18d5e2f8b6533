// A download of a device file into a desktop folder with "OUTCOPY": the
// clash question, the fetch (with its receive progress where the entry point
// shows one), the safe write and then the log line. A short, silent or empty
// reply writes nothing and ends the batch.

#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/FileFetch.h"
#include "protocol/LineProtocol.h"
#include "state/Language.h"
#include "transfer/TransferSteps.h"

#include <QFileInfo>

namespace transfer {

namespace {

using Module1::DriveCode;

// The question before a desktop file of that name is replaced.
QString overwriteQuestion(OverwriteQuestion form, const QString& name)
{
    switch (form) {
    case OverwriteQuestion::NamedAlreadyExists:
        return Module1::inLanguage(name + QStringLiteral(" schon vorhanden. Überschreiben ?"),
                                   name + QStringLiteral(" already exists. Overwriting ?"));
    case OverwriteQuestion::Unnamed:
        return Module1::inLanguage(QStringLiteral("Datei schon vorhanden. Überschreiben ?"),
                                   QStringLiteral("File quite available. Overwrite ?"));
    case OverwriteQuestion::NamedQuiteAvailable:
        break;
    }
    return Module1::inLanguage(name + QStringLiteral(" schon vorhanden. Überschreiben ?"),
                               name + QStringLiteral(" quite available. Overwrite ?"));
}

enum class Answer { None, Yes, No };

// The question in the form given, Yes the default; None in a language that
// asks nothing.
Answer askOverwrite(OverwriteQuestion form, const QString& name)
{
    const QString question = overwriteQuestion(form, name);
    if (question.isEmpty())
        return Answer::None;
    return platform::dialogs().askYesNo(question, true) ? Answer::Yes : Answer::No;
}

// The question when anything stands at the path (a file, a link even one
// that leads nowhere, a name the listing leaves out for its leading "." or
// its filter) or the destination's folder index lists the name; None
// without a clash.
Answer askBeforeReplacing(const Module1::PaneState& destination, const QString& path, const QString& name,
                          OverwriteQuestion form)
{
    bool clash = itemAt(path);
    for (qint64 i = 0; i < destination.hdCount && i < destination.hdIndex.size(); ++i)
        clash = clash || Module1::same(destination.hdIndex.at(i), name);
    return clash ? askOverwrite(form, name) : Answer::None;
}

void appendToFolderIndex(Module1::PaneState& pane, const QString& name)
{
    if (pane.hdIndex.size() <= pane.hdCount)
        pane.hdIndex.resize(pane.hdCount + 1);
    pane.hdIndex[pane.hdCount] = name;
    ++pane.hdCount;
}

void closeBusy(const EntryProfile& profile)
{
    platform::pause(profile.downloadEndPauseMs);
    instance<WindowBusy>().close();
    platform::pause(profile.downloadEndPauseMs);
}

// A destination path that is a folder is refused: "<name> ist ein Ordner ."
// / "<name> is a folder ."; the provisional row goes. False when the path
// is free for a file.
bool refusedAsFolder(PaneList& list, const QString& path, const QString& name)
{
    if (!QFileInfo(path).isDir())
        return false;
    removeLastRow(list);
    Module1::languageBox(name + QStringLiteral(" ist ein Ordner ."), name + QStringLiteral(" is a folder ."));
    return true;
}

}  // namespace

Outcome download(Window1& w, const Roles& roles, DriveCode from, const QString& item, const EntryProfile& profile)
{
    PaneList& list = roles.destination.list;
    Module1::PaneState& destination = roles.destination.state;
    const Module1::DriveIndex& index = Module1::drive(from);
    const DownloadPauses& p = profile.downloadPausesOf(from);

    // The entry's size: the progress input where the progress shows, and in
    // any case what the reply must reach to count as whole.
    const qint64 position = device::rowLookup(index, item);
    const qint64 listedSize = position > 0 ? index.sizes.value(position) : 0;
    if (position > 0 && profile.downloadShowsProgress)
        Module1::AktFileGroesse = listedSize;
    const qint64 expected = profile.downloadShowsProgress ? Module1::AktFileGroesse : listedSize;

    const std::optional<QString> compact = device::checkedName(device::compactName(item));
    if (!compact) {
        removeLastRow(list);
        return Outcome::Next;
    }
    const auto pathOf = [&](const QString& name) {
        return resolvedPath(downloadPath(profile, from, destination.pfad, name));
    };
    if (refusedAsFolder(list, pathOf(*compact), *compact))
        return Outcome::Next;

    QString fileName = *compact;
    QString loggedName = fileName;
    switch (askBeforeReplacing(destination, pathOf(*compact), *compact, profile.overwriteQuestionOf(from))) {
    case Answer::No: {
        fileName = device::copyName(*compact);
        loggedName = profile.downloadLoggedNameOf(from) == LoggedName::Fetched ? *compact : fileName;
        showCopyMessage(profile.downloadCopyMessageOf(from), *compact, fileName);
        if (refusedAsFolder(list, pathOf(fileName), fileName))
            return Outcome::Next;
        // Only a file at the copy name is asked about, always in this form.
        if (itemAt(pathOf(fileName)) &&
            askOverwrite(OverwriteQuestion::NamedAlreadyExists, fileName) == Answer::No) {
            removeLastRow(list);
            return Outcome::Next;
        }
        removeLastRow(list);
        list.AddRow(fileName);
        appendToFolderIndex(destination, fileName);
        break;
    }
    case Answer::Yes:
        removeLastRow(list);
        break;
    case Answer::None:
        removeLastRow(list);
        list.AddRow(fileName);
        appendToFolderIndex(destination, fileName);
        break;
    }

    if (profile.downloadShowsProgress) {
        showTransferStep(item);
        instance<WindowBusy>().setBar(busy_bar::startFill());
        Module1::TransferTeile = 0;
    }

    Module1::TestSerial1& port = w.TestSerial1;
    if (!device::openWithReport(port))
        return failed(fileName, QString());
    device::FetchRequest request;
    request.name = *compact;
    request.drive = from;
    request.pauses = p;
    request.expected = expected;
    request.least = device::leastFileBytes(index, position);
    if (profile.downloadShowsProgress)
        request.progress = device::receiveProgress();
    const device::Fetched reply = device::fetchFile(port, request);
    switch (reply.result) {
    case device::FetchResult::LineNotQuiet:
        return failed(fileName, device::unsettledLineReason());
    case device::FetchResult::NotSent:
        return failed(fileName, notSentReason());
    case device::FetchResult::Incomplete:
    case device::FetchResult::Whole:
        break;
    }
    // An empty reply never replaces a file; a reply that did not come whole
    // leaves the line in a state nobody knows: the batch ends.
    if (reply.text.isEmpty() || reply.result != device::FetchResult::Whole) {
        showAndLog(device::shortFetchWording(fileName, reply.text.size(), expected));
        return failed(fileName, QString());
    }

    const QByteArray data = reply.text.toLatin1();
    const std::optional<QString> error =
        writeDesktopFile(pathOf(fileName), [&](QFileDevice& out, QString* why) {
            if (out.write(data) == data.size())
                return true;
            *why = out.errorString();
            return false;
        });
    if (error)
        return failed(fileName, *error);
    // The file is in place before anything says it was transferred. Where
    // the floppy-motor box comes, the user confirms it once the drive's
    // motor has stopped; the log line keeps the time stamp taken before it.
    const FloppyBox box = profile.downloadFloppyBoxOf(from);
    if (box != FloppyBox::None) {
        DoAktTime();
        showFloppyMotorBox(box, fileName);
    }
    logFinished(loggedName, {.stamp = box == FloppyBox::None});
    if (profile.downloadShowsProgress)
        closeBusy(profile);
    return Outcome::Next;
}

}  // namespace transfer
