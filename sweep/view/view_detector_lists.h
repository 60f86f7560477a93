#pragma once

// The detector boxes of the sweep views: named after the six detectors, usable (with their
// colour swatch) only for the detectors the shown measure holds.

namespace sweep {

/// Boxes of detectors in `scantab::ElencoIDDetPresenti` are enabled at their display flag with
/// their swatch shown; the others are cleared, greyed and lose their swatch, and their display
/// (and, with `CHKLock` clear, locked) flags become 0. Nothing is redrawn or saved.
void CompilaCHKDetector();

} // namespace sweep
