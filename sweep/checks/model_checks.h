#pragma once

// The checks before a sweep of what the connected model or the chosen ancillary cannot do:
// frequency tables with the mast-table, the generator on the LT52, LISN lines with the ZF27
// front end, the L2 LISNs of the LT52 and TQ receivers, and the limits of the F variants. They
// work on `core::g::ScanTabRec`, `core::g::ParComuniRec` and the receiver identity, and on the
// main window's `GridScanTab`, `CBXLisn`, `OptRFOut` and `OptTracking` when it has them.

#include <cstdint>

namespace sweep {

/// Mast-table: the first row stepping by a frequency table is refused.
void ControllaFreqTableMT(int16_t& ok);
/// LT52: RF output and tracking off, silently.
void ControllaRFOutTrackingLT52Sweep();
/// ZF27 front end: LISN lines are cleared in every row and the table saved; an ancillary other
/// than General or mast-table refuses the sweep.
void ControllaAncyllaryZF27Sweep(int16_t& ok);
/// The L2 LISNs only on their own receivers; on an LT52 or TQ60 no L1 or L2 above 30 MHz.
void ControllaL2LT52L2TQSweep(int16_t& ok);

/// The F-variant group, in order; False when a member refuses.
void ControllaVR41F(int16_t& ok);
void ControllaTGVR41F(int16_t& ok);
void ControllaStepVR41F(int16_t& ok);
void ControllaFreqTableVR41F(int16_t& ok);
void ControllaSmartDetectorVR41F(int16_t& ok);
void ControllaInsLossVR41F(int16_t& ok);

} // namespace sweep
