#pragma once

// The rows of the band builder's predefined bands: the values a band code puts into a
// scan-table row, and the codes of the rows each band of `ScanTabBandTab` is made of.

#include <cstdint>
#include <span>

namespace scantab {

/// The highest band code: 0..24 are the bands of `ScanTabBandTab` (their first row), 25 is the
/// second row of "IEC 62493 Annex E".
inline constexpr int16_t UltimoCodiceBanda = 25;

/// Fills scan-table row `riga` for band code `codice`: first the row defaults, then the band's
/// start, stop, bandwidth, step and hold times. A separator's code, or a code outside
/// 0..UltimoCodiceBanda, leaves the row at its defaults; a row outside 0..9 is left alone.
void ImpostaValDefault(int16_t riga, int16_t codice);

/// The codes of the rows of band `indiceBanda` (index into `ScanTabBandTab`), top to bottom;
/// the first is the band's own index. Empty for a separator or an index outside the list.
std::span<const int16_t> CodiciRigheBanda(int16_t indiceBanda);

/// The band is made of more than one row.
bool BandaMultiRiga(int16_t indiceBanda);

/// The entry is one of the separator lines of `ScanTabBandTab`.
bool SeparatoreBanda(int16_t indiceBanda);

} // namespace scantab
