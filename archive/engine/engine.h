#pragma once

// The stored-sweep engine `VisualizzaFileRisultati`: one result set of a measure folder (the
// files base.RS0 to base.RS9, one per used row of the loaded scan table, with their position
// files and the FQ7 axis of a TQ70 import) read row by row and point by point into the traces
// of the graph and its point lists. The caller has loaded the measure's header into the live
// records and drawn the empty frame for the window shown.

#include "platform/atomic_file.h"

#include <QString>
#include <cstdint>

namespace archive {

/// Set as soon as a row's result file is found: the sweep marker may then be shown.
inline int16_t MarkerSweepVisibile = 0;
/// The trace drawn now is the one written into a report text file (set by the redraw).
inline int16_t ReportTracciaCorrente = 0;
/// What the last report text file came to: cleared by the caller before the redraw; a failure
/// (the old target kept) is for the caller to tell.
inline platform::WriteResult EsitoEsportazioneTXT;

/// Draws (or, with a report file and `ReportTracciaCorrente`, writes) the set at `base` (its
/// path without extension). `righeReport` builds the report rows while drawing; `confronto`
/// draws the set as the compared sweep over a locked one drawn just before, in the second
/// colours and with the detectors displayed. A fault while a row is opened and before its
/// first point is drawn asks "Failed loading": Retry starts the reading again, Cancel ends the
/// program.
void VisualizzaFileRisultati(const QString& base, const QString& fileReport, bool conHeader,
                             bool righeReport, int16_t confronto);

} // namespace archive
