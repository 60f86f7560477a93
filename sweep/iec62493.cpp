/*
 * The body is empty: a call returns at once with its arguments unchanged.
 */
#include "sweep/iec62493.h"

namespace sweep {

void CalcolaFattoreIEC62493(int16_t&, double&, double&, double&, bool&, double&, bool&) {}

} // namespace sweep
