#pragma once

// The title panel of the insertion-loss views: concentric rounded rectangles whose colour runs
// from yellow towards red, and a centred caption. The picture works in pixels.

#include <QString>
#include <cstdint>
#include <vector>

namespace platform {
class PictureBox;
}

namespace graph {

/// The colours (OLE) of rings 0 to n: each component moves by 1/height of the yellow-to-red
/// difference per ring, rounded each time. Empty for a height of 0.
std::vector<int32_t> GradientRingColours(int altezza, int anelli);

/// Paints the panel on pic; with bordo, one more rectangle round the edge in the last colour.
/// A picture without height stays as it is.
void GradConcentrica(int32_t larghezzaEllisse, int32_t altezzaEllisse, bool bordo,
                     platform::PictureBox& pic, const QString& testo);

} // namespace graph
