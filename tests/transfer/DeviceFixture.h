#pragma once
// The main window connected to the simulated device on the virtual line,
// for the tests of downloads and device copies dropped on the target pane:
// files put on the device before the connect, the panes chosen through
// their drive popups, a drop handed to the target list as the toolkit hands
// it, and a transcript of everything the drop did, in order.
//
// The transcript has one line per event:
//   "pause 300"        a blocking pause
//   "write INCOPY"     one write that ends in CR LF (cut off); "raw ..." for
//                      any other write
//   "read 71"          a read of the serial control (0: it found nothing)
//   "box <text>"       a message box with OK
//   "ask <text>"       a Yes/No box with the question icon ("ask-plain" without)
// and, before each event, what changed since the event before, in this order:
//   "target <row>|<row>|..."  the target pane list's rows
//   "origin ..."              the source pane list's rows
//   "info ..."                the target pane's info list
//   "folder <name>|..."       the target pane's PC folder index
//   "busy <n> <text>"         the busy window's squares and step text;
//                             "busy closed" once it is gone
//   "log <line>"              a new log line, without its time stamp
// A change between two events is noticed at the second one.

#include "device/ConnectButton.h"
#include "device/DriveIndex.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/Recording.h"
#include "support/TestEnvironment.h"
#include "support/Transcripts.h"
#include "support/WidgetRows.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace device_drop_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::chooseDriveRow;
using testing_support::dropOnTarget;
using testing_support::rowsOf;
using testing_support::showDesktopFolder;
using testing_support::showDrive;

// The serial line of the window's control, passing everything on and
// telling the transcript of each write and read.
class RecordingLine : public platform::SerialLine {
public:
    RecordingLine(std::unique_ptr<platform::SerialLine> line, std::function<void(const QString&)> note)
        : line_(std::move(line)), note_(std::move(note))
    {
    }
    bool setBaudRate(qint64 baud) override { return line_->setBaudRate(baud); }
    bool setDataBits(qint64 bits) override { return line_->setDataBits(bits); }
    bool setParity(qint64 code) override { return line_->setParity(code); }
    bool setStopBits(qint64 code) override { return line_->setStopBits(code); }
    bool setFlowControl(bool xon, bool cts) override { return line_->setFlowControl(xon, cts); }
    bool setDtr(bool on) override { return line_->setDtr(on); }
    qint64 write(const QByteArray& bytes) override
    {
        const QString text = QString::fromLatin1(bytes);
        note_(text.endsWith(QLatin1String("\r\n")) ? QStringLiteral("write ") + text.chopped(2)
                                                   : QStringLiteral("raw ") + text);
        return line_->write(bytes);
    }
    QByteArray readAll() override
    {
        const QByteArray bytes = line_->readAll();
        note_(QStringLiteral("read %1").arg(bytes.size()));
        return bytes;
    }
    qint64 bytesAvailable() override { return line_->bytesAvailable(); }
    bool waitUntilSent() override { return line_->waitUntilSent(); }
    void clear() override { line_->clear(); }
    void close() override { line_->close(); }

private:
    std::unique_ptr<platform::SerialLine> line_;
    std::function<void(const QString&)> note_;
};

// Texts compared as one std::string, so that a failure shows them as text,
// one line under the other.
inline std::string shown(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The rows a pane list or an info list shows, as one transcript text.
inline QString joined(const QStringList& rows)
{
    return rows.join(QLatin1Char('|'));
}

// One connected window and its device; a test makes one, or one per case
// of a table.
class DeviceDrop {
public:
    DeviceDrop()
    {
        sim.knobs().pacing = false;  // exact times; the pseudo-terminal tests pace
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        env.serialPorts.registerLine(QStringLiteral("ttyS0"), [this] {
            return std::make_unique<RecordingLine>(line.open(), [this](const QString& e) { note(e); });
        });
        Module1::SerialPortNummer = 0;
        Module1::Language = QStringLiteral("eng");
        w = &instance<Window1>();
        w->TestSerial1.bindPort(0);
        EXPECT_TRUE(w->TestSerial1.Open());
        recorder_.putInForce();
    }
    // The windows go while the line and the transcript are still there.
    ~DeviceDrop() { discardAllWindows(); }
    DeviceDrop(const DeviceDrop&) = delete;
    DeviceDrop& operator=(const DeviceDrop&) = delete;

    // The user starts the device program and presses CONNECT: the drive
    // indexes come from the device as it is set up now.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(testing_support::connectByButton(sim, env, *w));
        boxesBefore_ = env.dialogs.shown().size();
        sim.clearRecord();
    }

    // Chooses the pane's drive in its drive popup (its change handling runs).
    void show(PaneId id, DriveCode drive) { showDrive(*w, id, drive); }
    // The pane on the desktop folder `desk`.
    void showDesktop(PaneId id) { showDesktopFolder(*w, id, desk.path()); }

    // The items dropped on the target list, dragged from the source list;
    // the transcript records the drop.
    void drop(const QStringList& items)
    {
        startRecording();
        dropOnTarget(*w, items);
        stopRecording();
    }

    // A real drag with the mouse: the button pressed on the source list at
    // `press`, the mouse moved off and released; the drag that started is
    // dropped on the target list, and the transcript records the drop.
    void dragToTarget(const QPoint& press)
    {
        PaneList& from = w->pane(PaneId::Quelle).list;
        QWidget* start = from.viewport();
        QTest::mousePress(start, Qt::LeftButton, {}, press);
        QTest::mouseMove(start, press + QPoint(2, 1));
        QTest::mouseMove(start, press + QPoint(40, 30));
        const QList<QDrag*> drags = from.findChildren<QDrag*>();
        QTest::mouseRelease(start, Qt::LeftButton, {}, press + QPoint(40, 30));
        ASSERT_EQ(drags.size(), 1);
        QWidget* target = w->pane(PaneId::Ziel).list.viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, drags.first()->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, drags.first()->mimeData(), Qt::LeftButton, Qt::NoModifier);
        startRecording();
        QApplication::sendEvent(target, &dropped);
        stopRecording();
    }

    // From now on events and changes go into the transcript.
    void startRecording()
    {
        transcript.clear();
        last_ = observe();
        recording_ = true;
    }
    // Notes the changes the last event left, and records no more.
    void stopRecording()
    {
        note({});
        recording_ = false;
    }

    // The transcript from its first line equal to `from` on.
    QStringList transcriptFrom(const QString& from) const
    {
        const qsizetype at = transcript.indexOf(from);
        return at < 0 ? QStringList{QStringLiteral("(no ") + from + QLatin1Char(')')} : transcript.mid(at);
    }
    // The transcript's lines that start with the text.
    QStringList linesStartingWith(const QString& head) const
    {
        return testing_support::linesStartingWith(transcript, head);
    }

    QStringList rows(PaneId id) const { return rowsOf(w->pane(id).list); }
    // The boxes shown since the connect.
    QStringList boxes() const { return env.dialogs.texts().mid(boxesBefore_); }
    // The lines the device received since the connect, each without CR LF.
    QStringList deviceLines() const { return testing_support::withoutLineEnds(sim.writtenTexts()); }

    using Entry = testing_support::DriveEntry;
    static QList<Entry> entriesOf(DriveCode drive) { return testing_support::entriesOf(drive); }
    static QStringList folderIndex(PaneId id)
    {
        const Module1::PaneState& pane = Module1::pane(id);
        return QStringList(pane.hdIndex.begin(), pane.hdIndex.begin() + pane.hdCount);
    }

    // --- The desktop folder ---

    QString deskPath(const QString& name) const { return desk.filePath(name); }
    void makeDeskFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(desk.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    std::optional<QByteArray> deskFile(const QString& name) const
    {
        QFile f(desk.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }
    // Every item of the folder, hidden ones too, sorted.
    QStringList deskNames() const
    {
        return QDir(desk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir desk;
    Window1* w = nullptr;
    QStringList transcript;

private:
    struct Seen {
        QStringList target;
        QStringList origin;
        QStringList info;
        QStringList folder;
        QString busy;
        QString log;
    };

    Seen observe() const
    {
        Seen s;
        s.target = rowsOf(w->pane(PaneId::Ziel).list);
        s.origin = rowsOf(w->pane(PaneId::Quelle).list);
        s.info = rowsOf(w->pane(PaneId::Ziel).info);
        s.folder = folderIndex(PaneId::Ziel);
        const WindowBusy* busy = existing<WindowBusy>();
        s.busy = busy ? QStringLiteral("busy %1 %2")
                            .arg(busy_bar::squareCount(busy->Label1->text()))
                            .arg(busy->BusyText->text())
                      : QStringLiteral("busy closed");
        s.log = logText();
        return s;
    }

    // Notes what changed since the last event, then the event itself.
    void note(const QString& event)
    {
        if (!recording_)
            return;
        const Seen now = observe();
        if (now.target != last_.target)
            transcript << QStringLiteral("target ") + joined(now.target);
        if (now.origin != last_.origin)
            transcript << QStringLiteral("origin ") + joined(now.origin);
        if (now.info != last_.info)
            transcript << QStringLiteral("info ") + joined(now.info);
        if (now.folder != last_.folder)
            transcript << QStringLiteral("folder ") + joined(now.folder);
        if (now.busy != last_.busy)
            transcript << now.busy;
        if (now.log != last_.log) {
            for (const QString& l : testing_support::addedLogLines(last_.log, now.log))
                transcript << QStringLiteral("log ") + l;
        }
        last_ = now;
        if (!event.isEmpty())
            transcript << event;
    }

    testing_support::RecordingServices recorder_{env.clock, env.dialogs, [this](const QString& e) { note(e); }};
    bool recording_ = false;
    Seen last_;
    qsizetype boxesBefore_ = 0;
};

}  // namespace device_drop_testing
