// The peak list of a stored measure at its largest (10,001 entries) ranked for each of the six
// detectors, as showing the peak symbols does: the aim is a few milliseconds, not the seconds a
// selection pass per order number would take.

#include "graph/peak_ranking.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<graph::PiccoSweepRec> MakeList(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(-2000, 12000);
    std::vector<graph::PiccoSweepRec> list(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        auto& p = list[static_cast<size_t>(j)];
        p.Freq = 0.15 + j * 0.003;
        p.X = static_cast<int16_t>(j / 10);
        for (auto& l : p.LivDet)
            // Coarse levels give many ties; every tenth entry has none.
            l = j % 10 == 9 ? int16_t(-20000) : static_cast<int16_t>(level(random) / 50 * 50);
    }
    return list;
}

void RankSixDetectors(benchmark::State& state) {
    const auto filled = MakeList(static_cast<int>(state.range(0)));
    std::vector<graph::PiccoSweepRec> list;
    for (auto _ : state) {
        state.PauseTiming();
        list = filled;
        state.ResumeTiming();
        for (int d = 0; d < 6; ++d)
            graph::OrdinaPicchiDet(list, d);
        benchmark::DoNotOptimize(list.data());
    }
    for (const auto& p : list)
        for (auto r : p.RangoDet)
            if (r < 1 || r > state.range(0)) {
                state.SkipWithError("an entry was left without an order number");
                return;
            }
}

BENCHMARK(RankSixDetectors)->Arg(1000)->Arg(10001)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
