#pragma once

// The ancillary checks before a sweep: each row's LISN lines and antenna polarisations must
// suit the ancillary selected on the main window (or the insertion-loss measurement), with an
// offer to adjust the rows; and the pulse limiter goes off where the sweep uses a radiated
// input.

#include <QString>
#include <cstdint>

class FlexGrid;
class QWidget;

namespace core {
struct ScanTabRangeRec;
struct ScanTabRec;
} // namespace core

namespace sweep {

/// The Ancillary cell text `testo` names something the selection `accessorio` (or the
/// insertion-loss measurement) cannot use.
bool TestoAncillaryErrato(const QString& testo, int16_t accessorio, bool insertionLoss);

/// The adjustment of one row's line and polarisation flags that the operator accepts.
void CorreggiRigaLinee(core::ScanTabRangeRec& riga, int16_t accessorio, bool insertionLoss);

/// Leaves `ok` False, without a message, when a used row's ancillary settings do not suit;
/// marks its Ancillary cell (not on the General selection, nor for a text-only fault on the
/// LISN selections). The grid's current cell is restored.
void ControllaLineScanTab(int16_t& ok, const core::ScanTabRec& tab, int16_t accessorio,
                          bool insertionLoss, FlexGrid& grid, const QWidget& form);

/// The same on the program's records and `GridScanTab`; without the grid `ok` is left False.
void ControllaLineScanTab(int16_t& ok);

/// Asks to adjust the rows after a failed `ControllaLineScanTab`; Yes adjusts them, saves the
/// current scan-table file, refills `GridScanTab` and leaves `ok` True; No leaves it False.
void CorreggiLineScanTab(int16_t& ok);

/// Clears `OptPulseLim` (through its handler: stored, saved, queued) where a radiated input
/// will be used; `notMixed` is the result of `ControllaCondRadScanTab`.
void ControllaPulseLim(int16_t& notMixed);

} // namespace sweep
