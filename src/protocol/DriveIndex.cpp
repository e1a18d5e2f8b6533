/*
 * Implements the drive index helpers. The drive texts come from one table, read by enum value or
 * searched by text. Every loop over entries is bounded by usableCount, and every lookup for a
 * chosen file applies the exact-case-first rule through ownEntriesFirst. Bookings move the free
 * memory (mem) and store a size with a booked flag through putSize; takenSize and leastFileBytes
 * read that flag back to tell a reported size from a booked one.
 */
#include "protocol/DriveIndex.h"

#include "platform/Services.h"
#include "protocol/StatusReply.h"

#include <algorithm>
#include <limits>

namespace device {

namespace {

struct DriveTexts {
    DriveCode drive;
    const char* line;
    const char* popup;
    const char* code;
};

// textsOf picks a row by the enum's integer value, so row k must be the drive whose value is k;
// the reverse lookups search the rows by text and do not depend on the order.
constexpr DriveTexts kDriveTexts[] = {
    {DriveCode::S1, "S1:", "PC-1600 S1:", "S1"},
    {DriveCode::S2, "S2:", "PC-1600 S2:", "S2"},
    {DriveCode::X, "X:", "PC-1600 X:", "X"},
};

const DriveTexts& textsOf(DriveCode drive)
{
    return kDriveTexts[static_cast<int>(drive)];
}

const QChar kCR = QLatin1Char('\r');

// The positions 1 to count that an index really holds.
qint64 usableCount(const DriveIndex& index)
{
    // Position 0 is unused, hence the -1. With 5 entries, 4 sizes and count 10, the usable count
    // is 3. A negative count, or empty vectors (stored is -1), gives 0.
    const qint64 stored = std::min<qint64>(index.entries.size(), index.sizes.size()) - 1;
    return std::clamp<qint64>(index.count, 0, std::max<qint64>(stored, 0));
}

// The last position 1 to count whose entry passes the test; 0 when none.
template <typename Test>
qint64 lastMatch(const DriveIndex& index, Test test)
{
    // Scanning from the top down makes the last matching position win.
    for (qint64 i = usableCount(index); i >= 1; --i) {
        if (test(index.entries.at(i)))
            return i;
    }
    return 0;
}

// The positions 1 to count whose entry passes the test, in index order.
template <typename Test>
QVector<qint64> allMatches(const DriveIndex& index, Test test)
{
    QVector<qint64> positions;
    const qint64 count = usableCount(index);
    for (qint64 i = 1; i <= count; ++i) {
        if (test(index.entries.at(i)))
            positions.append(i);
    }
    return positions;
}

// The rule of every lookup for a chosen file: the positions whose entry
// matches with letter case kept; only when there are none, those whose entry
// matches with it ignored. In index order.
template <typename Matches>
QVector<qint64> ownEntriesFirst(const DriveIndex& index, Matches matches)
{
    // A case-ignoring pass runs only when no entry matches with case kept, so an exact entry is
    // never outvoted by one that differs only in case.
    const QVector<qint64> exact = allMatches(index, [&](const QString& entry) { return matches(entry, Qt::CaseSensitive); });
    if (!exact.isEmpty())
        return exact;
    return allMatches(index, [&](const QString& entry) { return matches(entry, Qt::CaseInsensitive); });
}

qint64 lastOf(const QVector<qint64>& positions)
{
    // When names are duplicated, the single-position lookups answer with the later entry.
    return positions.isEmpty() ? 0 : positions.last();
}

}  // namespace

QString driveLine(DriveCode drive)
{
    return QString::fromLatin1(textsOf(drive).line);
}

QString drivePopupText(DriveCode drive)
{
    return QString::fromLatin1(textsOf(drive).popup);
}

QString driveCodeText(DriveCode drive)
{
    return QString::fromLatin1(textsOf(drive).code);
}

std::optional<DriveCode> driveFromCodeText(const QString& code)
{
    for (const DriveTexts& t : kDriveTexts) {
        if (Module1::same(code, QString::fromLatin1(t.code)))
            return t.drive;
    }
    return std::nullopt;
}

std::optional<DriveCode> driveFromPopupText(const QString& row)
{
    for (const DriveTexts& t : kDriveTexts) {
        if (Module1::same(row, QString::fromLatin1(t.popup)))
            return t.drive;
    }
    return std::nullopt;
}

QString nameField(const QString& entry)
{
    return withoutTrailingCR(entry).left(kNameFieldLength);
}

QString spacelessName(const QString& nameField)
{
    return QString(nameField).remove(QLatin1Char(' '));
}

QString compactName(const QString& nameField)
{
    QString name = nameField;
    if (!name.contains(QLatin1Char('.')))
        name += QLatin1Char('.');
    return name.remove(QLatin1Char(' '));
}

qint64 occupiedSize(qint64 n)
{
    constexpr qint64 block = 512;
    // Floor division, so that a negative size reads like its double form.
    qint64 blocks = n / block;
    // The % result is negative only for a negative n. Then -1 gives blocks -1 and an occupied size
    // of 0, where 0 gives 512.
    if (n % block < 0)
        --blocks;
    // Stops (blocks + 1) * 512 from overflowing: a huge size saturates at the qint64 maximum.
    if (blocks >= std::numeric_limits<qint64>::max() / block)
        return std::numeric_limits<qint64>::max();
    return (blocks + 1) * block;
}

bool isWriteProtected(const QString& entry)
{
    return entry.contains(QStringLiteral(",P"), Qt::CaseInsensitive);
}

bool isDatedEntry(const QString& entry)
{
    return entry.contains(QLatin1Char('/'));
}

QChar protectFlag(const QString& entry)
{
    // Index 13 is character 14, the protect flag of a dated entry.
    return entry.size() >= 14 ? entry.at(13) : QChar();
}

QString savedAtText(const QString& entry)
{
    // Starting at index 15 and taking 26 characters gives characters 16 to 41; mid returns fewer
    // when the entry is shorter.
    return entry.mid(15, 26);
}

QString withProtection(const QString& entry, bool protectedOn)
{
    if (isDatedEntry(entry)) {
        QString dated = entry;
        // Pads a short dated entry so that index 13 exists before it is written.
        if (dated.size() < 14)
            dated = dated.leftJustified(14, QLatin1Char(' '));
        dated[13] = protectedOn ? QLatin1Char('P') : QLatin1Char(' ');
        return dated;
    }
    // A short entry keeps its name and drops whatever followed it: at least
    // the "." and the three characters after it (a padded name field whole),
    // and a longer extension, or a name without ".", up to the first blank,
    // "," or CR.
    const QString text = withoutTrailingCR(entry);
    const auto endsName = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == kCR; };
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Examples: "MORVO   .DAT,P" has its dot at 8, so end is 12 and the "," stops the scan, giving
    // "MORVO   .DAT". "A.BASIC X" scans past the fourth character to give "A.BASIC". "README  ,P"
    // has no dot, starts at 0 and gives "README".
    qsizetype end = dot < 0 ? 0 : std::min(dot + 4, text.size());
    while (end < text.size() && !endsName(text.at(end)))
        ++end;
    const QString name = text.left(end);
    return protectedOn ? name + QString(10, QLatin1Char(' ')) + QStringLiteral(",P")
                       : name + QString(12, QLatin1Char(' '));
}

QString copyName(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".COP");
}

QString paddedCopyName(const QString& copyName)
{
    const qsizetype dot = copyName.indexOf(QLatin1Char('.'));
    // leftJustified pads without cutting, so a base longer than 8 characters stays whole.
    return (dot < 0 ? copyName : copyName.left(dot)).leftJustified(8) + QStringLiteral(".COP");
}

QString upperCaseName(const QString& name)
{
    QString upper = name;
    // Only ASCII a to z are shifted, by 32; any other character, "ä" included, keeps its code.
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return upper;
}

QString paddedNameField(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return name.leftJustified(kNameFieldLength);
    const QString base = name.left(dot);
    // An empty base (".BAS") is not padded, so the "." stays first.
    const QString padded = base.isEmpty() ? base : base.leftJustified(8);
    return (padded + name.mid(dot)).leftJustified(kNameFieldLength);
}

QString datedEntry(const QString& nameField, const QString& date, const QString& hour, const QString& minute)
{
    return nameField + QStringLiteral(",   ") + date + QLatin1Char(' ') + hour + QLatin1Char(':') + minute;
}

QVector<qint64> rowMatches(const DriveIndex& index, const QString& rowText)
{
    // Compares only the 12-character name field, so entries differing only in their tail count as
    // the same row.
    return ownEntriesFirst(index, [&](const QString& entry, Qt::CaseSensitivity cs) {
        return nameField(entry).compare(rowText, cs) == 0;
    });
}

qint64 rowLookup(const DriveIndex& index, const QString& rowText)
{
    return lastOf(rowMatches(index, rowText));
}

qint64 containmentLookup(const DriveIndex& index, const QString& text)
{
    return lastOf(ownEntriesFirst(index, [&](const QString& entry, Qt::CaseSensitivity cs) { return entry.contains(text, cs); }));
}

QVector<qint64> wholeEntryMatches(const DriveIndex& index, const QString& entry)
{
    return ownEntriesFirst(index, [&](const QString& each, Qt::CaseSensitivity cs) { return each.compare(entry, cs) == 0; });
}

bool isAlreadyOnDevice(const DriveIndex& index, const QString& uploadName)
{
    return lastMatch(index, [&](const QString& entry) {
               // Only whether some position matched matters here; the position itself is dropped.
               return Module1::same(spacelessName(nameField(entry)), uploadName);
           }) != 0;
}

namespace {

// The size at a position and where it comes from; the vectors grow to hold it.
void putSize(DriveIndex& index, qint64 position, qint64 size, SizeSource source)
{
    // QVector::resize value-initializes the new slots, so any skipped positions get size 0 and no
    // booked flag.
    if (index.sizes.size() <= position)
        index.sizes.resize(position + 1);
    if (index.booked.size() <= position)
        index.booked.resize(position + 1);
    index.sizes[position] = size;
    index.booked[position] = source == SizeSource::Booked;
}

}  // namespace

void appendEntry(DriveIndex& index, const QString& entry, qint64 size, SizeSource source)
{
    // A negative count is taken as 0, so the first entry lands at position 1 and position 0 stays
    // unused.
    const qint64 position = std::max<qint64>(index.count, 0) + 1;
    if (index.entries.size() <= position)
        index.entries.resize(position + 1);
    index.entries[position] = entry;
    putSize(index, position, size, source);
    index.count = position;
}

void removeEntry(DriveIndex& index, qint64 position)
{
    const qint64 count = usableCount(index);
    if (position < 1 || position > count)
        return;
    // booked may be shorter than the other two vectors, which usableCount already keeps at least
    // count + 1 long; growing it lets the shift read booked[i + 1].
    if (index.booked.size() <= count)
        index.booked.resize(count + 1);
    for (qint64 i = position; i < count; ++i) {
        index.entries[i] = index.entries.at(i + 1);
        index.sizes[i] = index.sizes.at(i + 1);
        index.booked[i] = index.booked.at(i + 1);
    }
    // The vacated top slot keeps its entry text and size but loses its booked flag; being beyond
    // the new count, it is never read as an entry.
    index.booked[count] = false;
    index.count = count - 1;
}

void setReportedSize(DriveIndex& index, qint64 position, qint64 size)
{
    // Checks against the count, not the vector sizes: putSize grows the vectors, so a position
    // within the count but past the sizes can still be set.
    if (position < 1 || position > index.count)
        return;
    putSize(index, position, size, SizeSource::Device);
}

qint64 leastFileBytes(const DriveIndex& index, qint64 position)
{
    if (position < 1 || position > usableCount(index))
        return 0;
    // A booked size is an occupiedSize, at least one block over the file. A 600-byte file is
    // booked as 1024, which yields 512, not above 600. A negative size counts as 0.
    const qint64 size = std::max<qint64>(index.sizes.at(position), 0);
    return index.booked.value(position) ? std::max<qint64>(size - 512, 0) : size;
}

qint64 takenSize(const DriveIndex& index, qint64 position)
{
    if (position < 1 || position > usableCount(index))
        return 0;
    const qint64 size = index.sizes.at(position);
    // A booked size already is what the file takes; a reported size is rounded up to blocks first.
    return index.booked.value(position) ? size : occupiedSize(size);
}

void bookWritten(DriveIndex& index, const QString& entry, qint64 taken)
{
    index.mem = saturatingAdd(index.mem, -taken);
    appendEntry(index, entry, taken, SizeSource::Booked);
}

void bookRewritten(DriveIndex& index, qint64 position, qint64 taken)
{
    if (position < 1 || position > usableCount(index))
        return;
    // The old amount is given back before the new one is taken. Example: a reported 700 takes
    // 1024, and a new taken of 1536 moves mem from 10000 to 11024 and then to 9488.
    index.mem = saturatingAdd(saturatingAdd(index.mem, takenSize(index, position)), -taken);
    putSize(index, position, taken, SizeSource::Booked);
}

void bookFreed(DriveIndex& index, qint64 position)
{
    if (position < 1 || position > usableCount(index))
        return;
    const qint64 freed = saturatingAdd(index.mem, takenSize(index, position));
    // Example: mem 5000 and taken 1024 give 6024, capped at a status of 5500. A mem already above
    // status stays, because max keeps the larger of the two.
    index.mem = std::max(index.mem, std::min(freed, index.status));
    removeEntry(index, position);
}

bool isSafeName(const QString& name)
{
    // "." and ".." are refused only as the whole name; "..BAS" passes.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

QString withoutTrailingCR(const QString& entry)
{
    // Only one trailing CR is dropped; a CR elsewhere stays.
    return entry.endsWith(kCR) ? entry.chopped(1) : entry;
}

bool fitsOneByte(const QString& name)
{
    // Checks the UTF-16 code unit, so any character above U+00FF, surrogates included, fails.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

}  // namespace device
