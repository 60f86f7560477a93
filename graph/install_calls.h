#pragma once

namespace graph {

/// Sets the graph's members of the lower subsystems' call tables.
void InstallCalls();

} // namespace graph
