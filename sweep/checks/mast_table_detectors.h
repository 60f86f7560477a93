#pragma once

// The mast-table side of the detector checks: with the mast-table ancillary the detector check
// of the scan table runs a second time, on the prescan detectors that row 0 takes for the
// first step of the two-step test, and marks their faults in the Ancillary column.

#include <cstdint>

namespace sweep {

/// True (-1) when the ancillary of the general settings is the mast-table (5), else False.
void DetTableMastAttivo(int16_t& attivo);

/// The column the detector check is to run next after a check in `colonna` passed: 4 without
/// the mast-table; with it 11 after column 4 and 0 after any other.
void DeterminaIDColDetMT(int16_t colonna, int16_t& prossima);

/// With the mast-table: row 0's detector flags become the prescan detectors and its hold time
/// the prescan hold time. Nothing otherwise.
void DeterminaDetPreScanMT();

/// Row 0's hold time (ms) before the prescan took it; its detectors are `modes::DetSelMT`,
/// which the measuring step measures.
inline float HoldOriginaleMT = 0;

/// With the mast-table (nothing otherwise): row 0's detectors and hold time are kept in
/// `modes::DetSelMT` and `HoldOriginaleMT`; given back to the row; and the row's detectors
/// joined by every prescan detector (the others keep their flags).
void DeterminaDetOriginaliMT();
void RipristinaDetOriginaliMT();
void UnisciDetPreScanMeasureMT();

} // namespace sweep
