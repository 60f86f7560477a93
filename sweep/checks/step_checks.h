#pragma once

// The pre-sweep checks of each row's frequency step: not too small or too large for its span,
// its IF bandwidth and the points one measure may hold, and at most 400 kHz on the receivers
// whose conducted/radiated input or OEM firmware cannot step wider.

#include <cstdint>

class FlexGrid;
class QWidget;

namespace core {
struct ScanTabRangeRec;
}

namespace sweep {

/// The fault of one row's step: kind 1 too small (step at or below a hundredth of the
/// automatic step, or more points than a measure holds), 2 too big, 3 a span too small for
/// any step; `avvisoRBW` a step above 5/6 of the RBW, which the operator may accept.
struct EsitoStep {
    int16_t tipo = 0;
    bool avvisoRBW = false;
};
/// Judges the row's step (MHz) in single precision as the receiver does. `tq` selects the
/// TQ60/TQ70 largest step, span / 40 instead of span / 2.
EsitoStep GiudicaStepRiga(const core::ScanTabRangeRec& riga, double stepAutoMHz, float rbwMHz,
                          bool tq, int32_t maxPunti);

/// Takes the automatic step of AUTO rows into `core::g::ScanTabRec` (it stays even on a
/// refusal), then judges every used row on `grid`; `result` True (-1), or False (0) when the
/// check refused or the operator declined the RBW question.
void ControlloStepScanTab(int16_t& result, FlexGrid& grid);
/// The same on the main window's `GridScanTab`; without it the result is False.
void ControlloStepScanTab(int16_t& result);

/// On the 30P family, 03P, 60P, 60 OEM, OEM types and the LT52: steps above 400 kHz are set to
/// 400 kHz after one notice, their Step cells rewritten in `form`'s font, and the scan table
/// and the measure header saved. Any other receiver returns at once.
void ControlloStepScanTab30P60P(FlexGrid& grid, const QWidget& form);
/// The same on the main window's `GridScanTab`; nothing without it.
void ControlloStepScanTab30P60P();

} // namespace sweep
