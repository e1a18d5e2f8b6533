// Fuzz target: the server's news file as the start fetches it (one
// character per byte), split at its markers, its server version read and
// each edition's start counter raised. Nothing may be read outside the
// text; the parts must give back the text whole; raising a counter may
// change nothing but that counter, so that the upload never damages the
// news or the version of the server's file.

#include "FuzzCheck.h"
#include "state/ReadNumber.h"
#include "web/NewsFile.h"

#include <cstdint>
#include <limits>
#include <optional>

using fuzz::check;

namespace {

const QString kNews = QStringLiteral("News");
const QString kVersion = QStringLiteral("Version");

// The count of the edition's first entry: after the code and one separator,
// up to the next "%".
std::optional<qint64> countOf(const QString& header, const QString& code)
{
    const qsizetype start = header.indexOf(code, 0, Qt::CaseInsensitive) + code.size() + 1;
    const qsizetype percent = header.indexOf(QLatin1Char('%'), start);
    if (start <= code.size() || start > header.size() || percent < 0)
        return std::nullopt;
    return readLeadingNumber(QStringView(header).mid(start, percent - start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto file = web::splitNewsFile(text);
    if (!file) {
        const qsizetype news = text.indexOf(kNews, 0, Qt::CaseInsensitive);
        const qsizetype version = text.indexOf(kVersion, 0, Qt::CaseInsensitive);
        check(news < 0 || version < news);
        return 0;
    }
    check(file->header + file->news + file->version == text);
    check(!file->header.contains(kNews, Qt::CaseInsensitive));
    check(file->news.startsWith(kNews, Qt::CaseInsensitive));
    check(file->version.startsWith(kVersion, Qt::CaseInsensitive));

    const QString version = web::serverVersion(*file);
    check(version.size() <= 4 && file->version.contains(version));

    for (const char* code : {"mg", "wg", "me", "we"}) {
        const auto counted = web::withStartCounted(*file, QString::fromLatin1(code));
        if (!counted)
            continue;
        const auto again = web::splitNewsFile(*counted);
        check(again.has_value());
        check(again->news == file->news && again->version == file->version);
        const auto before = countOf(file->header, QString::fromLatin1(code));
        const auto after = countOf(again->header, QString::fromLatin1(code));
        check(before && after);
        check(*after == (*before == std::numeric_limits<qint64>::max() ? *before : *before + 1));
    }
    return 0;
}
