#pragma once

// The scan table as the report picture shows it: the archive grid filled with one line per used
// row, the wide column widths, every cell that has more to say than its screen text on further
// lines (automatic step, steps around table frequencies, limit names, margin, smart-detector
// hold times), and the grid sized exactly to its content.

#include <cstdint>

class FlexGrid;
class QWidget;

namespace scantab {

/// Fills `grid` from `ScanTabRec`; `indiceFrame` is the `FrmPosition` frame that holds it and
/// `form` the window whose font cuts long names to their columns.
void CompilaDescrScanTabReport(FlexGrid& grid, int16_t indiceFrame, const QWidget& form);

} // namespace scantab
