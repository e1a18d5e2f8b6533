#pragma once
// The main window with its serial control on the simulator's virtual line
// and both panes on desktop folders of their own, for the tests of a drop on
// the target pane: folders and files made by hand, a drop handed to the
// target list as the toolkit hands it, and a record of what the window
// showed at every pause.

#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "protocol/DriveIndex.h"
#include "sim/Simulator.h"
#include "sim/VirtualLine.h"
#include "support/MainWindowDriving.h"
#include "support/TestEnvironment.h"
#include "support/WidgetRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace desktop_drop_testing {

using Module1::DriveCode;
using Module1::PaneId;
using testing_support::rowsOf;
using testing_support::samePicture;
using testing_support::showInPopupQuietly;

// What the window showed while the program paused.
struct Moment {
    qint64 ms;             // the pause
    QStringList rows;      // the target pane list
    bool busy;             // a busy window exists
    bool arrowRunning;     // the target's arrow well shows its running picture

    bool operator==(const Moment&) const = default;
};

inline void PrintTo(const Moment& m, std::ostream* os)
{
    *os << m.ms << (m.busy ? " busy " : " - ") << (m.arrowRunning ? "running " : "rest ") << '['
        << m.rows.join(QLatin1Char('|')).toStdString() << ']';
}

// A clock that notes a Moment at each pause, then lets the virtual clock
// take the pause.
class WatchingClock : public platform::Clock {
public:
    WatchingClock(testing_support::VirtualClock& clock, std::function<Moment(qint64)> note)
        : clock_(clock), note_(std::move(note))
    {
    }
    void pause(qint64 ms) override
    {
        moments.append(note_(ms));
        clock_.pause(ms);
    }
    QDateTime now() const override { return clock_.now(); }

    QList<Moment> moments;

private:
    testing_support::VirtualClock& clock_;
    std::function<Moment(qint64)> note_;
};

// While it lives, a named pipe that someone waits to read from is opened for
// writing and closed again, so that a read that waits on the pipe ends (on
// an empty read) instead of holding the test for good.
class PipeReleaser {
public:
    explicit PipeReleaser(const QString& pipe)
        : path_(QFile::encodeName(pipe)), thread_([this] {
              while (!stop_) {
                  const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~PipeReleaser()
    {
        stop_ = true;
        thread_.join();
    }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class DesktopDropTest : public ::testing::Test {
protected:
    DesktopDropTest()
    {
        w.TestSerial1.bindPort(0);
        EXPECT_TRUE(w.TestSerial1.Open());
        sim.start();
        showDesktop(PaneId::Quelle, from.path());
        showDesktop(PaneId::Ziel, to.path());
        w.DoAktS1_S2_X();
        EXPECT_TRUE(env.dialogs.shown().isEmpty());
        sim.clearRecord();
        env.clock.clearPauses();
    }

    testing_support::TestEnvironment env;
    sim::Simulator sim;
    sim::VirtualLine line{sim, env.clock};
    QTemporaryDir from;
    QTemporaryDir to;
    Window1& w = windowOnTheLine();

    Window1::Pane pane(PaneId id) { return w.pane(id); }
    PaneList& list(PaneId id) { return w.pane(id).list; }
    QStringList rows(PaneId id) { return rowsOf(list(id)); }

    // Shows the drive in the pane's popup without its change handling.
    void showDrive(PaneId id, const QString& popupText) { showInPopupQuietly(w.pane(id).drive, popupText); }

    // The pane on a desktop folder with every file shown.
    void showDesktop(PaneId id, const QString& folder)
    {
        showDrive(id, QStringLiteral("Intern HD"));
        Module1::PaneState& state = Module1::pane(id);
        state.laufwerk = QStringLiteral("Mac");
        state.pfad = folder;
        state.extention = QStringLiteral("*.*");
    }

    // The pane on a device drive.
    void showDevice(PaneId id, DriveCode drive)
    {
        showDrive(id, QStringLiteral("PC-1600 ") + device::driveLine(drive));
        Module1::pane(id).laufwerk = device::driveCodeText(drive);
    }

    // The items dropped on the target list, dragged from the list named.
    void dropFrom(const QString& origin, const QStringList& items)
    {
        w.DragQuelle = origin;
        DragItem drag(items);
        w.ListboxZiel_DropObject(drag, 1);
    }
    void drop(const QStringList& items) { dropFrom(QStringLiteral("ListboxQuelle"), items); }

    // From now on every pause notes what the window shows.
    WatchingClock& watch()
    {
        platform::Services services = platform::services();
        services.clock = &watching_;
        watchScope_.emplace(services);
        return watching_;
    }

    QStringList writes() const { return sim.writtenTexts(); }
    // The log's lines, without their time stamps.
    static QStringList logLines()
    {
        QStringList lines;
        for (QString l : logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            lines << l.mid(9);
        }
        return lines;
    }
    QStringList boxes() const { return env.dialogs.texts(); }

    // --- Desktop files ---

    static QString pathIn(const QTemporaryDir& dir, const QString& name) { return dir.filePath(name); }
    static void makeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray contentOf(const QTemporaryDir& dir, const QString& name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // Every item of the folder, hidden ones too, sorted.
    static QStringList namesIn(const QTemporaryDir& dir)
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

private:
    // The window, made once its port is listed.
    Window1& windowOnTheLine()
    {
        sim.knobs().pacing = false;
        line.attach(env.serialPorts, QStringLiteral("ttyS0"));
        Module1::SerialPortNummer = 0;
        return instance<Window1>();
    }

    WatchingClock watching_{env.clock, [this](qint64 ms) {
                                return Moment{ms, rowsOf(list(PaneId::Ziel)), existing<WindowBusy>() != nullptr,
                                              samePicture(pane(PaneId::Ziel).arrow.Image(), right_inv())};
                            }};
    std::optional<platform::ScopedServices> watchScope_;
};

}  // namespace desktop_drop_testing
