#pragma once
// The main window connected to the simulated device on the virtual line, for
// the rename tests: files put on the device before the connect, a pane
// chosen through its drive popup or set to a desktop folder, a rename
// started as the context menus start it, the name typed into the real cell
// editor and committed with the keypad Enter, and a record of the steps the
// busy window showed.

#include "connect/ConnectButton.h"
#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "panes/Rename.h"
#include "protocol/DriveIndex.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/TestEnvironment.h"
#include "support/TextPrinting.h"
#include "support/WidgetRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace rename_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;

// One step the busy window showed: its text and its bar.
struct Step {
    QString text;
    QString bar;
    bool operator==(const Step&) const = default;
};

inline void PrintTo(const Step& s, std::ostream* os)
{
    *os << '"' << s.text.toStdString() << "\" " << busy_bar::squareCount(s.bar) << " squares";
}

// The open cell editor of a list; null when none is open.
inline QLineEdit* openEditor(PaneList& list)
{
    for (QLineEdit* e : list.viewport()->findChildren<QLineEdit*>()) {
        if (!e->isHidden())
            return e;
    }
    return nullptr;
}

class RenameBench {
public:
    RenameBench()
    {
        w = &testing_support::mainWindowOnLine(sim, line, env);
        device::setStepWatcher([this](const device::ShownStep& s) { steps.append({s.text, s.bar}); });
    }
    ~RenameBench()
    {
        device::setStepWatcher({});
        discardAllWindows();
    }

    // --- The device ---

    void putFile(DriveCode drive, const QByteArray& name, qint64 size, const QByteArray& tail = ", 12/13/26 10:15")
    {
        if (drive == DriveCode::X)
            sim.model().setFloppyAttached(true);
        sim.model().drive(drive).addFile(name, QByteArray(size, 'x'), tail);
    }
    // The user starts the device program and presses CONNECT.
    void connect() { testing_support::connectByButton(sim, env, *w); }
    // The lines the device received since the last forget(), without CR LF.
    QStringList deviceLines() const
    {
        QStringList lines;
        for (const QString& t : sim.writtenTexts())
            lines << (t.endsWith(QLatin1String("\r\n")) ? t.chopped(2) : t);
        return lines;
    }
    // Name fields and tails of the files on a simulated drive, in its order.
    QStringList filesOn(DriveCode drive)
    {
        QStringList files;
        for (const sim::DeviceFile& f : sim.model().drive(drive).files)
            files << QString::fromLatin1(f.nameField + f.tail);
        return files;
    }

    // --- The panes ---

    // Chooses the pane's drive in its drive popup (its change handling runs).
    void show(PaneId id, DriveCode drive) { testing_support::showDrive(*w, id, drive); }
    // The pane on a desktop folder.
    void showDesktop(PaneId id, const QString& folder) { testing_support::showDesktopFolder(*w, id, folder); }
    void choose(PaneId id, const QString& row) { testing_support::chooseDriveRow(*w, id, row); }
    PaneList& list(PaneId id) { return w->pane(id).list; }
    QStringList rows(PaneId id) { return rowsOf(list(id)); }

    // --- The rename ---

    // Starts a rename of the row with this text, as the context menu does:
    // the old name is the drive's entry of the row, or the desktop name.
    void start(PaneId id, const QString& rowText, const QString& oldName)
    {
        const qsizetype row = rows(id).indexOf(rowText);
        ASSERT_GE(row, 0) << "no row " << rowText.toStdString();
        ASSERT_TRUE(panes::startRename(*w, id, row, oldName));
        ASSERT_NE(openEditor(list(id)), nullptr);
    }
    // The whole entry of a drive whose name field the row shows.
    static QString entryOfRow(DriveCode drive, const QString& rowText)
    {
        const Module1::DriveIndex& index = Module1::drive(drive);
        return index.entries.at(device::rowLookup(index, rowText));
    }
    void startDevice(PaneId id, DriveCode drive, const QString& rowText)
    {
        start(id, rowText, entryOfRow(drive, rowText));
    }
    // Replaces the editor's text with the typed text, key by key, then
    // presses the keypad Enter; everything after the start is recorded.
    void typeAndCommit(PaneId id, const QString& typed)
    {
        QLineEdit* editor = openEditor(list(id));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Characters QTest cannot type as keys go in as text.
        for (const QChar c : typed) {
            if (c.unicode() < 32 || c.unicode() > 126)
                editor->insert(QString(c));
            else
                QTest::keyClicks(editor, QString(c));
        }
        forget();
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    }
    // Forgets what was recorded so far.
    void forget()
    {
        sim.clearRecord();
        env.clock.clearPauses();
        steps.clear();
        startMs = env.clock.elapsedMs();
        logAtForget = logText();
    }
    // The times of the device's writes since forget(), from then on.
    QList<qint64> writeTimes() const
    {
        QList<qint64> times;
        for (const sim::HostWrite& h : sim.writes())
            times << h.atMs - startMs;
        return times;
    }

    // --- The desktop ---

    // The seams with these boxes and this keyboard in place of the doubles.
    static platform::Services withBoxesAndKeys(platform::Dialogs& boxes, platform::Keyboard& keyboard)
    {
        platform::Services s = platform::services();
        s.dialogs = &boxes;
        s.keyboard = &keyboard;
        return s;
    }
    // Once a menu, a box or another window of the program has gone, the
    // window system makes the main window active again (the offscreen
    // platform leaves no window active); its keyboard goes where it was.
    void activateMain()
    {
        if (QApplication::activeWindow() == w)
            return;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // --- What the user sees ---

    QStringList boxes() const { return env.dialogs.texts(); }
    // The log's lines since forget(), without their time stamps.
    QStringList logLines() const { return logLinesOf(logText().mid(logAtForget.size())); }
    static QStringList logLinesOf(const QString& log)
    {
        QStringList lines;
        for (const QString& l : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << l.mid(9);
        return lines;
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    Window1* w = nullptr;
    QList<Step> steps;
    qint64 startMs = 0;
    QString logAtForget;
};

// Name fields of a drive's entries, in index order: the quick redraw.
inline QStringList nameFieldsOf(DriveCode drive)
{
    const Module1::DriveIndex& index = Module1::drive(drive);
    QStringList fields;
    for (qint64 i = 1; i <= index.count; ++i)
        fields << device::nameField(index.entries.at(i));
    return fields;
}

}  // namespace rename_testing
