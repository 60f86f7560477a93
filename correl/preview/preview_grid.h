#pragma once

// The scan-table preview grid `GridArchiveScanTab`: 13 columns with the heading line, one line
// per used range of the previewed measure, sized to show as many lines as the frame lets it.

#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QString>
#include <vector>

class FlexGrid;
class QWidget;

namespace correl::anteprima {

/// The grid's size in twips.
struct DimensioniGrid {
    int Altezza = 0;
    int Larghezza = 0;
};

/// The table's used rows (start not 0), in order: line i + 1 shows the i-th of them, so a table
/// whose used rows are scattered shows them on consecutive lines.
std::vector<int> RigheMostrate(const core::ScanTabRec& tabella);

/// `PreparaGridAnteprima`: 13 columns, headings, line numbers, widths and alignments, then the
/// size.
void PreparaGridAnteprima(FlexGrid& grid, int altezzaFrameFile);

/// `DimensionaGridAnteprima`: line heights 500 (heading) and 315, the height that the lines
/// need up to what `FrameFile` (its height in twips) leaves, the width of the columns plus room
/// for the scroll bar when not every line fits. Returns the size given to the grid.
DimensioniGrid DimensionaGridAnteprima(FlexGrid& grid, int altezzaFrameFile);

/// `CompilaGridAnteprima`: the grid cleared and filled from the table; `form` measures the
/// texts cut to their columns; `impostazioni` are the previewed position's general settings.
void CompilaGridAnteprima(FlexGrid& grid, const QWidget& form, int altezzaFrameFile,
                          const core::ScanTabRec& tabella, const core::ParComuniRec& impostazioni);

/// The tooltip of the cell at (riga, colonna) of the grid filled from the table: empty over
/// the headings.
QString ToolTipTextScanTab(const core::ScanTabRec& tabella, int riga, int colonna);

} // namespace correl::anteprima
