/*
 * Checks readLeadingNumber against a table of texts. Each case gives a text and the qint64 it must
 * yield, and a failure prints the text in quotes.
 */
#include "state/ReadNumber.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
    const char* text;
    qint64 expected;
};

TEST(ReadLeadingNumber, ReadsTheNumberAtTheBeginning)
{
    // The cases require blanks and a sign to be skipped and reading to stop at the first
    // non-digit. A text with no leading digit gives 0, and values past qint64's range clamp to its
    // ends.
    const NumberCase cases[] = {
        {"9600", 9600},
        {"9600.7", 9600},
        {"-12.9", -12},
        {"+42abc", 42},
        {"   17\r\n", 17},
        {"\t8", 8},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".5", 0},
        {"1 2", 1},
        {"0009", 9},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"-99999999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(readLeadingNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

}  // namespace
