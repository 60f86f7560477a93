#pragma once

// The blocks of the common-parameter panel, in the order `VisualizzaParComuni` runs them.

#include <cstdint>

namespace settings::panel {

/// Any of the marker views of the sweep graph is selected.
bool VistaMarkerAttiva();

/// The Analyzer (tab 2) and Manual (tab 3) blocks.
void MostraBloccoManual();
void MostraBloccoAnalyzer();

/// Limit slots 0 and 1, the factor slots 0-3 and the sum of factors.
void MostraLimiti();
void MostraFattori(int16_t tab);
void MostraSommaFattori(int16_t tab);

} // namespace settings::panel
