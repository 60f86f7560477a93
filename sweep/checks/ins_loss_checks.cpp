#include "sweep/checks/ins_loss_checks.h"

namespace sweep {

void ControllaFreqInsLoss(int16_t&) {}

void ControllaFFTInsLoss(int16_t&) {}

} // namespace sweep
