/*
 * Keeps the lock and measure flags of the sweep views in step with the display flags, unless the
 * caller passes a locked state.
 */
#include "settings/rules/sweep_detectors.h"

#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"

namespace settings {

void SelTuttiDetSweep(bool bloccato) {
    for (int16_t k = 0; k < int16_t(DetVisSweep.size()); ++k) {
        if (!bloccato)
            DetMisuraSweep[k] = 1;
        // The display flag must be set first, because AllineaDetLock copies it.
        DetVisSweep[k] = 1;
        AllineaDetLock(k, bloccato);
    }
}

void AllineaDetLock(int16_t k, bool bloccato) {
    if (k < 0 || k >= int16_t(DetVisSweep.size()) || bloccato)
        return;
    DetLockSweep[k] = DetVisSweep[k];
}

void AllineaDetMisura(bool bloccato) {
    if (!bloccato)
        DetMisuraSweep = DetVisSweep;
}

bool SweepLockTicked() {
    return IsChecked(mw::CHKLock());
}

} // namespace settings
