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
#include "modes/manual_data_log.h"
#include "modes/manual_frequency.h"
#include "modes/manual_loop.h"
#include "modes/manual_max_hold.h"
#include "modes/manual_panel_controls.h"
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

    // The Manual tab's handlers and the bars' tooltips, connected once the window exists; the
    // Manual frequency of its box.
    calls.CollegaControlliManual = [] {
        CollegaControlliManual();
        CollegaTooltipMaxHold();
    };
    settings::entryFieldCalls().VariazioneFrequenza = VariazioneFrequenza;

    // The trace stream's bars.
    settings::entryFieldCalls().NascondiPBTimerSweep = [](int16_t indice) {
        if (QWidget* barra = mw::PBTimerSweep(indice))
            barra->hide();
    };

    // The Manual max hold, its tooltips and the data log's loop time.
    settings::entryFieldCalls().VariazioneMaxHoldMa = VariazioneMaxHoldMa;
    settings::entryFieldCalls().VariazioneTimeLoopDataLogMa = VariazioneTimeLoopDataLogMa;
    upper.VariazioneMaxHoldMaRiLetHT = VariazioneMaxHoldMaRiLetHT;
}

} // namespace modes
