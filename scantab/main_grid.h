#pragma once

// The main window's side of editing `GridScanTab`: the handlers of the two scan-table grids and
// of the in-cell editors `TBCella` and `CBXCella`, the key handling that commits a cell and
// moves on, the start/stop clamp, the combo-text lookup and the grid tooltips.

#include <QString>
#include <cstdint>

class FlexGrid;
class QWidget;
class XPText;

namespace scantab {

/// The grid line and column under the mouse at the last button release on `GridScanTab`.
inline int16_t RigaMouseGridScanTab = 0;
inline int16_t ColMouseGridScanTab = 0;
/// The band builder was opened by a right click on the grid; its deactivation clears it.
inline bool TDScanTabDaGrid = false;
/// Set when `CBXScanTab` loses the focus; the band builder's deactivation clears it.
inline bool UscitaCBXScanTab = false;
/// True while the positioner window is open from the archive grid: it shows the stored
/// measure's configuration read-only.
inline bool SoloLetturaDeviceMT = false;

/// Hides `TBCella` and `CBXCella` without storing their text: the grid is shown afresh from a
/// table their text does not belong to.
void ChiudiEditoriCella();
/// The key handling of both in-cell editors; `testo` is the editor's text.
void KeyDownCellaScanTab(QWidget& form, const QString& testo, int16_t keyCode, int16_t shift);
/// The text of `TBCella` as the absolute value of its number within 0.00001..18000 MHz.
void ContollaValFStartFstopSweep(XPText& tbCella);
/// The index of the text among the choices of combo column `colonna`; 0 when none matches.
int16_t DeterminaIDCB(int16_t colonna, const QString& testo);
/// The grid's tooltip for the cell under the mouse.
void ToolTipTextScanTab(FlexGrid& grid, bool archivio);

/// Connects the handlers of the two grids and of the in-cell editors of the registered main
/// window.
void CollegaControlliGriglie();

} // namespace scantab
