#pragma once

// A receiver rounds or clamps the hold time it is sent; after a hold time was applied the
// program asks which one it really uses ("#?UHT*") and shows that, so that the screen, the
// general settings and the scan table agree with the instrument. Also the detector letters of
// the newer receivers (TQ60, TQ70), whose Analyzer detector is sent as one letter.

#include <QString>
#include <cstdint>

namespace settings {

/// The hold time the TQ60/TQ70 Analyzer stream's parameter line reports, seconds; its check
/// (modes/analyzer_tq_setup) keeps it, the Analyzer read-back shows it.
inline float HoldTimeRiportatoTQ = 0;
/// The detector mask of the TQ60/TQ70 Analyzer acquisition: 1 Peak, 2 Avg, 4 Rms.
inline int16_t MascheraDetTQ = 0;

/// The firmware reads its hold time back: release at least the second firmware threshold
/// (always for the LT52, the newer receivers and the OEM models, whose threshold is 0).
bool FirmwareRileggeHoldTime();

/// A hold-time reply in ms: its leading number (0 without one), × 1 when the text holds "ms",
/// × 1000 otherwise (seconds).
float DetHoldTimeNum(const QString& risposta);

/// After the Manual hold time was applied: up to three reads, re-sending `HoldTimeMa` while
/// the receiver answers another value, then the clamped value shown and stored.
void RileggiHoldTimeMA();
/// After the Analyzer hold time was applied: a longer hold time in use is shown beside the box
/// ("Actual: "), a shorter or equal one becomes `HoldTimeAn`; the panel is saved.
void RileggiHoldTimeAN();
/// After a scan-table row's sweep definition was accepted: the hold time in use goes into the
/// row (or the mast-table hold time) and the measure header is rewritten. `riga` is 0-9.
void RileggiHoldTimeSW(int16_t riga);

/// When `lettera` is empty: the first set `OPTDetector` item becomes `DetectorAn` and gives
/// the letter and the mask; nothing when no item is set.
void ControllaStDetTQ(QString& lettera);
/// Detector number 1-3 to its letter ("P", "A", "R") and `MascheraDetTQ` (1, 2, 4); any
/// other number changes neither.
void SettaParaDetTQ(QString& lettera, int16_t numero);

} // namespace settings
