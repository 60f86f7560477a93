#pragma once

// "Tune Manual @": the Manual mode at the Analyzer's centre or at marker 1, and the Analyzer
// hold-time box.

#include <QString>

namespace graph {

/// The Manual frequency the button tunes to, MHz: the centre box's value with marker 1 hidden,
/// else marker 1's frequency as its readout's digits show it.
double FreqSintoniaManual(bool marker1, const QString& testoCentro, double freqMK1,
                          const QString& formato);
/// Switches to the Manual mode at that frequency.
void CMBManualClick();

/// Connects the events of `TBHoldTimeAn`.
void CollegaHoldTimeAn();

} // namespace graph
