#include "graph/pointer_events.h"

namespace graph {

void MouseMovePict(int16_t, int16_t, double, double) {}

} // namespace graph
