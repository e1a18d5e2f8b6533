// The hex view Open HEX shows: eight bytes to a line, hex column, seven
// blanks, character column, CR LF.

#include "file_actions/HexView.h"

#include <gtest/gtest.h>

namespace {

using file_actions::hexView;

// Makes one QChar per value, with that value as its UTF-16 code unit, so a test can hand hexView
// any byte from 0 to 255 as a single character of the QString it takes.
QString bytesOf(std::initializer_list<int> values)
{
    QString text;
    for (int v : values)
        text += QChar(static_cast<char16_t>(v));
    return text;
}

TEST(HexView, EightBytesMakeOneFullLine)
{
    const QString view = hexView(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(view, "  41  42  43  44  45  46  47  48       ABCDEFGH\r\n");
    // Eight hex fields of four characters fill 32 places, the seven blanks bring that to 39 and
    // the eight characters to 47, so CR sits at index 47.
    EXPECT_EQ(view.indexOf(QLatin1Char('\r')), 47);
}

TEST(HexView, OneLinePerStartedGroupOfEight)
{
    const struct {
        qsizetype bytes;
        qsizetype lines;
    } cases[] = {{0, 0}, {1, 1}, {7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString view = hexView(QString(c.bytes, QLatin1Char('x')));
        EXPECT_EQ(view.count(QStringLiteral("\r\n")), c.lines);
        EXPECT_EQ(view.isEmpty(), c.bytes == 0);
    }
}

TEST(HexView, TheLastLinesMissingPositionsAreBlankInTheHexColumnOnly)
{
    // The ninth byte, CR, starts a second line: one field, seven missing fields of four blanks,
    // the seven separating blanks, then a dot for CR.
    EXPECT_EQ(hexView(QStringLiteral("ABCDEFGH\r")),
              "  41  42  43  44  45  46  47  48       ABCDEFGH\r\n"
              "  0D" +
                  QString(7 * 4, QLatin1Char(' ')) + QString(7, QLatin1Char(' ')) + ".\r\n");
    // Every line, short or full, holds its hex column at full width.
    const QString line = hexView(QStringLiteral("abc")).section(QStringLiteral("\r\n"), 0, 0);
    // Only the hex column is padded; the character column ends right after "abc".
    EXPECT_EQ(line, "  61  62  63" + QString(5 * 4 + 7, QLatin1Char(' ')) + "abc");
}

TEST(HexView, ByteValuesInBothColumns)
{
    // Values 0 to 31 and 129 to 255 show as a dot, while 32 to 128, including 0x7F and 0x80, show
    // as themselves; the hex is always two upper-case digits.
    const struct {
        int value;
        const char* hex;
        QChar shown;
    } cases[] = {
        {0, "  00", u'.'},        {9, "  09", u'.'},         {10, "  0A", u'.'},       {13, "  0D", u'.'},
        {16, "  10", u'.'},       {31, "  1F", u'.'},        {32, "  20", u' '},       {65, "  41", u'A'},
        {127, "  7F", QChar(0x7F)}, {128, "  80", QChar(0x80)}, {129, "  81", u'.'},     {200, "  C8", u'.'},
        {255, "  FF", u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString view = hexView(bytesOf({c.value}));
        EXPECT_EQ(view.left(4), QString::fromLatin1(c.hex));
        EXPECT_EQ(view, QString::fromLatin1(c.hex) + QString(7 * 4 + 7, QLatin1Char(' ')) + c.shown + "\r\n");
    }
}

TEST(HexView, ControlBytesAreDotsAfterTheirHex)
{
    EXPECT_EQ(hexView(bytesOf({13, 10, 9, 0})), "  0D  0A  09  00" + QString(4 * 4 + 7, QLatin1Char(' ')) + "....\r\n");
}

}  // namespace
