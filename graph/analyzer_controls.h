#pragma once

namespace graph {

/// Connects the graph's handlers to the Analyzer tab's controls and to `MainPict`'s events.
void CollegaControlliGrafico();

} // namespace graph
