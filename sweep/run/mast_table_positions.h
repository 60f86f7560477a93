#pragma once

// Where the mast and the turntable stand during the two steps of a radiated test: the prescan's
// ranges, the measuring window around a listed frequency's best position, the clamp of a
// nominal position into its window and the serpentine from one grid position to the next.
// Values in, values out: the motion itself is the positioners'.

#include "core/freq_tab_rec.h"

#include <cstdint>

namespace sweep {

/// The travel limits a test scans within: degrees for the turntable, cm for the mast.
struct LimitiMT {
    int16_t TableInf = 0;
    int16_t TableSup = 359;
    int16_t MastInf = 0;
    int16_t MastSup = 999;
};

/// The positioner configuration fields the stepping reads.
struct CampiPosizioniMT {
    int16_t MinTable = 0;
    int16_t MaxTable = 359;
    int16_t MastAbilitato = 0;
    int16_t MinMast = 0;
    int16_t MaxMast = 999;
    /// 0 the turntable sweeps first, else the mast.
    int16_t PrioritaMast = 0;
    int16_t MaxSwingTable = 0;
    int16_t MaxSwingMast = 0;

    /// The fields of the general settings.
    static CampiPosizioniMT DaParComuni();
};

/// The scan state of one positioning run, kept by the run that steps through it.
struct ScansioneMT {
    /// The nominal positions of the scan, which may lie beyond a window's end.
    int16_t PosMast = 0;
    int16_t PosTable = 0;
    /// The positions clamped into the window: where the axes go.
    int16_t TargetMast = 0;
    int16_t TargetTable = 0;
    int16_t StartMast = 0;
    int16_t StartTable = 0;
    int16_t StopMast = 0;
    int16_t StopTable = 0;
    /// +1 or -1 (0 before the first step).
    int16_t DirTable = 0;
    int16_t DirMast = 0;
    /// The next step is the first of its window: both directions start at +1.
    bool PrimoPasso = false;

    bool operator==(const ScansioneMT&) const = default;
};

/// An angle brought into 0..359 by one correction of 360.
int16_t CorreggiAngolo360(int v);

/// The prescan ranges: the configured travel, the turntable's brought into 0..359, each
/// clamped into the limits; positions at the starts, and a single mast height when no mast is
/// driven.
void InizMastTablePreScan(ScansioneMT& s, const LimitiMT& limiti, const CampiPosizioniMT& campi);

/// The targets: each position clamped into its start..stop.
void ControllaMaxMastTable(ScansioneMT& s);

/// The measuring window of one list entry: its best angle and height -/+ half the swings,
/// rounded halves to even, clamped into the limits (a turntable window through 0 degrees comes
/// out with its start above its stop); positions at the starts.
void InizMastTableManual(ScansioneMT& s, const LimitiMT& limiti, const core::FreqTabMTEntry& voce,
                         const CampiPosizioniMT& campi);

/// Advances the positions to the next grid position (the axis with priority sweeps start to
/// stop and back, the other steps up at each end); false when the scan is complete. An axis
/// whose step is 0 cannot advance: it counts as at the end of its sweep.
bool ControllaPassiMisuraMastTable(ScansioneMT& s, int16_t passoMast, int16_t passoTable,
                                   int16_t prioritaMast);

} // namespace sweep
