/*
 * Numbers the peaks of one detector by sorting indexes rather than entries, so list positions stay
 * valid for whoever holds them.
 */
#include "graph/peak_ranking.h"

#include "graph/sweep_points.h"

#include <algorithm>
#include <limits>

namespace graph {

namespace {

/// A missing level ranks below every level, whatever the unit's range.
int livelloOrdine(int16_t livello) {
    return livello == LivelloAssente ? std::numeric_limits<int>::min() : livello;
}

} // namespace

void OrdinaPicchiDet(std::vector<PiccoSweepRec>& lista, int d) {
    if (d < 0 || d >= 6)
        return;
    const auto det = static_cast<size_t>(d);
    std::vector<size_t> daOrdinare;
    for (size_t j = 0; j < lista.size(); ++j)
        if (lista[j].Freq != 0 && lista[j].RangoDet[det] == 0)
            daOrdinare.push_back(j);
    // The stable sort keeps equal levels in list order: levels 4500, -20000, 5200, 4500 get the
    // numbers 2, 4, 1, 3.
    std::stable_sort(daOrdinare.begin(), daOrdinare.end(), [&](size_t a, size_t b) {
        return livelloOrdine(lista[a].LivDet[det]) > livelloOrdine(lista[b].LivDet[det]);
    });
    int16_t rango = 0;
    for (size_t j : daOrdinare)
        lista[j].RangoDet[det] = ++rango;
}

} // namespace graph
