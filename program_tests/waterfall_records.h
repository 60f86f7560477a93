#pragma once

// A waterfall measure (Waterfall/*.WFA) written from the file's layout.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace program_tests {

/// The file's layout: a 674-byte header, trace 0 behind it, trace k >= 1 at 1000 + k S, S the
/// levels (2 bytes a point) and 620 bytes of settings, then a 4-byte trailer.
inline constexpr int WaterfallHeaderSize = 674;
constexpr int WaterfallRecordSize(int points) {
    return 2 * points + 620;
}
constexpr int WaterfallTraceAt(int k, int points) {
    return k == 0 ? WaterfallHeaderSize : 1000 + k * WaterfallRecordSize(points);
}
/// The trailer's value: the bytes summed modulo 2^31 - 256.
int32_t WaterfallChecksum(QByteArrayView bytes);

/// Three traces of four points, 1 MHz on in steps of 0.5 MHz; trace k point j at
/// -60 + 2 j + k dBm, taken at 10:00:0k.00 of 1 February 2024 with detector k (peak, average,
/// RMS).
QByteArray WaterfallMeasure();

} // namespace program_tests
