#include "modes/tq_frames.h"

namespace modes {

int32_t LeggiAnalyzerTQ() {
    return -1;
}

} // namespace modes
