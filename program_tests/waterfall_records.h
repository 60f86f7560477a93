#pragma once

// A waterfall measure (Waterfall/*.WFA) written from the file's layout.

#include <QByteArray>

namespace program_tests {

/// Three traces of four points, 1 MHz on in steps of 0.5 MHz; trace k point j at
/// -60 + 2 j + k dBm, taken at 10:00:0k.00 of 1 February 2024 with detector k (peak, average,
/// RMS).
QByteArray WaterfallMeasure();

} // namespace program_tests
