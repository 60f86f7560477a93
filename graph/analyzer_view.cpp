#include "graph/analyzer_view.h"

namespace graph {

void RidisegnaGraf() {}
void PosizionaMarker() {}
void VisLimAn() {}

int32_t DetColoreTracciaDet(int16_t) {
    return 0;
}

} // namespace graph
