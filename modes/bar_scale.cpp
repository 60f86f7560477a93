/*
 * Pure calculations behind the shared level scale, with no widget access. The dynamics gives the
 * span, span and reference level give the base, and these with attenuation and offsets give the
 * range against which labels are placed. Bar height is chosen separately, from pixels and tick
 * step.
 */
#include "modes/bar_scale.h"

#include "core/number_text.h"
#include "core/text_entry.h"

#include <array>
#include <cmath>

namespace modes {

namespace {

/// The steps that compete from this dynamics on, dB.
constexpr int16_t DinamicaPassiVari = 60;
constexpr std::array<float, 4> PassiTacche = {1, 2, 2.5f, 5};

// With h 400, d 60 and step 1 there are 60 intervals of floor(6.67) = 6 pixels, so 360; the result
// is 0 when an interval gets less than one pixel.
int32_t altezzaPer(int32_t h, int16_t d, float passo) {
    const float n = static_cast<float>(d) / passo;
    const double intervalli = std::floor(static_cast<float>(h) / n);
    return core::CLngOr(intervalli * n, 0);
}

} // namespace

int16_t SpanScala(int16_t dinamicaDb) {
    return static_cast<int16_t>(dinamicaDb + 2);
}

int16_t BaseScala(int16_t refLevelDb, int16_t span) {
    return core::CIntOr(refLevelDb - (span % 5) / 2.0, refLevelDb);
}

GammaBarre CalcolaGamma(int16_t span, int16_t base, int16_t attDb, float offsetUnitaDb,
                        float fattoreDb, float offsetRefLevDb) {
    const auto basso = static_cast<int16_t>(attDb + base);
    const auto alto = static_cast<int16_t>(span + attDb + base);
    GammaBarre g;
    g.basso = static_cast<float>(basso) + offsetUnitaDb + fattoreDb + offsetRefLevDb;
    g.alto = static_cast<float>(alto) + offsetUnitaDb + fattoreDb + offsetRefLevDb;
    return g;
}

AltezzaEPasso CalcolaAltezzaBarre(int32_t h, int16_t d, float passo) {
    AltezzaEPasso scelta{altezzaPer(h, d, passo), passo};
    if (d < DinamicaPassiVari)
        return scelta;
    // A step that fits no whole tick counts as using the whole height.
    const auto altezzaPasso = [&](float p) {
        const int32_t altezza = altezzaPer(h, d, p);
        return altezza > 0 ? altezza : h;
    };
    int32_t migliore = h - altezzaPasso(PassiTacche[0]);
    // For h 400 and d 60, step 1 wastes 40 pixels, 2 wastes 10, 2.5 wastes 16 and 5 wastes 4, so
    // step 5 wins with height 396.
    for (float p : PassiTacche) {
        const int32_t altezza = altezzaPasso(p);
        const int32_t spreco = h - altezza;
        if (spreco < migliore && spreco > 1) {
            scelta = {altezza, p};
            migliore = spreco;
        }
    }
    return scelta;
}

int16_t PassoEtichette(int16_t d) {
    if (d <= 10)
        return 1;
    if (d == 20)
        return 5;
    return 20;
}

Tacca TaccaDi(double livelloDb) {
    const auto c = static_cast<int64_t>(core::RoundHalfEven(livelloDb));
    if (c % 20 == 0)
        return {3, 20};
    if (c % 10 == 0)
        return {3, 12};
    return {1, 7};
}

double PrimaTacca(float basso) {
    // A bottom of 79 gives 40. Starting on a multiple of 20 matters because each step in
    // PassiTacche divides 20, so the ticks keep landing on the levels that TaccaDi draws long.
    return (std::floor(basso / 20.0f) - 1) * 20;
}

float UltimaEtichetta(int16_t span, int16_t passoEtichette) {
    return static_cast<float>(span) / static_cast<float>(passoEtichette) + 1;
}

EtichettaScala PosizioneEtichetta(int k, int16_t passo, const GammaBarre& gamma, double altezza) {
    const auto f = static_cast<int32_t>(std::floor(gamma.basso / static_cast<float>(passo)));
    EtichettaScala e;
    e.valore = static_cast<float>((f + k) * passo);
    // Top is an upper edge, so half a height centres the label on its value; label 0 is raised by
    // only a quarter. With a range of 79 to 141, step 20 and height 4, k = 1 is worth 80, gets 82
    // and is lifted to 83 to stay above the bottom.
    double t = e.valore + (k == 0 ? altezza / 4 : altezza / 2);
    if (gamma.basso < t && t < gamma.alto + altezza) {
        t = core::MinVar(t, double{gamma.alto});
        t = core::MaxVar(t, gamma.basso + altezza);
        e.top = t;
    }
    return e;
}

} // namespace modes
