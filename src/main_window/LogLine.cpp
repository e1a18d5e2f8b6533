#include "main_window/LogLine.h"

#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// The decimal text of a clock part, with "0" put in front of one digit.
QString twoDigits(int part)
{
    const QString text = QString::number(part);
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

// The number of the (screen) line on which a character position of the
// text area lies, counted from 0 as the scroll position counts.
int lineNumAtCharPos(const QPlainTextEdit& area, int position)
{
    const QTextBlock block = area.document()->findBlock(position);
    if (!block.isValid())
        return 0;
    int line = block.firstLineNumber();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine inBlock = layout->lineForTextPosition(position - block.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

void appendToLog(const QString& message)
{
    QPlainTextEdit& area = *instance<Window_Log>().TextField_Log;
    // Appending at the end leaves the text as "old text + line": the same
    // text as assigning it back whole, without rebuilding the document.
    QTextCursor end(area.document());
    end.movePosition(QTextCursor::End);
    end.insertText(Module1::AktZeit + message + Module1::lineEnd());
}

void finishLogLine(const LogSteps& steps)
{
    if (steps.scroll)
        DoLogLastLine();
    if (steps.redraw)
        redrawNow(instance<Window_Log>());
}

}  // namespace

QString timeStampOf(const QTime& time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second()) + QLatin1Char(' ');
}

QString dateStampOf(const QDate& date)
{
    return twoDigits(date.month()) + QLatin1Char('/') + twoDigits(date.day());
}

void DoAktTime(Stamp what)
{
    const QDateTime now = platform::clock().now();
    Module1::AktZeit = timeStampOf(now.time());
    if (what == Stamp::TimeAndDate)
        Module1::AktDatum = dateStampOf(now.date());
}

int scrollPositionFor(int lastLine)
{
    return lastLine > 2 ? lastLine - 1 : lastLine;
}

void DoLogLastLine()
{
    QPlainTextEdit& area = *instance<Window_Log>().TextField_Log;
    const int length = area.document()->characterCount() - 1;
    area.verticalScrollBar()->setValue(scrollPositionFor(lineNumAtCharPos(area, length)));
}

void writeLogLine(const QString& message, LogSteps steps)
{
    if (steps.stamp)
        DoAktTime();
    appendToLog(message);
    finishLogLine(steps);
}

void writeLogLine(const QString& german, const QString& english, LogSteps steps)
{
    if (steps.stamp)
        DoAktTime();
    if (const auto message = Module1::chosenText(german, english))
        appendToLog(*message);
    finishLogLine(steps);
}

void showAndLog(const device::Wording& text)
{
    Module1::languageBox(text.german, text.english);
    writeLogLine(text.german, text.english);
}

QString logText()
{
    const Window_Log* log = existing<Window_Log>();
    if (!log)
        return QString();
    // The text area keeps each line end as one break; the log's lines end
    // with the edition's line end.
    QString text = log->TextField_Log->toPlainText();
    if (Module1::lineEnd() != QStringLiteral("\n"))
        text.replace(QLatin1Char('\n'), Module1::lineEnd());
    return text;
}
