/*
 * Records nothing and always leaves the sweep request to the loop.
 */
#include "modes/waterfall_step.h"

namespace modes {

bool EseguiWFAnalyzer(int16_t&, int32_t&) {
    return true;
}

} // namespace modes
