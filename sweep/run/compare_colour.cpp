/*
 * Blends one colour toward another, channel by channel, with the graph background as the usual
 * target.
 */
#include "sweep/run/compare_colour.h"

#include "core/globals.h"
#include "core/number_text.h"

namespace sweep {

int32_t ColoreVersoSfondo(int32_t colore, int32_t sfondo) {
    int32_t risultato = 0;
    // Shifts 0, 8 and 16 visit the three colour bytes. A component of 0 against a background of
    // 240 becomes 240 / 1.2 = 200.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int x = (colore >> shift) & 0xFF;
        const int xb = (sfondo >> shift) & 0xFF;
        // Both ends lie in 0..255, so the rounded component does too.
        const auto c = static_cast<int32_t>(core::RoundHalfEven(x + (xb - x) / 1.2));
        risultato |= c << shift;
    }
    return risultato;
}

int32_t CalcolaColoreComp(int32_t colore) {
    return ColoreVersoSfondo(colore, core::g::ParStandRec.ColoreSfondoGrafico[0]);
}

} // namespace sweep
