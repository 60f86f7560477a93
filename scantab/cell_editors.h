#pragma once

// The in-cell editors of the Sweep tab's grid `GridScanTab`: the choice of editor by column
// and its place over the cell (the text box `TBCella`, the combo `CBXCella`, the cell editor
// window `ScanTabForm`), the commit of a line and the remembered cell. The cell-editing globals
// below are shared with the main grid's handlers and the cell editor window.

#include <QString>
#include <QStringList>
#include <cstdint>

class FlexGrid;
class QTabWidget;
class QWidget;
class XPCombo;
class XPText;

namespace scantab {

// The cell the in-cell editor was last placed on (grid Col and Row).
inline int16_t ColEditorCella = 0;
inline int16_t RigaEditorCella = 0;
/// Cleared at every placement; a double click on the main grid sets it.
inline bool EditorCellaAttivo = false;
/// True when the cell editor window was opened from `GridScanTab`, false from the archive grid.
inline bool FrmCellaDaGrid = false;
/// The edited column's heading ("Link" for column 12): the window's caption.
inline QString TitoloColCella;
inline int16_t ColCellaScanTab = 0;
/// The scan-table row edited in the window (grid line - 1).
inline int16_t RigaCellaScanTab = 0;
/// The window's anchor, twips on the screen: its bottom edge and its left edge.
inline int32_t TopFrmCella = 0;
inline int32_t LeftFrmCella = 0;
/// The grid's Col and Row when the window was opened.
inline int16_t ColGridFrmCella = 0;
inline int16_t RigaGridFrmCella = 0;
/// The choices `CBXCella` shows.
inline QStringList ListaCBXCella;

/// Shows and places the editor of the grid's current cell; with `senzaFinestra` the cell
/// editor window is not opened.
void PosizionaEditorCellaGrid(XPText& testo, XPCombo& combo, FlexGrid& grid, const QTabWidget& tab,
                              const QWidget& frame, QWidget& form, bool senzaFinestra);
/// `PosizionaEditorCellaGrid` with the main window's editors over `GridScanTab`, the Sweep tab's
/// frame and `SSTabMode`; nothing without them.
void PosizionaEditorGridScanTab(QWidget& form, bool senzaFinestra);
void CompilaCBXCella(int16_t colonna, XPCombo& combo);
/// Records the edited cell and the window's anchor, then shows `ScanTabForm` modeless.
void ApriFinestraCellaScanTab(FlexGrid& grid, const QTabWidget& tab, const QWidget& frame,
                              const QWidget& form);
/// Scrolls one column when the current column is not wholly in view.
void MostraColCorrenteGrid(FlexGrid& grid);
/// Rewrites column 11 of every used line.
void AggiornaColAncillaryGridScanTab(FlexGrid& grid, const QWidget& form);
/// 0 when it moved on from a completed last line (the editor then stands on the new cell),
/// -1 otherwise.
int16_t AvanzaRigaCompletaGridScanTab(QWidget& form, int16_t indiceFrame);
/// Remembers the cell in `ScanTabRec`, saves a complete line and repaints the current line.
void MemorizzaCellaGridScanTab(QWidget& form, int16_t riga, int16_t colonna);
/// Stores an in-cell edit: Start and Stop from the text, RBW, Min Att, Pre Amp and Pre Sel
/// from the chosen entry's index.
/// A blank Start or Stop on a used row stores nothing: the row keeps its value, and with it
/// its place among the used rows.
void RiportaCellaInRigaScanTab(int16_t colonna, int16_t riga, const QString& testo, int16_t valore);
/// The cell text of a committed Start or Stop text: the text, or for a blank one on a used row
/// the value the row keeps.
QString TestoCellaFrequenza(int16_t colonna, int16_t riga, const QString& testo);
/// The current table's file: Panels/ and the trimmed `NomeScanTab`, trimmed name stored back.
QString PercorsoScanTabCorrente();
/// `SalvaFileScanTab` of the current table's file.
void SalvaScanTabCorrente();

} // namespace scantab
