#include "graph/segment_plotter.h"

namespace graph {

void DisegnaSegmentoGraf(double, int16_t, double, int16_t, int32_t) {}
void PrintSweepLBFreqTrc(QString&) {}

} // namespace graph
