#include "graph/scale.h"

namespace graph {

void SetScaleGraph() {}

double DetXGrafDaFreq(double) {
    return 0;
}

double DetFreqDaXGraf(double) {
    return 0;
}

} // namespace graph
