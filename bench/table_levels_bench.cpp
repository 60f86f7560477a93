// The levels of a frequency table of 201 entries against a stored sweep of a million points:
// a grid refill asks the index, built once for the points and the detector column, and never
// scans the sweep per entry.

#include "core/globals.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/sweep_level_index.h"
#include "tables/editor/sweep_levels.h"
#include "tables/sweep_points_vis.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int PuntiSweep = 1'000'000;
constexpr int VociTabella = 201;

/// 30 to 1000 MHz, every tenth point without a level in column 0.
void RiempiSweep() {
    auto& punti = core::g::PuntiSweepVis;
    punti.assign(PuntiSweep, tables::PuntoSweepVisRec());
    for (int j = 0; j < PuntiSweep; ++j) {
        punti[static_cast<size_t>(j)].Frequenza = 30.0 + j * (970.0 / PuntiSweep);
        punti[static_cast<size_t>(j)].Livelli[0] =
            j % 10 == 0 ? tables::LivelloSweepAssente : static_cast<int16_t>(-4000 + j % 3000);
    }
    ++core::g::RevisionePuntiSweepVis;
}

/// Entries spread over the span, half on sweep points and half between them.
void RiempiTabella() {
    for (int i = 0; i < VociTabella; ++i) {
        const int j = i * (PuntiSweep / VociTabella);
        core::g::FreqTabMTRec.Voci[static_cast<size_t>(i)].Frequenza =
            core::g::PuntiSweepVis[static_cast<size_t>(j)].Frequenza + (i % 2 ? 0.0001 : 0);
    }
}

void Prepara() {
    tables::editorCalls().OffsetCampioniGraf = [] { return -10700.0f; };
    tables::editorCalls().ColonnaDetMultiMKTab = [] { return int16_t{0}; };
    if (core::g::PuntiSweepVis.size() != PuntiSweep)
        RiempiSweep();
    RiempiTabella();
}

/// What one grid refill costs in level lookups once the index stands.
void RefillLevels(benchmark::State& state) {
    Prepara();
    tables::IndiceLivelliSweepVis(0);
    for (auto _ : state) {
        const tables::ContestoLivelliSweep sweep = tables::ContestoLivelliSweepVis();
        int trovati = 0;
        for (int16_t i = 0; i < VociTabella; ++i)
            trovati += tables::CercaLivelloTabFreq(sweep, i) ? 1 : 0;
        benchmark::DoNotOptimize(trovati);
    }
}
BENCHMARK(RefillLevels)->Unit(benchmark::kMicrosecond);

/// The one-off cost when the points or the detector column change.
void BuildIndex(benchmark::State& state) {
    Prepara();
    tables::IndiceLivelliSweep indice;
    for (auto _ : state) {
        indice.Costruisci(core::g::PuntiSweepVis, 0);
        benchmark::DoNotOptimize(indice.UltimoConLivello());
    }
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
