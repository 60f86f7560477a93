#include "modes/install_calls.h"

#include "core/main_window.h"
#include "modes/analyzer_controls.h"
#include "modes/analyzer_loop.h"
#include "modes/analyzer_tq_setup.h"
#include "modes/main_window_controls.h"
#include "modes/manual_frequency.h"
#include "modes/manual_loop.h"
#include "modes/manual_panel_controls.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/upper_calls.h"
#include "shell/manual_tab_controls.h"
#include "shell/mode_calls.h"

namespace modes {

void InstallCalls() {
    shell::ModeCalls& calls = shell::modeCalls();
    calls.EseguiAnalyzer = EseguiAnalyzer;
    calls.TimerLoopReadTimer = TimerLoopReadTimer;

    settings::UpperCalls& upper = settings::upperCalls();
    upper.AttivaAnTQ = [] {
        int32_t punti = -1;
        AttivaAnTQ(core::mainwin::Window(), punti);
        return punti;
    };
    upper.ChangeHoldWhenDone = ChangeHoldWhenDone;

    // The Manual tab's handlers and the Manual frequency of its box.
    shell::manualTabHooks().CollegaControlliManual = CollegaControlliManual;
    settings::entryFieldCalls().VariazioneFrequenza = VariazioneFrequenza;

    // The trace stream's bars.
    settings::entryFieldCalls().NascondiPBTimerSweep = [](int16_t indice) {
        if (QWidget* barra = mw::PBTimerSweep(indice))
            barra->hide();
    };
}

} // namespace modes
