/*
 * Computes which grid lines and labels a sweep frame needs without drawing anything. The frequency
 * plan walks decade by decade and takes x from the current log axis, which must therefore be set
 * first; the level plan depends on its arguments alone.
 */
#include "graph/sweep_grid_plan.h"

#include "core/number_text.h"
#include "graph/scale.h"
#include "graph/sweep_axis_text.h"

#include <cmath>

namespace graph {

namespace {

/// A label closer than this to the left edge would cover the start label.
constexpr int MinXEtichetta = 50;

EtichettaFreqSweep etichetta(int16_t indice, int16_t x, const QString& caption, bool stampata) {
    return {indice, x, caption, x - 5 > MinXEtichetta, stampata};
}

} // namespace

PianoFreqSweep PianoGrigliaFreqSweep(float fStartHz, float fStopHz) {
    PianoFreqSweep piano;
    if (!(fStartHz > 0 && fStartHz < fStopHz))
        return piano;
    // Adding 0.49 before the floor picks a nearby power of ten: 150 kHz gives 100 kHz, 9 kHz gives
    // 10 kHz.
    const float d0 = float(std::pow(10.0, std::floor(CalcolaLog10(double(fStartHz) + 1) + 0.49)));
    const float span = fStopHz - fStartHz;
    float step = d0;
    // Narrow spans get finer steps: 100 to 150 MHz has a ratio of 0.5, so lines come every 10 MHz
    // instead of every 100.
    if (span / d0 < 1.1f)
        step = std::floor(d0 / 10);
    if (span / d0 < 0.11f)
        step = std::floor(step / 10);
    // Below 1 Hz of resolution the steps would never advance.
    if (step < 1)
        step = 1;
    float fineDecade = 10 * d0;
    float f = d0;
    int16_t indice = 1;
    // For 150 kHz to 30 MHz the passes draw 200 k to 1 M, 2 M to 10 M, then 20 M and 30 M. The
    // labels are "1 M" at index 1 and "10 M" at 2; the one at the stop line takes index 3, is not
    // printed, and gives way to the stop label.
    while (fineDecade > step) {
        for (; f <= fineDecade; f += step) {
            if (f < fStartHz || f > fStopHz)
                continue;
            const int16_t x = DetXLogFreq(f);
            LineaFreqSweep linea{f, x, false};
            if (f + step > fineDecade) {
                linea.principale = true;
                // The decade is 10 x step: step / 100000 in MHz.
                piano.etichette.push_back(etichetta(
                    indice, x, FormattaFreqAsse(core::StrSng(step / 100000)), f + step < fStopHz));
            }
            if (ControllaPotenzaDieci(f, fineDecade) && f + step <= fineDecade) {
                linea.principale = true;
                piano.etichette.push_back(
                    etichetta(indice, x, FormattaFreqAsse(core::StrSng(f / 1000000)), true));
                ++indice;
            }
            piano.linee.push_back(linea);
        }
        step *= 10;
        f = 2 * step;
        fineDecade = 10 * step;
        ++indice;
        // Cutting the decade at the stop also ends the loop, once the step has grown to the stop
        // frequency or beyond.
        if (10 * step > fStopHz)
            fineDecade = fStopHz;
    }
    piano.indiceStop = int16_t(indice - 1);
    return piano;
}

std::vector<LineaLivSweep> PianoGrigliaLivSweep(int32_t yT, int32_t yB, int16_t dinamicaDb) {
    const bool ampia = dinamicaDb >= 40;
    const int32_t passo = ampia ? 500 : 50;
    const int32_t periodo = ampia ? 2000 : 100;
    std::vector<LineaLivSweep> linee;
    // From 8000 to 2000 at 60 dB this gives 13 lines, with numbers at 8000, 6000, 4000 and 2000.
    for (int32_t y = yT; y >= yB; y -= passo) {
        const bool etichettata = y == yT || y == yB || y % periodo == 0;
        if (etichettata || dinamicaDb != 20)
            linee.push_back({y, etichettata});
    }
    return linee;
}

} // namespace graph
