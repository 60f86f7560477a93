#pragma once

// The table editor's grid: filled whole from the working list for the table's kind, with its
// captions, formats, sizes and the buttons stacked beneath it.

#include <QString>
#include <cstdint>

namespace core::g {
/// True while an import from a text file runs: the grid then stays hidden after each fill.
inline bool ImportTabInCorso = false;
} // namespace core::g

namespace tables {

class FrmTableLimFacFT;

void CompilaGrigliaTabFreq(FrmTableLimFacFT& editor);
/// A limit level in dB shown in the unit `UnitaLimEditor`.
float ConvertiLivelloUnitaTabLim(float livelloDb);
/// The Frequency cell of an entry (MHz) as the fill writes it.
QString TestoFrequenzaVoce(double frequenza);
/// The Level cell of a limit (in the table unit) or of a factor entry (hundredths of dB) as the
/// fill writes it.
QString TestoLivelloVoce(int16_t livello, bool limite);
void CentraTabFreqTable(FrmTableLimFacFT& editor);
void DimensionaTabFreqTable(FrmTableLimFacFT& editor);
/// True when an entry differs from the undo copy in frequency, mast height or table angle.
bool ControllaTabMTModificata();

} // namespace tables
