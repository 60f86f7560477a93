/*
 * Sizes and empties the five trace arrays as one set, so that they share one length and an index
 * valid in one is valid in the others. Memory is reused when the size is unchanged.
 */
#include "graph/analyzer_traces.h"

#include <algorithm>
#include <new>

namespace graph {

namespace {

template <typename T> void resizeOrFill(std::vector<T>& array, size_t size, const T& empty) {
    if (array.size() == size) {
        std::fill(array.begin(), array.end(), empty);
        return;
    }
    // A fresh array of the exact size: no growth, and the old memory goes back first.
    std::vector<T>().swap(array);
    array.assign(size, empty);
}

} // namespace

bool RidimensionaTracceAnalyzer(TracceAnalyzerRec& tracce, int64_t punti) {
    if (punti < 0)
        punti = 0;
    // 500 points give 1501 elements; a negative count was taken as 0 and gives 1001.
    const auto size = static_cast<size_t>(punti + TraceReserve + 1);
    try {
        resizeOrFill(tracce.TracciaAn, size, NoLevel);
        resizeOrFill(tracce.TracciaTQ, size, NoLevel);
        resizeOrFill(tracce.PuntiTracciaAn, size, PuntoTracciaAnRec{});
        resizeOrFill(tracce.TracciaMaxHoldAn, size, NoLevel);
        resizeOrFill(tracce.TracciaMaxHoldTQ, size, NoLevel);
    } catch (const std::bad_alloc&) {
        // Some arrays may already have the new size when one fails, so the whole set is dropped.
        tracce = TracceAnalyzerRec{};
        return false;
    }
    return true;
}

void SvuotaTraccia(std::vector<int16_t>& traccia) {
    std::fill(traccia.begin(), traccia.end(), NoLevel);
}

} // namespace graph
