#pragma once

// The menu items the Sweeps Archive entry sets after the entry's own column (which the mode
// dispatcher sets before it calls the entry): for an empty archive, and for a measure loaded.

namespace archive {

void ImpostaMenuArchivioVuoto();
/// With the loaded measure's receiver model and selection.
void ImpostaMenuConMisura();
/// Items 0 to 2 of the report menu, as the current selection allows each report.
void AbilitaMenuReport();

} // namespace archive
