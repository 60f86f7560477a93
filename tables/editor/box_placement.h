#pragma once

// The table editor's edit box over the current cell: placed, filled with the cell's text,
// held to the editable columns of the kind, and the remove-row button labelled.

#include <cstdint>

namespace core::g {
/// The grid row and column under the edit box, written by every placement.
inline int16_t RigaTBCella = 0;
inline int16_t ColTBCella = 0;
/// While set, the placement does not give the box the focus.
inline bool NoFocusTBCella = false;
} // namespace core::g

namespace tables {

class FrmTableLimFacFT;

void PosizionaTBCella(FrmTableLimFacFT& editor);
int16_t DetNumRigheVisibiliTab(const FrmTableLimFacFT& editor);
int16_t DetColPrecedenteTab(const FrmTableLimFacFT& editor);

} // namespace tables
