/*
 * Sends each axis its own stop text at that axis's address, one axis after the other.
 */
#include "masttable/driver/stop_sequence.h"

#include "core/globals.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"

namespace masttable {

void FermaAsseMT(int16_t asse) {
    const QString testo = DetComandoStopMT(asse);
    const auto& indirizzi = core::g::ParComuniRec.IndirizzoGPIB;
    // An axis number other than the two known ones gets address 0, so it never indexes the address
    // table.
    InviaComandoMT(testo, asse == AsseTable || asse == AsseMast ? indirizzi[size_t(asse)] : 0,
                   asse);
}

void FermaPosizionatori() {
    FermaAsseMT(AsseTable);
    FermaAsseMT(AsseMast);
}

} // namespace masttable
