#pragma once
// Texts the user sees come as a German and an English pair; the one shown
// follows `Language`. A `Language` that is neither "ger" nor "eng" shows
// neither: no text, no box, no log line.

#include <QString>

#include <optional>

namespace Module1 {

// The German or the English text, by `Language`; nothing for any other
// language.
std::optional<QString> chosenText(const QString& german, const QString& english);

// The text to use: as chosenText, the empty text for any other language.
QString inLanguage(const QString& german, const QString& english);

// A message box (OK) with the text in the user's language; none for any
// other language.
void languageBox(const QString& german, const QString& english);

}  // namespace Module1
