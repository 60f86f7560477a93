#include "modes/trace_update.h"

namespace modes {

int32_t UpDateSweep(int32_t&) {
    return -1;
}

} // namespace modes
