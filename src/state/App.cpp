/*
 * Event_Open takes the shared state from its initial values to the state the main window opens
 * with. It sets the edition, reads the preferences file or builds a new one through createNewFile,
 * and parses PrefDat into the kept globals. It then calls applyLanguage a second time for the
 * language that came out of the file, and sets the edition string and the start flags.
 * applyLanguage keeps its one installed Qt translation in a static QPointer, so each call can
 * remove the translation the call before it installed.
 */
#include "state/App.h"

#include "platform/Services.h"
#include "state/Module1.h"
#include "state/Preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace App {

QString buildOSystem()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Win");
#else
    return QStringLiteral("Mac");
#endif
}

QString languageQuestion()
{
    return QStringLiteral("       Language  /  Spracheinstellung");
}

QString consentQuestion()
{
    const QString le = Module1::lineEnd();
    if (Module1::isEnglish())
        return QStringLiteral("TalvorenPC may build up connection to ") + Preferences::webHostSpoken()
               + QStringLiteral(" ?") + le + QStringLiteral("(Can be also changed under the menu Settings)");
    return QStringLiteral("Darf TalvorenPC Verbindung zu ") + QString::fromUtf16(Preferences::webHost)
           + QStringLiteral(" herstellen ?") + le
           + QStringLiteral("(Kann später noch unter dem Menü Einstellungen geändert werden.)");
}

QString editionString()
{
    const QChar platformLetter = Module1::isWindowsEdition() ? QLatin1Char('w') : QLatin1Char('m');
    const QChar languageLetter = Module1::isEnglish() ? QLatin1Char('e') : QLatin1Char('g');
    // For example, the Windows edition in English gives "1059u_we".
    return QStringLiteral("1059u_") + platformLetter + languageLetter;
}

namespace {

// Qt's translation in force, owned by the application.
QPointer<QTranslator>& qtTranslation()
{
    // The translator is a child of the application, and QPointer turns null if the application
    // deletes it first.
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

void applyLanguage()
{
    applyLanguage(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void applyLanguage(const QString& qtTranslationsFolder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The old translation goes before any new one comes, so at most one is ever installed.
    if (QTranslator* old = qtTranslation()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (!Module1::isGerman())
        return;
    auto* german = new QTranslator(app);
    // If loading or installing fails, the translator is deleted and the pointer stays null, so
    // Qt's English texts remain.
    if (german->load(QStringLiteral("qtbase_de"), qtTranslationsFolder) && QCoreApplication::installTranslator(german))
        qtTranslation() = german;
    else
        delete german;
}

namespace {

// The first run: the two questions, then a new file with the defaults.
void createNewFile()
{
    enum { Deutsch, English };
    const int answer = platform::dialogs().askButtons(
        languageQuestion(), {QStringLiteral("Deutsch"), QStringLiteral("English")});
    // Any answer other than index 1, the English button, gives German.
    Module1::Language = answer == English ? QStringLiteral("eng") : QStringLiteral("ger");
    // The language is applied before the consent question is asked, so that its Yes and No buttons
    // follow the chosen language.
    applyLanguage();
    Module1::ZRConnectionOK = platform::dialogs().askYesNo(consentQuestion(), false);

    Preferences::buildPrefDat(Preferences::newFileValues(Module1::ZRConnectionOK, Module1::Language));
    Preferences::writeFile(true);
}

}  // namespace

void Event_Open(const QString& osystem)
{
    Module1::OSystem = osystem;
    Module1::Language = QStringLiteral("ger");
    // German is in force until the file is read, so a read failure is reported in German.
    applyLanguage();

    if (QFileInfo::exists(Preferences::filePath())) {
        Module1::ErstInstallFlag = false;
        Preferences::readFile();
    } else {
        Module1::ErstInstallFlag = true;
        createNewFile();
    }
    // A file that could not be read or written leaves the values a new file
    // would have: the start goes on with them.
    Preferences::parsePrefDat();

    // A language from the file that is neither German nor English falls back to German.
    if (!Module1::isGerman() && !Module1::isEnglish())
        Module1::Language = QStringLiteral("ger");
    applyLanguage();
    Module1::QELMVersion = editionString();

    Module1::pane(Module1::PaneId::Quelle).startFlag = true;
    Module1::pane(Module1::PaneId::Ziel).startFlag = true;
}

}  // namespace App
