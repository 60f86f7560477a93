#pragma once

// What the run window `FrmTableMast` shares with the runs that drive the positioners: the
// typed targets and their bounds, which the runs set and the window accepts; whether it serves
// typed positioning. Its open and closed flags are the shell's (`shell::TableMastAperta`,
// `TableMastChiusa`), its request word and the motion flags the driver's.

#include <cstdint>

namespace sweep {
struct ScansioneMT;
}

namespace masttable {

/// The targets the window shows and accepts: cm and degrees.
inline int16_t PosDigitataMast = 0;
inline int16_t PosDigitataTable = 0;
/// The bounds of a typed mast height.
inline int16_t InizioPosDigitataMast = 0;
inline int16_t FinePosDigitataMast = 0;
/// The allowed turntable window; a start above the stop is a window through 0 degrees
/// (start..359 and 0..stop).
inline int16_t InizioPosDigitataTable = 0;
inline int16_t FinePosDigitataTable = 0;
/// True (-1) while the window serves the typed positioning of the Analyzer and Manual modes.
inline int16_t ModoPosDigitataMT = 0;

/// Every field above back to its start value.
void AzzeraStatoFinestraMT();
/// The targets and their bounds from a scan's start position and limits.
void PosDigitateDaScansione(const sweep::ScansioneMT& s);

} // namespace masttable
