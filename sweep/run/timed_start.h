#pragma once

// The start of a sweep run: at once, after a countdown shown on a bar over the graph, or when
// the receiver's trigger input (bit 0 of the user port) reaches the chosen level. The choice
// is the general settings' (`TimerSweep`, `TempoTimerSweep`, `TriggerSweep`).

#include <array>
#include <chrono>
#include <cstdint>

class QString;

namespace sweep {

/// The countdown bar's colour stops Color1 to Color5 (OLE colours): blue while it counts, red
/// for the last 10 s of a delay above 10 s.
inline constexpr std::array<int32_t, 5> ColoriCountdown{0xFF0000, 0xFFC0C0, 0xFFFFFF, 0xFFFF80,
                                                        0xFF0000};
inline constexpr std::array<int32_t, 5> ColoriUltimiSecondi{0xFF, 0xC0C0FF, 0xFFFFFF, 0x8080FF,
                                                            0xFF};

/// Whole seconds left of a countdown, rounded half to even.
int16_t SecondiRimanenti(std::chrono::milliseconds rimanente);
/// The countdown bar's caption: "5 s to start Sweep".
QString TestoCountdown(int16_t secondi);
/// The last-seconds colours are due: a delay above 10 s with 10 s or less left.
bool UltimiSecondi(int16_t ritardoS, int16_t rimanentiS);
/// The trigger input has reached the level of `modo` (1 low, 2 high): bit 0 of `portaUtente`.
bool TriggerRaggiunto(int16_t modo, int16_t portaUtente);

/// Waits for the start the settings ask for, with Execute enabled so that Stop can be
/// clicked. True when the run may go on (Execute disabled again); False when the operator
/// stopped it, or the link gave up, while it waited (Execute stays enabled; the run restores
/// the Sweep tab).
bool ControllaTTSweep();

/// Place the countdown bar `PBTimerSweep`(0) and the frame `FrmPBTriggerSweep` over the graph:
/// half as wide as the graph and centred on it, in the scale of `ScalaGrafRec`.
void PosizionaPBTimerSweep();
void PosizionaPBTriggerSweep();

} // namespace sweep
