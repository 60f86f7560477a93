#pragma once

// The archive tree of the shown measure's result sets (`TreeViewFileSweep`). Until the tree
// is built these are its least forms: the set list rebuilt with the tree hidden, and a click
// on a node drawing the measure's main results afresh.

#include <cstdint>

namespace archive {

/// `ElencoFileRS` rebuilt for the current measure; the tree stays hidden, node 1 on display.
void CompilaTreeViewFileSweep();
/// A click on the node on display: the main results drawn afresh (a mast-table measure too).
void ClickTreeViewFileSweep(bool avanti, bool singola);
/// Shows or hides the tree; the least form keeps it hidden.
void VisualizzaTreeViewFileSweep(bool visibile);
/// The node colours and selection marks: nothing until the tree has nodes.
void RipristinaColoriNodiTV();
void ColoraNodoTV(int16_t indice);
void DeSelTV();

} // namespace archive
