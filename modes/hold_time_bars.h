#pragma once

// The hold-time progress bars `PBTimerSweep`(1..3) (Manual, Analyzer, Sweep): how much of the
// current hold period has passed, shown only for hold times of 5 s or more. The periods run on
// the monotonic clock, so a bar never stalls when the day turns or the wall clock jumps.

#include <QString>
#include <QWidget>

namespace modes {

/// One bar's period, kept between calls.
struct PeriodoBarraHT {
    /// Seconds of the loop's clock when the current period ends.
    double Fine = 0;
    /// The bar was last shown by this member (a hidden bar needs no lookup per sample).
    bool Mostrata = false;
};

/// The algorithm the three bars share, at the clock time `adesso` (s): hidden below 5 s of
/// hold time; started when hidden (or on `avvioExtra`); restarted from 0 when the period
/// (1.06 hold times) has run out (or on `riavvioExtra`); otherwise the elapsed part.
void AggiornaBarraHoldTime(QWidget* barra, float holdTimeMs, PeriodoBarraHT& periodo, double adesso,
                           bool avvioExtra = false, bool riavvioExtra = false);

/// The Analyzer member: `HoldTimeAn` on `PBTimerSweep`(2). Runs for every sample: below 5 s
/// of hold time a bar it has hidden costs nothing.
void AggiornaPBGrandiHTAn();

/// The Manual member: `HoldTimeMa` on `PBTimerSweep`(1), fed with the reply text of each
/// reading; a reply that differs from the last one (new values) starts the period again.
void AggiornaPBGrandiHTMa(const QString& risposta);

/// The Sweep member: the hold time of the range being measured on `PBTimerSweep`(3); a range
/// with another period length starts the bar afresh.
void AggiornaPBGrandiHTSw(float holdTimeMs);

} // namespace modes
