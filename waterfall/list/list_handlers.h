#pragma once

// The handlers of the measure list: a selection shows the measure, the Delete key deletes it
// after a question, Export copies its file out and Import copies a checked waterfall file in
// (through a temporary file renamed over the old one); the name box names the next recording;
// the unit list chooses the level unit.

#include <QString>

namespace waterfall {

class FrmWaterfall;

/// Connects the measure list, Import, Export, the name box and the unit list.
void CollegaListaWF(FrmWaterfall& w);

void CBXMeasWFClick(FrmWaterfall& w);
/// The Delete key (46) on the measure list; other keys do nothing.
void CBXMeasWFKeyDown(FrmWaterfall& w, int tasto);
void CMBExportClick(FrmWaterfall& w);
void CMBImportClick(FrmWaterfall& w);
void TBNameMeasWFChange(FrmWaterfall& w);
/// Enter or the focus lost: the next recording's name.
void TBNameMeasWFConferma(FrmWaterfall& w);
void CBXUnitaDiMisuraClick(FrmWaterfall& w);

/// Copies `sorgente` to `destinazione` through a temporary file in the destination's folder
/// renamed over it; false, with the destination as it was, on any failure.
bool CopiaFileWF(const QString& sorgente, const QString& destinazione);

/// The measure name of an imported file: its name without folder and last extension, without
/// the characters a name may not hold and without outer blanks.
QString NomeMisuraImportataWF(const QString& path);

} // namespace waterfall
