/*
 * Decides what a pane list and its info list show. The filter tests pick which names pass. A
 * device drive's index is first reordered to match the sorted list, through sortIndexAsListed and
 * sortIndexByRows, and only then are the passing name fields added under the back row. The info
 * list's rows and protect wording come from two tables keyed by the filler. A desktop folder is
 * read through the platform volumes, and every name not starting with "." is recorded in the
 * pane's hdIndex and hdCount, whether or not the filter passes it.
 */
#include "panes/PaneListing.h"

#include "main_window/Controls.h"
#include "main_window/Popup.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

#include <algorithm>

namespace panes {

namespace {

// The floppy's maximum memory, shown whatever the device reported.
constexpr qint64 kFloppyMaxMemory = 62464;

// ".A", ".J", ".P": a one-letter extension.
bool isOneLetterFilter(const QString& filter)
{
    // The filter must be exactly two characters with a leading dot, so ".AB" does not count.
    return filter.size() == 2 && filter.at(0) == QLatin1Char('.');
}

QString withoutTrailingBlanks(QString text)
{
    // Only trailing blanks go: the field ".A  " becomes ".A", while inner blanks stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The positions 1 to count that the index really holds.
qint64 heldEntries(const Module1::DriveIndex& index)
{
    // Position 0 is unused, so the count is limited to the shorter of the two vectors minus one,
    // and never below 0.
    const qint64 stored = std::min<qint64>(index.entries.size(), index.sizes.size()) - 1;
    return std::clamp<qint64>(index.count, 0, std::max<qint64>(stored, 0));
}

QString number(qint64 n)
{
    return QString::number(n);
}

// Where a filler shows the protect row while the floppy disk is
// write-protected.
enum class ProtectScope { None, Floppy, EveryDrive };

struct FillerRule {
    InfoListFiller filler;
    bool floppyFixedMaximum;  // X: shows 62464 rather than the maximum it reported
    ProtectScope protect;
    bool germanOnly;          // the German rows in either language
};

// Each filler has one row here; ruleOf takes the first row whose filler matches.
constexpr FillerRule kFillerRules[] = {
    {InfoListFiller::PaneRebuild, true, ProtectScope::Floppy, false},
    {InfoListFiller::DrivePopup, true, ProtectScope::Floppy, false},
    {InfoListFiller::Delete, false, ProtectScope::EveryDrive, false},
    {InfoListFiller::TransferGerman, false, ProtectScope::None, true},
    {InfoListFiller::Transfer, false, ProtectScope::None, false},
    {InfoListFiller::TextEditor, true, ProtectScope::Floppy, false},
    {InfoListFiller::SaveAs, true, ProtectScope::Floppy, false},
    {InfoListFiller::ContextDelete, false, ProtectScope::Floppy, false},
    {InfoListFiller::ContextDeleteGerman, false, ProtectScope::None, true},
};

const FillerRule& ruleOf(InfoListFiller filler)
{
    for (const FillerRule& rule : kFillerRules) {
        if (rule.filler == filler)
            return rule;
    }
    // A filler missing from the table falls back to the pane rebuild's rule.
    return kFillerRules[0];
}

// The protect row, by who fills the info list, for which pane, and whether
// the pane shows the floppy.
struct ProtectRow {
    InfoListFiller filler;
    Module1::PaneId pane;
    bool onFloppy;
    const char* english;
    const char* german;  // UTF-8
};

// Rows are keyed by filler, pane and whether the floppy is shown. A key with no row, such as
// ContextDelete on the source pane or either Transfer filler, adds no protect row.
constexpr ProtectRow kProtectRows[] = {
    {InfoListFiller::PaneRebuild, Module1::PaneId::Quelle, true, "Disk protect", "Disk ist schreibgeschützt"},
    {InfoListFiller::PaneRebuild, Module1::PaneId::Ziel, true, "Disk is protect", "Diskette ist schreibgeschützt"},
    {InfoListFiller::DrivePopup, Module1::PaneId::Quelle, true, "Disk protect", "Diskette ist schreibgeschützt"},
    {InfoListFiller::DrivePopup, Module1::PaneId::Ziel, true, "Disk protect", "Disk ist schreibgeschützt"},
    {InfoListFiller::Delete, Module1::PaneId::Quelle, true, "Disk protect", "Disk schreibgeschützt"},
    {InfoListFiller::Delete, Module1::PaneId::Ziel, true, "Disk protect", "Diskette ist schreibgeschützt"},
    {InfoListFiller::Delete, Module1::PaneId::Quelle, false, "Disk protect", "Disk schreibgeschützt"},
    {InfoListFiller::Delete, Module1::PaneId::Ziel, false, "Disk protect", "Disk schreibgeschützt"},
    {InfoListFiller::TextEditor, Module1::PaneId::Quelle, true, "Disk protect", "Diskette ist schreibgeschützt"},
    {InfoListFiller::TextEditor, Module1::PaneId::Ziel, true, "Disk protect", "Diskette ist schreibgeschützt"},
    {InfoListFiller::SaveAs, Module1::PaneId::Quelle, true, "Disk protect", "Disk schreibgeschützt"},
    {InfoListFiller::SaveAs, Module1::PaneId::Ziel, true, "Disk protect", "Disk schreibgeschützt"},
    {InfoListFiller::ContextDelete, Module1::PaneId::Ziel, true, "Disk protect", "Disk ist schreibgeschützt"},
};

const ProtectRow* protectRowOf(InfoListFiller filler, Module1::PaneId pane, bool onFloppy)
{
    for (const ProtectRow& row : kProtectRows) {
        if (row.filler == filler && row.pane == pane && row.onFloppy == onFloppy)
            return &row;
    }
    return nullptr;
}

}  // namespace

bool namePassesFilter(const QString& filter, const QString& name, FilterTest test)
{
    // "*.*" passes every name before any test is made.
    if (Module1::same(filter, kAllFiles))
        return true;
    // With ".A", the name "PROG.ASC" fails because only the end counts; in Contains mode, ".bas"
    // passes "X.BAS.OLD".
    if (test == FilterTest::EndsWith || isOneLetterFilter(filter))
        return name.endsWith(filter, Qt::CaseInsensitive);
    return name.contains(filter, Qt::CaseInsensitive);
}

bool entryPassesFilter(const QString& filter, const QString& entry, EntryTest test)
{
    if (test == EntryTest::ExtensionField) {
        if (Module1::same(filter, kAllFiles))
            return true;
        // Takes characters 9 to 12 of the name field: "PROG    .A  " gives ".A  ", trimmed to ".A"
        // only for a one-letter filter.
        QString field = device::nameField(entry).mid(8, 4);
        if (isOneLetterFilter(filter))
            field = withoutTrailingBlanks(field);
        return Module1::same(field, filter);
    }
    // In Contains mode, a one-letter filter still tests only the end of the blank-trimmed name
    // field, never the entry's tail.
    if (isOneLetterFilter(filter))
        return namePassesFilter(filter, withoutTrailingBlanks(device::nameField(entry)), FilterTest::EndsWith);
    return namePassesFilter(filter, entry, FilterTest::Contains);
}

void sortIndexByRows(Module1::DriveIndex& index, const QStringList& rows)
{
    const qint64 n = heldEntries(index);
    if (n == 0)
        return;
    // Indexed from 1 to n, like the entries; slot 0 stays unused.
    QVector<bool> taken(n + 1, false);
    QVector<qint64> order;  // the positions in their new order
    order.reserve(n);
    // The cursor c carries over from one row to the next, so each search starts after the last
    // entry taken and wraps to 1 past n.
    qint64 c = 1;
    for (qint64 k = 0; k < rows.size() && k < n; ++k) {
        const QString& row = rows.at(k);
        bool found = false;
        // At most n steps, which is one full round of the entries. For entries 1 "BETA" and 2
        // "ALFA" with rows "ALFA" and "BETA", the first row takes 2, and the second wraps to 1,
        // giving the order [2, 1].
        for (qint64 passed = 0; passed < n && !found; ++passed) {
            if (c > n)
                c = 1;
            if (!taken[c] && index.entries.at(c).contains(row, Qt::CaseInsensitive))
                found = true;
            else
                ++c;
        }
        // Matching stops at the first row that no free entry contains; rows after it are not
        // looked at.
        if (!found)
            break;
        taken[c] = true;
        order.append(c);
        ++c;
    }
    // Every entry not yet taken follows in its old position order, so each of the n positions
    // appears exactly once.
    for (qint64 i = 1; i <= n; ++i) {
        if (!taken[i])
            order.append(i);
    }
    // Entries are copied out before being written back, because writing in place would overwrite
    // positions still to be read.
    QVector<QString> entries;
    QVector<qint64> sizes;
    QVector<bool> booked;
    entries.reserve(n);
    sizes.reserve(n);
    booked.reserve(n);
    for (qint64 position : std::as_const(order)) {
        entries.append(index.entries.at(position));
        sizes.append(index.sizes.at(position));
        // value() gives false for a position past the end of booked, so a short booked vector
        // reads as not booked.
        booked.append(index.booked.value(position));
    }
    // booked is grown to n + 1 so that the write-back below stays in range; it is only ever grown
    // here, never shrunk.
    if (index.booked.size() <= n)
        index.booked.resize(n + 1);
    for (qint64 i = 1; i <= n; ++i) {
        index.entries[i] = entries.at(i - 1);
        index.sizes[i] = sizes.at(i - 1);
        index.booked[i] = booked.at(i - 1);
    }
}

void sortIndexAsListed(PaneList& list, Module1::DriveIndex& index)
{
    // The list serves as the sorter here: the name fields go in, are sorted, and are read back in
    // order.
    list.DeleteAllRows();
    QStringList rows;
    for (qint64 i = 1; i <= heldEntries(index); ++i)
        rows.append(device::nameField(index.entries.at(i)));
    list.addItems(rows);
    list.Sort();
    rows.clear();
    for (qint64 r = 0; r < list.ListCount(); ++r)
        rows.append(list.Cell(r, 0));
    sortIndexByRows(index, rows);
}

void fillDeviceList(PaneList& list, Module1::DriveIndex& index, const QString& filter, const DeviceListing& how)
{
    // With LeaveList, an empty drive leaves the list's current rows untouched.
    if (index.empty) {
        if (how.emptyDrive == EmptyDrive::BackRowOnly) {
            list.DeleteAllRows();
            list.AddRow(kBackRow);
        }
        return;
    }
    // The index is reordered first, so the filtered rows below come out in sorted order. Because
    // that step leaves every name field in the list, the list must be cleared next.
    sortIndexAsListed(list, index);
    list.DeleteAllRows();
    QStringList rows;
    for (qint64 i = 1; i <= heldEntries(index); ++i) {
        if (entryPassesFilter(filter, index.entries.at(i), how.entryTest))
            rows.append(device::nameField(index.entries.at(i)));
    }
    list.addItems(rows);
    if (how.backRow)
        list.InsertRow(0, kBackRow);
}

void fillInfoList(Popup& info, Module1::DriveCode drive, const Module1::DriveIndex& index, InfoListFiller filler,
                  Module1::PaneId pane)
{
    const FillerRule& rule = ruleOf(filler);
    const bool floppy = drive == Module1::DriveCode::X;
    // X: under PaneRebuild shows 62464, while under Delete it shows the index's status value.
    const qint64 maxMemory = floppy && rule.floppyFixedMaximum ? kFloppyMaxMemory : index.status;
    info.DeleteAllRows();
    const auto addRow = [&info, &rule](const QString& german, const QString& english) {
        // germanOnly skips the language choice. Otherwise a row for which chosenText gives nothing
        // is left out.
        if (const auto row = rule.germanOnly ? std::optional<QString>(german) : Module1::chosenText(german, english))
            info.AddRow(*row);
    };
    addRow(QStringLiteral("Max. Speicher : ") + number(maxMemory), QStringLiteral("Max. Memory : ") + number(maxMemory));
    addRow(QStringLiteral("Freier Speicher: ") + number(index.mem), QStringLiteral("Free Memory: ") + number(index.mem));
    // Shows the stored count as it is, not limited to the entries held.
    addRow(QStringLiteral("Anzahl Files    : ") + number(index.count),
           QStringLiteral("Number of Files : ") + number(index.count));
    // EveryDrive shows the protect row on any drive, Floppy only on X:, and None never.
    const bool protectShown = rule.protect == ProtectScope::EveryDrive || (rule.protect == ProtectScope::Floppy && floppy);
    if (protectShown && Module1::DiskProtekt) {
        if (const ProtectRow* protectRow = protectRowOf(filler, pane, floppy))
            addRow(QString::fromUtf8(protectRow->german), QString::fromUtf8(protectRow->english));
    }
    // Row 1 is the free-memory row, the second row added.
    info.setListIndex(1);
}

bool editionHasPathForm()
{
    return Module1::same(Module1::OSystem, QStringLiteral("mac")) || Module1::isWindowsEdition();
}

std::optional<QList<platform::FolderItem>> resolveFolder(const QString& path)
{
    if (!editionHasPathForm())
        return std::nullopt;
    return platform::volumes().folderItems(path);
}

bool listDesktopFolder(PaneList& list, Module1::PaneState& pane, const DesktopListing& how)
{
    // The list is cleared before the folder is resolved, so a failed resolve leaves it empty, with
    // no back row.
    list.DeleteAllRows();
    const std::optional<QList<platform::FolderItem>> items = resolveFolder(pane.pfad);
    if (!items)
        return false;
    // hdCount is reset only after the folder resolves, so a failed resolve leaves the index as it
    // was.
    pane.hdCount = 0;
    QStringList rows;
    for (const platform::FolderItem& item : *items) {
        if (item.name.startsWith(QLatin1Char('.')))
            continue;
        if (pane.hdIndex.size() <= pane.hdCount)
            pane.hdIndex.resize(std::max<qsizetype>(pane.hdIndex.size() * 2, pane.hdCount + 1));
        pane.hdIndex[pane.hdCount] = item.name;
        ++pane.hdCount;
        // A folder skips the filter only when the profile lists folders always; otherwise it is
        // tested like a file name.
        if ((item.isFolder && how.foldersAlwaysListed) || namePassesFilter(pane.extention, item.name, how.fileTest))
            rows.append(item.name);
    }
    // When sorted, the rows are sorted first and the back row is inserted at 0 afterwards, so it
    // stays on top.
    if (how.sorted) {
        list.addItems(rows);
        list.Sort();
        list.InsertRow(0, kBackRow);
    } else {
        list.AddRow(kBackRow);
        list.addItems(rows);
    }
    return true;
}

}  // namespace panes
