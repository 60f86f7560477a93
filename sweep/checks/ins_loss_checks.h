#pragma once

// What an insertion-loss measure asks of a scan table before a sweep: ranges inside the
// 0.15 to 1.605 MHz window (a warning the operator may pass), and at least 50 ms of hold time
// in band A (9 to 150 kHz), which the operator may let the check set. Both act only while the
// settings are those of an insertion-loss measure; their marks stay in `GridScanTab`.

#include "core/scan_tab_rec.h"

#include <cstdint>

namespace sweep {

/// The shortest hold time of a band A range in an insertion-loss measure, ms.
inline constexpr float HoldTimeMinBandaAInsLoss = 50;

/// Which cells of a range fall outside the insertion-loss window.
struct FuoriFinestraInsLoss {
    bool Start = false;
    bool Stop = false;
};
/// The start below 0.15 MHz or above 1.605 MHz, the stop above 1.605 MHz.
FuoriFinestraInsLoss ControllaFinestraInsLoss(const core::ScanTabRangeRec& riga);
/// The range lies in band A: start at least 0.009 MHz, stop at most 0.15 MHz.
bool RigaInBandaA(const core::ScanTabRangeRec& riga);

/// The frequency window: marks the start and stop cells outside it and asks whether to go on.
void ControllaFreqInsLoss(int16_t& ok);
/// The band A hold time: marks the short ones and offers to set every band A range to 50 ms.
void ControllaFFTInsLoss(int16_t& ok);

} // namespace sweep
