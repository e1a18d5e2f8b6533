#pragma once
// The server's news file QELM.txt: a counter header with one start counter
// per edition ("mg:41%"), a news part from the first "News" on, and a
// version part from the first "Version" on, whose server version is the
// four characters after its first ":". Marker words match in any letter
// case.

#include <QString>

#include <optional>

namespace web {

struct NewsFile {
    QString header;   // up to the first "News"
    QString news;     // from the first "News" up to the first "Version"
    QString version;  // from the first "Version" to the end
};

// Splits the text at its markers; nothing when "News" or "Version" is
// missing or "Version" comes first.
std::optional<NewsFile> splitNewsFile(const QString& text);

// The file's text with the start counter of the edition (a two-letter
// code) raised by one. Nothing when the header holds no entry for the
// edition or the entry has no "%" after its count: then there is no count
// to raise, and the text is left as it is.
std::optional<QString> withStartCounted(const NewsFile& file, const QString& editionCode);

// The version the server names.
QString serverVersion(const NewsFile& file);

// The edition code of the running edition (the last two characters of
// QELMVersion); nothing when QELMVersion is none of the editions.
std::optional<QString> runningEditionCode();

}  // namespace web
