#pragma once

// The bench set up for the waterfall recordings: the options naming the next recording and the
// working panel with the Analyzer on the emulator's 10 MHz peak.

#include "program_tests/record_bytes.h"
#include "program_tests/waterfall_records.h"

#include <QString>

namespace program_tests {

/// The bench's options with `name` as the next recording's name.
RecordBytes WaterfallOptions(const QString& name);

/// The bench's panel with the Analyzer on the peak, 9.95 to 10.05 MHz, the 10 kHz filter
/// uncoupled and no max hold: 41 points, which the emulator steps by 2.5 kHz.
RecordBytes WaterfallPanel();

/// The points of the panel's sweep, the size of a trace record of them and where trace `k`
/// stands in the file.
inline constexpr int WaterfallBenchPoints = 41;
inline constexpr int WaterfallBenchRecordSize = WaterfallRecordSize(WaterfallBenchPoints);
inline int WaterfallBenchTraceAt(int k) {
    return WaterfallTraceAt(k, WaterfallBenchPoints);
}

} // namespace program_tests
