#pragma once
// Reading what a test recorded: drive index entries, the log without its
// time stamps, transcript lines.

#include "state/Module1.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

namespace testing_support {

// One entry of a drive index with its size.
struct DriveEntry {
    QString text;
    qint64 size;
    bool operator==(const DriveEntry&) const = default;
};

inline void PrintTo(const DriveEntry& e, std::ostream* os)
{
    *os << '"' << e.text.toStdString() << "\" " << e.size;
}

// Entries 1 to count of the index.
inline QList<DriveEntry> entriesOf(const Module1::DriveIndex& index)
{
    QList<DriveEntry> entries;
    for (qint64 i = 1; i <= index.count; ++i)
        entries.append({index.entries.value(i), index.sizes.value(i)});
    return entries;
}

inline QList<DriveEntry> entriesOf(Module1::DriveCode drive)
{
    return entriesOf(Module1::drive(drive));
}

// The lines of a log text, each without its time stamp ("14:30:05 ").
inline QStringList unstampedLines(const QString& log)
{
    QStringList lines;
    for (const QString& l : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << l.mid(9);
    return lines;
}

// The log lines `now` has beyond `before`, without their time stamps; all of
// them when `now` does not go on from `before`.
inline QStringList addedLogLines(const QString& before, const QString& now)
{
    return unstampedLines(now.startsWith(before) ? now.mid(before.size()) : now);
}

// The texts, each without a CR LF at its end.
inline QStringList withoutLineEnds(const QStringList& texts)
{
    QStringList lines;
    for (const QString& t : texts)
        lines << (t.endsWith(QLatin1String("\r\n")) ? t.chopped(2) : t);
    return lines;
}

// The lines that start with the text.
inline QStringList linesStartingWith(const QStringList& lines, const QString& head)
{
    QStringList found;
    for (const QString& l : lines) {
        if (l.startsWith(head))
            found << l;
    }
    return found;
}

}  // namespace testing_support
