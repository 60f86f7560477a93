#include "core/upper_hooks.h"

namespace core {

UpperHooks& upperHooks() {
    static UpperHooks hooks;
    return hooks;
}

} // namespace core
