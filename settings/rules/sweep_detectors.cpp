#include "settings/rules/sweep_detectors.h"

#include "core/upper_hooks.h"
#include "platform/xp_check.h"
#include "settings/main_window_controls.h"

namespace settings {

namespace {

/// A missing lock box counts as off: nothing is locked.
bool bloccoAttivo() {
    const auto* lock = mw::CHKLock();
    return lock && lock->isChecked();
}

} // namespace

void SelTuttiDetSweep() {
    const bool bloccato = bloccoAttivo();
    for (int16_t k = 0; k < int16_t(DetVisSweep.size()); ++k) {
        if (!bloccato)
            DetMisuraSweep[k] = 1;
        DetVisSweep[k] = 1;
        AllineaDetLock(k);
    }
}

void AllineaDetLock(int16_t k) {
    if (k < 0 || k >= int16_t(DetVisSweep.size()) || bloccoAttivo())
        return;
    DetLockSweep[k] = DetVisSweep[k];
}

void InstallaHookRivelatoriSweep() {
    core::upperHooks().SelTuttiDetSweep = SelTuttiDetSweep;
}

} // namespace settings
