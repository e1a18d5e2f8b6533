// The connect over a pseudo-terminal at the real pauses: the connect is
// paced by the fixed pauses its exchanges prescribe; everything else it does
// (reads, parsing, the busy window, the log) should add less than 5 %.
//
// Counters: pauses_ms (the sum of the pauses asked for), wall_ms (the time
// the press took) and overhead_pct = (wall / pauses - 1) x 100.

#include "support/PtyConnect.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using sim::DriveCode;

// One connect to a device with S1:, S2: and ten files; gives wall and pause
// time in ms.
std::pair<double, double> connectOnce()
{
    connect_testing::PtyConnect pty(1.0);
    for (int i = 0; i < 6; ++i)
        pty.sim.model().drive(DriveCode::S1).addFile(QStringLiteral("PROG%1.BAS").arg(i).toLatin1(),
                                                     QByteArray(700 * i, 'p'));
    for (int i = 0; i < 4; ++i)
        pty.sim.model().drive(DriveCode::S2).addFile(QStringLiteral("TEXT%1.TXT").arg(i).toLatin1(),
                                                     QByteArray(90 * i, 't'));
    if (!pty.start(9600))
        return {0, 0};

    QElapsedTimer wall;
    wall.start();
    pty.press();
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const double pausesMs = static_cast<double>(std::accumulate(pty.clock.pauses().begin(), pty.clock.pauses().end(), qint64(0)));
    return {wallMs, pausesMs};
}

void BM_ConnectOverPseudoTerminal(benchmark::State& state)
{
    double wall = 0;
    double pauses = 0;
    for (auto _ : state) {
        const auto [w, p] = connectOnce();
        wall += w;
        pauses += p;
    }
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
    state.counters["pauses_ms"] = pauses / static_cast<double>(state.iterations());
    state.counters["overhead_pct"] = pauses > 0 ? (wall / pauses - 1.0) * 100.0 : 0.0;
}
BENCHMARK(BM_ConnectOverPseudoTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
