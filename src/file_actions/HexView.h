#pragma once
// The hex view of a file's bytes: eight bytes to a line, each as two
// upper-case hex digits after two blanks, then seven blanks, then each byte
// as a character (a "." for the values 0 to 31 and 129 to 255), then CR LF.

#include <QString>

namespace file_actions {

// One line per started group of eight bytes; an empty text gives an empty
// view. The last line's missing positions are four blanks each in the hex
// column and nothing in the character column. Each character of the text
// is one byte (its value 0 to 255).
QString hexView(const QString& bytes);

}  // namespace file_actions
