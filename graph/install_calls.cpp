#include "graph/install_calls.h"

namespace graph {

void InstallCalls() {}

} // namespace graph
