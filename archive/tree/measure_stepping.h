#pragma once

// The Up and Down keys and the mouse wheel over the Sweeps Archive graph step through the
// shown measure's result sets (`InterceptMousewheelSelMeas`): the tree's selection moves to the
// previous or next trace node, the set it shows is drawn alone and the graph's readouts follow.

#include <QString>
#include <cstdint>

namespace archive {

/// The index of the first entry of `ElencoFileRS` equal to the name ignoring case; 0 for none.
int16_t TrovaMisuraSel(const QString& nome);

/// 38 steps to the previous set, 40 to the next; on the Sweeps Archive tab only. Past the last
/// set the last stays drawn, above the first the main results, without a redraw.
void InterceptMousewheelSelMeas(int16_t keyCode);

} // namespace archive
