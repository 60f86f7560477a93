/*
 * Puts the state kept between Manual readings back to its start values, mast-table levels to 0.
 */
#include "modes/manual_reading_state.h"

namespace modes {

void AzzeraStatoLetturaMa() {
    StatoLetturaMa = {};
    ProssimoImpulsoBarre = 0;
    LivelliMisuraMT = {};
    DetSelMT = {};
}

} // namespace modes
