/*
 * Turns a text whose characters stand for bytes into lines of hex digits followed by a character
 * column, eight bytes per line.
 */
#include "file_actions/HexView.h"

namespace file_actions {

namespace {

constexpr qsizetype kBytesPerLine = 8;

QChar shownCharacter(uint value)
{
    if (value < 32 || value > 128)
        return QLatin1Char('.');
    return QChar(static_cast<char16_t>(value));
}

}  // namespace

QString hexView(const QString& bytes)
{
    QString view;
    for (qsizetype start = 0; start < bytes.size(); start += kBytesPerLine) {
        QString hex;
        QString characters;
        for (qsizetype i = start; i < start + kBytesPerLine; ++i) {
            if (i >= bytes.size()) {
                // A present byte takes four characters (two blanks, two digits), so four blanks
                // keep the column after it aligned.
                hex += QStringLiteral("    ");
                continue;
            }
            // Only the low byte counts: 'A' (65) gives "  41" and "A", a value of 0x1FF gives "
            // FF" and ".".
            const uint value = bytes.at(i).unicode() & 0xFFu;
            hex += QStringLiteral("  ") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
            characters += shownCharacter(value);
        }
        view += hex + QStringLiteral("       ") + characters + QStringLiteral("\r\n");
    }
    return view;
}

}  // namespace file_actions
