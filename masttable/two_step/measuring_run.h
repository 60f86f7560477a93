#pragma once

// The measuring step of a two-step radiated test, run by the Manual mode's entry while the
// second step is pending: for each frequency of the list and its tune steps, the positioners
// through a window around the prescan's best position (automatically, or where the operator
// types them), a Manual reading at each position stored in the sub-measure files, and the
// progress saved after each so that a stopped test resumes where it was.

#include "sweep/run/mast_table_positions.h"

#include <cstdint>
#include <optional>

namespace masttable {

/// The run. Its end: stopped (progress and list copy kept, to resume), or completed (progress
/// and list copy removed); the envelope merged either way, the run window closed.
void EseguiMisuraManualMastTable();

/// The Manual detector pair for the measured detectors (`modes::DetSelMT`, flags 1), by the
/// first rule that applies: Rms-Avg and C-Avg 0, Rms and Avg 1, Rms and Rms-Avg 2, Avg and
/// C-Avg 3, Rms or Avg 1, Rms-Avg or C-Avg 0; none when no rule applies.
std::optional<int16_t> CoppiaDetMaMT(const int16_t (&det)[6]);
/// Selects that pair in `OptDetManual` (as a click of it would).
void SelezionaDetMaMT();

/// The pause of the measuring step: the Pause and Stop buttons enabled, and while `PausaMT`
/// holds (until Stop or a link abort) the battery and the bar meters kept up to date. True
/// when the run was paused and is to go on.
bool ControllaPausaMT();

/// A turntable window through 0 degrees, scanned in two sectors: the first from the lower
/// limit to `finePrimo`, the second from `inizioSecondo` to the upper limit. Both return true
/// when they switched sectors.
struct SettoriMT {
    int16_t InizioSecondo = 0;
    int16_t FinePrimo = 0;
    /// 1 while the first sector is scanned.
    int16_t Fase = 0;
};
/// At the first sector's end (the turntable at its window's end, in phase 1, the second sector
/// below the upper limit; with mast priority also the mast at its window's start, and then the
/// next step starts afresh): the window becomes the second sector.
bool ControllaDoppioSettore(sweep::ScansioneMT& s, SettoriMT& settori, int16_t limiteSup,
                            int16_t prioritaMast);
/// With turntable priority, at the second sector's end (phase 0, the second sector above the
/// first's end and below the upper limit): back to the first sector for the next mast height.
bool ControllaDoppioSettorePST(sweep::ScansioneMT& s, SettoriMT& settori, int16_t limiteInf,
                               int16_t limiteSup, int16_t prioritaMast);

} // namespace masttable
