/*
 * Blends each channel between the two stops around a level; ImpostaStopColoriWF has to fill the
 * table first, or every colour comes out black.
 */
#include "waterfall/spectrogram/colour_scale.h"

#include <algorithm>

namespace waterfall {

namespace {

/// The nearest integer of a channel value (0 .. 255), halves to the even one.
int16_t arrotondaCanale(float x) {
    // A half that went up to an odd number is taken back: 2.5 becomes 3, then 2.
    int16_t r = int16_t(x + 0.5f);
    if (float(r) - x == 0.5f && (r & 1) != 0)
        --r;
    return r;
}

} // namespace

void ImpostaStopColoriWF() {
    StopColoriWFTab = {{{0, 0, 255},
                        {192, 0, 192},
                        {0, 255, 255},
                        {0, 255, 0},
                        {255, 255, 0},
                        {255, 128, 0},
                        {255, 0, 0},
                        {255, 255, 255}}};
}

StopColoreRec DetColoreLivWF(float v, float superiore) {
    constexpr int UltimoStop = int(StopColoriWFTab.size()) - 1;
    const float passo = 1.0f / float(UltimoStop);
    float t = superiore != 0.0f ? v / superiore : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Level 50 of 100 gives k 4 and f 0.5, halfway from green to yellow. The top level would give
    // 8 and is held at 7, where f is 1: white.
    const int k = std::clamp(int(t / passo) + 1, 1, UltimoStop);
    const float inizio = passo * float(k - 1);
    const float f = (t - inizio) / passo;
    const auto canale = [f](int16_t a, int16_t b) {
        return arrotondaCanale((1.0f - f) * float(a) + f * float(b));
    };
    const StopColoreRec& basso = StopColoriWFTab[size_t(k - 1)];
    const StopColoreRec& alto = StopColoriWFTab[size_t(k)];
    return {canale(basso.R, alto.R), canale(basso.G, alto.G), canale(basso.B, alto.B)};
}

} // namespace waterfall
