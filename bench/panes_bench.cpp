// The pane rebuild DoAktS1_S2_X on full panes: two desktop folders of 1000
// files each, and two panes on a device drive of 100 entries.

#include "main_window/Window1.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void fillFolder(const QTemporaryDir& dir, int files)
{
    for (int i = 0; i < files; ++i) {
        // Names are spread out by the multiplier rather than made in order: with 1000 files, i = 1
        // gives FILE0919.BAS, and since 7919 is prime and does not divide 1000, each name from
        // FILE0000 to FILE0999 comes up once.
        QFile f(dir.filePath(QStringLiteral("FILE%1.BAS").arg((i * 7919) % files, 4, 10, QLatin1Char('0'))));
        // Opening for writing creates the file empty; the rebuild only needs the names.
        f.open(QIODevice::WriteOnly);
    }
}

void BM_RebuildDesktopFolders(benchmark::State& state)
{
    testing_support::TestEnvironment env;
    QTemporaryDir quelle;
    QTemporaryDir ziel;
    fillFolder(quelle, static_cast<int>(state.range(0)));
    fillFolder(ziel, static_cast<int>(state.range(0)));
    Module1::pane(Module1::PaneId::Quelle).pfad = quelle.path();
    Module1::pane(Module1::PaneId::Ziel).pfad = ziel.path();
    Window1& w = instance<Window1>();
    for (auto _ : state)
        w.DoAktS1_S2_X();
    // Both panes count, so one iteration of 1000 files books 2000 items.
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_RebuildDesktopFolders)->Arg(1000)->Unit(benchmark::kMillisecond);

// Entries in reverse order, so that every rebuild sorts the whole index.
void BM_RebuildDeviceDrive(benchmark::State& state)
{
    testing_support::TestEnvironment env;
    Window1& w = instance<Window1>();
    const qint64 n = state.range(0);
    Module1::pane(Module1::PaneId::Quelle).laufwerk = QStringLiteral("S1");
    Module1::pane(Module1::PaneId::Ziel).laufwerk = QStringLiteral("S1");
    for (auto _ : state) {
        // Refilling the index is left out of the timing; only the rebuild is measured.
        state.PauseTiming();
        Module1::DriveIndex& index = Module1::drive(Module1::DriveCode::S1);
        for (qint64 i = 1; i <= n; ++i) {
            // Slot i gets number n - i, so with n = 100 slot 1 holds F099 and slot 100 holds F000.
            index.entries[i] = QStringLiteral("F%1    .BAS,  12/13 14:30\r").arg(n - i, 3, 10, QLatin1Char('0'));
            index.sizes[i] = i;
        }
        index.count = n;
        state.ResumeTiming();
        w.DoAktS1_S2_X();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RebuildDeviceDrive)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
