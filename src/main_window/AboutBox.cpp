/*
 * Builds the about box's text in German and in English and hands both to the language box, German
 * first. Blank strings in the list become empty lines between groups. The version line and the
 * mail and web lines are the same in both languages.
 */
#include "main_window/AboutBox.h"

#include "main_window/MainMenuBar.h"
#include "main_window/Window1.h"
#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <QStringList>

QString makerMail()
{
    return QStringLiteral("info@example.test");
}

QString aboutText(AboutLanguage language)
{
    const bool german = language == AboutLanguage::German;
    const QStringList lines = {
        QStringLiteral("Version ") + Module1::QELMVersion + QStringLiteral(" / 32Bit"),
        QString(),
        german ? QStringLiteral("Dateimanger für den Sharp PC-1600")
               : QStringLiteral("Drive and Filemanger for Sharp PC-1600"),
        QString(),
        german ? QStringLiteral("von den TalvorenPC-Entwicklern") : QStringLiteral("by the TalvorenPC developers"),
        german ? QStringLiteral("Geschrieben in C++") : QStringLiteral("Written in C++"),
        german ? QStringLiteral("Lauffähig ab Windows 7 und OS X ab 10.7")
               : QStringLiteral("Run up Windows 7 and OS X up 10.7"),
        QString(),
        QStringLiteral("Mail: ") + makerMail(),
        QStringLiteral("Web: ") + makerWebSite(),
    };
    // Lines are joined with the edition's own line end, not a fixed "\n".
    return lines.join(Module1::lineEnd());
}

bool Window1::InfoUeberTalvorenPC_Action()
{
    Module1::languageBox(aboutText(AboutLanguage::German), aboutText(AboutLanguage::English));
    return true;
}
