#include "sweep/run/iec62493.h"

namespace sweep {

bool ControllaScanTabIEC62493() {
    return false;
}

void CalcolaFattoreIEC62493(int16_t&, double&, double&, double&, bool&, double&, bool&) {}

} // namespace sweep
