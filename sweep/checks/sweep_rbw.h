#pragma once

// The IF-bandwidth side of the sweep-definition command: the receiver's code of a scan-table
// row's bandwidth, the newer receivers' list for a band, the bandwidth of an index, and whether
// the receiver takes the automatic step itself.

#include <QString>
#include <cstdint>

namespace sweep {

/// The code the command carries for the row's bandwidth index. TQ60/TQ70: by the name the
/// scan-table grid shows (`DeterminaIDRbwSweepTQ`). Base family: the fixed code of the index,
/// 0 for separators and indexes outside 0..39; "9 kHz-C" is 6 or 12 by unit and stop (MHz).
int32_t DeterminaIDRbwSweep(int16_t indiceRBW, double stopMHz, int16_t riga);
/// The code of the first entry of the TQ list whose name equals the text of the row's RBW cell
/// in `GridScanTab`; 0 when none does or the grid is not there.
int16_t DeterminaIDRbwSweepTQ(int16_t indiceRBW, int16_t riga);
/// The code of the first entry of the TQ list named exactly `nome`; 0 when none is.
int16_t CodiceRBWTQDaNome(const QString& nome);

/// An F-variant receiver that steps by itself: firmware from the automatic-step threshold on,
/// or a TQ60/TQ70.
bool ControllaFWVR41FPerAutoStep();

/// TQ60/TQ70: the input band of the frequency (MHz; 1 up to 30 MHz, 2 above) and its list.
void InizializzaRBWTQSweep(double freqMHz);

/// The bandwidth (MHz) an IF-bandwidth index names; 0 for separators and indexes outside 0..39.
float DetValRBWSweep(int16_t indiceRBW);

} // namespace sweep
