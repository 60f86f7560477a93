/*
 * Holds the single WaterfallUpperCalls table, built on the first call and shared by reference.
 */
#include "waterfall/waterfall_calls.h"

namespace waterfall {

WaterfallUpperCalls& waterfallUpperCalls() {
    static WaterfallUpperCalls calls;
    return calls;
}

} // namespace waterfall
