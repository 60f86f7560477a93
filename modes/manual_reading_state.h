#pragma once

// What the Manual reading keeps from one reading to the next (`StatoLetturaMa`: the over-range
// indication, the history of the time-limited max hold, the attenuation last read), the time of
// the bars' next one-second pulse, and the levels of the last measurement reading that the
// mast-table run takes with the detectors it chose.

#include <array>
#include <cstdint>

namespace modes {

/// Detectors of a Manual reply, in field order: Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg.
inline constexpr int NumDetMa = 6;
/// Slots of the time-limited max-hold history.
inline constexpr int NumSlotMaxHold = 10;
/// A history entry without a level.
inline constexpr float MaxHoldVuoto = -20000;
/// A mast-table level without a value, 1/100 dB.
inline constexpr int16_t LivelloMTVuoto = -20000;

using StoriaMaxHoldRec = std::array<std::array<float, NumDetMa>, NumSlotMaxHold>;

/// A history with every entry empty.
constexpr StoriaMaxHoldRec StoriaMaxHoldVuota() {
    StoriaMaxHoldRec storia{};
    for (auto& slot : storia)
        slot.fill(MaxHoldVuoto);
    return storia;
}

struct StatoLetturaMaRec {
    /// The over-range indication has been started (True = -1).
    int16_t SovraScalaMostrata = 0;
    /// The current slot of the history, 0..9, and the readings taken into it.
    int16_t SlotMaxHold = 0;
    int16_t LettureInSlot = 0;
    /// Per detector, the max-hold value the bar drawing left at the previous reading.
    std::array<float, NumDetMa> ValorePrecMa{};
    /// Per slot and detector, the highest level (dB) read in that slot.
    StoriaMaxHoldRec StoriaMaxHold = StoriaMaxHoldVuota();
    /// Per detector, the max-hold value handed to the bar drawing.
    std::array<float, NumDetMa> ValoreMaxHoldMa{};
    /// The attenuation (dB) read at the previous reading.
    int16_t AttPrecMa = 0;
};
inline StatoLetturaMaRec StatoLetturaMa;

/// Second on the monotonic clock (platform/clock.h) of the bars' next one-second pulse; 0 = at
/// the next reading.
inline double ProssimoImpulsoBarre = 0;

/// Per detector, the level of the last measurement reading for the mast-table run: receiver
/// value plus factor, times 100, minus 10700 (1/100 dB); `LivelloMTVuoto` for none.
inline std::array<int16_t, NumDetMa> LivelliMisuraMT{};
/// The detectors the mast-table run measures (1 = chosen), set by it.
inline std::array<int16_t, NumDetMa> DetSelMT{};

/// Everything above back to its start value (tests, a new run).
void AzzeraStatoLetturaMa();

} // namespace modes
