#pragma once

// The positioner picture of the run window: the mast pole across the picture, the turntable as
// a shaded elliptical disc at the mast height, its prescan sector, marks at 0/90/180/270
// degrees, the target and shown pointers, and the mast range with its scale. Drawn whole at
// every motion poll.

#include <QString>
#include <cstdint>

namespace platform {
class PictureBox;
}

namespace masttable {

class FrmTableMast;

/// An angle of the picture: 0 becomes 360, 1..360 stay, above 360 less 360, below 0 plus 360.
int16_t NormalizzaAngoloPictMT(int16_t angolo);

/// Draws the picture of `finestra` and writes its labels (and its typed boxes when they show).
/// `ym` is the disc height and `k` the scale (twips per cm) of `DetScalaPictMastMT`; the mast
/// range `inferiore`..`superiore` is the one given to it.
void DisegnaPictTableMast(float ym, int16_t targetTable, int16_t inizioSettore, int16_t fineSettore,
                          int16_t table, int16_t targetMast, int16_t inferiore, int16_t superiore,
                          int16_t mast, FrmTableMast& finestra, float k);

/// The angle texts 0, 90, 180, 270 around a disc of radius `r` at height `ym`.
void StampaTaccheTable(float ym, float r, platform::PictureBox& picture);
/// The mast scale: the bounds at the left, right-aligned in four characters.
void StampaScalaMast(platform::PictureBox& picture, int16_t inferiore, int16_t superiore, float k);
/// A scale text: `valore` right-aligned in four characters.
QString TestoScalaMast(int16_t valore);

} // namespace masttable
