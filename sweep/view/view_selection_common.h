#pragma once

// What the limit, factor and unit selections of the sweep views share: the archive redraw they
// start and the save of the working panel after each stored change.

#include <cstdint>
#include <functional>

namespace sweep {

/// Seconds since midnight; the limit rows' redraw windows read it. Tests replace it.
inline std::function<float()> SecondiDelGiorno;
float OraCorrente();

/// Redraws the stored measure of the archive (the current selection, frame first); `r` rebuilds
/// the open report with it.
void RidisegnaArchivio(bool r);
/// True while a report window is open: the archive redraws then rebuild it.
bool ReportApertoSopra();
/// The report items enabled when the selection can make their report, else disabled.
void AggiornaMenuReport();
/// The open report rebuilt for the rows now chosen.
void RicompilaReport();

} // namespace sweep
