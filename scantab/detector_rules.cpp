/*
 * Turns the state of the six detector boxes and one event into the boxes and hold time to show
 * next, without touching a widget or a global. Both entry points take the boxes by value and
 * return a result struct. A click and the QPeak fallback of switching the smart detector on run
 * through the same private rule, which calls itself at most once, to supply a missing second
 * detector.
 */
#include "scantab/detector_rules.h"

#include "scantab/rows.h"

#include <algorithm>

namespace scantab {

namespace {

constexpr int Peak = 0;
constexpr int QPeak = 1;
constexpr int RmsAvg = 4;
constexpr int CAvg = 5;

int16_t spunta(bool b) {
    return b ? 1 : 0;
}

int contaSpuntati(const BoxDetector& det) {
    return int(std::count(det.begin(), det.end(), true));
}

/// The unticked boxes among QPeak..C-Avg, as the hold-time rules count them.
int16_t nonSpuntati(const BoxDetector& det) {
    // Skips Peak, so the count runs from 0 to 5.
    return int16_t(std::count(det.begin() + 1, det.end(), false));
}

void regolaClick(EsitoDetector& esito, int i, bool smart, bool tableMast) {
    BoxDetector& det = esito.det;
    // Peak can be switched off only with the Table Mast ancillary.
    if (!tableMast && i == Peak) {
        det[Peak] = true;
        return;
    }
    esito.holdTimeMs = HoldTimeDefaultBox(det);
    if (!smart)
        return;
    // With Peak and QPeak both on, clearing starts after QPeak. Peak, QPeak and Rms ticked plus a
    // click on Avg (3) make four ticks: boxes 2, 4 and 5 are cleared, and Peak, QPeak and Avg
    // stay.
    const int inizio = det[Peak] && det[QPeak] ? 2 : 1;
    const int spuntati = contaSpuntati(det);
    if (spuntati >= 4 || (spuntati == 3 && !det[QPeak]))
        for (int k = inizio; k <= CAvg; ++k)
            if (k != i)
                det[size_t(k)] = false;
    // The smart detector always keeps a second detector: the next box takes the tick, and its
    // own change runs this rule again.
    if (inizio == 1 && PrimoDetector(det, 1) < 0) {
        // Unticking C-Avg (5) as the last detector wraps to QPeak. The nested call cannot recurse
        // again, because the box it is given is ticked and is skipped by the clearing.
        const int prossimo = i + 1 > CAvg ? QPeak : i + 1;
        det[size_t(prossimo)] = true;
        regolaClick(esito, prossimo, smart, tableMast);
    }
}

} // namespace

bool ControllaCondizioniDSD(const BoxDetector& det) {
    return det[Peak] && det[QPeak] && contaSpuntati(det) == 3;
}

int PrimoDetector(const BoxDetector& det, int da) {
    for (int k = std::max(da, 0); k <= CAvg; ++k)
        if (det[size_t(k)])
            return k;
    return -1;
}

int16_t HoldTimeDefaultBox(const BoxDetector& det) {
    return DetHoldTimeDefaultDet(spunta(det[QPeak]), spunta(det[RmsAvg]), spunta(det[CAvg]),
                                 nonSpuntati(det));
}

int16_t HoldTimeMinBox(const BoxDetector& det) {
    return DetHoldTimeMinDet(spunta(det[QPeak]), spunta(det[RmsAvg]), spunta(det[CAvg]),
                             nonSpuntati(det));
}

EsitoDetector RegolaClickDetector(BoxDetector det, int i, bool smart, bool tableMast) {
    EsitoDetector esito{det, std::nullopt};
    if (i < Peak || i > CAvg)
        return esito;
    if (!tableMast && i == Peak)
        esito.det[Peak] = true;
    regolaClick(esito, i, smart, tableMast);
    return esito;
}

EsitoDetector RegolaSmartAttivato(BoxDetector det, bool tableMast) {
    EsitoDetector esito{det, std::nullopt};
    if (ControllaCondizioniDSD(det))
        return esito;
    // A detector found here is kept with the hold time left unset; the QPeak fallback below is the
    // path that resets it.
    const int primo = PrimoDetector(det, 1);
    std::fill(esito.det.begin() + 1, esito.det.end(), false);
    if (primo >= 1) {
        esito.det[size_t(primo)] = true;
        return esito;
    }
    esito.det[QPeak] = true;
    regolaClick(esito, QPeak, true, tableMast);
    return esito;
}

} // namespace scantab
