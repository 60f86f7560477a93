#pragma once

// The detector choice of the sweep views: which detectors the shown measure holds (from the
// rows of the scan table, or from the mast-table detector settings), the choice list
// `CBXDetectorMeasSweep` built from them, and the measure flags kept aligned with the display
// flags of settings/rules/sweep_detectors.h.

#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace scantab {

/// The detector indexes the measure holds, ascending; -1 in the free entries, which sort first.
inline std::array<int16_t, 6> ElencoIDDetPresenti = {-1, -1, -1, -1, -1, -1};
/// The detector names `CBXDetectorMeasSweep` offers.
inline QStringList ElencoNomiDetPresenti;
/// The result-file names of the measure shown in the archive; filled by the archive, empty
/// until it is there.
inline QStringList ElencoFileArchivio;

/// The present detectors of a mast-table measure: the prescan detectors, and those of row 0
/// as well when `ElencoFileArchivio` is empty or names a result of the measuring step.
void CompilaElencoDetPresentiMT();

/// Rebuilds `CBXDetectorMeasSweep` of `finestra` from the detectors the measure holds and
/// displays; a detector the measure lacks is no longer displayed. `mantieni` keeps the chosen
/// column `ColonnaDetMultiMK` (the last entry when it lies beyond), else the first entry is
/// chosen. When the measure holds no detector nothing changes.
void CompilaCBXDetectorMeasSweep(QWidget& finestra, bool mantieni);

} // namespace scantab
