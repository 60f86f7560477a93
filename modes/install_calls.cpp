#include "modes/install_calls.h"

#include "modes/analyzer_loop.h"
#include "modes/main_window_controls.h"
#include "modes/manual_loop.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "shell/mode_calls.h"

namespace modes {

void InstallCalls() {
    shell::ModeCalls& calls = shell::modeCalls();
    calls.EseguiAnalyzer = EseguiAnalyzer;
    calls.TimerLoopReadTimer = TimerLoopReadTimer;

    // The trace stream's bars.
    settings::entryFieldCalls().NascondiPBTimerSweep = [](int16_t indice) {
        if (QWidget* barra = mw::PBTimerSweep(indice))
            barra->hide();
    };
}

} // namespace modes
