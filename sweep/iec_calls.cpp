/*
 * Holds the single call table, created on first use and shared by all callers.
 */
#include "sweep/iec_calls.h"

namespace sweep {

IECCalls& iecCalls() {
    static IECCalls calls;
    return calls;
}

} // namespace sweep
