/*
 * Cuts a text into print pages at every crsPerPage-th carriage return, and a page into lines at CR
 * LF, CR or LF.
 */
#include "file_actions/PrintPages.h"

namespace file_actions {

QStringList printPages(const QString& text, qint64 crsPerPage)
{
    if (crsPerPage < 2)
        return {text};
    QStringList pages;
    QString page;
    qint64 crCount = 0;
    qint64 pageNumber = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r'))
            ++crCount;
        page += c;
        if (crCount == crsPerPage * pageNumber) {
            ++pageNumber;
            pages << page;
            page.clear();
            // With crsPerPage 2, "a\rb\rc\rd" gives "a\rb\r", "\rc\r" and "\rd": the CR read again
            // counts toward the next threshold, crsPerPage times pageNumber.
            --i;  // the completing CR is taken again as the next page's first character
        }
    }
    pages << page;
    return pages;
}

QStringList pageLines(const QString& page)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QChar c = page.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < page.size() && page.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    lines << line;
    return lines;
}

}  // namespace file_actions
