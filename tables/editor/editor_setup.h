#pragma once

// The table editor's set-up per kind, the level unit and the linear box of a limit.

namespace tables {

class FrmTableLimFacFT;

void SetChkBoxLimLin(FrmTableLimFacFT& editor);
void PosizionaCBXUMTableLim(FrmTableLimFacFT& editor);
/// Shows or hides the save, export, load, import, Undo and Exit buttons as the kind has them.
void MostraPulsantiTipo(FrmTableLimFacFT& editor);

} // namespace tables
