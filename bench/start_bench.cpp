// The program's start: the time from process start to the main window shown,
// and the memory the process holds then, on the offscreen display.
//
// Each iteration starts a new process, because a start begins with an empty
// process: the loading of the libraries, the application object, the fonts
// and the main window's first paint happen once per process and cannot be
// repeated inside one. The child is this benchmark program itself, started
// with "--start-child <folder>": it runs the program's own start
// (startProgram, as main() does) with the application folder pointed at a
// prepared folder holding a preferences file, and one pseudo-terminal as the
// system's only serial port, so the start binds, configures and opens a port
// as on a real desk. A copy of the real TalvorenPC binary cannot be used:
// it would read its preferences next to itself and open the real serial
// ports, and it tells nobody when its window is on the screen. Message boxes
// are answered by a script (a start with a good preferences file shows none).
//
// Counters: start_ms (process start until the main window's first paint) and
// max_rss_kb (the child's peak resident memory at that moment).

#include "main_window/ImplicitWindow.h"
#include "main_window/ProgramStart.h"
#include "main_window/Window1.h"
#include "platform/Services.h"
#include "state/Preferences.h"
#include "support/Doubles.h"
#include "support/Pty.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kChildFlag[] = "--start-child";
std::string selfPath;

// The child's report: "shown <max rss kB>\n" on its standard output.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("shown %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            // Leave at once: no close sequence, nothing written.
            _exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

int runChild(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TalvorenPC"));
    QApplication::setQuitOnLastWindowClosed(false);

    testing_support::TempAppFolder appFolder;
    appFolder.setPath(folder);
    testing_support::Pty pty;
    testing_support::FakeSerialPorts ports;
    ports.addPort(QStringLiteral("ttyPTY"), pty.slavePath());
    testing_support::ScriptedDialogs dialogs;
    platform::Services services;
    services.appFolder = &appFolder;
    services.serialPorts = &ports;
    services.dialogs = &dialogs;
    platform::ScopedServices scope(services);

    FirstPaint watcher;
    app.installEventFilter(&watcher);
    startProgram();
    QTimer::singleShot(10000, [] { _exit(2); });
    QApplication::exec();
    return 1;
}

// A preferences file as the program writes it: port 0, 9600 baud, no web access.
bool preparePreferences(const QString& folder)
{
    QFile file(folder + QStringLiteral("/QelmPref.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("Pathsource=/tmp\nPathtarget=/tmp\nBaudWert=9600\nStopBittWert=0\nParityWert=0\nBitWert=8\n"
               "XONWert=False\nCTSWert=True\nDTRWert=False\nSerialPort=0\n");
    file.write((Preferences::consentKey() + QStringLiteral("False\nLanguage=eng\n")).toUtf8());
    return true;
}

struct StartResult {
    double ms = 0;
    long maxRssKb = 0;
    bool ok = false;
};

StartResult startOnce(const QString& folder)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const std::string folderArg = folder.toStdString();
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(selfPath.c_str(), selfPath.c_str(), kChildFlag, folderArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);

    StartResult result;
    result.ms = std::chrono::duration<double, std::milli>(end - begin).count();
    result.ok = line.rfind("shown ", 0) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (result.ok)
        result.maxRssKb = std::stol(line.substr(6));
    return result;
}

void BM_StartToMainWindowShown(benchmark::State& state)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !preparePreferences(folder.path())) {
        state.SkipWithError("no folder for the preferences file");
        return;
    }
    double totalMs = 0;
    long maxRss = 0;
    for (auto _ : state) {
        const StartResult r = startOnce(folder.path());
        if (!r.ok) {
            state.SkipWithError("the child did not show its main window");
            return;
        }
        state.SetIterationTime(r.ms / 1000.0);
        totalMs += r.ms;
        maxRss = std::max(maxRss, r.maxRssKb);
    }
    state.counters["start_ms"] = benchmark::Counter(totalMs / static_cast<double>(state.iterations()));
    state.counters["max_rss_kb"] = benchmark::Counter(static_cast<double>(maxRss));
}
BENCHMARK(BM_StartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        return runChild(childArgc, argv, QString::fromLocal8Bit(argv[2]));
    }
    char resolved[4096];
    const ssize_t n = readlink("/proc/self/exe", resolved, sizeof(resolved) - 1);
    selfPath = n > 0 ? std::string(resolved, static_cast<size_t>(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
