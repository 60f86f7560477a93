#pragma once

// The multi-marker list of the sweep view: the highest peaks of one detector trace (or the
// frequencies of a linked frequency list) labelled with diamonds in the detector's trace
// colour, and the detector boxes and combo that choose the detector. The labels are reached on
// the registered main window.

#include <cstdint>

namespace graph {

/// The last index of `PicchiMK`: CLng(NPuntiGraf / 2), 500 for the usual 1000 steps.
int16_t UltimoPiccoMK();

/// Refreshes the list and its labels; `mode` is the value of `CHKShowHighestPeaks`: 1 builds
/// from the highest peaks, any other value from the frequency list.
void AggiornaLBMultiMK(int16_t mode);

/// 0 unless `mode` is 1; then the first checked `CHKDetector` whose caption is the text of
/// `CBXDetectorMeasSweep`, 0 when none is.
int16_t TrovaColonnaDetMultiMK(int16_t mode);

/// The peaks labelled, then replaced by a linked frequency list when there is one.
void AggiornaMultiMKDaPicchi();

/// Rebuilds `PicchiMK` from the peaks of `PuntiSweep` in column `ColonnaDetMultiMK`, highest
/// first: a peak is a maximum followed, towards lower frequencies, by a fall of more than
/// 5 dB. Returns Min(peaks found, `count`), never below 0.
int16_t CompilaMultiMKDaPicchi(int16_t count);

/// Shows labels 0..n-1 on the first n entries of `PicchiMK` and hides the others.
void PosizionaLBMultiMK(int16_t n);

/// Hides every label, unless label 0 is hidden already.
void NascondiLBMultiMK();

/// Label i takes the look of the list: the trace colour of `ColonnaDetMultiMK`.
void ImpStileLBMultiMK(int16_t i);

/// Every label takes the look of the column `CHKShowHighestPeaks` and the detector choice give;
/// a pending tuning from a label is forgotten.
void InizColorLBMultiMK();

/// Applies the detector chosen in `CBXDetectorMeasSweep`.
void TrovaIDDetLBMultiMK();

void CBXDetectorMeasSweep_Click();
void CHKDetector_Change(int16_t index);
void CHKDetector_Click(int16_t index);

/// Set while `CHKDetector_Change` checks a box itself: the change that follows is ignored.
inline bool IgnoraCambioCHKDetector = false;
/// One per detector box: False while a click's own change may redraw the sweeps.
inline bool RidisegnoCHKDetector[6] = {};

/// Connects the detector boxes, the detector combo and the readout box to their handlers.
void CollegaControlliMultiMK();

} // namespace graph
