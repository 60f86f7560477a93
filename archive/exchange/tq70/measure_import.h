#pragma once

// File ▸ Import Measure TQ70: a TQ70 data file (Q7D) and its header of the same title (Q7S),
// chosen anywhere, become a measure of the archive, which is then shown.

namespace archive {

/// `LoadMeasereTQ70`: the open dialog, the header and data conversions (the chosen files are
/// only read, in place), the archive list rebuilt and the new measure picked in the combo.
void LoadMeasereTQ70();

} // namespace archive
