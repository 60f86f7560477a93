#pragma once

// The redraw of the graph from stored results: every result set `SelArchivioTab` selects,
// after the locked measure's sets when `CHKLock` is ticked, with the stored measure's settings
// swapped into `ParComuniRec` around each header load; and its companions.

#include <QString>
#include <cstdint>

namespace archive {

/// `finestraReport` and `conHeader` go to the engine unchanged; with `fileReport` the sets are
/// written there instead of shown; `nuovaVisualizzazione` clears the graph first and shows the
/// caption of a single set.
void RidisegnaSweepArchivio(int16_t finestraReport, const QString& fileReport, int16_t conHeader,
                            int16_t nuovaVisualizzazione);
/// The locked measure's selected sets, in the first colours; called by the redraw only.
void RidisegnaSweepLock(int16_t finestraReport, const QString& fileReport,
                        int16_t nuovaVisualizzazione);
/// The caption shown (its name, before the date) kept as the locked or compared sweep's name.
void AggiornaNomeSweepLock();
/// The text before the first `delimitatore`; the whole text when it is absent or first.
QString TagliaPrimaDi(const QString& testo, const QString& delimitatore);
/// The current measure's Sub_Measure folder holds a file titled "MEASMT".
bool ControllaMisuraMastTable();
/// After a combo pick with a locked measure: the locked header reloaded (the operator's peak
/// count and limit enables kept), with its reference level, or 145 for an insertion-loss
/// difference view.
void CorreggiRefLev();

} // namespace archive
