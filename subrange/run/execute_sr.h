#pragma once

// The final measurement of the sub-range frequency table: the Execute button of the Sub Range
// window and the timer `TimerEsecSubRange`, whose Tag text is its state ("" idle, "1" the fast
// road, "2" the scan table prepared, "3" the run and its clean-up).

#include "core/freq_tab_rec.h"
#include "sweep/sub_range_table.h"

#include <QString>
#include <cstdint>

class QTimer;

namespace subrange {

class FrmGridSR;

/// The frequency table must be built again: it is empty, the bands differ from the snapshot of
/// the last Edit Frequencies Table, or the first limit line's name or switch does.
bool TabellaDaCostruire(const core::FreqTabMTRec& lista, const sweep::SubRangeTabRec& bande,
                        const sweep::SubRangeTabRec& copia, const QString& nomeLimite,
                        const QString& copiaNome, int16_t statoLimite, int16_t copiaStato);

/// `CMBExecuteSR` click: the table built when needed and saved as Table/SUB_RANGE.VSF, the
/// timer armed for the model's road, the window closed. Nothing when no peak was found.
void CMBExecuteSRClick(FrmGridSR& f);

/// The main window's `TimerEsecSubRange` (created on first use); null without a main window.
QTimer* TimerEsecSubRange();
/// One state step; the timer is stopped first.
void TimerEsecSubRangeTimer();

/// The scan table's used rows turned into frequency-table rows on "SUB_RANGE" with the
/// sub-range detectors, hold time and tune steps.
void RigheScanTabSR();

} // namespace subrange
