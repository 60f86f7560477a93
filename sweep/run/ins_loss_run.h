#pragma once

// What the sweep run asks of the insertion-loss measurement: the L1/L2 reference check before
// the measure pass (with the report and the measure given up there), the set-up prompt of each
// pass, whether the measure pass follows, and the envelope and difference files at the end.

#include <cstdint>

namespace sweep {

struct FilePassoSweep;

/// The report's answer: 1 deletes the measure and stops the run.
inline int16_t CancellaMisuraInsLoss = 0;

/// The L1/L2 check at the head of the measure pass (pass 1 with insertion loss on; true at
/// once otherwise). Flagged points open the report; its "delete" closes the run's files,
/// removes the measure and answers false.
bool ContDifL1L2RefInsLoss(int16_t passoInsLoss, FilePassoSweep& file);
/// "Reference setup" (pass 0) or "Measure setup", with insertion loss on.
void ControllaVisMsgBoxInsLoss(int16_t passoInsLoss);
/// With insertion loss on, pass 0 moves to 1 and the answer is true: one measure pass follows
/// one reference pass.
bool RipetiMisuraPerInsLoss(int16_t& passoInsLoss);
/// The envelope and difference files of the current measure, with insertion loss on.
void GeneraFileDifMeasInsLos();

} // namespace sweep
