// A copy between two desktop folders: under the file's own name, or under
// its copy name when the destination already has the name.

#include "main_window/DeviceBoxes.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"
#include "transfer/TransferSteps.h"

#include <QFile>
#include <QFileInfo>

namespace transfer {

namespace {

// A listed row of that name (the provisional row not counted), or an item of
// that name in the folder that the pane's filter hides.
bool clashes(const Roles& roles, const QString& item, const EntryProfile& profile)
{
    PaneList& list = roles.destination.list;
    qint64 equal = 0;
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (Module1::same(list.Cell(row, 0), item))
            ++equal;
    }
    if (equal != 1)
        return true;
    return itemAt(resolvedPath(desktopCopyPath(profile, roles.destination.state.pfad, item)));
}

// Streams the source into the destination file.
bool copyContent(QFile& source, QFileDevice& out, QString* reason)
{
    constexpr qint64 kChunk = qint64(1) << 16;
    for (;;) {
        const QByteArray chunk = source.read(kChunk);
        if (source.error() != QFileDevice::NoError) {
            *reason = source.errorString();
            return false;
        }
        if (chunk.isEmpty())
            return true;
        if (out.write(chunk) != chunk.size()) {
            *reason = out.errorString();
            return false;
        }
    }
}

}  // namespace

Outcome desktopCopy(Window1&, const Roles& roles, const QString& item, const EntryProfile& profile)
{
    PaneList& list = roles.destination.list;
    const std::optional<QString> name = device::checkedDesktopName(item);
    if (!name) {
        removeLastRow(list);
        return Outcome::Next;
    }

    // The destination's name: the file's own, or its copy name.
    QString copy;
    if (clashes(roles, *name, profile)) {
        removeLastRow(list);
        copy = device::copyName(*name);
        showCopyMessage(CopyMessage::Unnamed, *name, copy);
    }

    // Only a regular file, or a link to one, is copied: anything else (a
    // folder, a named pipe) ends the drop, as does a file gone meanwhile.
    const auto noFile = [&] {
        if (copy.isEmpty())
            removeLastRow(list);
        showNoFileBox();
        return Outcome::Stop;
    };
    const QString sourcePath = resolvedPath(desktopCopyPath(profile, roles.origin.state.pfad, *name));
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return noFile();

    // The copy-name path joins with "/" in every edition.
    const QString destinationPath = copy.isEmpty()
                                        ? resolvedPath(desktopCopyPath(profile, roles.destination.state.pfad, *name))
                                        : resolvedPath(roles.destination.state.pfad + QLatin1Char('/') + copy);
    if (!copy.isEmpty() && itemAt(destinationPath)) {
        const bool overwrite = platform::dialogs().askYesNo(
            Module1::inLanguage(copy + QStringLiteral(" schon vorhanden. Überschreiben ?"),
                                copy + QStringLiteral(" already exists. Overwriting ?")),
            true);
        if (!overwrite)
            return Outcome::Next;
    }

    WindowBusy* busy = nullptr;
    if (profile.desktopCopyShowsBusy) {
        showTransferStep(*name);
        busy = &instance<WindowBusy>();
        busy->setBar(busy_bar::startFill());
    }
    const QString shownName = copy.isEmpty() ? *name : copy;

    // The file onto itself stays as it is; a link there is replaced. The
    // success line comes once the file is in place.
    const QFileInfo destination(destinationPath);
    if (destination.isSymLink() || destination.canonicalFilePath() != source.canonicalFilePath()) {
        QFile in;
        QString reason;
        switch (openDesktopFile(sourcePath, in, &reason)) {
        case DesktopOpen::Opened:
            break;
        case DesktopOpen::NotAFile:
            if (busy)
                busy->close();
            return noFile();
        case DesktopOpen::Failed:
            return failed(*name, reason);
        }
        const std::optional<QString> error = writeDesktopFile(
            destinationPath, [&](QFileDevice& out, QString* why) { return copyContent(in, out, why); });
        if (error)
            return failed(shownName, *error);
    }
    if (!copy.isEmpty())
        list.AddRow(copy);
    logFinished(shownName);
    if (busy)
        busy->setBar(busy_bar::completionFill());
    platform::pause(profile.desktopCopyPauseMs);
    if (busy)
        busy->close();
    return Outcome::Next;
}

}  // namespace transfer
