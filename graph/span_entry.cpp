#include "graph/span_entry.h"

namespace graph {

void VariazioneFCenterSpanParCom(int16_t) {}
void ControllaFCenterSpanAnVX26() {}

} // namespace graph
