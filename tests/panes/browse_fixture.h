#pragma once
// The main window with both panes set up by hand for the browsing tests:
// a drive shown in a pane without running the drive popup's own change
// handling, rows and selections set directly, a device drive index, and a
// desktop folder in a temporary folder.

#include "main_window/Window1.h"
#include "protocol/DriveIndex.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace browse_test {

using Module1::DriveCode;
using Module1::PaneId;

struct Entry {
    QString entry;
    qint64 size;
};

struct BrowseFixture {
    testing_support::TestEnvironment env;
    QTemporaryDir dir;
    Window1& w = instance<Window1>();

    BrowseFixture()
    {
        Module1::OSystem = QStringLiteral("Mac");
        Module1::SerialPortNummer = -1;
        Module1::TestSerial1::setTrace({});
        for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
            w.pane(id).list.DeleteAllRows();
            Module1::pane(id).extention = QStringLiteral("*.*");
        }
    }

    Window1::Pane pane(PaneId id) { return w.pane(id); }
    PaneList& list(PaneId id) { return w.pane(id).list; }

    // Shows the drive in the pane's popup, its change handling left out.
    void showDrive(PaneId id, const QString& popupText)
    {
        Popup& popup = w.pane(id).drive;
        auto change = std::exchange(popup.onChange, {});
        qint64 row = -1;
        for (qint64 r = 0; r < popup.ListCount() && row < 0; ++r) {
            if (popup.List(r) == popupText)
                row = r;
        }
        if (row < 0) {
            popup.AddRow(popupText);
            row = popup.ListCount() - 1;
        }
        popup.setListIndex(row);
        popup.onChange = std::move(change);
        Module1::pane(id).laufwerk = popupText == QLatin1String("Intern HD")
            ? QStringLiteral("Mac")
            : device::driveCodeText(*device::driveFromPopupText(popupText));
    }

    void setRows(PaneId id, const QStringList& rows)
    {
        list(id).DeleteAllRows();
        for (const QString& r : rows)
            list(id).AddRow(r);
    }

    void select(PaneId id, std::initializer_list<int> rows)
    {
        for (int r : rows)
            list(id).setSelected(r, true);
    }

    QList<int> selectedRows(PaneId id)
    {
        QList<int> out;
        for (int r = 0; r < list(id).ListCount(); ++r) {
            if (list(id).Selected(r))
                out << r;
        }
        return out;
    }

    QStringList rows(PaneId id)
    {
        QStringList out;
        for (int r = 0; r < list(id).ListCount(); ++r)
            out << list(id).Cell(r, 0);
        return out;
    }

    static void setDrive(DriveCode drive, const QList<Entry>& entries)
    {
        Module1::DriveIndex& index = Module1::drive(drive);
        index.count = 0;
        for (const Entry& e : entries)
            device::appendEntry(index, e.entry, e.size);
    }

    QPoint rowCentre(PaneId id, int row)
    {
        PaneList& l = list(id);
        return l.visualItemRect(l.item(row)).center();
    }

    // A real click of the mouse on the row, with the keys held.
    void click(PaneId id, int row, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(list(id).viewport(), Qt::LeftButton, keys, rowCentre(id, row));
    }

    // A real double click, the pointer resting on the point of the list.
    void doubleClickAt(PaneId id, QPoint viewportPoint)
    {
        QWidget* viewport = list(id).viewport();
        QCursor::setPos(viewport->mapToGlobal(viewportPoint));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, viewportPoint);
    }
    void doubleClick(PaneId id, int row) { doubleClickAt(id, rowCentre(id, row)); }

    // --- The desktop folder ---

    QString path(const QString& relative = {}) const
    {
        return relative.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + relative;
    }
    void makeFile(const QString& relative, qint64 size) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
};

}  // namespace browse_test
