#include "graph/grid.h"

namespace graph {

void DrawGrid() {}
void Grid() {}
void CheckColors() {}

} // namespace graph
