#pragma once

// The levels the kill test's child records: what each trace holds, so that the test can read
// every record the file counts back against them.

#include <cstdint>

namespace waterfall::testing {

inline constexpr int PuntiKill = 41;

/// Point `j` of trace `k` as the Analyzer holds it: hundredths of dBµV, the receiver's unit.
inline int16_t LivelloKill(int32_t k, int j) {
    return int16_t(-2000 + 50 * j + 7 * (k % 100));
}

/// The same point in the file, in dBm: 107 dB lower.
inline int16_t LivelloKillNelFile(int32_t k, int j) {
    return int16_t(LivelloKill(k, j) - 10700);
}

} // namespace waterfall::testing
