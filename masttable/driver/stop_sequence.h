#pragma once

// Stopping the positioners: an axis's stop command sent to its controller, with no reply read
// and no wait for the axis to stop.

#include <cstdint>

namespace masttable {

/// `DetComandoStopMT` of the axis, then `InviaComandoMT` of that text to `IndirizzoGPIB` of the
/// axis.
void FermaAsseMT(int16_t asse);

/// At the program's end: the turntable's stop, then the mast's.
void FermaPosizionatori();

} // namespace masttable
