#pragma once

// What the sweep run asks of the insertion-loss measurement: the reference check before each
// of its passes, the set-up prompt, whether a measure pass follows the reference pass, and the
// difference files at the end. Until that measurement is built a run has one pass, which
// nothing checks, prompts for or follows.

#include <cstdint>

namespace sweep {

/// True when the pass may be measured (the reference pass's L1/L2 check passed).
bool ContDifL1L2RefInsLoss(int16_t passoInsLoss);
/// The prompt that sets the pass up; none yet.
void ControllaVisMsgBoxInsLoss(int16_t passoInsLoss);
/// True when the measure pass is to follow; never yet.
bool RipetiMisuraPerInsLoss();
/// The difference files of an insertion-loss run; none yet.
void GeneraFileDifMeasInsLos();

} // namespace sweep
