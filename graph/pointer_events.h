#pragma once

// Pointer, keys and resize on the graph.

#include <cstdint>

namespace graph {

/// The pointer moved over `MainPict` (x, y in the picture's user scale).
void MouseMovePict(int16_t bottone, int16_t shift, double x, double y);

} // namespace graph
