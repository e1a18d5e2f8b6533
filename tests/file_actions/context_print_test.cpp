// Print from the source pane's context menu: the file fetched from the
// simulated device on the virtual line, the page set-up and printer dialogs
// answered by the script, the job printed into a PDF file that pdftotext
// (poppler-utils, installed by scripts/install-deps.sh --tests) reads back
// with the place of every word.

#include "ContextFixture.h"

#include "file_actions/ContextActions.h"
#include "file_actions/PrintPages.h"
#include "main_window/Popup.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <functional>

namespace {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::ShownDialog;

// --- The PDF as pdftotext reads it ---

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top left corner
};

// One page as pdftotext reports it: its size in points and its words in output order.
struct PdfPage {
    double width = 0;
    double height = 0;
    QList<PdfWord> words;

    // The texts of the page's lines, top to bottom; a line is the words
    // that share a base line.
    QString text() const { return lines().join(QLatin1Char('|')); }
    // A word joins the current line while its bottom edge lies within 0.5 points of that line's
    // first word; otherwise it starts a new line. A text line with no word, such as an empty line,
    // leaves no entry, and the grouping takes the words in the order pdftotext lists them.
    QStringList lines() const
    {
        QStringList texts;
        // The isEmpty check keeps the first word from joining, whatever lastY holds.
        double lastY = -1;
        for (const PdfWord& word : words) {
            if (!texts.isEmpty() && std::abs(word.yMax - lastY) < 0.5) {
                texts.last() += QLatin1Char(' ') + word.text;
            } else {
                texts << word.text;
                lastY = word.yMax;
            }
        }
        return texts;
    }
};

// The pages of a PDF file; a failure of the test when it cannot be read.
QList<PdfPage> readPdf(const QString& path)
{
    // Searched on PATH; a missing tool fails the test rather than skipping it, and no pages come
    // back.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: install poppler-utils (scripts/install-deps.sh --tests)";
        return {};
    }
    QProcess run;
    // -bbox writes an HTML listing with a box for each word; "-" sends it to standard output.
    run.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A run longer than 30 seconds or ending with a nonzero code fails the test with the tool's
    // error output.
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << run.readAllStandardError().toStdString();
        return {};
    }
    // Each output line is matched on its own: a page tag opens a page, a word tag adds to the last
    // page.
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re"));
    QList<PdfPage> pages;
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (const auto m = pageTag.match(line); m.hasMatch()) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (const auto m = wordTag.match(line); m.hasMatch() && !pages.isEmpty()) {
            pages.last().words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                       m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
    }
    return pages;
}

// "L001" ... : one word per line, numbered from `first` to `last`.
QStringList numberedLines(int first, int last)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// The lines joined, each followed by the line end.
QByteArray textOf(const QStringList& lines, const char* lineEnd)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toLatin1() + lineEnd;
    return text;
}

// The rows of the print-size popup.
enum PrintSize { Size8_67, Size9_62, Size10_58, Size11_48, Size12_44 };

// The row text of MORVO.DAT in the source pane.
constexpr const char* kRow = "MORVO   .DAT";

// The main window connected to the simulated device, one file on a drive
// shown in the source pane, and a PDF file for the print job.
class PrintBench : public context_testing::ContextBench {
public:
    // The X drive is given a floppy in the simulation before the file is put on it; S1 and S2 need
    // nothing.
    explicit PrintBench(const QByteArray& content, DriveCode drive = DriveCode::S1) : drive_(drive)
    {
        if (drive == DriveCode::X)
            sim.model().setFloppyAttached(true);
        // The same tail for every print, with no protect flag.
        sim.model().drive(drive).addFile("MORVO.DAT", content, ",  12/13/26");
        connect();
        show(PaneId::Quelle, drive);
    }

    // The enumerator is the popup's row index, 0 to 4.
    void setPrintSize(PrintSize row) { w->PopupMenuDruck->setListIndex(row); }
    // Both dialogs accepted, the job going into the PDF file.
    void acceptBothDialogs()
    {
        // Answers are used in order: this one by the page set-up, the PDF answer by the printer
        // dialog that follows.
        env.dialogs.answerPrint(true);
        env.dialogs.answerPrintToPdf(pdf);
    }
    // Picks Print (or its German caption) in the context menu of the file's row.
    void print(const QString& caption = QStringLiteral("Print"))
    {
        // Selects the file's row by its text before the pick.
        select(PaneId::Quelle, {QString::fromLatin1(kRow)});
        result = pick(caption);
        // Every queued answer must have been taken; one left over means a dialog that never came.
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
    }
    QList<PdfPage> pages() const
    {
        // Checked before reading, so a missing file is reported plainly and not only as a
        // pdftotext failure.
        EXPECT_TRUE(QFile::exists(pdf)) << "no PDF file was written";
        return readPdf(pdf);
    }
    // The kinds of the dialogs shown, in order.
    QList<ShownDialog::Kind> dialogKinds() const
    {
        QList<ShownDialog::Kind> kinds;
        for (const ShownDialog& d : env.dialogs.shown())
            kinds << d.kind;
        return kinds;
    }
    // The log lines the print wrote, without their time stamps.
    QStringList logged() const
    {
        QStringList lines;
        for (const QString& line : linesStartingWith(QStringLiteral("log ")))
            lines << line.mid(4);
        return lines;
    }

    QTemporaryDir out;
    // pdf is set from out, which is declared first and so constructed first; the two must keep
    // this order.
    QString pdf = out.filePath(QStringLiteral("job.pdf"));
    // Starts true, so a false seen by a test comes from the pick itself.
    bool result = true;

private:
    DriveCode drive_;
};

// --- The pagination ---

TEST(PrintPagination, PagesOfCrCountsWithTheCompletingCrRepeated)
{
    // crsPerPage CRs end a page, and the CR that completed it opens the next page again. Traced:
    // "a\rb\rc" at 2 ends page 1 after the second CR as "a\rb\r", and page 2 is that CR again plus
    // "c". When the last CR completes a page, a page of that CR alone follows.
    const struct {
        const char* text;
        qint64 crsPerPage;
        QStringList pages;
    } cases[] = {
        {"", 58, {""}},
        {"x", 58, {"x"}},
        {"a\rb\r", 3, {"a\rb\r"}},                      // fewer CRs than a page
        {"a\nb\nc\nd\n", 2, {"a\nb\nc\nd\n"}},          // LF counts for nothing
        {"a\rb\rc", 2, {"a\rb\r", "\rc"}},              // the CR repeated opens page 2
        {"a\r\nb\r\nc\r\n", 2, {"a\r\nb\r", "\r\nc\r", "\r\n"}},
        {"a\rb\r", 2, {"a\rb\r", "\r"}},                // the last CR completes a page: one more
        {"a\rb\rc\rd\re", 2, {"a\rb\r", "\rc\r", "\rd\r", "\re"}},
        {"a\rb\rc\rd\re\rf", 3, {"a\rb\rc\r", "\rd\re\r", "\rf"}},
        // Below two CRs a page no split ends: the whole text on one page.
        {"a\rb\rc", 1, {"a\rb\rc"}},
        {"a\rb\rc", 0, {"a\rb\rc"}},
        {"a\rb\rc", -5, {"a\rb\rc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.text).toStdString() + " / " + std::to_string(c.crsPerPage));
        EXPECT_EQ(file_actions::printPages(QString::fromLatin1(c.text), c.crsPerPage), c.pages);
    }
}

TEST(PrintPagination, EveryLaterPageHoldsOneLineOfTheTextFewer)
{
    // 200 lines at 58 CRs: page 1 holds L001 to L058; each later page spends one of its 58 CRs on
    // the repeated one and holds 57 lines, L059 to L115, L116 to L172, and L173 to L200 on page 4.
    const QStringList lines = numberedLines(1, 200);
    const QStringList pages = file_actions::printPages(QString::fromLatin1(textOf(lines, "\r\n")), 58);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0].count(QLatin1Char('\r')), 58);
    EXPECT_TRUE(pages[0].startsWith(QLatin1String("L001\r\n")));
    EXPECT_TRUE(pages[0].endsWith(QLatin1String("L058\r")));
    // The repeated CR is followed by the LF that belonged to it, so page 2 begins with an empty CR
    // LF line.
    EXPECT_TRUE(pages[1].startsWith(QLatin1String("\r\nL059\r\n")));
    EXPECT_TRUE(pages[1].endsWith(QLatin1String("L115\r")));  // the repeated CR and 57 lines
    EXPECT_TRUE(pages[2].startsWith(QLatin1String("\r\nL116\r\n")));
    EXPECT_TRUE(pages[3].startsWith(QLatin1String("\r\nL173\r\n")));
    EXPECT_TRUE(pages[3].endsWith(QLatin1String("L200\r\n")));
}

TEST(PrintPagination, CrLfCrAndLfEachEndALine)
{
    // A CR directly followed by LF is one line end; a lone CR or a lone LF is one each, so LF then
    // CR makes two. Spaces and tabs stay in the line.
    const struct {
        const char* page;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"abc", {"abc"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\r\nL059\r\n", {"", "L059", ""}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\tb  c", {"a\tb  c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(file_actions::pageLines(QString::fromLatin1(c.page)), c.lines);
    }
}

// --- Printing ---

TEST(Print, HundredLinesAtTheDefaultSizeMakeTwoPagesAfterOneRoundOfDialogs)
{
    PrintBench b(textOf(numberedLines(1, 100), "\r\n"));
    // Margins of 15 points on the left and 10 on top: the printable area's
    // corner, where the page's text is placed from.
    b.env.dialogs.answerPrint(true, [](QPrinter& printer) {
        printer.setPageMargins(QMarginsF(15, 10, 15, 5), QPageLayout::Point);
    });
    b.env.dialogs.answerPrintToPdf(b.pdf);
    b.print();

    // Print answers false even when the job succeeds.
    EXPECT_FALSE(b.result);
    // The fetch in order: the busy window opens, each of the three command lines follows a 300 ms
    // pause, then the drive's waits, then the busy window closes and the success is logged.
    EXPECT_EQ(b.transcript, (QStringList{"open", "pause 200", "step 1 Transfer  MORVO   .DAT ....", "pause 300", "write OUTCOPY",
                                         "pause 300", "write MORVO.DAT", "pause 300", "write S1:", "pause 1500",
                                         "pause 500", "pause 100", "busy closed",
                                         "log Printing MORVO.DAT are successful ."}));
    EXPECT_EQ(b.deviceLines(), (QStringList{"OUTCOPY", "MORVO.DAT", "S1:"}));

    // The page set-up and the printer dialog once each, on one printer,
    // before anything was drawn.
    const QList<ShownDialog>& shown = b.env.dialogs.shown();
    ASSERT_EQ(b.dialogKinds(), (QList<ShownDialog::Kind>{ShownDialog::PageSetup, ShownDialog::Print}));
    // Both dialogs work on one QPrinter, and neither is shown while a painter is drawing on it.
    EXPECT_EQ(shown[0].printer, shown[1].printer);
    EXPECT_FALSE(shown[0].printerPainting);
    EXPECT_FALSE(shown[1].printerPainting);
    EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});

    const QList<PdfPage> pages = b.pages();
    // 58 lines on page 1 and 42 on page 2; page 2's first line is the empty CR LF, which holds no
    // word and so does not appear in text().
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].text(), numberedLines(1, 58).join(QLatin1Char('|')));
    EXPECT_EQ(pages[1].text(), numberedLines(59, 100).join(QLatin1Char('|')));

    // Page 1's first line stands at 30, 40 points (its base line) from the
    // printable area's corner, the lines one line spacing apart; page 2
    // opens with an empty line.
    const PdfWord& first = pages[0].words[0];
    // 15 points of margin plus 30: the text starts 30 points in from the printable area's left
    // edge.
    EXPECT_NEAR(first.xMin, 15 + 30, 1.0);
    // The base line lies 40 points below the printable area's top, at 50 on the page, so the
    // word's box must straddle it.
    EXPECT_LT(first.yMin, 10 + 40);
    EXPECT_GT(first.yMax, 10 + 40);
    EXPECT_LT(first.yMax, 10 + 40 + 4);  // the descent below the base line
    // The spacing is taken from the bottom edges of the first two lines.
    const double spacing = pages[0].words[1].yMax - first.yMax;
    EXPECT_GT(spacing, 10);  // 10 point text
    EXPECT_LT(spacing, 16);
    // L058 lies 57 spacings below L001, so the spacing stays even down the page.
    EXPECT_NEAR(pages[0].words[57].yMax - first.yMax, 57 * spacing, 0.5);
    // L059 sits one spacing lower than L001 did, because the empty line took the first slot of
    // page 2.
    EXPECT_NEAR(pages[1].words[0].yMax, first.yMax + spacing, 0.5);
    EXPECT_NEAR(pages[1].words[0].xMin, 15 + 30, 1.0);
}

TEST(Print, EachPrintSizeSetsTheLinesOfPageOneAndTheTextSize)
{
    // Each popup row sets both the lines of page 1 and the text size; 70 lines overflow every one
    // of them, so each case gives two pages.
    const struct {
        PrintSize row;
        int lines;
        double points;
    } cases[] = {
        {Size8_67, 67, 8}, {Size9_62, 62, 9}, {Size10_58, 58, 10}, {Size11_48, 48, 11}, {Size12_44, 44, 12},
    };
    const QByteArray text = textOf(numberedLines(1, 70), "\r\n");
    // The first case's values per point become the reference for the others; 0 means not yet set.
    double firstHeightPerPoint = 0;
    double firstSpacingPerPoint = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        PrintBench b(text);
        b.setPrintSize(c.row);
        b.acceptBothDialogs();
        b.print();
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].text(), numberedLines(1, c.lines).join(QLatin1Char('|')));
        EXPECT_EQ(pages[1].text(), numberedLines(c.lines + 1, 70).join(QLatin1Char('|')));
        // A word's box and the line spacing grow with the point size.
        const PdfWord& word = pages[0].words[0];
        // Box height divided by the point size must stay within 5% of the first case's.
        const double heightPerPoint = (word.yMax - word.yMin) / c.points;
        if (firstHeightPerPoint == 0)
            firstHeightPerPoint = heightPerPoint;
        EXPECT_NEAR(heightPerPoint, firstHeightPerPoint, 0.05 * firstHeightPerPoint);
        const double spacing = pages[0].words[1].yMax - word.yMax;
        const double spacingPerPoint = spacing / c.points;
        if (firstSpacingPerPoint == 0)
            firstSpacingPerPoint = spacingPerPoint;
        // Spacing per point within 3% of the first case's and between 1.0 and 1.6 times the point
        // size.
        EXPECT_NEAR(spacingPerPoint, firstSpacingPerPoint, 0.03 * firstSpacingPerPoint);
        EXPECT_GT(spacingPerPoint, 1.0);
        EXPECT_LT(spacingPerPoint, 1.6);
        // Page 2 again begins with the empty line, so its first word is one spacing lower.
        EXPECT_NEAR(pages[1].words[0].yMax, word.yMax + spacing, 0.5);
        EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
    }
}

TEST(Print, ShortTextsGoOnOnePage)
{
    // Texts whose CR count stays below one page give one page each. The last case has 46 lines
    // ended by LF alone at 44 lines a page; LF counts for nothing in the split, so all 46 stay on
    // page 1. "d  e" reads as "d e" because lines() rebuilds a line from pdftotext's words.
    const struct {
        const char* name;
        QByteArray text;
        PrintSize size;
        QStringList lines;
    } cases[] = {
        {"fewer CRs than a page, no final line end", "first\r\nsecond\r\nlast", Size10_58,
         {"first", "second", "last"}},
        {"one character", "x", Size10_58, {"x"}},
        {"CR LF, CR and LF each start a line", "a\rb\nc\r\nd  e\n", Size10_58, {"a", "b", "c", "d e"}},
        {"LF line ends only, more lines than a page's CRs", textOf(numberedLines(1, 46), "\n"), Size12_44,
         numberedLines(1, 46)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintBench b(c.text);
        b.setPrintSize(c.size);
        b.acceptBothDialogs();
        b.print();
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].text(), c.lines.join(QLatin1Char('|')));
        EXPECT_EQ(b.dialogKinds(), (QList<ShownDialog::Kind>{ShownDialog::PageSetup, ShownDialog::Print}));
        EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
    }
}

TEST(Print, AnEmptyFileAndAFinalLineEndThatCompletesAPageGiveAnEmptyPage)
{
    {
        SCOPED_TRACE("empty file");
        // An empty file still prints one page, with no words, and logs success.
        PrintBench b("");
        b.acceptBothDialogs();
        b.print();
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].words.isEmpty());
        EXPECT_EQ(b.dialogKinds(), (QList<ShownDialog::Kind>{ShownDialog::PageSetup, ShownDialog::Print}));
        EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
        EXPECT_FALSE(b.result);
    }
    {
        SCOPED_TRACE("58 lines at 10/58");
        // 58 CR LF lines at 10/58: the last CR completes page 1, so a second page of the repeated
        // CR and LF alone follows and prints blank.
        PrintBench b(textOf(numberedLines(1, 58), "\r\n"));
        b.acceptBothDialogs();
        b.print();
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].text(), numberedLines(1, 58).join(QLatin1Char('|')));
        EXPECT_TRUE(pages[1].words.isEmpty());
        EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
    }
}

TEST(Print, TheLogLineInTheUsersLanguageAndNoneInAnother)
{
    // "ENG" and the caption "print" still print, and the log follows the language, not the
    // caption; a language other than English or German logs nothing.
    const struct {
        const char* language;
        const char* caption;
        QStringList log;
    } cases[] = {
        {"eng", "Print", {"Printing MORVO.DAT are successful ."}},
        {"ger", "Drucken", {"Druck von MORVO.DAT beendet ."}},
        {"ENG", "print", {"Printing MORVO.DAT are successful ."}},
        {"ger", "Print", {"Druck von MORVO.DAT beendet ."}},
        {"xx", "Drucken", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.caption);
        PrintBench b(textOf(numberedLines(1, 60), "\r\n"));
        Module1::Language = QString::fromLatin1(c.language);
        b.acceptBothDialogs();
        b.print(QString::fromLatin1(c.caption));
        EXPECT_FALSE(b.result);
        EXPECT_EQ(b.logged(), c.log);
        // The texts of the recorded boxes, joined, must be empty: no message was shown.
        EXPECT_TRUE(b.boxes().join(QString()).isEmpty());
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].text(), numberedLines(1, 58).join(QLatin1Char('|')));
    }
}

TEST(Print, TheDrivesFetchWithTheirOwnPauses)
{
    // X pauses 3000 ms after its drive line and then 2000; S1 and S2 pause 1500 and 500.
    const struct {
        DriveCode drive;
        const char* driveLine;
        qint64 afterDriveLine;
        qint64 poll;
    } cases[] = {
        {DriveCode::X, "X:", 3000, 2000},
        {DriveCode::S1, "S1:", 1500, 500},
        {DriveCode::S2, "S2:", 1500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driveLine);
        PrintBench b("one\r\ntwo\r\n", c.drive);
        b.acceptBothDialogs();
        b.print();
        EXPECT_EQ(b.deviceLines(), (QStringList{"OUTCOPY", "MORVO.DAT", c.driveLine}));
        // The busy window's own 200 first.
        EXPECT_EQ(b.pauses(), (QList<qint64>{200, 300, 300, 300, c.afterDriveLine, c.poll, 100}));
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].lines(), (QStringList{"one", "two"}));
        EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
    }
}

// --- The dialogs ---

TEST(PrintDialogs, CancelInThePrinterDialogPrintsNothingAndSaysNothing)
{
    // 3 lines fit one page, 130 need three; either way nothing prints after a cancelled printer
    // dialog.
    for (int lines : {3, 130}) {
        SCOPED_TRACE(lines);
        PrintBench b(textOf(numberedLines(1, lines), "\r\n"));
        // The page set-up is accepted, the printer dialog cancelled.
        b.env.dialogs.answerPrint(true);
        b.env.dialogs.answerPrint(false);
        b.print();
        EXPECT_FALSE(b.result);
        EXPECT_EQ(b.dialogKinds(), (QList<ShownDialog::Kind>{ShownDialog::PageSetup, ShownDialog::Print}));
        EXPECT_TRUE(b.logged().isEmpty());
        // No PDF nor any other file was written to the output folder.
        EXPECT_TRUE(QDir(b.out.path()).isEmpty());
        // The fetch has taken place.
        EXPECT_EQ(b.deviceLines(), (QStringList{"OUTCOPY", "MORVO.DAT", "S1:"}));
    }
}

TEST(PrintDialogs, CancelInThePageSetUpStillLeadsToThePrinterDialogAndPrints)
{
    PrintBench b("one\r\ntwo\r\n");
    // Cancel in the page set-up; the printer dialog still follows and prints to the PDF.
    b.env.dialogs.answerPrint(false);
    b.env.dialogs.answerPrintToPdf(b.pdf);
    b.print();
    const QList<PdfPage> pages = b.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].lines(), (QStringList{"one", "two"}));
    EXPECT_EQ(b.logged(), QStringList{"Printing MORVO.DAT are successful ."});
}

TEST(PrintDialogs, ThePageSetUpChoiceReachesThePrintedPages)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation);
        PrintBench b("one\r\ntwo\r\n");
        // The page set-up's answer sets A5 and the orientation; the PDF's page size shows the
        // choice came through.
        b.env.dialogs.answerPrint(true, [orientation](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(orientation);
        });
        b.env.dialogs.answerPrintToPdf(b.pdf);
        b.print();
        const QList<PdfPage> pages = b.pages();
        ASSERT_EQ(pages.size(), 1);
        // A5 is 419.53 x 595.28 points.
        const double shortSide = 419.5, longSide = 595.3;
        EXPECT_NEAR(pages[0].width, orientation == QPageLayout::Portrait ? shortSide : longSide, 1.0);
        EXPECT_NEAR(pages[0].height, orientation == QPageLayout::Portrait ? longSide : shortSide, 1.0);
        EXPECT_EQ(pages[0].lines(), (QStringList{"one", "two"}));
    }
}

// --- Failures ---

TEST(PrintFailure, AJobThatCannotBeWrittenGivesTheFailureBoxAndNoLogLine)
{
    const struct {
        const char* language;
        QStringList boxes;
    } cases[] = {
        {"eng", {"Printing MORVO.DAT failed ."}},
        {"ger", {"Druck von MORVO.DAT fehlgeschlagen ."}},
        {"xx", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PrintBench b(textOf(numberedLines(1, 100), "\r\n"));
        Module1::Language = QString::fromLatin1(c.language);
        // A path inside a folder that does not exist, so the job cannot be written.
        const QString unwritable = b.out.filePath(QStringLiteral("no such folder/job.pdf"));
        b.env.dialogs.answerPrint(true);
        b.env.dialogs.answerPrintToPdf(unwritable);
        b.print();
        EXPECT_FALSE(b.result);
        EXPECT_TRUE(b.logged().isEmpty());
        // The first two boxes belong to the two print dialogs; the failure box follows them, and
        // there is none for "xx".
        EXPECT_EQ(b.boxes().mid(2), c.boxes);  // after the two print dialogs
        EXPECT_FALSE(QFile::exists(unwritable));
    }
}

TEST(PrintFailure, AFetchThatDidNotComeWholePrintsNothing)
{
    // Each case disturbs the device's reply to OUTCOPY: no reply at all, or a 6000 ms gap after
    // 400 of the 1000 bytes.
    const struct {
        const char* name;
        const char* language;
        std::function<void(sim::ReplyShape&)> misbehave;
        QString report;
    } cases[] = {
        {"silent", "eng", [](sim::ReplyShape& r) { r.silent = true; }, "No data received for MORVO.DAT ."},
        {"a 6 s stall", "ger",
         [](sim::ReplyShape& r) {
             r.gapAfterBytes = 400;
             r.gapMs = 6000;
         },
         "MORVO.DAT unvollständig : 400 von 1000 Bytes ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintBench b(QByteArray(1000, 'x'));
        Module1::Language = QString::fromLatin1(c.language);
        // The reply to OUTCOPY is shaped before the print starts.
        c.misbehave(b.sim.knobs().replyTo["OUTCOPY"]);
        // The caption matches the language just set.
        b.print(Module1::isGerman() ? QStringLiteral("Drucken") : QStringLiteral("Print"));
        EXPECT_FALSE(b.result);
        // The report, and neither dialog of the print.
        EXPECT_EQ(b.dialogKinds(), QList<ShownDialog::Kind>{ShownDialog::Message});
        EXPECT_EQ(b.boxes(), QStringList{c.report});
        // The same report text also goes to the log.
        EXPECT_EQ(b.logged(), QStringList{c.report});
        EXPECT_TRUE(QDir(b.out.path()).isEmpty());
    }
}

TEST(PrintFailure, AFetchThatCannotBeginShowsNoPrintDialog)
{
    PrintBench b("one\r\n");
    // The port is closed so the print must open it again, and opening ttyS0 is set to fail.
    b.w->TestSerial1.Close();
    b.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);
    b.print();
    EXPECT_FALSE(b.result);
    // The failure is reported in one message; no device line was sent and no print dialog shown.
    EXPECT_EQ(b.dialogKinds(), QList<ShownDialog::Kind>{ShownDialog::Message});
    EXPECT_TRUE(b.logged().isEmpty());
    EXPECT_TRUE(b.deviceLines().isEmpty());
    EXPECT_TRUE(QDir(b.out.path()).isEmpty());
}

}  // namespace
