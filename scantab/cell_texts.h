#pragma once

// The texts of a scan-table grid line: one formatter per compound column, writing the grid's
// current cell from row r of `ScanTabRec`; the step-unit helpers the cell editor window shares;
// and the row display that completes a freshly typed line from the row's defaults.

#include <QString>
#include <cstdint>

class FlexGrid;
class QWidget;

namespace scantab {

/// MHz per unit of the step being edited in the cell editor window: 1, 0.001 or 0.000001.
inline double FattoreUnitaStep = 1;

/// `form` measures texts (its font, twips) where a cell is cut to its column.
void VisCellaStepScanTab(int16_t r, FlexGrid& grid, const QWidget& form);
void VisCellaDetScanTab(int16_t r, FlexGrid& grid);
void VisCellaHoldTimeScanTab(int16_t r, FlexGrid& grid);
void VisCellaPromptScanTab(int16_t r, FlexGrid& grid, const QWidget& form);
void VisCellaAncillaryScanTab(int16_t r, FlexGrid& grid);
void VisCellaLinkScanTab(int16_t r, FlexGrid& grid);

/// Rewrites the current cell when its column is one the cell editor window edits: Step,
/// Detector and Hold Time (always both, one page edits them), Prompt start, Ancillary, L.
/// False for any other column, whose cell is left alone.
bool VisCellaFinestraScanTab(int16_t r, FlexGrid& grid, const QWidget& form);

/// The width of a text in the form's font, twips.
double LarghezzaTesto(const QWidget& form, const QString& testo);
/// The text cut to the width of the grid's current column (three characters before the one
/// that first reached it); a text that fits comes back whole.
QString TroncaLargCol(const QString& testo, const FlexGrid& grid, const QWidget& form);
/// The first ten characters.
QString Tronca10Car(const QString& testo);
/// A fixed text up to its first NUL: a field never filled (all NULs) reads as empty.
QString TextBeforeNul(const QString& testo);
/// A fixed text up to its first NUL, without the blanks around it.
QString NomeFisso(const QString& testo);
/// The text of an index into a vocabulary list, "?" for an index the list does not have (a
/// row from a damaged file), so that a cell shows it and the row stays as it is.
template <class List> QString EntryOrQuestionMark(const List& lista, int indice) {
    if (indice < 0 || indice >= int(lista.size()))
        return QStringLiteral("?");
    return QString(lista[indice]);
}
/// The Min Att cell: the attenuation step of the index in dB, "?" outside the list.
QString TestoMinAtt(int16_t indice);

/// The unit of a step (MHz): "Hz" below 0.001, "kHz" below 1, else "MHz".
QString DetUnitaStep(double stepMHz);
/// The unit's size in Hz: 1, 1000 or 1000000.
int32_t DetMoltUnitaStep(double stepMHz);
/// Sets `FattoreUnitaStep` for the step's unit.
void DetFattoreUnitaStep(double stepMHz);
/// The step as a number in its unit, "." as the decimal point.
QString FormattaValoreStep(double stepMHz);

/// Completes the grid's current line (row Row - 1) from the row and returns how many of its
/// data cells hold text: Cols - 1 when the line is complete.
int16_t VisRigaGridScanTab(FlexGrid& grid, const QWidget& form);

} // namespace scantab
