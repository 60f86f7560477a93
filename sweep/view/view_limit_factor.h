#pragma once

// The limit rows of the sweep views' selection panel (`ChkLimit`, `ComboLimit`): the lists of
// Limits/, the rows a stored measure uses, and what a change does on the tab in front. The
// factor rows are in view_factor_selection.h.

#include <cstdint>

namespace sweep {

/// `FlagImpostaChkLimit`: a limit routine sets a limit box or list itself.
inline int16_t FlagImpostaChkLimit = 0;
/// `FlagLimiteDaSubRange`: the sub-range run sets a limit list itself (no archive redraw).
inline int16_t FlagLimiteDaSubRange = 0;

/// Rebuilds `ElencoLimiti` and every `ComboLimit` list ("NONE" first, then the sorted names),
/// keeping the text each list shows.
void CompilaCBXlimits();

/// `ChkLimit`(i) changed state.
void LimiteStatoCambiato(int16_t i);
/// The click on `ChkLimit`(i): rows 0 and 1 are held disabled while it is applied.
void LimiteClick(int16_t i);
/// An entry of `ComboLimit`(i) was chosen from its list.
void LimiteScelto(int16_t i);

/// Shows in the limit rows the limits the loaded stored measure's scan table uses.
void VisualizzaLimits();

/// Forgets the limit rows' redraw windows (the main window's load).
void AzzeraTempiRidisegnoLimite();

} // namespace sweep
