// Fuzz target: the web settings file's text. Any text must be read without
// reading outside it, and settings that come out must be usable as the
// transfers use them: a host name or bracketed address alone, a port in
// range, an account and password, a SHA-256 fingerprint, a download address,
// none with a control character.

#include "FuzzCheck.h"
#include "web/WebSettings.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto settings = web::parseWebSettings(text);
    if (!settings)
        return 0;

    static const QRegularExpression host(QStringLiteral("^(?:[A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])$"));
    check(host.match(settings->host).hasMatch());
    check(settings->port >= 1 && settings->port <= 65535);
    check(!settings->user.isEmpty() && !settings->password.isEmpty() && !settings->downloadSite.isEmpty());
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    for (const QString* field : {&settings->user, &settings->password, &settings->downloadSite})
        check(!field->contains(control) && *field == field->trimmed());

    const auto digest = QByteArray::fromBase64Encoding(settings->hostKeySha256.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    check(settings->hostKeySha256.size() == 43 && digest && digest.decoded.size() == 32);
    return 0;
}
