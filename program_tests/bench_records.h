#pragma once

// A bench set-up as an operator would have left it: options, working panel and scan table
// holding values other than the defaults, every one in the range its checks accept, and the
// areas no field names filled with a pattern, so that a file carried whole comes back equal
// byte for byte.

#include "program_tests/record_bytes.h"

#include <QString>

namespace program_tests {

/// The scan table's name in the options file ("Bench.EST") and its table name.
inline const QString BenchTable = QStringLiteral("Bench");
/// The limit line the panel and the scan table name, Limits/CISPR_B.VSL.
inline const QString BenchLimit = QStringLiteral("CISPR_B");

/// Serial link on COM1, the Sweeps Archive tab, own colours and styles, "Bench.EST".
RecordBytes BenchOptions();

/// The working panel: Analyzer 1.5 to 25 MHz with the third detector, attenuator entry 3
/// (10 dB), minimum attenuation entry 1, unit dBµA, limit 1 CISPR_B shown; Manual at
/// 15.1234567 MHz; the Overwrite Warning `overwriteWarning`; every other field set too.
RecordBytes BenchPanel(bool overwriteWarning = false);

/// Row 0: 0.15 to 5 MHz, step 5 kHz, Peak and Avg, hold time 10 ms, 9 kHz-C, minimum
/// attenuation 10 dB, preamplifier off, preselector on. Row 1: 6 to 30 MHz, step 5 kHz,
/// Peak, hold time 100 ms, 9 kHz-C, 0 dB, preamplifier off, preselector off. With
/// `rowLimit`, row 0 also draws the limit CISPR_B with a 3 dB margin.
RecordBytes BenchScanTable(bool rowLimit = true);
/// The bench's table cut to its first range, 0.15 to 5 MHz, with its limit line.
RecordBytes BenchFirstRangeTable();

/// The limit line CISPR_B: 66 to 56 dBµV over 0.15 to 0.5 MHz, 56 to 5 MHz, 60 to 30 MHz.
RecordBytes BenchLimitLine();

} // namespace program_tests
