#pragma once

// Whether the connected receiver, as it is configured now, can sweep the start and stop of the
// scan-table rows, and whether rows overlap. The receiver facts are read from the identity
// records; marks go to the scan-table grid.

#include <cstdint>

class FlexGrid;

namespace core {
struct ScanTabRec;
}

namespace rxlink {
struct LinkRFRec;
}

namespace sweep {

/// Result of the range check: the rows pass; a row failed without a message of the check (the
/// caller reports it); a row failed and the check showed its message.
inline constexpr int16_t RangeOk = 0;
inline constexpr int16_t RangeErrato = 1;
inline constexpr int16_t RangeErratoMostrato = 2;

/// Rows `firstRow` to `lastRow` against the model's conducted and radiated ranges, its
/// extension unit and the not-mixed flag. A single-row call (both the same) that ends in the
/// span question gives the answer as `result` (4 Retry, 2 Cancel). On a TQ60/TQ70 the rows'
/// frequencies are cut to the model's decimals in `tab`, whatever the outcome.
void ControllaFstartFstopScanTab(int16_t& notMixed, int16_t& firstRow, int16_t& lastRow,
                                 int16_t& result, core::ScanTabRec& tab, FlexGrid& grid);

/// The dual-link OEM configurations: a radiated row must lie within a calibrated link, a
/// conducted row is refused when the firmware has the link commands. 0 pass, 1 fail.
void ControllaFstartFstopScanTabJN55FKP3C(int16_t& result, const core::ScanTabRec& tab,
                                          FlexGrid& grid);

/// True when the span lies within the range of a calibrated link (bounds inclusive): mask 1
/// link 1, mask 2 link 2, mask 3 either; any other mask False.
void ControllaFstartFStopRadJN55FKP3C(double& start, double& stop, int16_t& inRange,
                                      const rxlink::LinkRFRec& link);

/// False when two used rows overlap (rows that only touch do not); both rows get Start and
/// Stop marked. No message: the caller asks whether to go on.
void ControllaSovrapposizioniFreq(int16_t& ok, const core::ScanTabRec& tab, FlexGrid& grid);

/// The same on the program's records and the main window's `GridScanTab`. Without the grid
/// the range checks give 1 and the overlap check False.
void ControllaFstartFstopScanTab(int16_t& notMixed, int16_t& firstRow, int16_t& lastRow,
                                 int16_t& result);
void ControllaFstartFstopScanTabJN55FKP3C(int16_t& result);
void ControllaFstartFStopRadJN55FKP3C(double& start, double& stop, int16_t& inRange);
void ControllaSovrapposizioniFreq(int16_t& ok);

} // namespace sweep
