#pragma once

// The first checks before a sweep, on the receiver's two optical input links: a link is set
// on every radiated row and on no conducted one of a dual-link receiver, none at all on any
// other receiver, and each row lies inside the range of its link. Each takes the check flag
// by reference, sets it True on entry and leaves it False when the sweep must not start.

#include <cstdint>

class FlexGrid;

namespace core {
struct IdentitaRxRec;
struct ScanTabRangeRec;
struct ScanTabRec;
} // namespace core

namespace rxlink {
struct LinkRFRec;
}

namespace sweep {

/// Both ends between 0.00001 and 30 MHz inclusive (the lower bound as a single).
bool RigaCondotta(const core::ScanTabRangeRec& riga);

/// (OEM model or link commands in the firmware) and both links calibrated.
bool RicevitoreDualLink(const core::IdentitaRxRec& id, const rxlink::LinkRFRec& link);

/// On a dual-link receiver a radiated row without link is refused ("Optical link not set") and
/// a conducted row loses its link silently; on any other receiver every link set is reported
/// once ("No dual link available") and reset to 0. Marks and L cells go to `grid`, whose
/// current cell is restored.
void ControllaLink12Sweep(int16_t& ok, core::ScanTabRec& tab, const core::IdentitaRxRec& id,
                          const rxlink::LinkRFRec& link, FlexGrid& grid);

/// Dual-link receivers only: a row outside the range of its link gets Start, Stop and L marked
/// and the check refuses, naming the range of the first such row.
void ControllaLink12RangeFreqSweep(int16_t& ok, const core::ScanTabRec& tab,
                                   const core::IdentitaRxRec& id, const rxlink::LinkRFRec& link,
                                   FlexGrid& grid);

/// The same on the program's records and the main window's `GridScanTab`; without the grid the
/// flag is left False.
void ControllaLink12Sweep(int16_t& ok);
void ControllaLink12RangeFreqSweep(int16_t& ok);

} // namespace sweep
