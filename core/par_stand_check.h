#pragma once

#include "core/par_stand_rec.h"

namespace core {

/// Repairs the checked fields of an options record in place, silently: colours out of range
/// take the default block's value, styles, indices and ranges are clamped or reset, and the two
/// waterfall names are cleaned. Reserved areas and the other names are left alone.
void ControllaParStand(ParStandRec& rec, const ColoriDefaultRec& defaults);

/// The start-up check of `ParStandRec` against `ColoriDefault`. It does not write the file.
void ControllaParStand();

} // namespace core
