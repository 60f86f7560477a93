#pragma once

// What a sweep run keeps from the click that starts it to the step that ends it: the measure
// it writes, where its loops stand, and the files and bytes of the pass in progress.

#include "sweep/checks/limit_programming.h"
#include "sweep/run/mast_table_positions.h"
#include "sweep/run/pass_files.h"
#include "sweep/run/point_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace sweep {

/// The controls that stay usable while a run holds the window.
inline const QStringList ControlliAttiviSweep = {QStringLiteral("CMBExecuteSweep"),
                                                 QStringLiteral("CMBExit"),
                                                 QStringLiteral("SSTabComuni"),
                                                 QStringLiteral("FrmPosCom"),
                                                 QStringLiteral("FRMErrore"),
                                                 QStringLiteral("CMBAbort"),
                                                 QStringLiteral("LBFr"),
                                                 QStringLiteral("LBFreqTrc"),
                                                 QStringLiteral("TimerTask"),
                                                 QStringLiteral("TimerResizeMainPict"),
                                                 QStringLiteral("TimerAggiornaControlli")};

/// The width of Execute when the run started (twips); the Stop click and every exit put it
/// back. Survives the Stop click, which runs while the run waits.
inline int32_t LarghezzaCMBExecuteSalvata = 0;
/// Set by the sub-range final measurement before it starts a run: 0 normal, 2 final run.
inline int16_t TipoSubRangeRun = 0;
/// Set by the sub-range window around its last redraw of a result: the stored-sweep engine then
/// marks the points outside its windows and rewrites the measure's header.
inline bool RiscritturaHeaderSR = false;
/// A run has just ended; the Sweeps Archive mode reads it when it is entered.
inline bool SweepAppenaFinito = false;
/// The Sweeps Archive list must be filled again.
inline bool ArchivioDaRicaricare = false;

struct StatoRunSweep {
    /// Seconds on the program's clock when Execute was pressed.
    double TempoClick = 0;
    /// When the measuring of the current insertion-loss pass or position began.
    double TempoSerie = 0;
    double DurataPrimaRipetizione = 0;
    float ReleaseFW = 0;
    /// The receiver can pause this run: Pause stands beside Stop.
    bool PausaDisponibile = false;

    /// The measure's folder below Sweep/ with its closing "/", and its title.
    QString CartellaMisura;
    QString TitoloMisura;

    /// 0 none, the worst-line count, or -1 until stopped.
    int32_t RipetizioniVolute = 0;
    int32_t NumeroRipetizione = 1;
    int16_t PassoInsLoss = 0;
    bool InviluppoPresente = false;
    bool PrimoPosizionamento = true;
    bool TavolaMast = false;
    /// The grid of a two-step test's prescan; its targets are the position being measured.
    ScansioneMT Scansione;
    int16_t AltezzaCm = 0;
    int16_t AngoloGradi = 0;
    /// The scan table does not mix conducted and radiated ranges on a unit that must switch.
    bool NotMixed = true;
    /// Cancel of the time-out message: the remaining passes and ranges are measured, nothing
    /// after the scan table.
    bool AbortTimeOut = false;
    bool PrimaLetturaBatteria = true;
    LimitiProgrammatiSweep Limiti;

    /// The range's hold-time bar shows until its first whole point.
    bool ProgressoHoldTime = false;
    EtichettaFreqSweep Etichetta;
    /// The IEC 62493 evaluation's sums; `IEC.Valutazione` from the set-up check at the start.
    VariabiliIECRun IEC;

    FilePassoSweep File;
    /// Bytes received in the pass and not yet decoded.
    QByteArray Ricevuti;
};

/// Seconds on the program's clock (monotonic; tests move it).
double OraSweep();

/// The measure's header file: DirBase + "Sweep/" + folder + title + ".ZEH".
QString PercorsoHeaderMisura(const StatoRunSweep& run);

} // namespace sweep
