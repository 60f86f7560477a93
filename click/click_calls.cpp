/*
 * Keeps the one shared call table, whose functions start out empty.
 */
#include "click/click_calls.h"

namespace click {

ClickCalls& clickCalls() {
    static ClickCalls calls;
    return calls;
}

} // namespace click
