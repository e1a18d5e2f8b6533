/*
 * Reads and checks the web settings file: the file's own mode and size are tested first, then its
 * text is parsed line by line into a WebSettings. Each line is split at its first "=", keys are
 * matched without regard to case, and a malformed line, an unknown key, a bad port or fingerprint,
 * or a control character in a value rejects the whole file. Host, user, password and host key must
 * all be present, and the download site falls back to the host.
 */
#include "web/WebSettings.h"

#include "platform/Services.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace web {

namespace {

// A settings file is a few short lines; anything much larger is not one.
constexpr qint64 kMaxSettingsFileSize = 64 * 1024;

// A tab inside a value counts as well (0x09), but one at either end has already been removed by
// trimmed().
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool validHost(const QString& host)
{
    // A name must start and end with a letter or digit, so "-host" and "host." fail. The bracket
    // form only checks its characters, so "[::1]" passes.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\]$"));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

// The fingerprint as ssh-keygen prints it: the base64 form of a 32-byte
// SHA-256 digest, "SHA256:" in front and padding at the end allowed.
std::optional<QString> normalisedFingerprint(QString text)
{
    if (text.startsWith(QStringLiteral("SHA256:"), Qt::CaseInsensitive))
        text = text.mid(7);
    while (text.endsWith(QLatin1Char('=')))
        text.chop(1);
    // With padding stripped, a 32-byte digest is exactly 43 base64 characters (256 bits / 6 rounds
    // up to 43), and decoding confirms the byte count.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]{43}$"));
    if (!base64.match(text).hasMatch())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    return text;
}

bool othersCanReachFile(const QString& path)
{
    struct stat info {};
    // A path that cannot be stat'ed, such as a missing file, counts as reachable, so it gives no
    // settings.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return true;
    if (!S_ISREG(info.st_mode))
        return true;
    // Execute bits are ignored: 0600 and 0700 pass, but 0640 fails.
    return (info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0;
}

}  // namespace

QString webSettingsFileName()
{
    return QStringLiteral("QelmWeb.txt");
}

std::optional<WebSettings> parseWebSettings(const QByteArray& text)
{
    WebSettings settings;
    for (QByteArray rawLine : text.split('\n')) {
        if (rawLine.endsWith('\r'))
            rawLine.chop(1);
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first "=" splits, so a password such as "a=b" stays whole.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return std::nullopt;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (hasControlCharacter(value))
            return std::nullopt;
        // A repeated key overwrites the earlier value.
        if (key == QLatin1String("host")) {
            settings.host = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            const int port = value.toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                return std::nullopt;
            settings.port = port;
        } else if (key == QLatin1String("user")) {
            settings.user = value;
        } else if (key == QLatin1String("password")) {
            settings.password = value;
        } else if (key == QLatin1String("hostkey")) {
            const auto fingerprint = normalisedFingerprint(value);
            if (!fingerprint)
                return std::nullopt;
            settings.hostKeySha256 = *fingerprint;
        } else if (key == QLatin1String("download")) {
            settings.downloadSite = value;
        } else {
            return std::nullopt;
        }
    }
    // An empty host fails validHost, since both patterns need at least one character.
    if (!validHost(settings.host) || settings.user.isEmpty() || settings.password.isEmpty()
        || settings.hostKeySha256.isEmpty())
        return std::nullopt;
    if (settings.downloadSite.isEmpty())
        settings.downloadSite = settings.host;
    return settings;
}

std::optional<WebSettings> readWebSettingsFile(const QString& path)
{
    if (othersCanReachFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is read so that a file of exactly 64 KiB passes and a larger one is
    // told apart.
    const QByteArray text = file.read(kMaxSettingsFileSize + 1);
    if (text.size() > kMaxSettingsFileSize)
        return std::nullopt;
    return parseWebSettings(text);
}

std::optional<WebSettings> readWebSettings()
{
    return readWebSettingsFile(platform::appFolder().path() + QLatin1Char('/') + webSettingsFileName());
}

}  // namespace web
