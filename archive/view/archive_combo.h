#pragma once

// The archive combo `CBXSweepsArchive`: the operator's pick (or a typed name confirmed with
// Enter) makes that measure current and loads it; the Delete key deletes the measure the combo
// names, after the operator's OK, and loads the one before it.

#include <QString>
#include <cstdint>

namespace archive {

void CBXSweepsArchiveClick();
/// Makes the measure `titolo` current and loads it as a pick does, kept for the next start.
void CaricaMisuraScelta(const QString& titolo);
/// Key code (the Windows code: 46 is Delete) and shift state; true when the key was used.
bool CBXSweepsArchiveKeyDown(int16_t codice, int16_t shift);

} // namespace archive
