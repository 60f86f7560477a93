#pragma once

// The report parameter block under a stored measure's picture: the measure's title, an image of
// its scan table and its parameter lines (pulse limiter, ancillary device, worst-line
// repetitions, trace, limit lines, factors, detector legend, positioner block, test comment);
// for a locked comparison, the locked measure's block first and the current one's below it.

#include <QImage>
#include <cstdint>

namespace platform {
class PictureBox;
}

namespace reports {

/// `StampaParametriReport` on `MainPict` and `GridArchiveScanTab`: the picture made taller (and
/// wider for a wide grid, unless `compactGrid`) and the block(s) printed under the graph. With
/// `restoreSize` the picture gets its size back at the end; else it stays enlarged.
/// `compactGrid` narrows the scan table's image (columns at 92.5 %, Courier New). A measure
/// whose header file is missing shows an empty scan table and the current settings; nothing is
/// written into the stored measure. Gives the composed picture (`MainPict`'s kept image at the
/// larger size, taken before the size goes back).
QImage StampaParametriReport(bool restoreSize, bool compactGrid);

/// `StampaParametriSweep`: one measure's parameter lines from (x, y); `modo` -1 the measure
/// alone, 0 the locked one, 1 the current one of a comparison; `righeCommento` grows by the
/// comment's printed lines.
void StampaParametriSweep(platform::PictureBox& pict, float& x, float& y, int16_t modo,
                          int16_t& righeCommento);

/// `StampaLegendaDetSweep`: the detector names and their line samples right of the factors
/// column (x + its width + 3 blanks) from `yTop`; the locked sweep's flags and first colours for
/// `modo` 0 or -1, the displayed sweep's and second colours above 0.
void StampaLegendaDetSweep(platform::PictureBox& pict, float x, float& yEstremo, float yTop,
                           float larghezzaFattori, int16_t modo);

} // namespace reports
