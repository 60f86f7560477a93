#pragma once

// "Tune Manual @": the Manual mode at the Analyzer's centre or at marker 1, and the Analyzer
// hold-time box.

#include <QString>

namespace graph {

/// The Manual frequency the button tunes to, MHz: marker 1's frequency as its readout's digits
/// show it when the marker is shown and placed, else the centre box's value, else (a box not
/// filled yet) `centroRange`, the centre of the Analyzer's stored range.
double FreqSintoniaManual(bool marker1, const QString& testoCentro, double freqMK1,
                          const QString& formato, double centroRange);
/// Switches to the Manual mode at that frequency.
void CMBManualClick();

/// Connects the events of `TBHoldTimeAn`.
void CollegaHoldTimeAn();

} // namespace graph
