#pragma once

// The pending-settings dispatchers: the running mode applies `CodaImpRx` between two readings
// (the Analyzer before each sweep, Manual at each tick of its reading timer). Each entry is
// matched to its parameter's slot and handed to that parameter's applier; the main window is
// disabled while the queue is applied.

namespace settings {

/// Analyzer apply step: first the complete initial list when `RichiestaImpIniziale` is set,
/// then the queue when its first entry holds a slot.
void AggiornaImpAnalyzer();

/// Drains `CodaImpRx` in Analyzer mode (on a TQ60 or TQ70 as one parameter block). Entries
/// pushed after its last pass began stay queued for the next drain.
void EseguiImpAnalyzer();

/// Drains `CodaImpRx` in Manual mode. Entries pushed after its last pass began stay queued for
/// the next drain.
void EseguiImpManual();

} // namespace settings
