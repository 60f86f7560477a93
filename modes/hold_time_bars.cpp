#include "modes/hold_time_bars.h"

#include "core/globals.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"

#include <algorithm>
#include <cmath>

namespace modes {

namespace {

constexpr float kHoldTimeMinimaMs = 5000;
constexpr int kBarraAnalyzer = 2;

PeriodoBarraHT PeriodoAnalyzer;

} // namespace

void AggiornaBarraHoldTime(QWidget* barra, float holdTimeMs, PeriodoBarraHT& periodo, double adesso,
                           bool avvioExtra, bool riavvioExtra) {
    if (barra == nullptr)
        return;
    if (holdTimeMs < kHoldTimeMinimaMs) {
        if (!barra->isHidden())
            barra->hide();
        periodo.Mostrata = false;
        return;
    }
    periodo.Mostrata = true;
    const float periodoMs = holdTimeMs * 6 / 100 + holdTimeMs;
    const float s = periodoMs / 1000;
    if (barra->isHidden() || avvioExtra) {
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
    const float trascorso = s - static_cast<float>(std::abs(adesso - periodo.Fine));
    barra->setProperty("Value", std::max(std::min(trascorso, s), 0.0f));
}

void AggiornaPBGrandiHTAn() {
    if (core::g::ParComuniRec.HoldTimeAn < kHoldTimeMinimaMs && !PeriodoAnalyzer.Mostrata)
        return;
    AggiornaBarraHoldTime(mw::PBTimerSweep(kBarraAnalyzer), core::g::ParComuniRec.HoldTimeAn,
                          PeriodoAnalyzer, ClockSeconds());
}

} // namespace modes
