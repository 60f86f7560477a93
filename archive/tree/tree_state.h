#pragma once

// What the archive tree keeps between its handlers, for the whole run: the caption and title of
// the node shown, which kind of mast-table node it is. Which mast-table trace is shown and its
// position order are the graph's `TipoNodoMTSel` and `SottoTipoNodoMTSel` (graph/marker_readout.h),
// the Envelope Measure and "Measure" pair marked together `CoppiaMTSelezionata`
// (graph/sweep_markers.h), the "Difference" node shown `settings::VistaDifferenza`; the node
// index and the result set last chosen are `IndiceNodoSelTV` and `IndiceFileSel`
// (archive/view/archive_state.h).

#include <QString>
#include <cstdint>

namespace archive {

/// The caption of the trace shown ("Mast: 100 Table: 090"); empty for the Envelope, Measure and
/// Difference roots.
inline QString CaptionNodoSel;
/// The result-set title of the node the "Display Measure" window acts on.
inline QString FileNodoSel;
/// 1 for the "Measure" root and the position leaves under it, 0 for the envelope roots and the
/// prescan leaves.
inline int16_t NodoMeasureMT = 0;

} // namespace archive
