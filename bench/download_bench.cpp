// A download over a pseudo-terminal at the real pauses: a 4 KB file fetched
// from S1: into a desktop folder. The fetch is paced by its prescribed
// pauses, its poll pauses and the time the bytes take on the line;
// everything else it does (reads, the busy window, the log, the write)
// should add little.
//
// Counters: wall_ms (the drop), pauses_ms (every pause asked for, the poll
// pauses among them), line_ms (the file's bytes at the baud rate) and
// ratio = wall / (pauses + line). The poll pauses run while the bytes
// arrive, so a lean download stays below 1.

#include "protocol/LineProtocol.h"
#include "support/PtyConnect.h"
#include "transfer/DeviceFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using Module1::DriveCode;
using Module1::PaneId;

constexpr qint64 kBaud = 9600;
constexpr qsizetype kFileBytes = 4096;

struct Measured {
    double wallMs = 0;
    double pausesMs = 0;
    double lineMs = 0;
};

Measured downloadOnce()
{
    connect_testing::PtyConnect pty(1.0);
    QByteArray bytes(kFileBytes, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 256);
    pty.sim.model().drive(DriveCode::S1).addFile("DATA.BIN", bytes);
    if (!pty.start(kBaud))
        return {};
    pty.press();
    QTemporaryDir desk;
    Window1& w = pty.w();
    device_drop_testing::showDrive(w, PaneId::Quelle, DriveCode::S1);
    device_drop_testing::showDesktopFolder(w, PaneId::Ziel, desk.path());
    const qsizetype pausesBefore = pty.clock.pauses().size();

    QElapsedTimer wall;
    wall.start();
    device_drop_testing::dropOnTarget(w, {"DATA    .BIN"});
    Measured m;
    m.wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const QList<qint64>& pauses = pty.clock.pauses();
    m.pausesMs = static_cast<double>(std::accumulate(pauses.begin() + pausesBefore, pauses.end(), qint64(0)));
    m.lineMs = static_cast<double>(device::lineTimeMs(w.TestSerial1, kFileBytes));
    return m;
}

void BM_DownloadOverPseudoTerminal(benchmark::State& state)
{
    Measured sum;
    for (auto _ : state) {
        const Measured m = downloadOnce();
        sum.wallMs += m.wallMs;
        sum.pausesMs += m.pausesMs;
        sum.lineMs += m.lineMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = sum.wallMs / n;
    state.counters["pauses_ms"] = sum.pausesMs / n;
    state.counters["line_ms"] = sum.lineMs / n;
    const double prescribed = sum.pausesMs + sum.lineMs;
    state.counters["ratio"] = prescribed > 0 ? sum.wallMs / prescribed : 0.0;
}
BENCHMARK(BM_DownloadOverPseudoTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
