#include "sweep/run/ins_loss_run.h"

namespace sweep {

bool ContDifL1L2RefInsLoss(int16_t) {
    return true;
}

void ControllaVisMsgBoxInsLoss(int16_t) {}

bool RipetiMisuraPerInsLoss() {
    return false;
}

void GeneraFileDifMeasInsLos() {}

} // namespace sweep
