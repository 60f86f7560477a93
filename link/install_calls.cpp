/*
 * Plugs the link's functions into the callback tables of the core, the configuration read and the
 * setting displays, so that those layers can call them through the tables.
 */
#include "link/install_calls.h"

#include "core/globals.h"
#include "core/upper_hooks.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"

namespace rxlink {

void InstallCalls() {
    core::UpperHooks& core = core::upperHooks();
    core.VisualizzaErroreRx = &VisualizzaErroreRx;
    core.ImpostaCaptionMenuPreAmp = [] { ImpostaCaptionMenuPreAmp(); };

    sorgentiConfigRx().LeggiConfigRx = LeggiConfigRx;
    sorgentiConfigRx().ControllaRmsAvgRx = ControllaRmsAvgRx;
    // The lambdas read the globals at each call, not their values at start-up.
    sorgentiDisplayRx().DisponibileRmsAvg = [] { return DisponibileRmsAvg != core::False; };
    sorgentiDisplayRx().FreqMinRadRx = [] { return FreqMinRadRx; };
}

} // namespace rxlink
