#pragma once

// The Analyzer's waits, computed from the settings: how long a sweep header, a trace or a
// frame may take, and the attenuation offset of the level axis.

#include <chrono>
#include <cstdint>

namespace modes {

/// Markers are placed again at most this often while the loop waits.
inline constexpr std::chrono::milliseconds IntervalloMarker{100};

/// Seconds as the milliseconds of a deadline (never negative).
std::chrono::milliseconds SecondiInMs(float secondi);

/// The wait for one sweep's header, s: hold time / 1000 + 1, two hundred times as long on an F
/// variant without an extension unit whose generator tracks (it sweeps point by point).
float TempoAttesaHeaderS();

/// The extra time the current IF bandwidth of `ListaRBWRx` needs, s.
float TempoExtraRBWS();

/// Int((attenuation + 2) / 5) * 500: the level axis offset of an attenuation (dB), 1/100 dB.
int32_t OffsetAttenuazione(int32_t attenuazioneDb);

/// The clock of the loop's deadlines, s.
double SecondiOrologio();

} // namespace modes
