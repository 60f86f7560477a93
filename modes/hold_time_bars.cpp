/*
 * Shows how far each hold period has run, with one shared algorithm fed by three callers. The
 * stored end time drives it: elapsed time is derived from what remains, so calls may come at
 * irregular intervals. The callers differ in what else restarts a period: nothing for the
 * Analyzer, a changed reply for Manual, a changed period length for Sweep.
 */
#include "modes/hold_time_bars.h"

#include "core/globals.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"

#include <algorithm>
#include <cmath>

namespace modes {

namespace {

constexpr float kHoldTimeMinimaMs = 5000;
constexpr int kBarraManual = 1;
constexpr int kBarraAnalyzer = 2;
constexpr int kBarraSweep = 3;

/// The period of a hold time, ms: 1.06 hold times, in the single precision of the bars.
float PeriodoMs(float holdTimeMs) {
    // 5000 ms gives 300 + 5000 = 5300 ms.
    return holdTimeMs * 6 / 100 + holdTimeMs;
}

PeriodoBarraHT PeriodoAnalyzer;

struct StatoBarraManual {
    PeriodoBarraHT periodo;
    /// The reply of the last reading the bar took in.
    QString risposta;
};
StatoBarraManual BarraManual;

struct StatoBarraSweep {
    PeriodoBarraHT periodo;
    /// The period length of the range last shown, ms.
    float periodoMs = 0;
};
StatoBarraSweep BarraSweep;

} // namespace

void AggiornaBarraHoldTime(QWidget* barra, float holdTimeMs, PeriodoBarraHT& periodo, double adesso,
                           bool avvioExtra, bool riavvioExtra) {
    if (barra == nullptr)
        return;
    if (holdTimeMs < kHoldTimeMinimaMs) {
        if (!barra->isHidden())
            barra->hide();
        // Lets AggiornaPBGrandiHTAn return early until the hold time reaches the threshold again.
        periodo.Mostrata = false;
        return;
    }
    periodo.Mostrata = true;
    const float s = PeriodoMs(holdTimeMs) / 1000;
    if (barra->isHidden() || avvioExtra) {
        // The bar's range is set only here, so a new period length reaches a bar already shown
        // only through avvioExtra.
        barra->setProperty("ValueMin", 0.0f);
        barra->setProperty("ValueMax", s);
        barra->setProperty("Value", 0.0f);
        barra->show();
        periodo.Fine = adesso + s;
    }
    const auto rimanente = static_cast<float>(periodo.Fine - adesso);
    if (rimanente <= 0 || riavvioExtra) {
        periodo.Fine = adesso + s;
        barra->setProperty("Value", 0.0f);
        return;
    }
    // With a period of 5.3 s and 2 s left this is 3.3. A hold time shortened mid-period can leave
    // more time than one new period, which makes it negative, and the clamp holds the bar at 0.
    const float trascorso = s - static_cast<float>(std::abs(adesso - periodo.Fine));
    barra->setProperty("Value", std::max(std::min(trascorso, s), 0.0f));
}

void AggiornaPBGrandiHTAn() {
    if (core::g::ParComuniRec.HoldTimeAn < kHoldTimeMinimaMs && !PeriodoAnalyzer.Mostrata)
        return;
    AggiornaBarraHoldTime(mw::PBTimerSweep(kBarraAnalyzer), core::g::ParComuniRec.HoldTimeAn,
                          PeriodoAnalyzer, ClockSeconds());
}

void AggiornaPBGrandiHTMa(const QString& risposta) {
    const float holdTimeMs = core::g::ParComuniRec.HoldTimeMa;
    QWidget* barra = mw::PBTimerSweep(kBarraManual);
    // The reply is compared and kept only while the bar is in use, as the period is.
    const bool inUso = barra != nullptr && holdTimeMs >= kHoldTimeMinimaMs;
    const bool nuoviValori = inUso && risposta != BarraManual.risposta;
    AggiornaBarraHoldTime(barra, holdTimeMs, BarraManual.periodo, ClockSeconds(), false,
                          nuoviValori);
    if (inUso)
        BarraManual.risposta = risposta;
}

void AggiornaPBGrandiHTSw(float holdTimeMs) {
    QWidget* barra = mw::PBTimerSweep(kBarraSweep);
    const bool inUso = barra != nullptr && holdTimeMs >= kHoldTimeMinimaMs;
    const float periodoMs = PeriodoMs(holdTimeMs);
    // The stored length starts at 0, which no hold time of 5 s or more produces, so the first
    // range counts as another period.
    const bool altroPeriodo = inUso && periodoMs != BarraSweep.periodoMs;
    AggiornaBarraHoldTime(barra, holdTimeMs, BarraSweep.periodo, ClockSeconds(), altroPeriodo);
    if (inUso)
        BarraSweep.periodoMs = periodoMs;
}

} // namespace modes
