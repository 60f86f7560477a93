#pragma once

// The Analyzer acquisition loop, run inside the Analyzer entry: one swept spectrum per pass
// (a "#SAGO*" sweep from the base family, the newest streamed frame from a TQ60 or TQ70), the
// queued settings applied between passes, the trace arrays kept at the point count, the retry
// ladder of a silent receiver, the held display and the markers.

#include "graph/analyzer_traces.h"

#include <cstdint>
#include <functional>

namespace modes {

/// Sizes the trace arrays for a point count (false when the memory cannot be had): the
/// graph's own, which a test replaces to see the acquisition stop.
inline std::function<bool(graph::TracceAnalyzerRec&, int64_t)> AllocaTracceAn =
    graph::RidimensionaTracceAnalyzer;

/// Runs until `LoopModoAttivo` is cleared (the mode is left), `AbortRx` is set (error end:
/// the error frame cleared, `LoopModoAttivo` False), the trace arrays cannot be had ("Not
/// enough Memory"), or a TQ60/TQ70 asks for the entry to run again (`RiavvioAnTQ` 1).
void EseguiAnalyzer();

/// The trace time-out of the current settings (s, back through `timeoutS`: 8 hold times + 1,
/// two hundred times that while an F variant's generator tracks) and the deadline it gives
/// with the IF bandwidth's extra, in seconds of the loop's clock.
float DetTimeOutUpDateAn(float& timeoutS);

/// "VR41 Did not respond" with Retry and Cancel; Cancel first waits for a setting change.
/// Both then apply the settings afresh and ask for the configuration to be read again.
void VisMSGBOXTimeOutAn();

/// Shows "Change Settings or press here" over the graph and waits until a setting is queued
/// (which it applies), the button is pressed or the mode is left.
void ControllaVarParAn();

} // namespace modes
