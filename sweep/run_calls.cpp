/*
 * Keeps the one hook table, built on first use and shared by reference.
 */
#include "sweep/run_calls.h"

namespace sweep {

RunCalls& runCalls() {
    static RunCalls calls;
    return calls;
}

} // namespace sweep
