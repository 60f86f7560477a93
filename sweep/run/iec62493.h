#pragma once

// The IEC 62493 Annex E figure F, summed point by point from the Peak levels of a sweep run
// while the stream is decoded.

#include <cstdint>

namespace sweep {

/// The run's variables of the evaluation, kept by the run and changed by each Peak point.
struct VariabiliIECRun {
    /// The set-up check's answer, taken when the run starts.
    bool Valutazione = false;
    /// Cleared each time the run starts the scan table again.
    double Totale = 0;
    bool Finito = false;
    /// MHz; 0 at the start of every scan-table row.
    double FreqPrecedenteMHz = 0;
};

/// The scan table is set up for the evaluation; never until it is built.
bool ControllaScanTabIEC62493();

/// One decoded Peak point: its stored level (1/100 dBm, merged with the earlier repetitions
/// and positions), its frequency and the row's stop (MHz), then the run's total, evaluation
/// flag, previous frequency and done flag. Does nothing until the evaluation is built.
void CalcolaFattoreIEC62493(int16_t& livelloPeak, double& freqMHz, double& freqStopRigaMHz,
                            double& totale, bool& valutazione, double& freqPrecedenteMHz,
                            bool& finito);

} // namespace sweep
