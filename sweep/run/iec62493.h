#pragma once

// The IEC 62493 Annex E figure F, summed point by point from the Peak levels of a sweep run
// while the stream is decoded: on grids of 220 Hz from 20 kHz and of 10 kHz from 150 kHz up to
// 10 MHz, the ratio J_Cap / J_Lim of the measured point nearest each grid frequency.

#include "core/scan_tab_rec.h"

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

/// What the step keeps between its calls, for the whole program.
struct StatoCalcoloIECRec {
    /// The last point seen, whose ratio is the value: worked out only when it is summed, as
    /// on a row finer than the grid most points never are.
    int16_t LivelloValore = 0;
    double FreqValoreMHz = 0;
    /// MHz: the spacing of the current grid and the grid frequency waiting for its point.
    float Passo = 0;
    float Obiettivo = 0;
    bool InBanda = false;
};
inline StatoCalcoloIECRec StatoCalcoloIEC;

/// The F up to which a measure passes.
inline constexpr float LimitePassIEC62493 = 0.85f;

/// J_Cap / J_Lim of a stored level (hundredths of dBm) at f MHz, with the constants of the
/// standard's annex as the program writes them (12.56636 and 3.14159).
double RapportoIEC62493(int16_t livello, double freqMHz);

/// One row of the Annex E shape: the low-frequency row (start up to 0.02 MHz, stop 0.15 MHz,
/// "200 Hz-C", step up to 0.00022 MHz) or the 9 kHz row (start 0.15 MHz, stop from 10 MHz,
/// "9 kHz-C", step up to 0.01 MHz).
enum class FormaRigaIEC { Nessuna, BassaFrequenza, Banda9kHz };
FormaRigaIEC FormaRigaIEC62493(const core::ScanTabRangeRec& riga);

/// The scan table is evaluated: exactly two used rows, the low-frequency row then the 9 kHz
/// row, no line or polarisation selected for a line-switching ancillary or the antenna, and
/// no mast-table.
bool ControllaScanTabIEC62493();

/// One decoded Peak point: its stored level (1/100 dBm, merged with the earlier repetitions
/// and positions), its frequency and the row's stop (MHz, unused), then the run's total,
/// evaluation flag, previous frequency and done flag. The first point of 10 MHz or more fixes
/// `FattoreIEC62493` (rounded to 3 decimals).
void CalcolaFattoreIEC62493(int16_t& livelloPeak, double& freqMHz, double& freqStopRigaMHz,
                            double& totale, bool& valutazione, double& freqPrecedenteMHz,
                            bool& finito);

} // namespace sweep
