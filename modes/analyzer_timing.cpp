/*
 * Turns the current settings into wait times in seconds and a level offset, reading the global
 * settings again at each call.
 */
#include "modes/analyzer_timing.h"

#include "core/globals.h"
#include "link/rbw_lists.h"
#include "link/rbw_names.h"
#include "platform/clock.h"

#include <cmath>

namespace modes {

std::chrono::milliseconds SecondiInMs(float secondi) {
    return std::chrono::milliseconds{std::llround(std::max(0.0f, secondi) * 1000.0f)};
}

float TempoAttesaHeaderS() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    float secondi = par.HoldTimeAn / 1000.0f + 1.0f;
    // A hold time of 1000 gives 2 s, or 400 s when this factor applies.
    if (id.VarianteF != core::False && core::g::EstensioneRxRec.EstensionePresente == 0 &&
        par.Tracking == 1)
        secondi *= 200.0f;
    return secondi;
}

float TempoExtraRBWS() {
    const QString testo = rxlink::ListaRBWRx.value(core::g::ParComuniRec.IndiceBWIF);
    return rxlink::DetTimeOutExtraRBW(testo).count();
}

int32_t OffsetAttenuazione(int32_t attenuazioneDb) {
    // Floor rounds a negative quotient down too: 10 dB gives 2 * 500 = 1000, -3 dB gives -1 * 500
    // = -500.
    return static_cast<int32_t>(std::floor((attenuazioneDb + 2) / 5.0)) * 500;
}

double SecondiOrologio() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

} // namespace modes
