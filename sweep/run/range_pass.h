#pragma once

// One pass of a range once its files are open: the limits and margin the receiver lacks, the
// sweep definition written and acknowledged (sent again while the receiver refuses it), then
// the wait-and-decode cycles that store, draw and write each point until the end marker, the
// end of a table row, a stream that is not the range's (a link fault), a time-out the operator
// gives up on, a stop or an abort.

#include "sweep/run/run_state.h"

#include <QString>
#include <cstdint>

namespace sweep {

/// What the range prologue gives each pass of the range.
struct StatoRangeSweep {
    int16_t Riga = 0;
    double Start = 0; ///< MHz
    double Stop = 0;  ///< MHz
    double Step = 0;  ///< MHz
    QString NomeLimite1;
    int16_t Limite1On = 0;
    int16_t NumPassi = 0;
    int16_t ContaPassi = 0;
    int16_t IndiceLinea = 0;
};

enum class EsitoPasso {
    /// The pass ended (marker, end of range, "NO_FREQ", time-out Cancel): the run goes on.
    Finito,
    /// A batch of records could not be written to a pass file (`run.File.FileNonScritto`).
    ErroreFile,
    /// The level stream was not the range's and the operator chose Retry: the range is
    /// measured again from its first pass, the receiver's sweep stopped and the link quiet.
    GuastoFlusso,
    /// The run has left through its stop or error exit; nothing more may run.
    Uscito,
};

/// Programs and measures the pass; its files are open in `run.File`.
EsitoPasso MisuraPasso(StatoRunSweep& run, StatoRangeSweep& range);

} // namespace sweep
