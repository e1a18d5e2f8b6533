/*
 * Skips leading spaces and tabs, reads an optional sign and then a run of decimal digits, and
 * stops at the first other character. A fraction or trailing text is therefore ignored, and an
 * empty or non-numeric text yields 0.
 */
#include "state/ReadNumber.h"

#include <limits>

qint64 readLeadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate toward the sign's bound so that the smallest value is
    // reachable and nothing overflows.
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (negative) {
            // The test asks whether value*10-digit would fall below minValue. Once it would, value
            // sticks at minValue for every later digit.
            if (value < (minValue + digit) / 10)
                value = minValue;
            else
                value = value * 10 - digit;
        } else {
            if (value > (maxValue - digit) / 10)
                value = maxValue;
            else
                value = value * 10 + digit;
        }
    }
    return value;
}
