#pragma once

// The marker readout box written again in the current detector colours, so that its leader
// lines and bars take a colour just chosen.

namespace graph {

/// `primo`: the box is cleared and written from the top, else the block continues below the
/// one written before. `singola`: one measure; otherwise the locked sweep (with `primo`) or
/// the compared one (without).
void ColoraTTTMultiMK(bool primo, bool singola);

} // namespace graph
