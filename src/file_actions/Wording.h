#pragma once
// A text of the file actions in both languages, with a name put in, shown
// in a box or written as a log line.

#include "main_window/LogLine.h"

#include <QString>

#include <optional>

namespace file_actions {

// How a text of a pair is chosen.
enum class TextMode {
    Pair,    // the German text in German, the English one in English, none otherwise
    German,  // the German text whatever `Language` holds
};

// A text in both languages. "%1" stands for a name, "\n" for the edition's
// line end. Both texts are UTF-8.
struct Wording {
    const char* german;
    const char* english;
    TextMode mode = TextMode::Pair;
};

// The text to show or log, with the name put in; nothing when the mode and
// `Language` choose no text.
std::optional<QString> wordingText(const Wording& wording, const QString& name = QString());
// A message box of the wording; none when it chooses no text.
void wordingBox(const Wording& wording, const QString& name = QString());
// A log line of the wording, a fresh time stamp first; when it chooses no
// text the line still takes its stamp and its steps but adds nothing.
void wordingLog(const Wording& wording, const QString& name, LogSteps steps);

// The wording's German text alone, whatever `Language` holds.
constexpr Wording germanOnly(const Wording& wording)
{
    return {wording.german, "", TextMode::German};
}

}  // namespace file_actions
