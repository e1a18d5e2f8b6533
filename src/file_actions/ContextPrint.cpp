// Printing a device file: the fetch, the dialogs and the pages.

#include "file_actions/ContextActions.h"
#include "file_actions/PrintPages.h"

#include "main_window/LogLine.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "protocol/FileFetch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QPrinter>

namespace file_actions {

namespace {

// The same for every pane and drive. %1: the spaceless name.
constexpr Wording kPrintFailed{"Druck von %1 fehlgeschlagen .", "Printing %1 failed ."};

// Where a page's first line stands: its left end and its base line, in
// points from the corner of the page's printable area.
constexpr double kLeftPt = 30;
constexpr double kBaseLinePt = 40;

// Draws a page's lines one below the other, unwrapped, the first at the
// page's place; the painter holds the print font.
void drawPage(QPainter& painter, const QPrinter& printer, const QString& page)
{
    const double perPoint = printer.resolution() / 72.0;
    const double lineSpacing = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    QPointF at(kLeftPt * perPoint, kBaseLinePt * perPoint);
    for (const QString& line : pageLines(page)) {
        if (!line.isEmpty())
            painter.drawText(at, line);
        at.ry() += lineSpacing;
    }
}

// The pages on the printer, the print font set once for all of them. True
// when the job began and ended without an error.
bool printPagesOn(QPrinter& printer, const QStringList& pages, qint64 pointSize)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(false);
    font.setItalic(false);
    font.setPointSize(static_cast<int>(pointSize));
    painter.setFont(font);
    bool drawn = true;
    for (qsizetype i = 0; i < pages.size() && drawn; ++i) {
        if (i > 0)
            drawn = printer.newPage();
        if (drawn)
            drawPage(painter, printer, pages.at(i));
    }
    const bool ended = painter.end();
    return drawn && ended && printer.printerState() != QPrinter::Error;
}

}  // namespace

bool printChosenFile(Window1& w, const ContextFile& file)
{
    const ContextProfile& profile = profileOf(file);
    const std::optional<FetchedText> fetched = fetchChosenFile(w, file, profile.printFetch);
    if (!fetched)
        return false;
    // Part of a file is not printed.
    if (!fetched->whole)
        return false;
    const QString name = device::spacelessName(file.rowText);
    const QStringList pages = printPages(fetched->text, w.ZeilenAnzahl);

    // One printer for both dialogs: what the page set-up chooses is printed.
    // The printer's full resolution places the lines exactly.
    QPrinter printer(QPrinter::HighResolution);
    platform::dialogs().pageSetup(printer);  // Cancel there still leads to the printer dialog
    if (!platform::dialogs().printDialog(printer))
        return false;

    if (printPagesOn(printer, pages, w.Zeichenhoehe))
        wordingLog(profile.printDone, name, profile.printLog);
    else
        wordingBox(kPrintFailed, name);
    return false;
}

}  // namespace file_actions
