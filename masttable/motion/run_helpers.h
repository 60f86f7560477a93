#pragma once

// The helpers a radiated test uses around a motion: the positioners' travel limits, the run
// window shown for a test position and both axes driven there, the sweep's pause button held
// while they move, and the wait for a typed target or the next frequency.

#include <cstdint>

namespace masttable {

/// The travel limits in use and as read from the controllers: the turntable's lower and upper,
/// as read, the mast's, as read. The limits in use are the read ones within the configured
/// ones; a value the controller does not give (an NCD, an empty reply) is the configured one.
/// MOCK gives 0..359 and 0..999; an unsupported model leaves every value as it was.
struct LimitiLettiMT {
    int16_t MinTable = 0;
    int16_t MaxTable = 0;
    int16_t MinTableLetto = 0;
    int16_t MaxTableLetto = 0;
    int16_t MinMast = 0;
    int16_t MaxMast = 0;
    int16_t MinMastLetto = 0;
    int16_t MaxMastLetto = 0;
};
void LeggiLimitiMastTable(LimitiLettiMT& l);

/// Moves both axes to a test position (the mast first, the turntable keeping its place while
/// it moves, then the turntable); `primo` True for a test's first positioning, which shows the
/// run window and resets its display memories. A positioner fault raises `AbortRx`.
void VisualizzaPictPreScanTableMast(int16_t primo, int16_t targetMast, int16_t targetTable,
                                    int16_t inizioTable, int16_t inizioMast, int16_t fineTable,
                                    int16_t fineMast);

/// False: remembers the enabled states of `CMBPauseMT` and `CMBPauseSweep` and disables the
/// sweep's; True: gives the sweep's its state back.
void AbDisabPausaMastTable(int16_t abilita);

/// Waits for the operator in the run window: 0 when a typed target changed (copied into the
/// argument), 2 on Next Frequency, 1 at the end (the window's end request, `StopMT`, `AbortRx`).
int16_t ControllaVariazioniMTMan(int16_t& targetMast, int16_t& targetTable);

} // namespace masttable
