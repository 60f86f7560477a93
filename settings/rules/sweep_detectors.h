#pragma once

// The detector flags of the sweep views, one per detector in the order of `TabNomiDet`
// (Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg), 1 on and 0 off: which traces are displayed, which
// the locked reference sweep shows and which the measure works with. While `CHKLock` of the
// main window is off the lock and measure flags follow the display flags; while it is on they
// keep their values. `DetLockSweep` and `DetVisSweep` are the archive display's pair of flag
// arrays (`FlagDetArchivio`) that the report parameter block's detector legend reads.

#include <array>
#include <cstdint>

namespace settings {

inline std::array<int16_t, 6> DetVisSweep{};
inline std::array<int16_t, 6> DetLockSweep{};
inline std::array<int16_t, 6> DetMisuraSweep{};

/// All six detectors displayed (unless `bloccato`, the state of `CHKLock`, measured and
/// locked as well).
void SelTuttiDetSweep(bool bloccato);
/// Unless `bloccato`, the lock flag of detector k takes its display flag.
void AllineaDetLock(int16_t k, bool bloccato);
/// Unless `bloccato`, the six measure flags take the display flags.
void AllineaDetMisura(bool bloccato);

/// The lock check box of the archive is ticked; a window without one locks nothing.
bool SweepLockTicked();

} // namespace settings
