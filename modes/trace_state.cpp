/*
 * Puts the Analyzer trace fields back to their start values, two of the graph's among them.
 */
#include "modes/trace_state.h"

#include "graph/analyzer_state.h"

namespace modes {

void AzzeraStatoTraccia() {
    graph::PuntiRicevutiAn = 0;
    StatoOverRangeAn = 0;
    RichiestaTimeOutTQ = 0;
    StatoReinitTQ = 0;
    ReinviaSetupTQ = 0;
    InizioTracceAn = 0;
    graph::NomeRBWAn.clear();
    ContaRidisegniAn = 0;
    ScadenzaOverRange = 0;
    // The member defaults set both positions to -1, not 0.
    FrameTQ = {};
}

} // namespace modes
