#pragma once

// The value of a factor copy along the rising frequencies of an export: the segment the copy's
// memo points at keeps its slope and intercept, worked out once for the segment where the
// table's interpolation works them out at every point. Every value is the one
// `tables::ValoreFattoreTabella` gives, and the memo moves as it would.

#include "archive/outputs/factor_copies.h"

#include <cstdint>

namespace archive {

class CursoreFattore {
public:
    /// The value at `hz` of `copia`, whose memo it moves.
    int16_t Valore(CopiaFattore& copia, float hz);

private:
    /// A value has been interpolated: the table is no empty one, and the memo names a segment
    /// of two frequencies whenever it moves.
    bool interpola_ = false;
    /// The segment of `s_` and `b_`; -1 for none.
    int16_t segmento_ = -1;
    float s_ = 0;
    float b_ = 0;
};

} // namespace archive
