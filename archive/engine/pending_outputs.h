#pragma once

// What the engine hands, point by point and row by row, to the outputs that the report rows,
// the text export, the sub-range run, the peak-symbol labels and the picture exports build on it.
// Until those are built each is a least form that does nothing.

#include "archive/engine/point_stores.h"

#include <cstdint>

namespace archive {

/// The report rows of one drawn or merged point: its levels as read, before any merge.
inline void AggiungiRigheReport(const LivelliDet& /*letti*/, const PuntoLetto& /*p*/) {}

/// One line of the report text file for a point of the plot, and the progress bar of a row.
inline void ScriviRigaTXTSweep(const LivelliDet& /*liv*/, const PuntoLetto& /*p*/) {}
inline void ImpostaPBTimerSweepTXT(double /*start*/, double /*stop*/, double /*step*/) {}

/// The sub-range run's marks on the points outside its windows, and its header rewrite.
inline void MarcaPuntiFuoriSR(const LivelliDet& /*liv*/, double /*f*/) {}
inline void SalvaHeaderSweepDet() {}

/// The peak symbols printed into a picture of the graph.
inline void StampaSimboliSuGrafico() {}

/// The peak-symbol labels hidden while the sets are drawn and shown again after each.
inline void MostraSimboliPicchi(bool /*visibili*/) {}

} // namespace archive
