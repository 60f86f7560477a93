/*
 * Gives the point limit of a measure and the step for a bandwidth text, both worked out afresh on
 * each call.
 */
#include "link/measure_points.h"

#include "core/globals.h"
#include "core/number_text.h"

namespace rxlink {

namespace {

constexpr int32_t MaxPunti = 1000000;
constexpr int32_t MaxPuntiTQ = 10000000;
/// Points per bandwidth: the step is a quarter of it.
constexpr double PuntiPerBanda = 4;

} // namespace

int32_t DetNumMaxPuntiMeasure() {
    const auto& id = core::g::IdentitaRxRec;
    const bool tq = id.ModelloTQ60 != core::False || id.ModelloTQ70 != core::False;
    return tq ? MaxPuntiTQ : MaxPunti;
}

float CalcolaStepDaTestoRBW(const QString& testoRBW) {
    const double valore = core::Val(testoRBW);
    double mhz = valore / 1000000;
    // A text with neither unit keeps the hertz reading: "200 Hz" gives 0.0002 MHz and a step of
    // 0.00005.
    if (testoRBW.contains(QLatin1String("MHz")))
        mhz = valore;
    else if (testoRBW.contains(QLatin1String("kHz")))
        mhz = valore / 1000;
    return core::CSng(mhz / PuntiPerBanda);
}

} // namespace rxlink
