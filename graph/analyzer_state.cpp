/*
 * Resets header, point, step and countdown fields; received-sample count, focus, resize and
 * bandwidth-name fields keep their values.
 */
#include "graph/analyzer_state.h"

namespace graph {

void ResetAnalyzerState() {
    FreqStartHdrAn = 0;
    FreqStopHdrAn = 0;
    StepHdrAn = 0;
    AttHdrAn = 0;
    AttMostrataAn = -1;
    PuntiAnCorrenti = 0;
    StepDisplayAn = -1;
    StatoRiposMarkerAn = 0;
    MantieniMaxHold = 0;
    TracciaDisegnataAn = 0;
}

} // namespace graph
