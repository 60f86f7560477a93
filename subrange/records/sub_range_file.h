#pragma once

// The sub-range table file (Table/, extension "FSR"): `SubRangeRec` whole, 220 bytes, ten items
// of 22 bytes each, little-endian and packed; empty items are zeros.

#include "sweep/sub_range_table.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace subrange {

inline constexpr int ItemSRSize = 22;
inline constexpr int SubRangeFileSize = 10 * ItemSRSize;

QByteArray ToBytes(const sweep::SubRangeTabRec& rec);
/// The table the bytes hold, or empty when they are no sub-range table: not exactly 220 bytes,
/// or a used item (`FStart` not 0) whose values a cell would refuse (frequencies outside
/// 0.00001..18000 MHz, peaks outside 1..100, a margin outside -999..999 or not a number).
/// The used items come first, in the order the file holds them.
std::optional<sweep::SubRangeTabRec> SubRangeTabDaBytes(const QByteArray& bytes);

/// `SalvaFreqSubRange`: `SubRangeRec` written as the whole file at `path` (Table/ created
/// first), through a file beside it and a rename, so that the old table or the new one is
/// there whole. A failed write asks "Cannot open file " + CR + path with Retry and Cancel;
/// Cancel ends the program.
void SalvaFreqSubRange(const QString& path);

/// The outcome of `CaricaFreqSubRange`.
enum class EsitoCaricaSR { Caricato, Assente, Rifiutato };

/// `CaricaFreqSubRange`'s reading: `SubRangeRec` replaced by the table of the file at `path`.
/// A missing file keeps `SubRangeRec`; a file that is no sub-range table keeps it too and says
/// so in a message that names the file. A file that exists and cannot be read asks "Failed
/// loading" with Retry and Cancel; Cancel ends the program.
EsitoCaricaSR LeggiFileSubRange(const QString& path);

} // namespace subrange
