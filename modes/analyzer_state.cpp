/*
 * Puts the Analyzer loop's five integer flags back to zero.
 */
#include "modes/analyzer_state.h"

namespace modes {

void AzzeraStatoAnalyzer() {
    RiconfigRx = 0;
    StatoHoldTQ = 0;
    TracciaAnAggiornata = 0;
    RidisegnoHoldAn = 0;
    CambioSettingsPremuto = 0;
}

} // namespace modes
