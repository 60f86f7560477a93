#pragma once

// The multi-marker readout's list as the table editor feeds it: one entry for each frequency
// of the working list `FreqTabMTRec`, with the level of the stored sweep on display in the
// readout's detector column.

#include "tables/sweep_points_vis.h"

#include <cstdint>
#include <vector>

namespace graph {

struct PeakMKRec {
    /// MHz.
    double Frequenza = 0;
    /// Sample of the detector column, receiver scale; `tables::LivelloSweepAssente` = none.
    int16_t Livello = tables::LivelloSweepAssente;
    /// cm.
    int16_t AltezzaMast = 0;
    /// Degrees.
    int16_t AngoloTavola = 0;
    bool operator==(const PeakMKRec&) const = default;
};

struct MultiMKTabRec {
    /// The detector column (0..5) the readout shows, from its detector choice.
    int16_t ColonnaDet = 0;
    std::vector<PeakMKRec> Picchi;
    /// Raised when a listed frequency has no level in the column.
    bool LivelloVuoto = false;
};

/// The readout's detector column, kept in 0..5 whatever was stored.
int16_t ColonnaDetMultiMKTab();

/// Rebuilds the list from the listed (non-zero) frequencies of `FreqTabMTRec`: each takes the
/// first point of `PuntiSweepVis` at the same single-precision frequency with a level in the
/// column, or no level.
void CompilaMultiMKDaTabFreq();

} // namespace graph

namespace core::g {
inline graph::MultiMKTabRec MultiMKTab;
} // namespace core::g
