#pragma once

// Entering the Sweeps Archive mode: the receiver-state flags reset, the archive's controls and
// menus set, and either the current measure loaded and drawn (the link to the receiver closed
// at the end) or, with no measure folder, an empty graph under the untitled name.

namespace archive {

void AttivaSweepsArchive();
/// `CMBRedoSweep` enabled for a header written by a run (its release field holds no NUL) that
/// is no sub-range measure.
void AbDisabRedoArcSweep();

} // namespace archive
