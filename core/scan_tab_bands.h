#pragma once

#include <array>

namespace core {

/// The predefined bands of the scan-table band builder, in the order its combo lists them.
/// Constant data, so that it is there before the options are checked at start-up.
inline constexpr std::array<const char*, 25> ScanTabBandTab = {
    "A",
    "B",
    "A+B",
    "C",
    "D",
    "E",
    "C+D",
    "D+E",
    "C+D+E",
    "---- Mil Scan ----",
    "30Hz_to_1kHz",
    "30Hz_to_30MHz",
    "1kHz_to_10kHz",
    "1kHz_to_30MHz",
    "10kHz_to_150kHz",
    "10kHz_to_30MHz",
    "150kHz_to_30MHz",
    "30MHz_to_1GHz",
    "30MHz_to_3GHz",
    "30MHz_to_6GHz",
    "1GHz_to_3GHz",
    "1GHz_to_6GHz",
    "6GHz_to_18GHz",
    "------------------",
    "IEC 62493 Annex E",
};

/// The separator lines of `ScanTabBandTab`: they name no band.
inline constexpr std::array<int, 2> ScanTabBandSeparators = {9, 23};

} // namespace core
