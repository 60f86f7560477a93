#pragma once

// The marker readout box dragged to another place of the graph: it is written again where it
// was dropped, for the point the marker stands on.

namespace graph {

/// One pass of the rewrite at the drop point (x, y) of `MainPict`'s user scale; `corrente`
/// writes the upper block (centring the box on the drop point first), otherwise the lower one.
/// Nothing outside the pass's point table.
void DragDropPictTTT(float x, float y, bool corrente, bool singola);
/// The drop on the graph, whatever the tab: both blocks in a locked comparison, else one.
void MainPictDragDrop(float x, float y);

/// Lets the operator drag the box with the left button and drop it on the graph.
void CollegaTrascinamentoTTTMK();

} // namespace graph
