#pragma once

// One Analyzer sample becomes a level of the trace: the unit's sample offset taken off, the
// correction factors added, the per-sample max hold kept; and the max-hold rules at the end of
// a complete sweep.

#include "graph/analyzer_traces.h"

#include <QString>
#include <cstdint>

namespace modes {

/// The frequency of sample k, MHz: the trace's start plus k steps.
double FreqCampioneAn(int32_t k);

/// Before sample i >= 1 is written: `InizioTracceAn` True when the previous sweep left no
/// value at i (and no resize keeps the max hold).
void ControllaPrimoValore(const graph::TracceAnalyzerRec& tracce, int32_t i);

/// Stores sample i from its raw level (1/100 dBm, the over-range mark already taken off): the
/// level in the unit in use with the correction factors at its frequency, and with max hold on
/// its max hold. A level that does not fit in 16 bits keeps the previous sweep's value.
void MemorizzaCampione(graph::TracceAnalyzerRec& tracce, int32_t i, int32_t grezzo);

/// The end of a complete sweep: a level-scale change restores nothing more; a sweep that
/// refilled an emptied trace starts the display max hold from its own display trace; the IF
/// bandwidth `testoBWIF` is remembered; the resize's max-hold keep ends.
void FineSweepLivelli(graph::TracceAnalyzerRec& tracce, const QString& testoBWIF);

} // namespace modes
