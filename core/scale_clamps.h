#pragma once

// Keeping a level scale given by centre and span (dB) inside the levels the program can hold,
// -327 to +327 dB. Computed in single precision, as the fields are.

namespace core {

/// Moves the centre so that centre +/- span/2 lies within -327..327 (when the span is wider than
/// the range, the lower edge wins), then rounds it to 2 decimals, a half to even. The span stays.
void LimitaCentroScala(float& centre, float& span);
/// Shrinks the span so that centre +/- span/2 lies within -327..327, then rounds it to 2
/// decimals, a half to even. The centre stays.
void LimitaSpanScala(float& centre, float& span);

} // namespace core
