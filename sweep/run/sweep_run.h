#pragma once

// The sweep run behind Execute: the checks, the measure folder and header, the receiver set up,
// then every used range of the scan table in as many repetitions as the worst-line mode asks,
// and the end that leaves the measure in the Sweeps Archive. It blocks the click that started
// it and yields while it waits, so that Stop and Pause reach it.

#include "sweep/run/run_state.h"

namespace sweep {

/// From the checks to the end of the run; `run` holds the click time.
void EseguiSweep(StatoRunSweep& run);

/// The measure's header fields of the general settings, for the receiver that is connected.
void ImpostaCampiMisura();

} // namespace sweep
