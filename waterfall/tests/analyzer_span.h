#pragma once

// The Analyzer's set-up of the recordings against the receiver emulator, in the working panel.

#include "core/globals.h"
#include "settings/queue/working_panel.h"

#include <cstdint>

namespace waterfall::testing {

/// The emulator steps the 10 kHz filter (index 3 of the list) by 2.5 kHz.
inline constexpr int16_t Indice10kHz = 3;

/// `startMHz` to `stopMHz` with the 10 kHz filter, uncoupled, without max hold.
inline void SpanAnalyzer10kHz(double startMHz, double stopMHz) {
    core::ParComuniRec& par = core::g::ParComuniRec;
    par.FreqStartAn = startMHz;
    par.FreqStopAn = stopMHz;
    par.IndiceBWIF = Indice10kHz;
    par.RBWAccoppiata = 0;
    par.MaxHoldAn = 0;
    settings::SalvaPannelloLavoro();
}

} // namespace waterfall::testing
