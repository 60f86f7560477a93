#pragma once

// Driving the two axes of a radiated test to a position and waiting for them: the mast (height
// in cm) and the turntable (angle in degrees), keeping the run window's picture and labels up
// to date at every poll. MOCK, or a model the list lacks, simulates each axis in memory, one
// unit a step. A motion has no time-out of its own: it ends when the controller reports the
// axis at rest or a stop condition is raised (a pause too), and then the moving axis is sent
// its stop command.

#include "masttable/run_window/frm_table_mast.h"

#include <QPointer>
#include <cstdint>

namespace masttable {

/// The simulated positions; -1 not yet known.
inline int16_t PosSimMast = -1;
inline int16_t PosSimTable = -1;
/// The positions the run window showed last; -1000 none.
inline int16_t UltimaPosMast = -1000;
inline int16_t UltimaPosTable = -1000;
/// The turntable target of the previous positioning; -1000 none.
inline int16_t UltimoTargetTable = -1000;

/// Mode of a motion that moves; any other only reads the axis's position.
inline constexpr int16_t ModoMuovi = 1000;
/// An axis within this of its target counts as arrived (cm or degrees).
inline constexpr int16_t TolleranzaMT = 2;

/// The arguments of a motion: the window, the wait flag, the turntable's scan range and target,
/// the mast's, the read flag (one Manual reading at every poll) and the mode. A read of a real
/// axis returns its position in the target of that axis.
struct MotoMT {
    /// Null once the window is unloaded, which an Abort may do while the motion waits.
    QPointer<FrmTableMast> Finestra;
    int16_t Attendi = -1;
    int16_t InizioTable = 0;
    int16_t FineTable = 0;
    int16_t TargetTable = 0;
    int16_t InizioMast = 0;
    int16_t FineMast = 0;
    int16_t TargetMast = 0;
    int16_t Lettura = 0;
    int16_t Modo = ModoMuovi;
};

/// The mast to `TargetMast` (the turntable sent ahead to `TargetTable` without waiting).
void MoveMast(MotoMT& m);
/// The turntable to `TargetTable` (the mast sent ahead to `TargetMast` when it is enabled);
/// a stall raises the prompt: OK waits again, Cancel sets `StopMT`.
void MoveTable(MotoMT& m);

/// Draws the picture of `finestra` for the shown positions: the mast range widened to hold the
/// shown height and scaled to the picture.
void DisegnaPosizioneMT(FrmTableMast& finestra, const MotoMT& m, int16_t mast, int16_t table);

/// The display memories as at a test's first positioning.
void AzzeraMemorieMotoMT();

} // namespace masttable
