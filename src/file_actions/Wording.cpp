#include "file_actions/Wording.h"

#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <QStringList>

namespace file_actions {

namespace {

// The wording's text before the name is put in, or nothing.
std::optional<QString> chosenTemplate(const Wording& wording)
{
    const QString german = QString::fromUtf8(wording.german);
    if (wording.mode == TextMode::German)
        return german;
    return Module1::chosenText(german, QString::fromUtf8(wording.english));
}

}  // namespace

std::optional<QString> wordingText(const Wording& wording, const QString& name)
{
    const std::optional<QString> text = chosenTemplate(wording);
    if (!text)
        return std::nullopt;
    // The name is put in last and never read again: a "%1" or a line break
    // in a name stays as it is.
    QStringList parts = text->split(QStringLiteral("%1"));
    for (QString& part : parts)
        part.replace(QLatin1Char('\n'), Module1::lineEnd());
    return parts.join(name);
}

void wordingBox(const Wording& wording, const QString& name)
{
    if (const std::optional<QString> text = wordingText(wording, name))
        platform::dialogs().message(*text);
}

void wordingLog(const Wording& wording, const QString& name, LogSteps steps)
{
    const std::optional<QString> text = wordingText(wording, name);
    if (steps.stamp)
        DoAktTime();
    steps.stamp = false;
    if (text)
        writeLogLine(*text, steps);
    else
        writeLogLine(QString(), QString(), steps);
}

}  // namespace file_actions
