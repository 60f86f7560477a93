#pragma once

// The Analyzer range or the Manual frequency prepared at a point of the shown sweep (a
// multi-marker label, a peak symbol, or the readout box's point when the Analyzer or Manual
// tab is entered), with the receiver settings of the scan-table range that measured it.

#include "settings/rules/freq_range_rules.h"

#include <QString>
#include <cstdint>

namespace graph {

/// The mode a label or symbol click tunes: 0 none, 1 the Analyzer (left button), 2 the
/// Manual mode; cleared once a capture has used it.
inline int16_t RichiestaSintonia = 0;

/// Start and stop (MHz) about the centre `c` kept inside `limiti`: a start below the lowest
/// start moves up to it, else a stop above the highest stop moves down to it, the other end
/// mirrored about c; both written with `formato` and read back.
struct IntervalloCatturaRec {
    double start = 0;
    double stop = 0;
};
IntervalloCatturaRec IntervalloInLimiti(double c, double start, double stop,
                                        const settings::LimitiAnRec& limiti,
                                        const QString& formato);

/// Prepares the panel at point `indice` of `PuntiSweep`: an index outside the table does
/// nothing; a point without a frequency or a range only marks the capture.
void CatturaParManAna(float& indice);

} // namespace graph
