#pragma once

// The table editor's import of points from a text file, entered as if typed.

#include <QString>
#include <cstdint>

namespace tables {

class FrmTableLimFacFT;

/// The click of `CMBLoadFromTXTFT`.
void CMBLoadFromTXTFTClick(FrmTableLimFacFT& editor);
/// The position (from 1) of a line's separator: the first space, else tab, ";", ":"; 0 for none.
int16_t TrovaSepValueTabTXT(const QString& riga);

} // namespace tables
