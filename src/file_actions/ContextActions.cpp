// The dispatch of the pane lists' context menus and the actions that need
// no file content: Info, Delete and the rename start.

#include "file_actions/ContextActions.h"

#include "file_actions/SingleFileDelete.h"
#include "main_window/DeviceBoxes.h"
#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "panes/Rename.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/PortOwner.h"
#include "state/Language.h"

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;

// Pairs an action with its two captions; the German text is UTF-8 and is decoded with fromUtf8
// when looked up.
struct Caption {
    ContextAction action;
    const char* german;  // UTF-8
    const char* english;
};

// contextActionOf returns the first row whose German or English caption matches.
constexpr Caption kCaptions[] = {
    {ContextAction::Info, "Info", "Info"},
    {ContextAction::Delete, "Löschen", "Delete"},
    {ContextAction::Rename, "Umbenennen", "Rename"},
    {ContextAction::Print, "Drucken", "Print"},
    {ContextAction::Protect, "Schreibschutz", "protect"},
    {ContextAction::OpenAscii, "Öffnen ASCII", "Open ASCII"},
    {ContextAction::OpenHex, "Öffnen HEX", "Open HEX"},
};

// Every row is scanned and the last selected one is kept, so with several selected the highest
// wins. With none selected the result is 0, the same as selecting row 0.
qint64 highestSelectedRow(const PaneList& list)
{
    qint64 chosen = 0;
    for (qint64 row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row))
            chosen = row;
    }
    return chosen;
}

// --- Info ---

// The characters of an entry from a position (counted from 1), at most
// `length` of them; nothing beyond its end. A listed entry's CR is no part
// of it.
QString entryPart(const QString& entry, qsizetype from, qsizetype length)
{
    // A trailing CR is chopped first so that it never ends the last field. For example, from 16
    // with length 26 gives characters 16 to 41, fewer when the entry is shorter, and nothing when
    // it ends before 16.
    QString text = entry;
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text.mid(from - 1, length);
}

// --- Rename start ---

bool renameOnDevice(Window1& w, const ContextFile& file)
{
    // Module1::protect is only meaningful because lookUpChosenFile set it for this same pick.
    if (w.Remove != 0)
        return true;
    if (Module1::protect) {
        wordingBox(profileOf(file).renameRefusal);
        return false;
    }
    const Module1::DriveIndex& index = Module1::drive(file.drive);
    // entries.value gives an empty string for an index outside the list.
    panes::startRename(w, file.pane, file.row, index.entries.value(file.entryIndex));
    return true;
}

// The desktop's old name: the last name of the pane's folder index equal to
// the row text; the row text itself when the index holds none. Desktop
// names compare exactly: "a.txt" and "A.TXT" are two files.
QString desktopOldName(const Module1::PaneState& state, const QString& rowText)
{
    QString oldName = rowText;
    for (qint64 i = 0; i < state.hdCount && i < state.hdIndex.size(); ++i) {
        if (state.hdIndex.at(i) == rowText)
            oldName = state.hdIndex.at(i);
    }
    return oldName;
}

bool renameOnDesktop(Window1& w, const ContextFile& file)
{
    if (w.Remove != 0)
        return true;
    // Row 0, which is also what a selection-free pane yields, starts no rename and gives false.
    if (file.row == 0)
        return false;
    panes::startRename(w, file.pane, file.row, desktopOldName(w.pane(file.pane).state, file.rowText));
    return true;
}

}  // namespace

std::optional<ContextAction> contextActionOf(const QString& caption)
{
    for (const Caption& c : kCaptions) {
        if (Module1::same(caption, QString::fromUtf8(c.german)) || Module1::same(caption, QString::fromUtf8(c.english)))
            return c.action;
    }
    return std::nullopt;
}

ContextFile lookUpChosenFile(Window1& w, PaneId id)
{
    // The chosen row is taken even when neither a desktop nor a drive is shown; block then stays
    // None.
    Window1::Pane pane = w.pane(id);
    ContextFile file;
    file.pane = id;
    file.row = highestSelectedRow(pane.list);
    if (panes::showsDesktop(pane)) {
        file.block = ContextBlock::Desktop;
        file.rowText = pane.list.Cell(file.row, 0);
        return file;
    }
    const std::optional<DriveCode> drive = panes::shownDrive(pane);
    if (!drive)
        return file;
    file.block = ContextBlock::Device;
    file.drive = *drive;
    file.rowText = pane.list.Cell(file.row, 0);
    const Module1::DriveIndex& index = Module1::drive(*drive);
    // Module1::protect is reset only in the device block; a desktop pick leaves it as it was.
    // Every matching entry is visited, so entryIndex ends at the last match and protect becomes
    // true if any match holds the protect mark.
    Module1::protect = false;
    for (const qint64 position : device::rowMatches(index, file.rowText)) {
        file.entryIndex = position;
        Module1::protect = Module1::protect || device::isWriteProtected(index.entries.at(position));
    }
    return file;
}

bool runContextAction(Window1& w, PaneId id, const QString& caption)
{
    const std::optional<ContextAction> action = contextActionOf(caption);
    // The lookup, with its setting of Module1::protect, runs before an unknown caption is
    // rejected.
    const ContextFile file = lookUpChosenFile(w, id);
    if (!action)
        return true;
    switch (file.block) {
    case ContextBlock::None:
        return true;
    case ContextBlock::Desktop:
        // On the desktop only Delete and Rename act; the other captions return true with nothing
        // done.
        if (*action == ContextAction::Delete)
            return deleteChosenFile(w, file);
        if (*action == ContextAction::Rename)
            return startRenameOfChosenFile(w, file);
        return true;
    case ContextBlock::Device:
        break;
    }
    // No entry found: no device action runs.
    if (file.entryIndex == 0)
        return true;
    switch (*action) {
    case ContextAction::Info:
        return showInfo(file);
    case ContextAction::Delete:
        return deleteChosenFile(w, file);
    case ContextAction::Rename:
        return startRenameOfChosenFile(w, file);
    case ContextAction::Print:
        return printChosenFile(w, file);
    case ContextAction::Protect:
        return toggleProtection(w, file);
    case ContextAction::OpenAscii:
        return openAscii(w, file);
    case ContextAction::OpenHex:
        return openHex(w, file);
    }
    // Reached only for a value outside the enum's listed actions.
    return true;
}

const ContextProfile& profileOf(const ContextFile& file)
{
    return contextProfileOf(file.pane, file.drive);
}

bool portReady(Window1& w)
{
    return device::mainReady(w.TestSerial1);
}

bool showInfo(const ContextFile& file)
{
    const ContextProfile& profile = profileOf(file);
    const Module1::DriveIndex& index = Module1::drive(file.drive);
    const QString entry = index.entries.value(file.entryIndex);
    // Each label is chosen by the profile's infoMode; the English saved-at and size labels come
    // from the profile row.
    const Wording labels[] = {
        {"Name                 :   ", "Name                 :   ", profile.infoMode},
        {"Gespeichert am  :   ", profile.infoSavedAtEnglish, profile.infoMode},
        {"Schreibschutz    :   ", "protect              :   ", profile.infoMode},
        {"Größe                 :   ", profile.infoSizeEnglish, profile.infoMode},
    };
    // The name is characters 1 to 12 of the entry, the protect flag character 14, and the saved-at
    // text from character 16. The size comes from the sizes list with " KB" appended.
    const QString values[] = {
        entryPart(entry, 1, 12),
        entryPart(entry, 16, 26),
        entryPart(entry, 14, 1),
        QString::number(index.sizes.value(file.entryIndex)) + QStringLiteral(" KB"),
    };
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString> label = wordingText(labels[i]);
        // When any label has no text, no box is shown and the profile decides the result.
        if (!label)
            return profile.infoHandledWithoutBox;
        lines << *label + values[i];
    }
    platform::dialogs().message(lines.join(Module1::lineEnd()));
    return false;
}

bool deleteChosenFile(Window1& w, const ContextFile& file)
{
    if (file.block == ContextBlock::Desktop) {
        // The desktop route deletes the pane's lowest selected row, while the device route uses
        // file.row, the highest selected row.
        deleteLowestSelected(w, file.pane);
        w.DoAktS1_S2_X();
        return true;
    }
    deleteDeviceFile(w, file.pane, file.drive, file.row, profileOf(file).deleting);
    return false;
}

bool startRenameOfChosenFile(Window1& w, const ContextFile& file)
{
    if (file.block == ContextBlock::Desktop)
        return renameOnDesktop(w, file);
    return renameOnDevice(w, file);
}

}  // namespace file_actions
