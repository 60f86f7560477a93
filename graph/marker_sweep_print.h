#pragma once

// The sweep marker readout copied into the graph's own picture for a saved picture: the
// readout box, its border, its leader lines and colour ticks float over `MainPict` as controls
// of their own, so a picture of the graph holds them only once they are drawn into it. Only
// with the "/PRINTMARKERSWEEP" switch.

namespace graph {

/// Draws the visible leaders of the measure (and of the locked sweep when `CHKLock` is ticked
/// and a stored sweep has been drawn since), the box with a border 3 wide, and a tick 3 wide at
/// the box end of each leader, in the trace colours of the set in use. The caller redraws the
/// graph afterwards.
void DisegnaMarkerSweep();

} // namespace graph
