#pragma once

// The hover borders of the graph's labels `LBGraf`(0..3): a border marks the label under the
// pointer as clickable, none while the trace is held.

#include <cstdint>

class QWidget;

namespace graph {

/// The border of one graph label, its height fitted to its caption when the border changes.
void ImpBordoLB(QWidget* label, int16_t bordo);
/// `ImpBordoLB` with `bordo` on `LBGraf`(0) to (3), in this order.
void ImpBordoTutteLB(int16_t bordo = 0);

} // namespace graph
