#pragma once

// The bench set up for the waterfall recordings: the options naming the next recording and the
// working panel with the Analyzer on the emulator's 10 MHz peak.

#include "program_tests/record_bytes.h"

#include <QString>

namespace program_tests {

/// The bench's options with `name` as the next recording's name.
RecordBytes WaterfallOptions(const QString& name);

/// The bench's panel with the Analyzer on the peak, 9.95 to 10.05 MHz, the 10 kHz filter
/// uncoupled and no max hold: 41 points, which the emulator steps by 2.5 kHz.
RecordBytes WaterfallPanel();

} // namespace program_tests
