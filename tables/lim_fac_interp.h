#pragma once

// The level of a limit line and the correction of a factor at any frequency, read from the
// tables of `core::g::LimFacTab`. Limits interpolate in log frequency (linear when the table
// asks for it) and are no limit outside their points; factors interpolate linearly and add
// nothing outside theirs. Each slot remembers in `core::g::SegmentoLimFacTab` the segment its
// last interpolation used, so a walk in ascending frequency costs a constant time per call; the
// tables themselves are only read.

#include <cstdint>

namespace tables {

struct LimFacRec;

/// The level meaning no limit at this frequency.
inline constexpr int16_t NessunLimite = 16383;

/// Level in hundredths of dB of the table in slot (0..13) at f Hz; `NessunLimite` outside the
/// table, for an empty table and for a slot that does not exist. Exactly at a step the lower of its
/// two levels applies, unless the remembered segment already starts at the step.
int16_t InterpolaLivLimFac(float f, int16_t slot);

/// Correction in hundredths of dB of factor k (table in slot k + 3, k from -3 to 7) at f Hz; 0
/// outside the table, for a table whose first frequency is below 9 Hz and for any other k (the
/// limit slots above 10 are no factors).
int16_t CalcolaValoreFacFreq(float f, int16_t k);

/// The same for a factor table of the caller's own, with its own remembered segment.
int16_t ValoreFattoreTabella(const LimFacRec& t, int16_t& segmento, float f);

/// Sum in hundredths of dB of the factors 0 to 3 enabled in `core::g::ParComuniRec` at the
/// frequency in MHz; 0 at exactly 0 MHz. Factors 4 to 7 never take part.
double CalcolaSommaFacFreq(double freqMHz);

} // namespace tables
