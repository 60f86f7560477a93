#pragma once

// The colour of the compare trace (the earlier pass or repetition): the detector's compare
// colour moved five sixths of the way toward the graph background, so that it shows faint
// under the trace being measured.

#include <cstdint>

namespace sweep {

/// Each of red, green and blue (low, second, third byte of the OLE colours) moved from
/// `colore` toward `sfondo` by (sfondo - colore) / 1.2, rounded half to even.
int32_t ColoreVersoSfondo(int32_t colore, int32_t sfondo);

/// `ColoreVersoSfondo` toward the screen set's graph background, whichever set is in use.
int32_t CalcolaColoreComp(int32_t colore);

} // namespace sweep
