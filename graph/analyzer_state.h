#pragma once

// The main window's Analyzer fields that the graph reads and the acquisition writes: the last
// accepted sweep header, the trace's point count and display step, and the loop's marker
// re-placement countdown. Fields only the acquisition reads stand in modes/.

#include <QString>
#include <cstdint>

namespace graph {

/// The last accepted header: start and stop, MHz; step, MHz; attenuation, 1/100 dB.
inline float FreqStartHdrAn = 0;
inline float FreqStopHdrAn = 0;
inline double StepHdrAn = 0;
inline int32_t AttHdrAn = 0;
/// The attenuation last shown, 1/100 dB; -1 so that the next header always shows it.
inline int32_t AttMostrataAn = -1;
/// Point count of the current trace (the last header's).
inline int32_t PuntiAnCorrenti = 0;
/// MHz between display points; -1 when every sample is a display point.
inline double StepDisplayAn = -1;
/// 1 after a pass abandoned for a setting change, 2 at the next end of pass, 0 once the
/// markers are placed again; while above 0 the markers stay where they are.
inline int16_t StatoRiposMarkerAn = 0;
// The flag that makes the next scale keep the traces once (set by the level-related setting
// handlers) is the settings' `ConservaTracce` (settings/queue/pending_queue.h).
/// Set by the graph's resize handler: the next scale keeps the max-hold trace.
inline int16_t MantieniMaxHold = 0;
/// False at the loop's start and after a settings interruption, True after each trace
/// update returned.
inline int16_t TracciaDisegnataAn = 0;

/// Everything above back to its start value (tests).
void ResetAnalyzerState();

// Read by the markers while the trace is held.
/// Samples of the current sweep stored so far, which is also the index of the next sample (the
/// trace update counts them).
inline int32_t PuntiRicevutiAn = 0;
/// `MainPict` lost the focus; the next pointer move over the archive graph gives it back.
inline int16_t RiprendiFocusGraf = 0;
/// Resize handshake of the report writer: cleared once the redraw after a size change is done.
inline int16_t AttesaRidisegnoResize = 0;

} // namespace graph

namespace graph {

/// The text of `CBXBWIF` at the end of the last complete sweep (kept by the trace update),
/// emptied at each Analyzer entry.
inline QString NomeRBWAn;

} // namespace graph
