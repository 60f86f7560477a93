/*
 * Serves the panel requests, which are flags in shared state, at the moments the running loops
 * choose. Each function tests its flag, lowers it, makes the load or save call and then does the
 * follow-up work. Lowering the flag before the call matters: a request raised during the call
 * stays pending instead of being wiped.
 */
#include "modes/panel_requests.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/panel_commands.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "link/model_config.h"
#include "settings/controls/common_panel.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"

namespace modes {

using core::False;
using core::True;

void CheckLoadAn(bool& fatto) {
    fatto = core::g::RichiestaCaricaPannello == True;
    if (!fatto)
        return;
    core::g::RichiestaCaricaPannello = False;
    core::RichiamafinestraCarica(core::mainwin::Window());
    settings::VisualizzaParComuni(true);
    graph::DrawGrid();
    graph::VisLimAn();
}

void CheckSaveAn(bool& fatto) {
    fatto = core::g::RichiestaSalvaPannello == True;
    if (!fatto)
        return;
    core::g::RichiestaSalvaPannello = False;
    core::RiciamafinestraSalva(core::mainwin::Window());
    // Raised before the update call, so that the call already finds it set.
    settings::RichiestaImpIniziale = True;
    settings::AggiornaImpAnalyzer();
}

void CheckLoadMa() {
    if (core::g::RichiestaCaricaPannello != True)
        return;
    core::g::RichiestaCaricaPannello = False;
    core::RichiamafinestraCarica(core::mainwin::Window());
    // The lists come before the parameters are shown, so the loaded values meet controls already
    // set up for them.
    rxlink::ConfiguraControlliRx(core::mainwin::CurrentTab());
    settings::VisualizzaParComuni(true);
}

void CheckSaveMa() {
    if (core::g::RichiestaSalvaPannello != True)
        return;
    core::g::RichiestaSalvaPannello = False;
    core::RiciamafinestraSalva(core::mainwin::Window());
}

} // namespace modes
