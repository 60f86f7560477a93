#pragma once

// Two helpers of the blocks printed under pictures: the frame around a column of lines whose
// title sits on its upper border (`DisegnaCorniceTesto`), and the lowest point reached so far
// (`DetYEstremaPict`).

#include <QString>
#include <cstdint>

namespace platform {
class PictureBox;
}

namespace reports {

/// Five lines in the picture's text colour: the sides from half a line below `yTop` down to
/// `yBottom`, the bottom edge, and the top edge with a gap for the title printed at `yTop`.
void DisegnaCorniceTesto(platform::PictureBox& pict, float x, float yTop, float yBottom,
                         float larghezza, const QString& titolo);

/// Of two y values, the one further down the picture of tab `tab`: the smaller on the Sweeps
/// Archive and Analyzer graphs (their level axis grows upward), the larger on the Manual
/// picture, 0 in any other tab; `a` when they are equal.
float DetYEstremaPict(float a, float b, int16_t tab);

} // namespace reports
