#pragma once

// The common-parameter panel: the one place where the general settings are copied into the
// main window's controls and menu ticks for the current tab (the controls' handlers copy the
// other way). It runs at every mode entry and after a panel file was loaded. On the way it
// repairs the record against the connected receiver and switches off what the model cannot
// do; in the Analyzer and Manual tabs it makes the running mode send every setting again.

#include <cstdint>

namespace settings {

/// Shows `core::g::ParComuniRec` in the controls of the current tab; with `aggiornaLimiti`
/// the two limit selections are shown too.
void VisualizzaParComuni(bool aggiornaLimiti);

/// The position of factor slot `slot` (0-6) among the factor files of the shown measure's own
/// Factors/ folder (created when missing); -1 when it is not there.
int16_t CercainFacInDirMeas(int16_t slot);

} // namespace settings
