#pragma once

// The read-back of the hold time the receiver actually uses, under the Analyzer hold-time
// entry: the frame grows to make room for it.

#include <cstdint>

class QString;

namespace graph {

/// "Actual: " and the hold time in ms.
QString HoldTimeReadBackText(float holdTimeMs);
/// Shows (mostra True) or hides the read-back.
void VisualizzaHTAn(int16_t mostra, float holdTimeMs);

} // namespace graph
