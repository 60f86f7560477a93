#pragma once

// The ZF27 front end's operation method (FFT, where it names itself "ZF27F", or swept) brought
// in line with the operator's choice in `ParComuniRec.MetodoZF27` (0 FFT, 1 swept).

#include <cstdint>

namespace sweep {

/// Switches the front end when its code and the chosen method differ (code 1 with FFT, code 3
/// with swept), then reads the configuration again. True when no switch was needed or the
/// switch reported True.
void ControllaZF27FFTSwept(int16_t& risultato);

/// "#SOFF*", then 320 bytes of 15, then 6 s of watching for "ZF27F". True, also when the
/// operator cancels after "Error Set FFT" (the checks go on with the front end as it is); False
/// only when the link never falls quiet afterwards.
void SettaZF27FFT(int16_t& risultato);

/// "#CHGS*" and up to 6 s for "CHGS=OK". False when the operator cancels after
/// "Error Set Swept", or when the link never falls quiet afterwards.
void SettaZF27Swept(int16_t& risultato);

} // namespace sweep
