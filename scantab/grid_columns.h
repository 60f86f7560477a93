#pragma once

// The columns of a scan-table grid; column 0 holds the line numbers.

#include <cstdint>

namespace scantab::colonne {

inline constexpr int16_t ColStart = 1;
inline constexpr int16_t ColStop = 2;
inline constexpr int16_t ColStep = 3;
inline constexpr int16_t ColDetector = 4;
inline constexpr int16_t ColHoldTime = 5;
inline constexpr int16_t ColRBW = 6;
inline constexpr int16_t ColMinAtt = 7;
inline constexpr int16_t ColPreAmp = 8;
inline constexpr int16_t ColPreSel = 9;
inline constexpr int16_t ColPrompt = 10;
inline constexpr int16_t ColAncillary = 11;
inline constexpr int16_t ColLink = 12;

} // namespace scantab::colonne
