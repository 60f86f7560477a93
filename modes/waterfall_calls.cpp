/*
 * Holds the one shared call table, built on first use.
 */
#include "modes/waterfall_calls.h"

namespace modes {

WaterfallCalls& waterfallCalls() {
    static WaterfallCalls calls;
    return calls;
}

} // namespace modes
