/*
 * Puts every shared stop, motion, simulation and request word back to 0, the value each starts
 * with.
 */
#include "masttable/driver/positioner_state.h"

namespace masttable {

void AzzeraStatoPosizionatori() {
    StopMT = 0;
    PausaMT = 0;
    FlagErroreDispositivoMT = 0;
    FermoTable = 0;
    FermoMast = 0;
    PosLettaMT = 0;
    SenzaDispositivoTable = 0;
    SenzaDispositivoMast = 0;
    RichiestaTableMast = 0;
}

} // namespace masttable
