/*
 * Holds the single run call table, created on first use.
 */
#include "sweep/mast_table_calls.h"

namespace sweep {

MastTableRunCalls& mastTableRunCalls() {
    static MastTableRunCalls calls;
    return calls;
}

} // namespace sweep
