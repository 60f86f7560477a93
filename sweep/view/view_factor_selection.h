#pragma once

// The factor rows of the sweep views' selection panel (`ChkFact`, `ComboFact`, `ChkSommaFact`):
// the lists of Factors/ and what a change does on the tab in front. Each change is stored in
// `ParComuniRec` and the working panel saved; the Analyzer and Manual tabs queue it for the
// receiver. On the Sweeps Archive tab the factors act only with "/SETFCSWEEP", by a redraw.

#include <cstdint>

namespace sweep {

/// Rebuilds `settings::ListaFileFattori` ("NONE", then the VSC files of Factors/) and the lists
/// of `ComboFact`(0..3), keeping the text each list shows.
void CompilaCBXFactor();

/// `ChkFact`(i) changed state.
void FattoreStatoCambiato(int16_t i);
/// `ChkSommaFact` changed state.
void SommaFattoriCambiata();
/// An entry of `ComboFact`(i) was chosen from its list.
void FattoreScelto(int16_t i);
/// The text of `ComboFact`(i) changed (also the panel's own writes).
void FattoreTestoCambiato(int16_t i);
/// The click on `ChkFact`(i): the state change, except on the archive with "/SETFCSWEEP",
/// where the change of state alone redraws once.
void FattoreClick(int16_t i);

} // namespace sweep
