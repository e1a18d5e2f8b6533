// The panes' drive popups, info lists, extension filters, volume popups and
// the print-size popup. Each pane's handler is a thin entry point into one
// routine that takes the pane; where the two panes' handlers differ, the
// difference stands in a profile next to the routine.

#include "main_window/Window1.h"

#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"

#include <algorithm>
#include <optional>

using Module1::DriveCode;
using Module1::PaneId;

namespace {

using panes::kDesktopCode;
using panes::kInternHd;

// --- Drive popups ---

// Where the two drive popups differ.
struct DrivePopupProfile {
    PaneId pane;
    // The drive whose empty listing still shows the back row.
    std::optional<DriveCode> backRowOnEmptyDrive;
    // The desktop rows sorted under the back row, or in the folder's order
    // after it.
    bool desktopSorted;
};

constexpr DrivePopupProfile kDrivePopups[] = {
    {PaneId::Quelle, std::nullopt, true},
    {PaneId::Ziel, DriveCode::X, false},
};

const DrivePopupProfile& drivePopupProfile(PaneId id)
{
    return *std::find_if(std::begin(kDrivePopups), std::end(kDrivePopups),
                         [id](const DrivePopupProfile& profile) { return profile.pane == id; });
}

// The volume chosen in a pane: the listed volume at the pane's chosen
// position, or, when none is listed there, a volume known by the stored name
// alone.
platform::Volume chosenVolume(Window1& w, PaneId id)
{
    const Module1::PaneState& state = Module1::pane(id);
    const QList<platform::Volume>& listed = w.listedVolumes[static_cast<int>(id)];
    const qint64 n = state.volNummer;
    if (n >= 0 && n < listed.size())
        return listed.at(n);
    return {n >= 0 && n < state.volNames.size() ? state.volNames.at(n) : QString(), QString()};
}

void drivePopupOpen(Window1& w, PaneId id)
{
    Popup& drive = w.pane(id).drive;
    drive.AddRow(kInternHd);
    drive.setListIndex(0);
    w.DoAktS1_S2_X();
}

void drivePopupChange(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    const DrivePopupProfile& profile = drivePopupProfile(id);
    if (p.drive.ListIndex() < 0)
        return;

    const QString text = p.drive.Text();
    if (Module1::same(text, kInternHd)) {
        p.state.laufwerk = kDesktopCode;
        p.info.setEnabled(false);
        p.info.setListIndex(-1);
        p.volume.setEnabled(true);
    } else if (const std::optional<DriveCode> drive = device::driveFromPopupText(text)) {
        p.state.laufwerk = device::driveCodeText(*drive);
        p.info.setEnabled(true);
        p.volume.setEnabled(false);
    }
    p.list.DeleteAllRows();

    if (const std::optional<DriveCode> drive = device::driveFromCodeText(p.state.laufwerk)) {
        const panes::EmptyDrive emptyDrive = profile.backRowOnEmptyDrive == *drive ? panes::EmptyDrive::BackRowOnly
                                                                                  : panes::EmptyDrive::LeaveList;
        Module1::DriveIndex& index = Module1::drive(*drive);
        panes::fillDeviceList(p.list, index, p.state.extention, {emptyDrive, panes::EntryTest::Contains, true});
        panes::fillInfoList(p.info, *drive, index, panes::InfoListFiller::DrivePopup, id);
        return;
    }
    if (!Module1::same(p.state.laufwerk, kDesktopCode))
        return;
    if (p.state.pfad.isEmpty() && panes::editionHasPathForm())
        p.state.pfad = platform::volumes().startFolderOn(chosenVolume(w, id));
    panes::listDesktopFolder(p.list, p.state, {true, panes::FilterTest::Contains, profile.desktopSorted});
}

// --- Info lists ---

void infoListOpen(Window1& w, PaneId id)
{
    Popup& info = w.pane(id).info;
    info.AddRow(QStringLiteral("Max. Speicher :"));
    info.setListIndex(-1);
}

bool infoListMouseDown(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    if (!panes::showsDesktop(p) && !p.info.isEnabled())
        p.info.setEnabled(true);
    return false;
}

// --- Extension filters ---

struct ExtensionRow {
    const char* row;
    const char* filter;  // the filter value the row stores
};

constexpr ExtensionRow kExtensionRows[] = {
    {"*.BAS", ".bas"}, {"*.BIN", ".bin"}, {"*.TXT", ".txt"}, {"*.ASC", ".asc"}, {"*.CFG", ".cfg"},
    {"*.COP", ".cop"}, {"*.CLC", ".clc"}, {"*.VID", ".vid"}, {"*.DAT", ".dat"}, {"*.BAK", ".bak"},
    {"*.A", ".A"},     {"*.J", ".J"},     {"*.P", ".P"},     {"*.*", "*.*"},
};
// The row every run starts with: "*.*".
constexpr qint64 kAllFilesRow = 13;

void extensionFilterOpen(Window1& w, PaneId id)
{
    Popup& extension = w.pane(id).extension;
    for (const ExtensionRow& row : kExtensionRows)
        extension.AddRow(QString::fromLatin1(row.row));
    extension.setListIndex(kAllFilesRow);
}

void extensionFilterChange(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    const QString text = p.extension.Text();
    for (const ExtensionRow& row : kExtensionRows) {
        if (Module1::same(text, QString::fromLatin1(row.row)))
            p.state.extention = QString::fromLatin1(row.filter);
    }
    w.DoAktS1_S2_X();
}

// --- Volume popups ---

// A volume popup offers at most seven volumes (positions 0 to 6).
constexpr qint64 kLastVolume = 6;

void volumePopupOpen(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    const QList<platform::Volume> mounted = platform::volumes().list();
    Module1::VolumAnz = std::min<qint64>(mounted.size() - 1, kLastVolume);
    QList<platform::Volume>& listed = w.listedVolumes[static_cast<int>(id)];
    listed = mounted.mid(0, Module1::VolumAnz + 1);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (p.state.volNames.size() <= i)
            p.state.volNames.resize(i + 1);
        p.state.volNames[i] = listed.at(i).name;
        p.volume.AddRow(listed.at(i).name);
    }
    for (qsizetype row : platform::volumes().volumesOf(listed, p.state.pfad))
        p.volume.setListIndex(row);
    w.DoAktS1_S2_X();
}

void volumePopupChange(Window1& w, PaneId id)
{
    Window1::Pane p = w.pane(id);
    const qint64 row = p.volume.ListIndex();
    if (row < 0)
        return;
    p.state.volNummer = row;
    p.list.DeleteAllRows();
    if (!panes::editionHasPathForm())
        return;
    // The first choice after the start keeps the folder read from the
    // preferences file.
    if (!p.state.startFlag)
        p.state.pfad = platform::volumes().folderOf(chosenVolume(w, id));
    p.state.startFlag = false;
    panes::listDesktopFolder(p.list, p.state, {true, panes::FilterTest::Contains, true});
}

// --- Print size ---

struct PrintSizeRow {
    const char* row;
    qint64 zeichenhoehe;  // text size in points
    qint64 zeilenAnzahl;  // printed lines per page
};

constexpr PrintSizeRow kPrintSizeRows[] = {
    {"08/67", 8, 67}, {"09/62", 9, 62}, {"10/58", 10, 58}, {"11/48", 11, 48}, {"12/44", 12, 44},
};
// The row every run starts with: "10/58".
constexpr qint64 kDefaultPrintSizeRow = 2;

}  // namespace

void Window1::PopupMenuQuelle_Open() { drivePopupOpen(*this, PaneId::Quelle); }
void Window1::PopupMenuQuelle_Change() { drivePopupChange(*this, PaneId::Quelle); }
void Window1::PopupMenuZiel_Open() { drivePopupOpen(*this, PaneId::Ziel); }
void Window1::PopupMenuZiel_Change() { drivePopupChange(*this, PaneId::Ziel); }

void Window1::PopupMenuInfoQuelle_Open() { infoListOpen(*this, PaneId::Quelle); }
// Choosing a row of an info list changes nothing.
void Window1::PopupMenuInfoQuelle_Change() {}
bool Window1::PopupMenuInfoQuelle_MouseDown(qint64, qint64) { return infoListMouseDown(*this, PaneId::Quelle); }
void Window1::PopupMenuInfoZiel_Open() { infoListOpen(*this, PaneId::Ziel); }
void Window1::PopupMenuInfoZiel_Change() {}
bool Window1::PopupMenuInfoZiel_MouseDown(qint64, qint64) { return infoListMouseDown(*this, PaneId::Ziel); }

void Window1::PopupMenuExtQuelle_Open() { extensionFilterOpen(*this, PaneId::Quelle); }
void Window1::PopupMenuExtQuelle_Change() { extensionFilterChange(*this, PaneId::Quelle); }
void Window1::PopupMenuExtZiel_Open() { extensionFilterOpen(*this, PaneId::Ziel); }
void Window1::PopupMenuExtZiel_Change() { extensionFilterChange(*this, PaneId::Ziel); }

void Window1::PopupMenuVolumeQuelle_Open() { volumePopupOpen(*this, PaneId::Quelle); }
void Window1::PopupMenuVolumeQuelle_Change() { volumePopupChange(*this, PaneId::Quelle); }
void Window1::PopupMenuVolumeZiel_Open() { volumePopupOpen(*this, PaneId::Ziel); }
void Window1::PopupMenuVolumeZiel_Change() { volumePopupChange(*this, PaneId::Ziel); }

void Window1::PopupMenuDruck_Open()
{
    for (const PrintSizeRow& row : kPrintSizeRows)
        PopupMenuDruck->AddRow(QString::fromLatin1(row.row));
    PopupMenuDruck->setListIndex(kDefaultPrintSizeRow);
}

void Window1::PopupMenuDruck_Change()
{
    const qint64 row = PopupMenuDruck->ListIndex();
    if (row < 0 || row >= static_cast<qint64>(std::size(kPrintSizeRows)))
        return;
    Zeichenhoehe = kPrintSizeRows[row].zeichenhoehe;
    ZeilenAnzahl = kPrintSizeRows[row].zeilenAnzahl;
}
