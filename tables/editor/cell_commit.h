#pragma once

// The commit of the table editor's edit box to its cell and entry, and the list operations
// the editing keys and the remove button rely on.

#include <cstdint>

class FlexGrid;
class XPText;

namespace tables {

class FrmTableLimFacFT;

/// 0 refused or unreadable (nothing stored), 1 stored, 2 a changed frequency stored.
int16_t MemorizzaCellaTabFreq(FrmTableLimFacFT& editor);
/// The box gets back the stored value of the grid's current cell, as the grid shows it: what a
/// number that cannot be read leaves in it.
void RipristinaTBCellaDaVoce(FrmTableLimFacFT& editor);
bool ControllaFreqDoppiaTabFreq(FrmTableLimFacFT& editor);
float ConvLivDaUnitaTab(float livello);
void TrovaIDNewRow(const XPText& box, int16_t colonna, int16_t& riga);
void ControllaRigaCompFreqTab(FlexGrid& grid, int16_t& conteggio);
void ContCompRowFreqTab(FrmTableLimFacFT& editor);
/// The same removal as `CancellaRecordFreqTabMT`.
void CancellaRecordFreqTab(int16_t indice);
/// The click of `CMBRemoveRowTab`.
void CMBRemoveRowTabClick(FrmTableLimFacFT& editor);

} // namespace tables
