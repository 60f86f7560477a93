/*
 * Checks, sorts, counts and clears a frequency list in place, skipping entries whose frequency is
 * 0. The sort uses the check both to leave an ordered list untouched and to stop as soon as one is
 * reached.
 */
#include "core/freq_list.h"

#include <algorithm>

namespace core {

bool ControllaFreqTabMTOrdinata(const FreqTabMTRec& rec) {
    // An empty entry 0 starts this at 0, so the first positive frequency passes.
    double previous = rec.Voci[0].Frequenza;
    for (const FreqTabMTEntry& e : rec.Voci) {
        if (e.Frequenza != 0) {
            if (e.Frequenza < previous) {
                return false;
            }
            previous = e.Frequenza;
        }
    }
    return true;
}

void OrdinaFreqTabMT(FreqTabMTRec& rec) {
    if (ControllaFreqTabMTOrdinata(rec)) {
        return;
    }
    auto& v = rec.Voci;
    const int last = int(v.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (v[i].Frequenza == 0) {
            continue;
        }
        // The smallest frequency from i on; a later equal one replaces the choice.
        int chosen = i;
        for (int j = i + 1; j <= last; ++j) {
            if (v[j].Frequenza != 0 && v[j].Frequenza <= v[chosen].Frequenza) {
                chosen = j;
            }
        }
        if (v[chosen].Frequenza != v[i].Frequenza) {
            // Shifting the stretch keeps its inner order, where a swap would not: 30, 0, 20
            // becomes 20, 30, 0.
            const FreqTabMTEntry moved = v[chosen];
            for (int k = chosen; k > i; --k) {
                v[k] = v[k - 1];
            }
            v[i] = moved;
        }
        if (ControllaFreqTabMTOrdinata(rec)) {
            return;
        }
    }
}

int16_t ContaVociUsate(const FreqTabMTRec& rec) {
    return static_cast<int16_t>(
        std::count_if(rec.Voci.begin(), rec.Voci.end(),
                      [](const FreqTabMTEntry& v) { return v.Frequenza != 0; }));
}

void AzzeraFreqLivelli(FreqTabMTRec& rec) {
    for (FreqTabMTEntry& voce : rec.Voci) {
        voce.Frequenza = 0;
        voce.Livello = 0;
    }
}

} // namespace core
