#include "graph/install_calls.h"

#include "graph/analyzer_controls.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/pointer_events.h"
#include "graph/reference_level.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/deferred_actions.h"
#include "shell/main_layout.h"

namespace graph {

void InstallCalls() {
    // The markers, the reference level, the pointer and the Analyzer tab's controls.
    settings::UpperCalls& su = settings::upperCalls();
    su.LimitaRefLevel = LimitaRefLevel;
    su.CHKMarkersClick = CHKMarkersClick;
    shell::layoutHooks().MainPictResize = MainPictResize;
    shell::deferredActionHooks().MoveMarkerGlob = [](int16_t marker) {
        MoveMarkerGlob(marker, PuntiAnCorrenti);
    };
    shell::analyzerTabHooks().CollegaControlliGrafico = CollegaControlliGrafico;
    shell::analyzerTabHooks().AzzeraMarkerAn = AzzeraMarkerAn;
}

} // namespace graph
