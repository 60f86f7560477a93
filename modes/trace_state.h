#pragma once

// The main window's fields of the Analyzer trace update: the sweep being read, the newer
// receivers' stream state, the max-hold bookkeeping and the frame in progress. They live as
// long as the main window; `AzzeraStatoTraccia` puts them back to their start values. The
// count of samples stored `PuntiRicevutiAn` and the bandwidth text of the last sweep
// `NomeRBWAn` are the graph's (graph/analyzer_state.h): the markers and the Analyzer entry
// read and clear them.

#include <cstdint>

namespace modes {

/// 0 normal; 2 while a newer receiver announces that it is adjusting its attenuation (the
/// frame reader puts it back to 0). While not 0 nothing is drawn or erased.
inline int32_t StatoOverRangeAn = 0;
/// Newer receivers: a pass timed out before any data arrived (the loop shows its time-out).
inline int16_t RichiestaTimeOutTQ = 0;
/// Newer receivers: 1 first pass after the entry or a re-initialisation, 2 a
/// re-initialisation is due after the current sample, 0 normal.
inline int16_t StatoReinitTQ = 0;
/// Newer receivers: the first pass discarded the queue; a queued setting now interrupts the
/// wait for a frame.
inline int16_t ReinviaSetupTQ = 0;
/// The last stored sample (index 1 or more) was the first value at its index since the trace
/// was emptied; True when the Analyzer loop starts.
inline int16_t InizioTracceAn = 0;
/// End-of-sweep repaints since the last one skipped.
inline int32_t ContaRidisegniAn = 0;
/// Seconds of the loop's clock until which the "OVER RANGE" label stays shown.
inline double ScadenzaOverRange = 0;

/// The newer receivers' frame in progress, positions 0-based in the ring. The marker value
/// found is the link's `SincSweep.ValoreHeader` (anything but the start marker: search again).
struct FrameTQRec {
    /// The first byte of the start marker and of the end marker; -1 when not found.
    int32_t PosInizio = -1;
    int32_t PosFine = -1;
};
inline FrameTQRec FrameTQ;

/// Everything above, and the graph's two fields, back to their start values.
void AzzeraStatoTraccia();

} // namespace modes
