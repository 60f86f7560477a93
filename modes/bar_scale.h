#pragma once

// The level scale the Manual bar meters share, as numbers: the level range from the reference
// level, the dynamics, the attenuation, the unit offset and the factor; the bar height that
// makes every tick interval a whole number of pixels with its tick step; the label step; the
// kind of each tick; and where a tick label stands.

#include <cstdint>
#include <optional>

namespace modes {

/// span = D + 2 for the dynamics D (dB).
int16_t SpanScala(int16_t dinamicaDb);
/// CInt(reference level - (span Mod 5) / 2), halves to even.
int16_t BaseScala(int16_t refLevelDb, int16_t span);

/// The level at the lower and the upper edge of the bars (dB in the display unit).
struct GammaBarre {
    float basso = 0;
    float alto = 0;
};
/// (att + base) and (span + att + base) are 16-bit sums; the offsets are added as Singles.
GammaBarre CalcolaGamma(int16_t span, int16_t base, int16_t attDb, float offsetUnitaDb,
                        float fattoreDb, float offsetRefLevDb);

/// The bar height (pixels) and the tick step (dB) for a usable height H and the dynamics D.
struct AltezzaEPasso {
    int32_t altezza = 0;
    float passo = 1;
};
/// Start from step `passo`: the height is the largest whole multiple of the tick count in H;
/// from D = 60 on the steps 1, 2, 2.5 and 5 compete, and one replaces the choice only when it
/// wastes fewer pixels than the best so far and more than 1.
AltezzaEPasso CalcolaAltezzaBarre(int32_t altezzaUtileH, int16_t dinamicaDb, float passo);

/// The label step: 1 dB up to D 10, 5 dB at D 20, 20 dB above.
int16_t PassoEtichette(int16_t dinamicaDb);

/// A tick at level v: pen width and length (in the tick picture's 0-100 width).
struct Tacca {
    int larghezzaPenna = 1;
    int lunghezza = 7;
};
/// v rounded to a whole dB (halves to even): multiples of 20 long and wide, other multiples
/// of 10 medium and wide, the rest short and thin.
Tacca TaccaDi(double livelloDb);
/// The first tick level: one multiple of 20 below the bottom's.
double PrimaTacca(float basso);

/// Label k of a bar: its value (dB) and, when it overlaps the range, its Top in the level
/// scale (kept inside the picture); `altezza` is the label's height in level units.
struct EtichettaScala {
    float valore = 0;
    std::optional<double> top;
};
EtichettaScala PosizioneEtichetta(int k, int16_t passoEtichette, const GammaBarre& gamma,
                                  double altezza);
/// The number of labels above the first: n = span / L + 1, labels k = 0 .. n.
float UltimaEtichetta(int16_t span, int16_t passoEtichette);

} // namespace modes
