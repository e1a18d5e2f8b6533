// A 4 KB upload to S1: over a pseudo-terminal at the real pauses, from the
// drop, or from the right arrow key, to "Neu". The upload is paced by the pauses it prescribes, by the
// line and by the device, which takes 3 s of quiet as the payload's end;
// everything else it does (reading the file, the busy window, the booking,
// the rebuilds, the log) should add little.
//
// Counters, per upload:
//   wall_ms      the time the drop took;
//   pauses_ms    the pauses the upload prescribes (its COPYEND wait's own
//                polling left out: the device's quiet gap stands for it);
//   line_ms      the line time of everything written at the baud rate;
//   quiet_ms     the simulator's quiet gap before it confirms;
//   ratio        wall / (pauses + line + quiet).
// On a pseudo-terminal the written bytes do not take their line time, and
// the 300 ms before the log line run inside the quiet gap, so a run without
// overhead comes out somewhat below 1; what lies above shows the overhead.

#include "support/PtyConnect.h"
#include "sim/FileCommands.h"
#include "state/TestSerial1.h"
#include "transfer/TransferFixture.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using transfer_testing::allByteValues;
using transfer_testing::dropOnTarget;
using transfer_testing::makeItem;
using transfer_testing::showDesktopFolder;
using transfer_testing::showDrive;

constexpr qint64 kBaud = 9600;
constexpr qint64 kQuietMs = 3000;
constexpr qsizetype kFileBytes = 4096;

// Where the COPYEND wait lies among the pauses: from the first read after
// the payload's last write to the last read before "Neu".
class WaitWatch {
public:
    explicit WaitWatch(const testing_support::ScaledClock& clock) : clock_(clock)
    {
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1&, const QString& op) {
            const qsizetype at = clock_.pauses().size();
            if (op.startsWith(QLatin1String("Write "))) {
                written_ += op.size() - 6;
                wrote_ = true;
            } else if (op == QLatin1String("ReadAll")) {
                if (wrote_)
                    from_ = at;
                wrote_ = false;
                to_ = at;
            }
        });
    }
    ~WaitWatch() { Module1::TestSerial1::setTrace({}); }

    qint64 waitPausesMs() const
    {
        const QList<qint64>& p = clock_.pauses();
        return std::accumulate(p.begin() + from_, p.begin() + to_, qint64(0));
    }
    qint64 writtenBytes() const { return written_; }

private:
    const testing_support::ScaledClock& clock_;
    qsizetype from_ = 0;
    qsizetype to_ = 0;
    bool wrote_ = false;
    qint64 written_ = 0;
};

// The right arrow key with the row of that name selected, once the panes
// list the new file.
void rightArrow(Window1& w, const QStringList& items)
{
    w.DoAktS1_S2_X();
    testing_support::copyToTargetByKey(w, items);
}

// Uploads of a 4 KB file from the source pane's folder to S1:, each started
// by `copy`.
void uploadOverPseudoTerminal(benchmark::State& state, void (*copy)(Window1&, const QStringList&))
{
    connect_testing::PtyConnect pty(1.0);
    if (!pty.start(kBaud)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    pty.press();
    Window1& w = pty.w();
    QTemporaryDir folder;
    showDesktopFolder(w, Module1::PaneId::Quelle, folder.path());
    showDrive(w, Module1::PaneId::Ziel, Module1::DriveCode::S1);

    double wall = 0;
    double pauses = 0;
    double line = 0;
    int n = 0;
    for (auto _ : state) {
        // A name of its own each time: a name the drive holds is refused.
        const QString name = QStringLiteral("prog%1.bas").arg(n++);
        makeItem(folder.path(), name, allByteValues(kFileBytes));
        const qsizetype before = pty.clock.pauses().size();
        WaitWatch watch(pty.clock);

        QElapsedTimer timer;
        timer.start();
        copy(w, {name});
        wall += static_cast<double>(timer.nsecsElapsed()) / 1e6;

        const QList<qint64>& p = pty.clock.pauses();
        pauses += static_cast<double>(std::accumulate(p.begin() + before, p.end(), qint64(0)) - watch.waitPausesMs());
        line += static_cast<double>(watch.writtenBytes() * 10 * 1000) / static_cast<double>(kBaud);
    }
    const double runs = static_cast<double>(state.iterations());
    const double ideal = (pauses + line) / runs + static_cast<double>(kQuietMs);
    state.counters["wall_ms"] = wall / runs;
    state.counters["pauses_ms"] = pauses / runs;
    state.counters["line_ms"] = line / runs;
    state.counters["quiet_ms"] = static_cast<double>(kQuietMs);
    state.counters["ratio"] = ideal > 0 ? wall / runs / ideal : 0.0;
}

void BM_Upload4KbToS1OverPseudoTerminal(benchmark::State& state)
{
    uploadOverPseudoTerminal(state, dropOnTarget);
}
BENCHMARK(BM_Upload4KbToS1OverPseudoTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

// By key: no busy window and no flush, and the pauses of the key.
void BM_KeyUpload4KbToS1OverPseudoTerminal(benchmark::State& state)
{
    uploadOverPseudoTerminal(state, rightArrow);
}
BENCHMARK(BM_KeyUpload4KbToS1OverPseudoTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
