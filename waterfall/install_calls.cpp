/*
 * Stores waterfall functions in the call tables of modes, settings and shell, so that code there
 * can start, cancel or close waterfall work through a table entry; these entries lead here only
 * once InstallCalls has run.
 */
#include "waterfall/install_calls.h"

#include "modes/waterfall_calls.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "waterfall/open_waterfall.h"
#include "waterfall/recorder.h"
#include "waterfall/window/window_life.h"

namespace waterfall {

void InstallCalls() {
    modes::waterfallCalls().EseguiWFAnalyzer = EseguiWFAnalyzer;
    settings::upperCalls().AvviaRegistrazioneWaterfall = AvviaRegistrazioneWF;
    shell::ModeCalls& modes = shell::modeCalls();
    modes.CollegaControlliWaterfall = CollegaMenuWaterfall;
    modes.AnnullaRegistrazioneWF = AnnullaRegistrazioneWF;
    modes.ChiudiFrmWaterfall = ChiudiFrmWaterfall;
}

} // namespace waterfall
