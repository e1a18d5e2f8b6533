#pragma once
// An allowed folder that holds a routine showing a box beside one that only
// chooses a text.

#include <QString>

namespace Module1 {

QString inLanguage(const QString& german, const QString& english);
void languageBox(const QString& german, const QString& english);

}  // namespace Module1
