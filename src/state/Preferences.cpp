#include "state/Preferences.h"

#include "platform/Services.h"
#include "state/Module1.h"
#include "state/ReadNumber.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace Preferences {

namespace {

// What a line holds, and so how its value is written and read.
enum class Kind {
    Path,      // a folder path, character for character
    Number,    // a decimal integer; read as the leading number, fraction dropped
    Flag,      // "True" or "False"; true when "True" stands anywhere in the value
    Consent,   // like Flag, but only the first five characters count
    Language,  // the language text; its first three characters count
    Text,      // a text kept as it is, written empty when it holds a line break
};

struct Line {
    const char* key;  // as written; the consent line's key is consentKey()
    Kind kind;
    QString Values::*text = nullptr;
    qint64 Values::*number = nullptr;
    bool Values::*flag = nullptr;
};

// The lines in the order of the file: the twelve of every edition, then the
// chosen port's location.
const Line lines[] = {
    {"Pathsource=", Kind::Path, &Values::pathSource},
    {"Pathtarget=", Kind::Path, &Values::pathTarget},
    {"BaudWert=", Kind::Number, nullptr, &Values::baud},
    {"StopBittWert=", Kind::Number, nullptr, &Values::stopBits},
    {"ParityWert=", Kind::Number, nullptr, &Values::parity},
    {"BitWert=", Kind::Number, nullptr, &Values::dataBits},
    {"XONWert=", Kind::Flag, nullptr, nullptr, &Values::xon},
    {"CTSWert=", Kind::Flag, nullptr, nullptr, &Values::cts},
    {"DTRWert=", Kind::Flag, nullptr, nullptr, &Values::dtr},
    {"SerialPort=", Kind::Number, nullptr, &Values::port},
    {nullptr, Kind::Consent, nullptr, nullptr, &Values::consent},
    {"Language=", Kind::Language, &Values::language},
    {"SerialPortLocation=", Kind::Text, &Values::portLocation},
};

const QLatin1String consentKeyEnd(" Connection=");

QString keyOf(const Line& line)
{
    return line.kind == Kind::Consent ? consentKey() : QString::fromLatin1(line.key);
}

bool keyMatches(const Line& line, QStringView key)
{
    if (line.kind == Kind::Consent)
        return key.endsWith(consentKeyEnd, Qt::CaseInsensitive);
    return key.compare(QLatin1String(line.key), Qt::CaseInsensitive) == 0;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A path with a line break would split its line and be read back as
// something else: the default folder is written in its place.
QString writtenPath(const QString& path)
{
    return hasLineBreak(path) ? defaultFolder() : path;
}

QString valueText(const Line& line, const Values& values)
{
    switch (line.kind) {
    case Kind::Path:
        return writtenPath(values.*line.text);
    case Kind::Number:
        return QString::number(values.*line.number);
    case Kind::Flag:
    case Kind::Consent:
        return boolText(values.*line.flag);
    case Kind::Language:
        return values.*line.text;
    case Kind::Text:
        return hasLineBreak(values.*line.text) ? QString() : values.*line.text;
    }
    return {};
}

// The first n characters of a text. A character written as two UTF-16 units
// (beyond U+FFFF) counts once and is kept whole: half of one is no text, and
// would be written back as another character.
QStringView firstCharacters(QStringView text, qsizetype n)
{
    qsizetype end = 0;
    for (qsizetype count = 0; count < n && end < text.size(); ++count) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

void readValue(const Line& line, QStringView value, Values& values)
{
    const QLatin1String trueWord("True");
    switch (line.kind) {
    case Kind::Path:
    case Kind::Text:
        values.*line.text = value.toString();
        break;
    case Kind::Number:
        values.*line.number = readLeadingNumber(value);
        break;
    case Kind::Flag:
        values.*line.flag = value.contains(trueWord, Qt::CaseInsensitive);
        break;
    case Kind::Consent:
        values.*line.flag = value.left(5).contains(trueWord, Qt::CaseInsensitive);
        break;
    case Kind::Language:
        values.*line.text = firstCharacters(value, 3).toString();
        break;
    }
}

// The operations on the file, for the failure message.
enum class Operation { Read, Create, Write };

struct FailureWording {
    const char16_t* german;
    const char16_t* english;
};

FailureWording wordingOf(Operation operation)
{
    switch (operation) {
    case Operation::Read:
        return {u"Die Einstellungsdatei konnte nicht gelesen werden:",
                u"The preferences file could not be read:"};
    case Operation::Create:
        return {u"Die Einstellungsdatei konnte nicht angelegt werden:",
                u"The preferences file could not be created:"};
    case Operation::Write:
        break;
    }
    return {u"Die Einstellungsdatei konnte nicht geschrieben werden:",
            u"The preferences file could not be written:"};
}

void reportFailure(Operation operation, const QString& reason)
{
    const FailureWording wording = wordingOf(operation);
    const QString head = QString::fromUtf16(Module1::isEnglish() ? wording.english : wording.german);
    const QString le = Module1::lineEnd();
    platform::dialogs().message(head + le + filePath() + le + reason);
}

// Hands each kept value to visit beside its global, in the order of the lines.
template <typename V, typename Visit>
void pairKept(V& values, Visit visit)
{
    visit(values.pathSource, Module1::pane(Module1::PaneId::Quelle).pfad);
    visit(values.pathTarget, Module1::pane(Module1::PaneId::Ziel).pfad);
    visit(values.baud, Module1::BaudWert);
    visit(values.stopBits, Module1::StopBittWert);
    visit(values.parity, Module1::ParityWert);
    visit(values.dataBits, Module1::BitWert);
    visit(values.xon, Module1::XONWert);
    visit(values.cts, Module1::CTSWert);
    visit(values.dtr, Module1::DTRWert);
    visit(values.port, Module1::SerialPortNummer);
    visit(values.consent, Module1::ZRConnectionOK);
    visit(values.language, Module1::Language);
    visit(values.portLocation, Module1::SerialPortLocation);
}

}  // namespace

QString webHostSpoken()
{
    return QString::fromUtf16(webHost).replace(QLatin1Char('.'), QLatin1String(". "));
}

QString consentKey()
{
    return QString::fromUtf16(webHost) + consentKeyEnd;
}

QString fileName()
{
    return Module1::isWindowsEdition() ? QStringLiteral("QelmPrefw.txt") : QStringLiteral("QelmPref.txt");
}

QString filePath()
{
    return platform::appFolder().path() + QLatin1Char('/') + fileName();
}

QString defaultFolder()
{
    return Module1::isWindowsEdition() ? QStringLiteral("C:\\Users") : platform::volumes().defaultFolder();
}

Values newFileValues(bool consent, const QString& language)
{
    Values values;
    values.pathSource = defaultFolder();
    values.pathTarget = defaultFolder();
    values.consent = consent;
    values.language = language;
    return values;
}

Values valuesFromGlobals()
{
    Values values;
    pairKept(values, [](auto& value, const auto& global) { value = global; });
    return values;
}

void applyToGlobals(const Values& values)
{
    pairKept(values, [](const auto& value, auto& global) { global = value; });
}

void buildPrefDat(const Values& values)
{
    QStringList texts;
    for (const Line& line : lines)
        texts << keyOf(line) + valueText(line, values);
    Module1::PrefDatSource = texts[0];
    Module1::PrefDatTarget = texts[1];
    const QString le = Module1::lineEnd();
    Module1::PrefDat = texts.join(le) + le;
}

void buildPrefDatFromGlobals()
{
    buildPrefDat(valuesFromGlobals());
}

Values parse(const QString& text)
{
    Values values = newFileValues(false, QStringLiteral("ger"));
    bool seen[std::size(lines)] = {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QStringView textLine : QStringView(text).split(lineBreak)) {
        const qsizetype equals = textLine.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringView key = textLine.left(equals + 1);
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            if (seen[i] || !keyMatches(lines[i], key))
                continue;
            readValue(lines[i], textLine.mid(equals + 1), values);
            seen[i] = true;
            break;
        }
    }
    return values;
}

void parsePrefDat()
{
    applyToGlobals(parse(Module1::PrefDat));
}

bool readFile()
{
    Module1::PrefDat.clear();
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure(Operation::Read, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reportFailure(Operation::Read, file.errorString());
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    Module1::PrefDat = utf8(bytes);
    return true;
}

bool writeFile(bool newFile)
{
    QSaveFile file(filePath());
    const QByteArray bytes = Module1::PrefDat.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        reportFailure(newFile ? Operation::Create : Operation::Write, file.errorString());
        return false;
    }
    return true;
}

bool save()
{
    buildPrefDatFromGlobals();
    return writeFile();
}

}  // namespace Preferences
