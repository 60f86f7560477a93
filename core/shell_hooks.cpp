/*
 * Hands out one shared hook set, created at first use.
 */
#include "core/shell_hooks.h"

namespace core {

ShellHooks& shellHooks() {
    static ShellHooks hooks;
    return hooks;
}

} // namespace core
