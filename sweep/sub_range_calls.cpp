/*
 * Keeps the one call table, built on first use and shared by reference.
 */
#include "sweep/sub_range_calls.h"

namespace sweep {

SubRangeCalls& subRangeCalls() {
    static SubRangeCalls calls;
    return calls;
}

} // namespace sweep
