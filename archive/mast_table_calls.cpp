/*
 * Holds the program's single table of mast-table calls, built on first use.
 */
#include "archive/mast_table_calls.h"

namespace archive {

MastTableCalls& mastTableCalls() {
    static MastTableCalls calls;
    return calls;
}

} // namespace archive
