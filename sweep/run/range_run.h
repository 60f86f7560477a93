#pragma once

// One used row of the scan table in a sweep run: its prologue (step, limits drawn, the
// envelope of earlier repetitions read back) and its passes, one per selected line or
// polarisation or a single one, each with its files, grid highlight and status label.

#include "sweep/run/run_state.h"

#include <cstdint>

namespace sweep {

enum class EsitoRange {
    Finito,
    /// The run has left through its stop or error exit.
    Uscito,
};

EsitoRange MisuraRange(StatoRunSweep& run, int16_t riga);

/// Reads a result file's whole records, at most `maxRecord` (what its range holds), into
/// `inviluppo`, sized to the records read + 100, every level "no value" beyond them. A missing
/// file gives an empty envelope. False when the file exists and cannot be read.
bool LeggiInviluppoRange(const QString& path, int64_t maxRecord,
                         std::vector<SweepLevRec>& inviluppo);

} // namespace sweep
