#pragma once
// The main window with its two panes over test folders and test drive
// indexes, for the tests of the pane listing: the rebuild, the drive popups,
// the info lists, extension filters and volume popups.

#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "support/TestEnvironment.h"
#include "support/WidgetRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace listing_testing {

using Module1::DriveCode;
using Module1::PaneId;

using testing_support::rowsOf;
using testing_support::samePicture;

// One entry of a drive index with its size.
struct Entry {
    QString text;
    qint64 size;
    bool operator==(const Entry&) const = default;
};

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << '"' << e.text.toStdString() << "\" " << e.size;
}

inline void setDrive(DriveCode code, const QList<Entry>& entries, qint64 mem = 0, qint64 status = 0,
                     bool empty = false)
{
    Module1::DriveIndex& index = Module1::drive(code);
    index = Module1::DriveIndex{};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        index.entries[i + 1] = entries[i].text;
        index.sizes[i + 1] = entries[i].size;
    }
    index.count = entries.size();
    index.mem = mem;
    index.status = status;
    index.empty = empty;
}

inline QList<Entry> entriesOf(DriveCode code)
{
    const Module1::DriveIndex& index = Module1::drive(code);
    QList<Entry> entries;
    for (qint64 i = 1; i <= index.count; ++i)
        entries.append({index.entries[i], index.sizes[i]});
    return entries;
}

// The names the pane's PC folder index holds, in index order.
inline QStringList hdIndexOf(PaneId id)
{
    const Module1::PaneState& pane = Module1::pane(id);
    return QStringList(pane.hdIndex.begin(), pane.hdIndex.begin() + pane.hdCount);
}

// A desktop folder made of files and folders; a name ending in "/" is a
// folder.
class Folder {
public:
    explicit Folder(std::initializer_list<const char*> names = {})
    {
        for (const char* name : names)
            add(QString::fromUtf8(name));
    }
    void add(const QString& name)
    {
        if (name.endsWith(QLatin1Char('/'))) {
            QDir(dir_.path()).mkdir(name.chopped(1));
        } else {
            QFile f(dir_.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write("x");
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

class ListingTest : public ::testing::Test {
protected:
    // The window as the program makes it; both panes show "Intern HD".
    Window1& window()
    {
        if (!w_)
            w_ = &instance<Window1>();
        return *w_;
    }
    Window1::Pane pane(PaneId id) { return window().pane(id); }

    // Lets a pane show a device drive as the connect sequence offers it.
    void offerDrives(PaneId id)
    {
        Popup& drive = pane(id).drive;
        for (const char* row : {"PC-1600 S1:", "PC-1600 S2:", "PC-1600 X:"})
            drive.AddRow(QString::fromLatin1(row));
    }
    // Chooses a row of the pane's drive popup by its text.
    void choose(PaneId id, const QString& row)
    {
        Popup& drive = pane(id).drive;
        for (qint64 i = 0; i < drive.ListCount(); ++i) {
            if (drive.List(i) == row) {
                drive.setListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no drive row " << row.toStdString();
    }

    testing_support::TestEnvironment env;

private:
    Window1* w_ = nullptr;
};

}  // namespace listing_testing
