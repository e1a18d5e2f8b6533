#pragma once
// The print pagination: a file's text cut into pages by its carriage
// returns, and a page cut into the lines drawn one below the other.

#include <QString>
#include <QStringList>

namespace file_actions {

// The pages of a text, each holding `crsPerPage` CR characters and ending
// with the CR that completes it. A page after a completed one begins with
// that CR once more (it opens with an empty line) and counts it again. The
// rest after the last completed page is one more page, also when it holds
// nothing but that repeated CR. A text of fewer CRs is one page, the whole
// text; so is any text when `crsPerPage` is below 2, where the rule would
// cut no page or never stop.
QStringList printPages(const QString& text, qint64 crsPerPage);

// The lines of a page: CR LF, a lone CR and a lone LF each end a line. A
// text that ends with a line end gives an empty last line.
QStringList pageLines(const QString& page);

}  // namespace file_actions
