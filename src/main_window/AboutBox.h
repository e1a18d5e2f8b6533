#pragma once
// The about box: the edition string, what the program is, the systems it
// runs on, who made it with what, and the contact addresses, in the user's
// language. Window1::InfoUeberTalvorenPC_Action shows it.

#include <QString>

enum class AboutLanguage { German, English };

// The box's ten lines, joined by the edition's line end.
QString aboutText(AboutLanguage language);

// The contact e-mail address the box names.
QString makerMail();
