#pragma once

// The reference level: the buttons that raise or lower it by 5 dB in the tab shown, and the
// one rule that keeps it inside its bounds.

#include <cstdint>

namespace graph {

struct LimitiRefLevelRec {
    int16_t minimo = 0;
    int16_t massimo = 0;
};

/// The bounds (dB) for a dynamics of `dinamicaDb`: 145 down to dynamics - 150, or in the
/// insertion-loss difference view 200 down to dynamics - 55.
LimitiRefLevelRec LimitiRefLevel(int16_t dinamicaDb, bool differenzaInsLoss);
/// `livello` inside `limiti`; the lower bound wins when the two cross.
int16_t LimitaLivello(int16_t livello, const LimitiRefLevelRec& limiti);

/// Keeps the panel's reference level inside the bounds of its dynamics.
void LimitaRefLevel();
/// The reference level raised (+5) or lowered (-5) in the tab shown.
void VariaRefLevel(int16_t passoDb);
/// The Sweeps Archive after a change of dynamics: the readout box's kept offsets zeroed, the
/// stored sweep redrawn with its labels and readout, the zoom lines placed on the new scale and
/// the sweep-timer bar placed.
void RidisegnaDinamicaArchivio();
void CMBRefLevelPiuClick();
void CMBRefLevelMenoClick();

} // namespace graph
