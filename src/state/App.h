#pragma once
#include <QString>

// The application's start: brings the shared state from its initial values
// to the state in which the main window opens.
namespace App {

// The edition of this build: "Mac" for the Unix-family edition, "Win" for
// the Windows edition.
QString buildOSystem();

// The language question and the consent question of a first run, as shown.
QString languageQuestion();
QString consentQuestion();

// The edition string "1059u_" + platform letter (m, w) + language letter
// (g, e), from OSystem and Language.
QString editionString();

// Qt's own texts (the Yes and No of a message box, ...) follow `Language`:
// Qt's German translation is installed on the application while the language
// is German and removed otherwise. Without the translation file Qt's English
// texts stay. Texts the program sets itself are not touched.
void applyLanguage();
// The same with Qt's translations looked for in the given folder.
void applyLanguage(const QString& qtTranslationsFolder);

// The application's open event: runs once, before the main window exists.
// Loads the preferences file of the edition, or on a first run asks for the
// language and the consent and creates the file; then sets the kept globals,
// the edition string and the start flags. The edition is a parameter so that
// both editions can be started on one system.
void Event_Open(const QString& osystem = buildOSystem());

}  // namespace App
