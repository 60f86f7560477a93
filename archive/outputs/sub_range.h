#pragma once

// The archive's side of a sub-range final measurement: the shading of the graph outside the
// bands of the sub-range table, the marks the engine writes on the stored points outside every
// sub-range window while it redraws a finished sub-range result, and the header rewrite that
// lists the final detectors in the scan table.

#include "archive/engine/point_stores.h"
#include "sweep/sub_range_table.h"

#include <QFile>
#include <cstdint>
#include <vector>

namespace archive {

/// One shaded band, MHz.
struct BandaSR {
    float da = 0;
    float a = 0;
    bool operator==(const BandaSR&) const = default;
};

/// The bands of the span [basso, alto] outside every used item of `tabella`, taken in index
/// order: from the low edge to the first band, the gaps between bands, and from the last band
/// to the high edge.
std::vector<BandaSR> BandeSR(float basso, float alto, const sweep::SubRangeTabRec& tabella);

/// While the Sub Range window is open: the graph's place, size and kept image copied into
/// `PictBandeSR`(1).
void CopiaImmagineGrafico();
/// The graph put back from `PictBandeSR`(1) and the bands of `SubRangeRec` over the displayed
/// span shaded.
void VisualizzaBandeSR();
/// One band shaded over the whole level range: darkened on a light background, lightened on a
/// dark one, through `PictBandeSR`(0).
void DisegnaBandaSR(float da, float a);

/// The point lies outside every window of the sub-range frequency list (`FreqTabMTRec`, N =
/// `NumPassiFTSR` steps either side); true for an empty list.
bool PuntoFuoriSR(double f, double step);
/// A point outside every window gets level 0 kept, -21999 for the other final detectors and
/// -20000 for the rest, and its 12-byte record is written over at `pos` in `file`; the measure's
/// detector lists follow the final detectors. `pos` (0-based) advances by one record either way.
/// False when the record could not be written.
bool MarcaPuntiFuoriSR(LivelliDet& livelli, double f, double step, QFile& file, int64_t& pos);

/// The final detectors in every used scan-table row (and the frequency-table step cleared by
/// the first), the header saved and the archive's grid refilled.
void SalvaHeaderSweepSR();
void SalvaHeaderSweepDet();

} // namespace archive
