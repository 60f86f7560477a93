#pragma once

// The span of the stored-sweep graph on entering the archive or loading a measure: the loaded
// scan table's, or the kept zoom of either mode.

#include <cstdint>

namespace archive {

/// The span of the scan table, drawn as an empty frame.
void CorniceDaScanTab();
/// Zoom mode A: the wheel zoom applied again to what is loaded.
void RiapplicaZoomA();
/// Zoom mode B: the span of the scan table narrowed to the kept zoomed span and redrawn, with
/// the multi-marker labels, the detector combo and the zoom scroll bar that go with it.
void RiapplicaZoomB();
/// The state of `CHKShowHighestPeaks` as a 16-bit value (1 ticked).
int16_t ValoreCHKShowHighestPeaks();

} // namespace archive
