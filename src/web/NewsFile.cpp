#include "web/NewsFile.h"

#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"
#include "state/ReadNumber.h"
#include "web/ServerFiles.h"
#include "web/ServerTransfers.h"
#include "web/WebServices.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <limits>

namespace web {

namespace {

// The running edition's version number is the first four characters of
// QELMVersion, its edition code the last two.
constexpr qsizetype kVersionNumberLength = 4;
constexpr qsizetype kEditionCodeLength = 2;

const QStringList& editions()
{
    static const QStringList list{QStringLiteral("1059u_mg"), QStringLiteral("1059u_wg"),
                                  QStringLiteral("1059u_me"), QStringLiteral("1059u_we")};
    return list;
}

QString newsRecordPath()
{
    return platform::appFolder().path() + QStringLiteral("/News/News.txt");
}

// The news record holds the news parts already shown, one after another.
// It is read and written as bytes, one character per byte.
std::optional<QString> readNewsRecord()
{
    QFile record(newsRecordPath());
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(record.readAll());
}

// Adds the news part to the record, nothing between or after. The record
// is replaced whole, so a failed write leaves the old record as it was.
void appendToNewsRecord(const QString& record, const QString& news)
{
    QSaveFile file(newsRecordPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write((record + news).toLatin1());
    file.commit();
}

void showNewerVersionNotice(const QString& site)
{
    Module1::languageBox(QStringLiteral("Eine neuere Version von TalvorenPC ist vorhanden .") + Module1::lineEnd() +
                             QStringLiteral("Download unter ") + site,
                         QStringLiteral("A newer Version of TalvorenPC is avaibily .") + Module1::lineEnd() +
                             QStringLiteral("Download at ") + site);
}

// Shows a news part once per news record.
void showNewsOnce(const QString& news)
{
    if (QFile::exists(newsRecordPath())) {
        const auto record = readNewsRecord();
        // A record that cannot be read cannot tell what was shown: nothing
        // is shown rather than the same news at every start.
        if (!record || record->contains(news, Qt::CaseInsensitive))
            return;
        platform::dialogs().message(news);
        appendToNewsRecord(*record, news);
    } else {
        appendToNewsRecord(QString(), news);
        platform::dialogs().message(news);
    }
}

}  // namespace

std::optional<NewsFile> splitNewsFile(const QString& text)
{
    const qsizetype p = text.indexOf(QStringLiteral("News"), 0, Qt::CaseInsensitive);
    const qsizetype v = text.indexOf(QStringLiteral("Version"), 0, Qt::CaseInsensitive);
    if (p < 0 || v < 0 || v < p)
        return std::nullopt;
    return NewsFile{text.left(p), text.mid(p, v - p), text.mid(v)};
}

std::optional<QString> withStartCounted(const NewsFile& file, const QString& editionCode)
{
    const QString& header = file.header;
    const qsizetype entry = header.indexOf(editionCode, 0, Qt::CaseInsensitive);
    if (editionCode.size() != kEditionCodeLength || entry < 0)
        return std::nullopt;
    // The code, one separator character, the count, then "%".
    const qsizetype countStart = entry + kEditionCodeLength + 1;
    if (countStart > header.size())
        return std::nullopt;
    const qsizetype percent = header.indexOf(QLatin1Char('%'), countStart);
    if (percent < 0)
        return std::nullopt;
    qint64 count = readLeadingNumber(QStringView(header).mid(countStart, percent - countStart));
    if (count < std::numeric_limits<qint64>::max())
        ++count;
    return header.left(countStart) + QString::number(count) + header.mid(percent) + file.news + file.version;
}

QString serverVersion(const NewsFile& file)
{
    const qsizetype colon = file.version.indexOf(QLatin1Char(':'));
    return colon < 0 ? file.version.left(kVersionNumberLength) : file.version.mid(colon + 1, kVersionNumberLength);
}

std::optional<QString> runningEditionCode()
{
    if (!editions().contains(Module1::QELMVersion, Qt::CaseInsensitive))
        return std::nullopt;
    return Module1::QELMVersion.right(kEditionCodeLength);
}

void DoDownloadNews() noexcept
{
    try {
        if (downloadInto(kNewsServerPath, Module1::NewsData) != 0)
            return;
        // Without both markers in order the text is not a news file: it is
        // neither counted nor uploaded (a damaged server file is never
        // replaced), and nothing of it is shown.
        const auto file = splitNewsFile(Module1::NewsData);
        if (!file)
            return;
        const auto code = runningEditionCode();
        const auto counted = code ? withStartCounted(*file, *code) : std::nullopt;
        if (counted) {
            Module1::NewsData = *counted;
            DoUploadNews();
        }
        if (!Module1::same(serverVersion(*file), Module1::QELMVersion.left(kVersionNumberLength)))
            showNewerVersionNotice(serverFiles().downloadSite());
        showNewsOnce(file->news);
    } catch (...) {
    }
}

}  // namespace web
