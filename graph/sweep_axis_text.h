#pragma once

// The texts and numbers of the sweep view's axes: frequency labels in Hz, k, M or G, the level
// margin above the grid for small dynamics, and the powers of ten of the frequency grid.

#include <QString>
#include <cstdint>

namespace graph {

/// The number at the start of `testo` (MHz, leading blanks ignored) as an axis label:
/// "9 k", "150 k", "1 M", "30 M", "2.5 G", or Hz below 1 kHz.
QString FormattaFreqAsse(const QString& testo);
/// The value in the digit mask with "." as decimal sign and no trailing point:
/// 30 with "###.#####" is "30", 0.15 is ".15".
QString FormattaValoreAsse(float valore, const QString& maschera);
/// The level margin (1/100 dB) above the grid for the current dynamics below 60 dB:
/// 10 dB 150, 20 dB 250, 40 dB 450; 2000 from 60 dB up.
int16_t DetMargineSupGrafSweep();
/// True when f is one of 1, 10, 100 ... below the limit.
bool ControllaPotenzaDieci(float f, double limite);

} // namespace graph
