/*
 * Resets the shared bar state, where true means a pending max-hold restart.
 */
#include "modes/manual_bar_state.h"

namespace modes {

void AzzeraStatoBarreMa() {
    MaxHoldInfValori.fill(0);
    AzzeraMaxHoldInf.fill(true);
    StatoBarreMa.fill({});
    DimScalePictMa.fill(0);
}

} // namespace modes
