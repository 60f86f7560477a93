#pragma once

// The LISN (ancillary) choice of the main window and the line and polarisation checks that
// follow it.

#include <cstdint>

namespace settings {

/// Applies a LISN choice. In the Sweep tab `argomento` is a LISN model code and is stored as
/// it is; in the Analyzer and Manual tabs it is a position in the ancillary list, translated
/// into the model code by the list's family, and the line to use is queued.
void ClickLisn(int16_t argomento);

/// Shows the line checks `CHKLineSwitch` or the polarisation checks `CHKAntenna` for the
/// stored LISN model and normalises the stored line and polarisation selections.
void SelLineParaComuni();

} // namespace settings
