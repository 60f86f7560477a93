#include "graph/analyzer_markers.h"

namespace graph {

void MoveMarkerGlob(int16_t, int32_t) {}
void DeterminaMaXPeack(int16_t, int32_t, const std::vector<int16_t>&) {}

double DetStepSweepLoc() {
    return 0;
}

void CMBMarkerPeakClick() {}

} // namespace graph
