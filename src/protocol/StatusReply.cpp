#include "protocol/StatusReply.h"

#include "state/ReadNumber.h"

#include <algorithm>
#include <limits>

namespace device {

namespace {

constexpr qsizetype kBatteryFieldLength = 6;
constexpr qsizetype kDriveHeaderLength = 15;
constexpr qint64 kProtectedDiskMark = 500;
// Where the drive header marks each drive present, counted from 0.
constexpr qsizetype kPresentAt[3] = {2, 7, 12};
// The section markers: the drive lines "S1:", "S2:", "X:". (This file stands
// on its own, so that the fuzz target builds it without the program.)
const QString kMarkers[3] = {QStringLiteral("S1:"), QStringLiteral("S2:"), QStringLiteral("X:")};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// How many characters the number at the start of a text takes: blanks,
// a sign, digits, a decimal point and more digits (the form readLeadingNumber
// reads). 0 when the text does not begin with a number.
qsizetype leadingNumberLength(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < n && isDigit(text[i]))
        ++i;
    bool anyDigit = i > digitsFrom;
    if (i < n && text[i] == u'.') {
        const qsizetype fractionFrom = i + 1;
        qsizetype j = fractionFrom;
        while (j < n && isDigit(text[j]))
            ++j;
        if (anyDigit || j > fractionFrom) {
            anyDigit = true;
            i = j;
        }
    }
    return anyDigit ? i : 0;
}

// The number at the start of a text has a fraction that is not zero.
bool hasFraction(QStringView text)
{
    const QStringView number = text.left(leadingNumberLength(text));
    const qsizetype point = number.indexOf(u'.');
    if (point < 0)
        return false;
    for (QChar c : number.mid(point + 1)) {
        if (c != u'0')
            return true;
    }
    return false;
}

// The number at the start of a text lies above a bound (not below 0): its
// whole part above it, or equal to it with a fraction.
bool exceeds(QStringView text, qint64 bound)
{
    const qint64 whole = readLeadingNumber(text);
    return whole > bound || (whole == bound && hasFraction(text));
}

// The gauge's level for a reading whose whole part is `whole`; `fraction`
// when the reading lies above it.
std::optional<int> levelOf(qint64 whole, bool fraction)
{
    // Both bounds of every band are exclusive.
    struct Band {
        qint64 above;
        qint64 below;
        int level;
    };
    static constexpr Band kBands[] = {
        {190, 255, 100}, {185, 190, 80}, {180, 185, 60}, {175, 180, 40}, {170, 175, 20}, {150, 170, 0},
    };
    for (const Band& band : kBands) {
        const bool above = whole > band.above || (whole == band.above && fraction);
        if (above && whole < band.below)
            return band.level;
    }
    return std::nullopt;
}

DriveSection readSection(QStringView section)
{
    DriveSection out;
    const qsizetype star = section.indexOf(u'*');
    if (star >= 0) {
        out.freeMemory = readLeadingNumber(section.left(star));
        out.listing = section.mid(star + 1).toString();
    } else {
        out.freeMemory = readLeadingNumber(section);
        out.listing = section.mid(leadingNumberLength(section)).toString();
    }
    return out;
}

}  // namespace

QString twoDigits(int part)
{
    return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

QString timeArgument(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QString::number(d.month()) + twoDigits(d.day()) + twoDigits(t.hour()) + QLatin1Char('.') +
           twoDigits(t.minute()) + twoDigits(t.second());
}

bool isGreeting(const QString& reply)
{
    return reply.contains(QStringLiteral("SHA"), Qt::CaseInsensitive);
}

bool identifiesFloppy(const QString& reply)
{
    // No fraction other than zeros: "8.5" is not 8.
    return readLeadingNumber(reply) == 8 && !hasFraction(reply);
}

qint64 romNumber(const QString& reply)
{
    return readLeadingNumber(reply);
}

QString romLabel(qint64 rom)
{
    return rom == 130 ? QStringLiteral("Rom 1.3") : QStringLiteral("Rom 4/5");
}

BatteryReading readBatteryField(const QString& field)
{
    BatteryReading out{field, false};
    const qint64 reading = readLeadingNumber(field);
    if (exceeds(field, kProtectedDiskMark)) {
        out.diskProtected = true;
        out.batterie = QString::number(reading - kProtectedDiskMark);
    }
    return out;
}

std::optional<int> batteryLevel(qint64 v)
{
    return levelOf(v, false);
}

std::optional<int> batteryLevel(const QString& batterie)
{
    return levelOf(readLeadingNumber(batterie), hasFraction(batterie));
}

QList<DriveCode> StatusReply::markersFound() const
{
    QList<DriveCode> found;
    for (int d = 0; d < 3; ++d) {
        if (sections[d])
            found << static_cast<DriveCode>(d);
    }
    return found;
}

StatusReply parseStatusReply(const QString& reply)
{
    StatusReply out;
    const QStringView all(reply);
    const qsizetype bodyAndHeader = std::max<qsizetype>(all.size() - kBatteryFieldLength, 0);
    out.batteryField = all.mid(bodyAndHeader).toString();
    const QStringView rest = all.left(bodyAndHeader);

    for (int d = 0; d < 3; ++d)
        out.present[d] = kPresentAt[d] < rest.size() && rest[kPresentAt[d]] == u'1';

    const QStringView body = rest.size() > kDriveHeaderLength ? rest.mid(kDriveHeaderLength) : QStringView();
    qsizetype at[3];
    for (int d = 0; d < 3; ++d)
        at[d] = body.indexOf(kMarkers[d], 0, Qt::CaseInsensitive);

    for (int d = 0; d < 3; ++d) {
        if (at[d] < 0)
            continue;
        const qsizetype from = at[d] + kMarkers[d].size();
        // The section ends at the nearest marker found after it.
        qsizetype to = body.size();
        for (int other = 0; other < 3; ++other) {
            if (at[other] >= from && at[other] < to)
                to = at[other];
        }
        out.sections[d] = readSection(body.mid(from, to - from));
    }
    return out;
}

QStringList splitListing(const QString& listing)
{
    QStringList entries;
    const qsizetype n = listing.size();
    qsizetype from = 0;
    while (from < n) {
        const qsizetype cr = listing.indexOf(u'\r', from);
        if (cr < 0) {
            entries << listing.mid(from);
            break;
        }
        entries << listing.mid(from, cr - from);
        from = cr + 1;
        if (from < n && listing[from] == u'\n')
            ++from;
    }
    return entries;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

}  // namespace device
