/*
 * Works out the Analyzer's level and frequency scale and converts between frequencies and axis
 * coordinates for both views. SetScaleGraph gathers the inputs from shared records, lets
 * ComputeAnalyzerScale do the arithmetic without writing any global, then stores the result in
 * ScalaAnRec and ScalaGrafRec and scales the picture. The conversions read ScalaGrafRec, so they
 * follow whatever scale was stored last.
 */
#include "graph/scale.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/main_window_controls.h"
#include "link/vocabulary.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"

#include <cmath>

namespace graph {

namespace {

struct OffsetUnita {
    float totaleDb;
    float scala;
    float campioni;
};

// The presentation offset of each unit follows no formula; the sample offset is
// -100 x (107 + total offset).
constexpr OffsetUnita TabOffsetUnita[] = {
    {-107.0F, -2000, 0},   {0.0F, 9000, -10700},  {-34.0F, 5000, -7300},
    {-51.5F, 5000, -5550}, {-17.0F, 7000, -9000}, {-49.5F, 5000, -5750},
};

/// Margin of the picture above and below the grid, 1/100 dB.
float margineScala(int16_t dynamicsDb) {
    // An 80 dB grid of 8000 units gets 1000 on each side, so the picture spans 10000; a 10 dB grid
    // spans 1200.
    if (dynamicsDb >= 60)
        return 1000;
    if (dynamicsDb == 10)
        return 100;
    return 200;
}

} // namespace

AnalyzerScale ComputeAnalyzerScale(const AnalyzerScaleInputs& in) {
    AnalyzerScale out;
    ScalaAnRec& an = out.an;
    an.FreqStopGraf = in.freqStopMHz;
    an.FreqStartGraf = in.freqStartMHz;
    an.DinamicaRid = static_cast<float>(in.dynamicsDb * 100 - 1000);
    const int32_t rifDin = in.refLevelDb * 100 + in.offsetRifDin;
    an.LivBase = an.DinamicaRid + static_cast<float>(rifDin + in.offsetAttAn) -
                 static_cast<float>(rxlink::TabDinamicaRx[0].Valore * 100);
    an.OffsetAttAn = in.offsetAttAn;
    an.SpanGraf = static_cast<float>(an.FreqStopGraf - an.FreqStartGraf);
    an.FreqCentroGraf = an.FreqStartGraf + an.SpanGraf / 2;
    // For 100 to 200 MHz the margin is 5, so X runs from 95 to 205 MHz at 1.1 MHz per unit and 150
    // MHz falls on X 50.
    const float margine = an.SpanGraf * 0.05F;
    out.x0 = an.FreqStartGraf - margine;
    out.x1 = an.FreqStopGraf + margine;
    out.xStep = (out.x1 - out.x0) / 100;
    // The 1000 added here cancels the 1000 taken off in DinamicaRid, so dynamicsDb itself drops
    // out of gridBottom: only the reference level, the offsets and the first table entry place it.
    out.gridTop = an.LivBase + in.offsetScala + 1000;
    out.gridBottom = out.gridTop - static_cast<float>(in.dynamicsDb) * 100;
    out.scaleTop = out.gridTop + margineScala(in.dynamicsDb);
    out.scaleBottom = out.gridBottom - margineScala(in.dynamicsDb);
    return out;
}

bool UnitLevelOffsets(float offsetDb, float& offsetScala, float& offsetCampioni) {
    for (const OffsetUnita& u : TabOffsetUnita) {
        // The match is exact: the totals in the table, such as -51.5, have exact binary values,
        // and an argument off by a rounding error finds no row.
        if (u.totaleDb == offsetDb) {
            offsetScala = u.scala;
            offsetCampioni = u.campioni;
            return true;
        }
    }
    return false;
}

void ImpOffsetAsseLiv() {
    ScalaGrafRec& s = core::g::ScalaGrafRec;
    UnitLevelOffsets(rxlink::OffsetUnitaRx.OffsetTotale, s.OffsetScala, s.OffsetCampioni);
}

void SetScaleGraph() {
    platform::PictureBox* pict = mw::MainPict();
    if (pict)
        pict->SetAutoRedraw(true);
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // Must run before OffsetScala is copied into the inputs; an unknown unit leaves the previous
    // offsets in place.
    ImpOffsetAsseLiv();
    ScalaGrafRec& s = core::g::ScalaGrafRec;
    AnalyzerScaleInputs in;
    in.freqStartMHz = par.FreqStartAn;
    in.freqStopMHz = par.FreqStopAn;
    const int indice = std::clamp<int>(par.Dinamica, 0, rxlink::TabDinamicaRx.size() - 1);
    in.dynamicsDb = rxlink::TabDinamicaRx[static_cast<size_t>(indice)].Valore;
    in.refLevelDb = par.RefLevel;
    in.offsetRifDin = settings::OffsetDinamica[3];
    // Passed through the computation unchanged, because ScalaAnRec is overwritten as a whole below
    // and the value would otherwise be lost.
    in.offsetAttAn = core::g::ScalaAnRec.OffsetAttAn;
    in.offsetScala = s.OffsetScala;
    const AnalyzerScale c = ComputeAnalyzerScale(in);
    core::g::ScalaAnRec = c.an;
    s.X0 = c.x0;
    s.X1 = c.x1;
    s.XStep = c.xStep;
    if (pict) {
        pict->Cls();
        pict->setVisible(true);
        pict->Scale(0, c.scaleTop, 100, c.scaleBottom);
    }

    // ConservaTracce holds for one call only and keeps both traces. HoldWhenDone also keeps both
    // but is not reset here, while MantieniMaxHold spares just the max-hold trace.
    if (settings::ConservaTracce != 0) {
        settings::ConservaTracce = 0;
        return;
    }
    if (par.HoldWhenDone != 0)
        return;
    TracceAnalyzerRec& tracce = core::g::TracceAnalyzer;
    SvuotaTraccia(tracce.TracciaAn);
    if (MantieniMaxHold == 0)
        SvuotaTraccia(tracce.TracciaMaxHoldAn);
}

double DetXGrafDaFreq(double freqMHz) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    if (s.XStep == 0)
        return 0;
    return (freqMHz - s.X0) / s.XStep;
}

double DetFreqDaXGraf(double x) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    return s.XStep * x + s.X0;
}

int16_t DetXLogFreq(float freqHz) {
    if (freqHz <= 0)
        return 0;
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    // The range check comes before the cast because a value beyond int16_t, or a NaN, has no valid
    // conversion.
    const double v = std::nearbyint(s.LogA * std::log(double(freqHz)) - s.LogB);
    if (!std::isfinite(v) || std::abs(v) > 10000)
        return 0;
    return static_cast<int16_t>(v);
}

float DetFreqDaXLog(float x) {
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    if (s.LogA == 0)
        return 0;
    const double f = std::exp((x + s.LogB) / s.LogA);
    return std::isfinite(f) ? static_cast<float>(f) : 0.0F;
}

double CalcolaLog10(double x) {
    // The divisor is a rounded ln 10, so 1000 gives about 2.99998 rather than 3; truncating the
    // result would lose a whole decade.
    return std::log(x) / 2.3026;
}

void AbilitaGrafELivRif(bool abilita) {
    if (platform::PictureBox* pict = mw::MainPict())
        pict->setEnabled(abilita);
    if (XPCombo* dinamica = settings::mw::CBXDinamica())
        dinamica->setEnabled(abilita);
}

} // namespace graph
