#include "modes/analyzer_loop.h"

#include "core/globals.h"
#include "platform/deadline.h"
#include "settings/queue/dispatch.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"

#include <chrono>

namespace modes {

namespace {

using core::True;

/// Between two passes the loop lets the window's events run for this long.
constexpr std::chrono::milliseconds PausaPassata{1};

bool continua() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const bool modelloTQ = id.ModelloTQ60 == True || id.ModelloTQ70 == True;
    return settings::LoopModoAttivo == True && core::g::AbortRx != True &&
           shell::RichiestaUscita != True && !(modelloTQ && settings::RiavvioAnTQ == 1);
}

} // namespace

void EseguiAnalyzer() {
    while (continua()) {
        // A resize during a long hold time: the receiver gets every setting again.
        if (shell::RiavvioAnDaResize == True) {
            settings::RichiestaImpIniziale = True;
            settings::AggiornaImpAnalyzer();
            shell::RiavvioAnDaResize = core::False;
        }
        settings::AggiornaImpAnalyzer();
        platform::WaitMs(PausaPassata);
    }
}

float DetTimeOutUpDateAn(float& timeoutS) {
    timeoutS = 0;
    return 0;
}

} // namespace modes
