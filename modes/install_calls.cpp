/*
 * Hands handlers of this namespace to the entry tables of the shell and settings layers, so that
 * those layers reach them through the tables while the dependency runs from here to them. Each
 * line is a plain assignment: it replaces what the entry held, and an entry stays as it was until
 * this has run.
 */
#include "modes/install_calls.h"

#include "core/main_window.h"
#include "modes/analyzer_controls.h"
#include "modes/analyzer_loop.h"
#include "modes/analyzer_tq_setup.h"
#include "modes/bar_resize.h"
#include "modes/bar_ticks.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bars.h"
#include "modes/manual_colours.h"
#include "modes/manual_loop.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/upper_calls.h"
#include "shell/main_layout.h"
#include "shell/manual_meter_controls.h"
#include "shell/mode_calls.h"

namespace modes {

void InstallCalls() {
    shell::ModeCalls& calls = shell::modeCalls();
    calls.EseguiAnalyzer = EseguiAnalyzer;
    calls.TimerLoopReadTimer = TimerLoopReadTimer;

    settings::UpperCalls& upper = settings::upperCalls();
    upper.AttivaAnTQ = [] {
        // The caller gets -1 unless AttivaAnTQ writes to punti.
        int32_t punti = -1;
        AttivaAnTQ(core::mainwin::Window(), punti);
        return punti;
    };
    upper.ChangeHoldWhenDone = ChangeHoldWhenDone;

    // The Manual bar meters.
    upper.SistemaBarreEdEtichette = SistemaBarreEdEtichette;
    upper.PosizionaLBETaccheProrogressBar = PosizionaLBETaccheProrogressBar;
    settings::entryFieldCalls().VisualizzaLBMaxHold = VisualizzaLBMaxHold;
    settings::entryFieldCalls().TopLbValMa = TopLbValMa;
    calls.ImpostaColoriManual = ImpostaColoriManual;
    shell::layoutHooks().TimerResizeMaTimer = TimerResizeMaTimer;
    shell::manualMeterHooks().PCTTaccheMouseMove = PCTTaccheMouseMove;

    // The trace stream's bars.
    settings::entryFieldCalls().NascondiPBTimerSweep = [](int16_t indice) {
        // The handle is tested first because it can yield null, and there is then no bar to hide.
        if (QWidget* barra = mw::PBTimerSweep(indice))
            barra->hide();
    };
}

} // namespace modes
