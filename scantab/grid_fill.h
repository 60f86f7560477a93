#pragma once

// The fill of the two scan-table grids of the main window from `ScanTabRec`: headings, one line
// per used row, the Sweep tab's entry line, the grid's size, the current line's colour and the
// Execute button; and the tidy of the Sweep grid's last line.

#include <cstdint>

class FlexGrid;
class QWidget;

namespace scantab {

/// The frame index of the grid: 1 `GridScanTab` (Sweep tab), 0 `GridArchiveScanTab`.
inline constexpr int16_t FrameSweep = 1;
inline constexpr int16_t FrameArchivio = 0;

void CompilaGridScanTab(FlexGrid& grid, int16_t indiceFrame, const QWidget& form,
                        int32_t coloreRiga);
/// Headings, line numbers, widths (narrow for the screen, wide for the report picture),
/// alignments and size.
void VisIntestGridScanTab(FlexGrid& grid, int16_t indiceFrame, bool stretta);
void ImpostaLargColGridScanTab(FlexGrid& grid, bool stretta);
/// The heading of column 8, with the preamplifier's short caption on the Sweep tab.
void VisIntestPreAmpGrid(FlexGrid& grid, bool conCaption);
void ImpostaDimGridScanTab(FlexGrid& grid, int16_t indiceFrame);
void EvidenziaRigaCorrenteGrid(FlexGrid& grid, int32_t coloreRiga);
void ScorriARigaCorrenteGrid(FlexGrid& grid);
void AbilitaCMBExecuteSweep(int16_t indiceFrame);
/// The Sweep grid's last line: a partly typed line is completed or, when it cannot be, its
/// row deleted and the grid refilled.
void ControllaUltimaRigaGridScanTab(QWidget& form);

/// `ColoreSelRiga` and `ColoreSelRigaArchivio` of the fixed colours.
int32_t ColoreSelRiga();
int32_t ColoreSelRigaArchivio();

} // namespace scantab
