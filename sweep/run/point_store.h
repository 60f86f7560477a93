#pragma once

// What a sweep pass does with each decoded point: the range's level arrays (the running
// maximum, the envelope of earlier repetitions and positions, the mast-table position of the
// maximum, the compare trace), the IEC 62493 step, the live drawing of the new and the compare
// trace with the frequency label, and the point's records in the pass's files.

#include "sweep/run/iec62493.h"
#include "sweep/run/level_stream.h"
#include "sweep/run/live_trace.h"
#include "sweep/run/pass_files.h"

#include <QString>
#include <array>
#include <cstdint>

namespace sweep {

/// The colours and the level offset of the live drawing, taken once per pass.
struct GraficaPassoSweep {
    /// By detector index: the trace colour, and the compare colour already made faint.
    std::array<int32_t, NumDetectors> ColoreTraccia{};
    std::array<int32_t, NumDetectors> ColoreConfronto{};
    /// The current unit's sample offset, 1/100 dB: a level is drawn at level - offset.
    float OffsetCampioni = 0;
};
/// From the options' screen colours and the current unit.
GraficaPassoSweep DetGraficaPassoSweep();

/// What the pass knows of its range and of the run, fixed while the pass runs.
struct ContestoPassoSweep {
    /// Scan-table row 0..9, the row of the compare trace `SweepLevelArr`.
    int16_t Riga = 0;
    double FreqStopMHz = 0;
    /// The pass of the range, 0 for the first, and the range's line or polarisation passes.
    int16_t ContaPassi = 0;
    int16_t NumPassi = 0;
    /// Repetition of the scan table (worst-line sweep or mast-table position), from 1.
    int32_t Ripetizione = 1;
    bool TavolaMast = false;
    bool PrimaPosizioneFatta = false;
    int16_t AltezzaCm = 0;
    int16_t AngoloGradi = 0;
    bool InsLossAttivo = false;
    int16_t ModoWorst = 0;
    /// The row's points come at its frequency table's entries.
    bool StepDaTabella = false;
    /// The detectors of the stream: entry j is the detector index of the j-th level.
    int16_t NumDet = 0;
    std::array<int16_t, NumDetectors> MappaDet{};
    GraficaPassoSweep Grafica;
};

/// The frequency label of the running trace: when it may change next (seconds of the
/// program's clock; 0 at the start of the run) and the text last printed into the graph.
struct EtichettaFreqSweep {
    double ProssimoAggiornamentoS = 0;
    QString UltimoTesto;
};

enum class EsitoPunto {
    Memorizzato,
    /// The point lies outside the range's arrays: nothing was stored, the range must end.
    FuoriRange,
    /// A batch of records could not be written: the files hold only whole records.
    ScritturaFallita,
};

/// Stores, draws and writes one point of the pass, in the order the run's steps take per
/// level and per point. The segments go through `traccia`, whose `Disegna` the caller runs
/// after each batch of points.
EsitoPunto ApplicaPuntoSweep(const DecodedPoint& punto, const ContestoPassoSweep& ctx,
                             FilePassoSweep& file, EtichettaFreqSweep& etichetta,
                             TracciaInCorso& traccia, VariabiliIECRun& iec);

} // namespace sweep
