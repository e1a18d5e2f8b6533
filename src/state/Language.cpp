/*
 * The text shown is picked from a German and English pair by Language, and any other language gets
 * nothing at all.
 */
#include "state/Language.h"

#include "platform/Services.h"
#include "state/Module1.h"

namespace Module1 {

std::optional<QString> chosenText(const QString& german, const QString& english)
{
    if (isGerman())
        return german;
    if (isEnglish())
        return english;
    return std::nullopt;
}

QString inLanguage(const QString& german, const QString& english)
{
    // With any other language, this gives the empty text.
    return chosenText(german, english).value_or(QString());
}

void languageBox(const QString& german, const QString& english)
{
    if (const auto text = chosenText(german, english))
        platform::dialogs().message(*text);
}

}  // namespace Module1
