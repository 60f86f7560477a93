/*
 * Holds the single call table that installers and callers share, built on first use with every
 * call unset.
 */
#include "settings/upper_calls.h"

namespace settings {

UpperCalls& upperCalls() {
    static UpperCalls calls;
    return calls;
}

} // namespace settings
