#include "modes/trace_state.h"

namespace modes {

void AzzeraStatoTraccia() {
    PuntiRicevutiAn = 0;
    StatoOverRangeAn = 0;
    RichiestaTimeOutTQ = 0;
    StatoReinitTQ = 0;
    ReinviaSetupTQ = 0;
    InizioTracceAn = 0;
    NomeRBWAn.clear();
    ContaRidisegniAn = 0;
    ScadenzaOverRange = 0;
    FrameTQ = {};
}

} // namespace modes
