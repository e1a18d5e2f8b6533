/*
 * Gathers what the editor's overwrite and the save-as window's save share. A text becomes device
 * text with CR LF line ends and is checked to fit one byte per character; the edited entry is
 * found again in the drive index. Each writer has a profile of pauses chosen by Floppy, and
 * writeText turns one into a CopyRequest with busy-window hooks for device::writeFile.
 * PaneSnapshot keeps both panes before a booking so that a failure can put them back, and
 * showDriveInPanes redraws the panes that show the written drive.
 */
#include "editor/EditorWrite.h"

#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "panes/BrowsingRows.h"
#include "panes/PaneListing.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

#include <QTextDocument>

#include <algorithm>

namespace editor {

namespace {

// Each row: after the DELETE drive line; then the COPY pauses: before
// "COPY", after it, after the name line, after the drive line, around a
// single write, before each chunk, the COPYEND poll.
constexpr WriterProfile kOverwrite = {
    {
        {600, {300, 300, 300, 500, 400, 200, 200}},     // Floppy False
        {4000, {300, 300, 300, 500, 400, 2000, 2000}},  // Floppy True
    },
    true,
    true,
};

// The save-as writer has no "DELETE" pause, does not fill the bar after a single write and leaves
// the busy window open after the chunks; its COPYEND poll without Floppy is 300 ms, against 200 ms
// for the overwrite.
constexpr WriterProfile kSaveAs = {
    {
        {0, {300, 300, 300, 500, 400, 200, 300}},
        {0, {300, 300, 300, 500, 400, 2000, 2000}},
    },
    false,
    false,
};

// Source pane first: both the snapshot and showDriveInPanes walk the panes in this order.
constexpr Module1::PaneId kPanes[] = {Module1::PaneId::Quelle, Module1::PaneId::Ziel};

}  // namespace

QString withDeviceLineEnds(QString text)
{
    // CR LF must become LF first: otherwise its CR and LF would each turn into a line end. For
    // example, "a\r\nb" becomes "a\nb" here and "a\r\nb" at the end, not "a\r\n\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    // Every line end is a single LF at this point, so each one becomes exactly one CR LF.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString deviceText(const QPlainTextEdit& area)
{
    // The raw text keeps the document's paragraph separators (U+2029) and non-breaking spaces, and
    // withDeviceLineEnds turns those separators into CR LF.
    return withDeviceLineEnds(area.document()->toRawText());
}

bool checkStorable(const QString& text)
{
    // An empty text passes; a single character above 0xFF refuses the whole text.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
        return true;
    Module1::languageBox(QStringLiteral("Der Text enthält Zeichen, die der PC-1600 nicht speichern kann ."),
                         QStringLiteral("The text holds characters the PC-1600 cannot store ."));
    return false;
}

qint64 editedEntry(const Module1::DriveIndex& index, const QString& keptEntry, const QString& name)
{
    const QVector<qint64> equal = device::wholeEntryMatches(index, keptEntry);
    // When several entries equal the kept entry, the last one wins.
    if (!equal.isEmpty())
        return equal.last();
    // The search is capped at the smallest of the count and the last index that entries and sizes
    // hold, so it never reads past either list.
    const qint64 count = std::min<qint64>({index.count, index.entries.size() - 1, index.sizes.size() - 1});
    // Walking down from the cap makes the last matching name win. Entry 0 is never searched,
    // because 0 means that no entry was found.
    for (qint64 i = count; i >= 1; --i) {
        if (Module1::same(device::spacelessName(device::nameField(index.entries.at(i))), name))
            return i;
    }
    return 0;
}

const WriterProfile& profileOf(Writer writer)
{
    return writer == Writer::Overwrite ? kOverwrite : kSaveAs;
}

const WritePauses& pausesOf(Writer writer)
{
    // Floppy True selects row 1 of the profile and False selects row 0.
    return profileOf(writer).pauses[Module1::Floppy ? 1 : 0];
}

void closeBusy()
{
    if (WindowBusy* busy = existing<WindowBusy>())
        busy->close();
}

device::CopyResult writeText(Module1::TestSerial1& port, Writer writer, const QString& name, DriveCode drive,
                             const QString& text, const device::CopyBooking& booking, std::function<void()> booked)
{
    const WriterProfile& profile = profileOf(writer);
    device::CopyRequest r;
    r.name = name;
    r.drive = drive;
    r.payload = text;
    r.pauses = pausesOf(writer).copy;
    r.booking = booking;
    r.hooks.booked = std::move(booked);
    // The name is captured by value, so the caption stays right even after the caller's string is
    // gone.
    r.hooks.chunksBegin = [name] {
        WindowBusy& busy = instance<WindowBusy>();
        busy.BusyText->setText(QStringLiteral("Transfer ") + name + QStringLiteral(" ...."));
        busy.Show();
    };
    r.hooks.beforeChunk = [] {
        DoShowBusy();
        device::reportStep();
    };
    // Only the overwrite profile sets this, so the save-as leaves the hook empty.
    if (profile.completionFillAfterSingle)
        r.hooks.afterSingleWrite = [] {
            instance<WindowBusy>().setBar(busy_bar::completionFill());
            device::reportStep();
        };
    if (profile.closeBusyAfterChunks)
        r.hooks.chunksDone = closeBusy;
    return device::writeFile(port, r);
}

void reportNotConfirmed(const QString& name)
{
    showAndLog(device::notConfirmedWording(device::NotConfirmedForm::TheFile, name));
}

void reportDeletedNotWritten(const QString& name)
{
    const QString germanDeleted = QStringLiteral("Die Datei ") + name + QStringLiteral(" wurde auf dem PC-1600 gelöscht .");
    const QString germanText = QStringLiteral("Der neue Text wurde nicht bestätigt und steht nur im Editor .");
    const QString englishDeleted = QStringLiteral("The File ") + name + QStringLiteral(" was deleted on the PC-1600 .");
    const QString englishText = QStringLiteral("The new text was not confirmed and stands only in the editor .");
    const QString n = Module1::lineEnd();
    Module1::languageBox(germanDeleted + n + germanText, englishDeleted + n + englishText);
    writeLogLine(germanDeleted + QLatin1Char(' ') + germanText, englishDeleted + QLatin1Char(' ') + englishText);
}

PaneSnapshot::PaneSnapshot(Window1& w)
{
    for (const Module1::PaneId id : kPanes) {
        Window1::Pane pane = w.pane(id);
        // kept_ has two slots, one for each pane, taken at the pane id's integer value.
        kept_[static_cast<int>(id)] = keptOf(pane);
    }
}

PaneSnapshot::Kept PaneSnapshot::keptOf(Window1::Pane& pane)
{
    Kept kept;
    for (qint64 i = 0; i < pane.info.ListCount(); ++i)
        kept.info << pane.info.List(i);
    kept.infoIndex = pane.info.ListIndex();
    // Only the first column of each row is kept and compared.
    for (qint64 i = 0; i < pane.list.ListCount(); ++i)
        kept.rows << pane.list.Cell(i, 0);
    return kept;
}

void PaneSnapshot::restore(Window1& w) const
{
    for (const Module1::PaneId id : kPanes) {
        Window1::Pane pane = w.pane(id);
        const Kept& kept = kept_[static_cast<int>(id)];
        const Kept now = keptOf(pane);
        // A list that was not touched keeps its rows and their selection.
        if (now.info != kept.info || now.infoIndex != kept.infoIndex) {
            pane.info.DeleteAllRows();
            for (const QString& row : kept.info)
                pane.info.AddRow(row);
            // The selection is put back together with the rows, because refilling the list lost
            // it.
            pane.info.setListIndex(kept.infoIndex);
        }
        if (now.rows != kept.rows) {
            // The pane list's rows are refilled without any selection.
            pane.list.DeleteAllRows();
            for (const QString& row : kept.rows)
                pane.list.AddRow(row);
        }
    }
}

void showDriveInPanes(Window1& w, DriveCode drive, bool listRows)
{
    Module1::DriveIndex& index = Module1::drive(drive);
    for (const Module1::PaneId id : kPanes) {
        Window1::Pane pane = w.pane(id);
        // A pane that shows another drive is left alone.
        if (panes::shownDrive(pane) != drive)
            continue;
        panes::fillInfoList(pane.info, drive, index, panes::InfoListFiller::Transfer, id);
        if (listRows)
            panes::listNameFields(pane.list, index);
    }
}

}  // namespace editor
